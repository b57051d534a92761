// The report screens: each run from its process button to the first
// screenful of its grid, and the CSV files they write.
#include "bench.h"
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/reports/report_sql.h"
#include "ui/exchange/cexport_product.h"
#include "ui/reports/cBest_Buy.h"
#include "ui/reports/cPoint.h"
#include "ui/reports/cProfit.h"
#include "ui/reports/cexpire_product.h"
#include "ui/reports/crStock_Card_All.h"
#include "ui/reports/crbuy_sale_lod_sn.h"
#include "ui/reports/crbuy_sale_name.h"
#include "ui/reports/crep_profit.h"
#include "ui/reports/crepcust.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace korvel::bench {
namespace {

// The control is found by object name. A missing control throws rather than letting a null pointer
// be dereferenced.
template <typename T> T* control(QWidget* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        throw std::runtime_error("a report screen has no control " + name.toStdString());
    return widget;
}

// Opens a report screen, chooses the search item and runs it: the time to the
// first screenful of rows. Gives the number of rows found.
template <typename Screen> int openAndRun(Samples& samples, const QString& searchItem, const QString& processButton)
{
    int rows = 0;
    auto screen = std::make_unique<Screen>();
    screen->show();
    // The screen is shown and settled before the radio click, so opening and choosing the search
    // item are left out of the time.
    settle();
    control<QRadioButton>(screen.get(), searchItem)->click();
    samples.add(millisecondsOf([&] {
        control<QPushButton>(screen.get(), processButton)->click();
        settle();
    }));
    // Callers call this once per sample with a fresh screen each time and keep the last count. Any
    // run that finds nothing stops the measurement.
    rows = screen->rows().count();
    if (rows == 0)
        throw std::runtime_error("a report found no rows");
    return rows;
}

// limitMs is the time budget carried into the ReportLine: 1000 for the month and 3000 for the
// year.
struct Period {
    QString name;
    QDate from;
    QDate to;
    double limitMs;
};

// The last whole month of the shop's sales and the twelve months that end with it.
QList<Period> busiestPeriods()
{
    Db db(u"korvel-bench-periods"_s);
    const QDate last = QDate::fromString(
        db.scalar(u"select max("_s + report_sql::dateKey(u"inv_date"_s) + u") from invoice"_s).toString(),
        u"yyyyMMdd"_s);
    // A max of no rows parses to an invalid date, so an empty invoice table throws here.
    if (!last.isValid())
        throw std::runtime_error("the shop has no sales to report on");
    // A last sale in month M gives the whole month M−1, from its first day to its last. The year
    // period starts eleven months earlier, so it covers M−12 through M−1.
    const QDate month = QDate(last.year(), last.month(), 1).addMonths(-1);
    const QDate monthEnd = month.addMonths(1).addDays(-1);
    return {
        {u"a month ("_s + month.toString(u"MM/yyyy"_s) + u")"_s, month, monthEnd, 1000},
        {u"a year ("_s + month.addMonths(-11).toString(u"MM/yyyy"_s) + u"–"_s + month.toString(u"MM/yyyy"_s) + u")"_s,
            month.addMonths(-11), monthEnd, 3000},
    };
}

// Opens a fresh report screen for each sample, sets its criteria and times
// its process command to the first screenful.
template <typename Screen, typename Make, typename Prepare>
ReportLine timeScreen(const QString& what, double limitMs, int samples, Make make, Prepare prepare)
{
    // rows is overwritten by every sample, so the line keeps the count from the last screen run.
    ReportLine line {what, {}, limitMs};
    for (int i = 0; i < samples; ++i) {
        std::unique_ptr<Screen> screen = make();
        screen->show();
        settle();
        // The criteria are set and settled before timing, so only the process click and its events
        // are measured.
        prepare(*screen);
        settle();
        line.samples.add(millisecondsOf([&] {
            screen->processButton()->click();
            settle();
        }));
        line.rows = screen->rows().count();
    }
    // This zero check runs only after all samples and sees only the last count.
    if (line.rows == 0)
        throw std::runtime_error("a report found no rows: " + what.toStdString());
    return line;
}

void setPeriod(QDateEdit* from, QDateEdit* to, const Period& period)
{
    from->setDate(period.from);
    to->setDate(period.to);
}

// For each period this produces the stock card, the profit summary, the gross profit and the
// best-sold ranking, in that order. It then adds the lot listings of both periods, the reorder
// point and the expiry list.
std::vector<ReportLine> measureAnalyses(int samples)
{
    std::vector<ReportLine> lines;
    QString busiest;
    {
        // The braces end this connection's lifetime before any report screen is opened.
        Db db(u"korvel-bench-busiest"_s);
        // The busiest product is the code with the most invoice1 rows, and the stock card is run
        // on that code.
        busiest = db.scalar(u"select pro_no from invoice1 group by pro_no order by count(*) desc limit 1"_s).toString();
    }
    const QList<Period> periods = busiestPeriods();
    for (const Period& period : periods) {
        lines.push_back(timeScreen<TrStock_Card_All>(
            u"Stock card of the busiest product ("_s + busiest + u"), "_s + period.name, period.limitMs, samples,
            [] { return std::make_unique<TrStock_Card_All>(); },
            [&](TrStock_Card_All& screen) {
                screen.productField()->setEditText(busiest);
                setPeriod(screen.fromField(), screen.toField(), period);
            }));

        // The summary shows three figures, not rows.
        ReportLine summary {u"Profit summary (sales and purchases), "_s + period.name, {}, period.limitMs, -1};
        for (int i = 0; i < samples; ++i) {
            Tprofit screen;
            screen.show();
            settle();
            setPeriod(screen.fromField(), screen.toField(), period);
            summary.samples.add(millisecondsOf([&] {
                // A failed process() throws from inside the timed lambda, ending the measurement.
                if (!screen.process())
                    throw std::runtime_error("the profit summary failed");
                settle();
            }));
        }
        lines.push_back(summary);

        lines.push_back(timeScreen<Trep_profit>(
            u"Gross profit ordered by product, "_s + period.name, period.limitMs, samples,
            [] { return std::make_unique<Trep_profit>(); },
            [&](Trep_profit& screen) {
                // The radio button is clicked before the dates are set, so the choice is in place
                // when the process click is timed.
                control<QRadioButton>(&screen, u"RadioGroup3_2"_s)->click();
                setPeriod(screen.fromField(), screen.toField(), period);
            }));
        lines.push_back(timeScreen<TBest_Buy>(
            u"Ranking of the best sold, "_s + period.name, period.limitMs, samples,
            [] { return std::make_unique<TBest_Buy>(RankingMode::BestSold); },
            [&](TBest_Buy& screen) { setPeriod(screen.fromField(), screen.toField(), period); }));
    }
    // The purchases and the sales of each period with their lots and serial
    // numbers, in document order.
    for (const Period& period : periods) {
        // Each period gives two lines, purchases then sales, and each builds its screen in the
        // mode captured by value.
        for (const auto& [mode, name] : {std::pair {LotListingMode::Purchases, u"Purchases by lot and S/N, "_s},
                 std::pair {LotListingMode::Sales, u"Sales by lot and S/N, "_s}}) {
            lines.push_back(timeScreen<Trbuy_sale_lod_sn>(
                name + period.name, period.limitMs, samples,
                [mode] { return std::make_unique<Trbuy_sale_lod_sn>(mode); },
                [&](Trbuy_sale_lod_sn& screen) { setPeriod(screen.fromField(), screen.toField(), period); }));
        }
    }
    // The reorder point of every product to its rows; its button then
    // previews them, which is not timed here.
    ReportLine reorder {u"Reorder point of every product"_s, {}, 1000};
    for (int i = 0; i < samples; ++i) {
        TPoint screen;
        screen.show();
        settle();
        control<QRadioButton>(&screen, u"RadioGroup1_2"_s)->click();
        reorder.samples.add(millisecondsOf([&] {
            // Only runReport and its settle are timed. rows keeps the last sample's count but is
            // never checked for zero.
            if (!screen.runReport())
                throw std::runtime_error("the reorder point failed");
            settle();
        }));
        reorder.rows = screen.rows().count();
    }
    lines.push_back(reorder);
    // The expiry list looks one month beyond the end of the year period.
    const QDate until = periods.back().to.addMonths(1);
    lines.push_back(timeScreen<Texpire_product>(
        u"Expiry list, every lot expired by "_s + until.toString(u"dd/MM/yyyy"_s), 1000, samples,
        [] { return std::make_unique<Texpire_product>(); },
        [&](Texpire_product& screen) {
            control<QRadioButton>(&screen, u"RadioGroup1_4"_s)->click();
            screen.untilField()->setDate(until);
        }));
    return lines;
}

// The day of the last sale of the data.
QDate lastSaleDay()
{
    Db db(u"korvel-bench-history"_s);
    // The substrings rearrange dd/MM/yyyy text into year, month and day, so the string max is also
    // the latest day.
    const QString key = db.scalar(u"select max(substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2)) "
                                  u"from invoice"_s)
                            .toString();
    const QDate day = QDate::fromString(key, u"yyyyMMdd"_s);
    // An empty invoice table yields no valid key, so this throws.
    if (!day.isValid())
        throw std::runtime_error("the data holds no sales");
    return day;
}

// Opens the sales listing on a period, every salesperson, ordered by product
// code, and runs it: the time to the first screenful. Gives the screen.
std::unique_ptr<Trbuy_sale_name> runSalesListing(Samples& samples, const QDate& from, const QDate& to)
{
    auto screen = std::make_unique<Trbuy_sale_name>();
    screen->show();
    settle();
    screen->fromField()->setDate(from);
    screen->toField()->setDate(to);
    // The radio button is set outside the timed lambda, together with the dates.
    control<QRadioButton>(screen.get(), u"RadioGroup3_6"_s)->click();
    samples.add(millisecondsOf([&] {
        control<QPushButton>(screen.get(), u"SpeedButton3"_s)->click();
        settle();
    }));
    if (screen->rows().count() == 0)
        throw std::runtime_error("the sales listing found no lines");
    return screen;
}

void measureSalesListing(ReportFigures& figures, int samples)
{
    const QDate last = lastSaleDay();
    // Both periods end on the last sale day. A last sale on the 15th gives a month period starting
    // on the 16th of the month before, and a year period starting on the same day one year back.
    const QDate monthStart = last.addMonths(-1).addDays(1);
    const QDate yearStart = last.addYears(-1).addDays(1);
    for (int i = 0; i < samples; ++i) {
        // Each call builds a fresh screen that is destroyed at the end of the statement, and only
        // the last sample's counts are kept.
        figures.salesMonthLines = runSalesListing(figures.salesMonth, monthStart, last)->rows().count();
        figures.salesYearLines = runSalesListing(figures.salesYear, yearStart, last)->rows().count();
    }
    // This run only prepares a filled screen for the CSV export, so its time goes into a throwaway
    // Samples.
    Samples unused;
    auto screen = runSalesListing(unused, yearStart, last);
    const QString path = appState().data_folder + u"CSV/Product_out_stock_by_Date_Time_Sale.csv"_s;
    // Either file name counts as written. Both are removed before every timed export.
    const QString thaiPath = appState().data_folder + u"CSV/สรุปการขายตามวันที่-เวลา และพนักงาน.csv"_s;
    // qMax(1, samples / 3) gives, for example, 3 exports for 10 samples and 1 export for 2
    // samples.
    for (int i = 0; i < qMax(1, samples / 3); ++i) {
        QFile::remove(path);
        QFile::remove(thaiPath);
        // Only the click is timed, with no settle, so any work queued after the click returns is
        // not counted.
        figures.salesYearCsv.add(millisecondsOf([&] { control<QPushButton>(screen.get(), u"Button_CSV"_s)->click(); }));
        if (!QFile::exists(path) && !QFile::exists(thaiPath))
            throw std::runtime_error("the sales listing file was not written");
    }
}

}  // namespace

ReportFigures measureReports(int samples)
{
    ReportFigures figures;
    for (int i = 0; i < samples; ++i)
        figures.customers = openAndRun<Trepcust>(figures.customerRegister, u"RadioGroup1_7"_s, u"Button1"_s);
    // The product register and file: when they cannot run on this database,
    // the other reports are still measured.
    try {
        // Any exception in this block, from either the register runs or the file export, ends up
        // in productsNotMeasured. Samples already added to productRegister stay in the figures.
        for (int i = 0; i < samples; ++i)
            figures.products = openAndRun<Texport_product>(figures.productRegister, u"RadioGroup1_6"_s, u"Button3"_s);
        // The product file of every product, written as the screen writes it.
        Texport_product screen;
        screen.show();
        settle();
        control<QRadioButton>(&screen, u"RadioGroup1_6"_s)->click();
        // The register is run once, untimed, so that Button1 exports a filled grid.
        control<QPushButton>(&screen, u"Button3"_s)->click();
        settle();
        const QString path = productCsvPath(appState().data_folder, screenLang());
        for (int i = 0; i < qMax(1, samples / 3); ++i) {
            // The file is removed before each export, so the exists check proves that the export
            // just timed wrote it.
            QFile::remove(path);
            figures.productCsv.add(millisecondsOf([&] { control<QPushButton>(&screen, u"Button1"_s)->click(); }));
            if (!QFile::exists(path))
                throw std::runtime_error("the product file was not written");
        }
    } catch (const std::exception& e) {
        figures.productsNotMeasured = QString::fromUtf8(e.what());
    }
    // The analyses and the sales listing run outside the try, so their exceptions propagate to the
    // caller.
    figures.analyses = measureAnalyses(samples);
    measureSalesListing(figures, samples);
    return figures;
}

}  // namespace korvel::bench
