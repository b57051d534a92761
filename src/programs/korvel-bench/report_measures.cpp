// The report screens: each run from its process button to the first
// screenful of its grid, and the CSV files they write.
#include "bench.h"
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "ui/exchange/cexport_product.h"
#include "ui/reports/crbuy_sale_name.h"
#include "ui/reports/crepcust.h"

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

void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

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
    settle();
    control<QRadioButton>(screen.get(), searchItem)->click();
    samples.add(millisecondsOf([&] {
        control<QPushButton>(screen.get(), processButton)->click();
        settle();
    }));
    rows = screen->rows().count();
    if (rows == 0)
        throw std::runtime_error("a report found no rows");
    return rows;
}

// The day of the last sale of the data.
QDate lastSaleDay()
{
    Db db(u"korvel-bench-history"_s);
    const QString key = db.scalar(u"select max(substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2)) "
                                  u"from invoice"_s)
                            .toString();
    const QDate day = QDate::fromString(key, u"yyyyMMdd"_s);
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
    const QDate monthStart = last.addMonths(-1).addDays(1);
    const QDate yearStart = last.addYears(-1).addDays(1);
    for (int i = 0; i < samples; ++i) {
        figures.salesMonthLines = runSalesListing(figures.salesMonth, monthStart, last)->rows().count();
        figures.salesYearLines = runSalesListing(figures.salesYear, yearStart, last)->rows().count();
    }
    Samples unused;
    auto screen = runSalesListing(unused, yearStart, last);
    const QString path = appState().data_folder + u"CSV/Product_out_stock_by_Date_Time_Sale.csv"_s;
    const QString thaiPath = appState().data_folder + u"CSV/สรุปการขายตามวันที่-เวลา และพนักงาน.csv"_s;
    for (int i = 0; i < qMax(1, samples / 3); ++i) {
        QFile::remove(path);
        QFile::remove(thaiPath);
        figures.salesYearCsv.add(millisecondsOf([&] { control<QPushButton>(screen.get(), u"Button_CSV"_s)->click(); }));
        if (!QFile::exists(path) && !QFile::exists(thaiPath))
            throw std::runtime_error("the sales listing file was not written");
    }
}

}  // namespace

ReportFigures measureReports(int samples)
{
    ReportFigures figures;
    for (int i = 0; i < samples; ++i) {
        figures.products = openAndRun<Texport_product>(figures.productRegister, u"RadioGroup1_6"_s, u"Button3"_s);
        figures.customers = openAndRun<Trepcust>(figures.customerRegister, u"RadioGroup1_7"_s, u"Button1"_s);
    }
    // The product file of every product, written as the screen writes it.
    Texport_product screen;
    screen.show();
    settle();
    control<QRadioButton>(&screen, u"RadioGroup1_6"_s)->click();
    control<QPushButton>(&screen, u"Button3"_s)->click();
    settle();
    const QString path = productCsvPath(appState().data_folder, screenLang());
    for (int i = 0; i < qMax(1, samples / 3); ++i) {
        QFile::remove(path);
        figures.productCsv.add(millisecondsOf([&] { control<QPushButton>(&screen, u"Button1"_s)->click(); }));
        if (!QFile::exists(path))
            throw std::runtime_error("the product file was not written");
    }
    measureSalesListing(figures, samples);
    return figures;
}

}  // namespace korvel::bench
