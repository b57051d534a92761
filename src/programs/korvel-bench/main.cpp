// korvel-bench: measures the till's paths on a data folder and prints a
// Markdown table of the figures against the targets.
#include "bench.h"
#include "core/app/app_state.h"
#include "core/app/data_home.h"
#include "core/app/startup.h"
#include "core/db/connection.h"
#include "core/db/engine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <exception>

using namespace Qt::StringLiterals;
using namespace korvel::bench;

namespace {

// Fewer decimals as the value grows: 123.4 gives 123 ms, 45.67 gives 45.7 ms, and 0.1234 gives
// 0.123 ms.
QString milliseconds(double ms)
{
    if (ms >= 100)
        return QString::number(ms, 'f', 0) + u" ms"_s;
    if (ms >= 10)
        return QString::number(ms, 'f', 1) + u" ms"_s;
    return QString::number(ms, 'f', 3) + u" ms"_s;
}

// The value over the floor with two decimals, e.g. 6 over 2 gives 3.00×. A floor of zero or less
// gives a dash.
QString ratio(double value, double floor)
{
    return floor > 0 ? QString::number(value / floor, 'f', 2) + u"×"_s : u"–"_s;
}

QString verdict(bool met)
{
    return met ? u"met"_s : u"**missed**"_s;
}

// One table row. Its samples are borrowed by pointer, so the Samples must outlive the row;
// tableRow reads them right away.
struct Row {
    QString what;
    const Samples* samples = nullptr;
    bool tillFigure = false;  // shown as a ratio to the floor
    QString target;
    std::optional<bool> met;
};

// The columns are name, count, median and p99. Till figures then get three ratios to the floor
// (median to median, p99 to median, p99 to p99), and other rows get dashes. The last column is the
// target with its verdict.
QString tableRow(const Row& row, const Samples& floor)
{
    const Samples& s = *row.samples;
    QStringList cells {row.what, QString::number(s.count()), milliseconds(s.median()), milliseconds(s.percentile(99))};
    cells << (row.tillFigure ? ratio(s.median(), floor.median()) : u"–"_s)
          << (row.tillFigure ? ratio(s.percentile(99), floor.median()) : u"–"_s)
          << (row.tillFigure ? ratio(s.percentile(99), floor.percentile(99)) : u"–"_s);
    // A row without a target shows a dash. A row with a target but no verdict reads as missed.
    cells << (row.target.isEmpty() ? u"–"_s : row.target + u": "_s + verdict(row.met.value_or(false)));
    return u"| "_s + cells.join(u" | "_s) + u" |"_s;
}

// The report lines: each screen to its first screenful, the CSV file in rows a second.
QList<Row> reportRows(const ReportFigures& reports)
{
    const QLocale english(QLocale::English);
    // The slowest sample (percentile 100) gives the lowest rate: 100,000 products in 1,600 ms is
    // 62,500 rows/s, which meets the 50,000 target.
    const double slowestCsv = reports.productCsv.percentile(100);
    // The rate is zero when no sample took more than 0 ms, and the target then counts as missed.
    const double rowsPerSecond = slowestCsv > 0 ? reports.products / (slowestCsv / 1000.0) : 0;
    const double slowestSalesCsv = reports.salesYearCsv.percentile(100);
    const double salesLinesPerSecond = slowestSalesCsv > 0 ? reports.salesYearLines / (slowestSalesCsv / 1000.0) : 0;
    QList<Row> rows {
        {u"Product register: all "_s + english.toString(reports.products) + u" products with stock, first screenful"_s,
            &reports.productRegister, false, u"< 1 s"_s, reports.productRegister.percentile(99) < 1000},
        {u"Product file (CSV) of all "_s + english.toString(reports.products) + u" products; slowest at "_s
                + english.toString(qRound(rowsPerSecond)) + u" rows/s"_s,
            &reports.productCsv, false, u"> 50,000 rows/s"_s, rowsPerSecond > 50000},
        {u"Customer register: all "_s + english.toString(reports.customers) + u" customers, first screenful"_s,
            &reports.customerRegister, false, u"< 1 s"_s, reports.customerRegister.percentile(99) < 1000},
        {u"Sales by date, time and salesperson: a month, "_s + english.toString(reports.salesMonthLines)
                + u" lines by product code, first screenful"_s,
            &reports.salesMonth, false, u"< 1 s"_s, reports.salesMonth.percentile(99) < 1000},
        {u"Sales by date, time and salesperson: a year, "_s + english.toString(reports.salesYearLines)
                + u" lines by product code, first screenful"_s,
            &reports.salesYear, false, u"< 3 s"_s, reports.salesYear.percentile(99) < 3000},
        {u"Sales by date, time and salesperson: CSV of the year's "_s + english.toString(reports.salesYearLines)
                + u" lines; slowest at "_s + english.toString(qRound(salesLinesPerSecond)) + u" lines/s"_s,
            &reports.salesYearCsv, false, u"> 50,000 lines/s"_s, salesLinesPerSecond > 50000},
    };
    // When the product register could not be measured, its two rows are dropped; they must stay
    // first in the list above for this to remove the right ones.
    if (!reports.productsNotMeasured.isEmpty())
        rows.remove(0, 2);  // the product register and file
    // Each analysis carries its own limit, e.g. limitMs 1500 shows as "< 1.5 s". A rows value of
    // -1 marks a screen of figures, so no count is shown.
    for (const ReportLine& line : reports.analyses) {
        const QString found = line.rows >= 0 ? u"; "_s + english.toString(line.rows) + u" rows"_s : QString();
        // &line.samples points into reports.analyses, so these rows stay valid only as long as
        // reports does.
        rows.append({line.what + found, &line.samples, false, u"< "_s + QString::number(line.limitMs / 1000) + u" s"_s,
            line.samples.percentile(99) < line.limitMs});
    }
    return rows;
}

// The registry lines: the product screen within 200 ms throughout; the
// customer screen opens its whole list at once (< 1 s) and moves and searches
// as fast as the products.
QList<Row> registryScreenRows(const RegistryScreenFigures& products, const RegistryScreenFigures& customers)
{
    const QString customerCount = QLocale(QLocale::English).toString(customers.rows);
    return {
        {u"Product registry: opening the screen (after one warm-up)"_s, &products.open, false, u"< 200 ms"_s,
            products.open.percentile(99) < 200},
        {u"Product registry: moving to the last product"_s, &products.last, false, u"< 200 ms"_s,
            products.last.percentile(99) < 200},
        {u"Product registry: searching a name (search page, 4 letters typed)"_s, &products.searchName, false,
            u"< 200 ms"_s, products.searchName.percentile(99) < 200},
        {u"Product registry: saving an edited product"_s, &products.save, false, u"< 200 ms"_s,
            products.save.percentile(99) < 200},
        {u"Customer registry: opening the screen on "_s + customerCount + u" customers (after one warm-up)"_s,
            &customers.open, false, u"< 1 s"_s, customers.open.percentile(99) < 1000},
        {u"Customer registry: moving to the last customer"_s, &customers.last, false, u"< 200 ms"_s,
            customers.last.percentile(99) < 200},
        {u"Customer registry: searching a name (search page, 4 letters typed)"_s, &customers.searchName, false,
            u"< 200 ms"_s, customers.searchName.percentile(99) < 200},
    };
}

// Measures only the registry screens and prints the usual table. None of its rows is a till
// figure, so the empty floor is never used for a ratio.
int runRegistryScreenBench(int samples)
{
    QTextStream out(stdout);
    const RegistryScreenFigures products = measureProductScreen(samples);
    const RegistryScreenFigures customers = measureCustomerScreen(samples);
    const Samples noFloor;
    out << "| Measurement | Samples | Median | 99th percentile | Median ÷ floor median | p99 ÷ floor median "
           "| p99 ÷ floor p99 | Target |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Row& row : registryScreenRows(products, customers))
        out << tableRow(row, noFloor) << '\n';
    return 0;
}

// The same as the registry bench, for the report screens, with a note when the product register
// was skipped.
int runReportBench(int samples)
{
    QTextStream out(stdout);
    const ReportFigures reports = measureReports(samples);
    const Samples noFloor;
    out << "| Measurement | Samples | Median | 99th percentile | Median ÷ floor median | p99 ÷ floor median "
           "| p99 ÷ floor p99 | Target |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Row& row : reportRows(reports))
        out << tableRow(row, noFloor) << '\n';
    if (!reports.productsNotMeasured.isEmpty())
        out << "\nNot measured, the product register: " << reports.productsNotMeasured << '\n';
    return 0;
}

// Counts the main tables on a connection of its own, with English digit grouping.
QStringList dataSetDescription()
{
    korvel::Db db(u"korvel-bench-counts"_s);
    auto count = [&](const QString& table) {
        return QLocale(QLocale::English).toString(db.scalar(u"select count(*) from "_s + table).toLongLong());
    };
    return {u"Data set: "_s + count(u"product"_s) + u" products, "_s + count(u"customer"_s) + u" customers, "_s
            + count(u"order1"_s) + u" goods-received lines, "_s + count(u"invoice1"_s) + u" sale lines in "_s
            + count(u"invoice"_s) + u" bills"_s};
}

// Prints the goods-received section. Its ratio rows are judged against the floor sampled on the
// purchase screen's connection, not the till's.
void printReceiving(QTextStream& out, const ReceivingFigures& receiving)
{
    out << "\n## Goods received\n\n";
    // The counts in this text (ten documents of 20 lines) repeat the arguments runBench passes to
    // measureReceiving, so the two must change together.
    out << "Ten documents of 20 lines after one warm-up document, each line a new lot of a random stock product, "
           "one floor sample (on the purchase screen's own connection) before each line; then the purchase "
           "screen showing a document of "
        << receiving.openLines << " lines.\n\n";
    out << "| Measurement | Samples | Median | 99th percentile | Median ÷ floor median | p99 ÷ floor median "
           "| p99 ÷ floor p99 | Target |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---|\n";
    // Saving a line is judged by its median against three times the floor's median, e.g. a floor
    // of 2 ms allows anything under 6 ms.
    const QList<Row> receivingRows {
        {u"Floor: one-row write transaction on a scratch table"_s, &receiving.floor, true, {}, {}},
        {u"Saving a received line (lot check, line, product prices, totals from the lines, header)"_s,
            &receiving.saveLine, true, u"median < 3× floor"_s,
            receiving.saveLine.median() < 3 * receiving.floor.median()},
        {u"Opening a document of "_s + QString::number(receiving.openLines) + u" lines on the purchase screen"_s,
            &receiving.openDocument, false, u"< 200 ms"_s, receiving.openDocument.percentile(99) < 200},
    };
    for (const Row& row : receivingRows)
        out << tableRow(row, receiving.floor) << '\n';
}

// The full bench. The till, screens, start-up and memory come first, and an exception from any of
// them stops the run. The reports, goods received and registries come after; any of these may fail
// alone and is then listed as not measured. It prints the Markdown results and returns 0 even when
// a target is missed.
int runBench(const QString& dataFolder, int bills, int linesPerBill, int screenSamples, int memoryLines)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    err << "korvel-bench: the till, " << bills << " bills of " << linesPerBill << " lines ...\n";
    err.flush();
    // As many stock samples as lines entered: 40 bills of 50 lines give 2,000.
    const TillFigures till = measureTill(bills, linesPerBill, bills * linesPerBill);
    err << "korvel-bench: the product lists, start-up and memory ...\n";
    err.flush();
    const Samples tillPage = measureTillProductPage(screenSamples);
    const Samples listWindow = measureProductListWindow(screenSamples);
    const Samples startup = measureStartup(dataFolder, screenSamples);
    const MemoryFigures memory = measureMemory(dataFolder, memoryLines);
    err << "korvel-bench: the reports ...\n";
    err.flush();
    // A part that cannot run on this data folder is named in the notes; the
    // other parts are still measured.
    QStringList notMeasured;
    // Runs one measure. An exception from it becomes a note and a false result, so the later parts
    // still run.
    const auto attempt = [&](const QString& what, auto measure) {
        try {
            measure();
            return true;
        } catch (const std::exception& e) {
            notMeasured << what + u": "_s + QString::fromUtf8(e.what());
            return false;
        }
    };
    ReportFigures reports;
    // reports is filled only when the measure completes. A skipped product register inside it
    // becomes a note of its own.
    const bool reportsMeasured = attempt(u"the reports"_s, [&] { reports = measureReports(screenSamples); });
    if (reportsMeasured && !reports.productsNotMeasured.isEmpty())
        notMeasured << u"the product register: "_s + reports.productsNotMeasured;
    err << "korvel-bench: goods received ...\n";
    err.flush();
    ReceivingFigures receiving;
    const bool receivingMeasured =
        attempt(u"goods received"_s, [&] { receiving = measureReceiving(10, 20, 200, screenSamples); });
    err << "korvel-bench: the product registry ...\n";
    err.flush();
    RegistryScreenFigures products;
    RegistryScreenFigures customers;
    const bool registriesMeasured = attempt(u"the registries"_s, [&] {
        // At least 20 samples for the registries, whatever --samples says.
        products = measureProductScreen(qMax(screenSamples, 20));
        customers = measureCustomerScreen(qMax(screenSamples, 20));
    });

    // The till's floor is the reference for every ratio in the main table.
    const double floorMedian = till.floor.median();
    const double floorP99 = till.floor.percentile(99);
    // Entering a line is judged by its median against the floor's median and its p99 against the
    // floor's p99. A floor median of 2 ms and p99 of 4 ms allow a median up to 6 ms and a p99 up
    // to 20 ms.
    QList<Row> rows {
        {u"Floor: one-row write transaction on a scratch table"_s, &till.floor, true, {}, {}},
        {u"Starting a bill (customer look-up, number issue, header insert)"_s, &till.startBill, true,
            u"median ≤ 3× floor"_s, till.startBill.median() <= 3 * floorMedian},
        {u"Entering a line (product look-up, stock check, price level, line insert, header totals, "
         u"promotion)"_s,
            &till.enterLine, true, u"median ≤ 3×, p99 ≤ 5× floor"_s,
            till.enterLine.median() <= 3 * floorMedian && till.enterLine.percentile(99) <= 5 * floorP99},
        {u"Stock of one product over all lots"_s, &till.productStock, true, {}, {}},
        {u"Stock of one lot"_s, &till.lotStock, true, {}, {}},
        {u"Till's product search page (F8): first screenful"_s, &tillPage, false, u"< 200 ms"_s,
            tillPage.percentile(99) < 200},
    };
    rows.append({u"Product list window (F1): first screenful"_s, &listWindow, false, u"< 200 ms"_s,
        listWindow.percentile(99) < 200});
    rows.append(
        {u"Program start-up to a shown main window"_s, &startup, false, u"< 1 s"_s, startup.percentile(99) < 1000});
    // Rows of a part that threw are left out, and the note below names that part.
    if (reportsMeasured)
        rows.append(reportRows(reports));
    if (registriesMeasured)
        rows.append(registryScreenRows(products, customers));

    out << "# Korvel bench results\n\n";
    out << "Measured in one run of `korvel-bench --data-dir DIR` on a data folder made by "
           "`korvel-setup --data-dir DIR --generate large`.\n\n";
    // The machine lines, then the data-set line, each as a list item.
    for (const QString& line : machineDescription(dataFolder) + dataSetDescription())
        out << "- " << line << '\n';
    out << "- Database: " << databaseDescription(till.journalMode, till.durability) << '\n';
    out << "- Till: " << till.bills << " bills of " << linesPerBill << " lines after one warm-up bill; "
        << "one floor sample before each line";
    if (till.refusedLines > 0)
        out << "; " << till.refusedLines << " lines refused for stock (not timed)";
    out << "\n\n";
    out << "| Measurement | Samples | Median | 99th percentile | Median ÷ floor median | p99 ÷ floor median "
           "| p99 ÷ floor p99 | Target |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Row& row : rows)
        out << tableRow(row, till.floor) << '\n';
    // Peak memory meets the target only when it was measured and is under 200 MB, counted as 200 ×
    // 1024 kB. An unmeasured peak shows a dash and counts as missed.
    const bool memoryMet = memory.peakKb >= 0 && memory.peakKb < 200 * 1024;
    out << "| Peak memory (VmHWM) with a " << memoryLines << "-line bill and the product lists open | 1 | "
        << (memory.peakKb >= 0 ? QString::number(memory.peakKb / 1024.0, 'f', 1) + u" MB"_s : u"–"_s)
        << " | – | – | – | – | < 200 MB: " << verdict(memoryMet) << " |\n";
    for (const QString& note : std::as_const(notMeasured))
        out << "\nNot measured, " << note << '\n';
    if (!memory.error.isEmpty())
        out << "\nMemory scenario: " << memory.error << '\n';

    // Goods received gets its own section and table, after the main table.
    if (receivingMeasured)
        printReceiving(out, receiving);
    out << "\nThe floor is a write transaction of one row into a scratch table of the same database, on the till's "
           "own connection. The till's figures go through the code the till screen runs (TillBill); a line is "
           "entered with quantity 1 for a product drawn from past sale lines, so products come up as often as "
           "they sell. The limit on entering a line at the 99th percentile is judged against the floor's 99th "
           "percentile; the ratio to the floor's median is shown beside it. The screens and start-up are judged "
           "at their 99th percentile.\n";
    return 0;
}

}  // namespace

// Without a display setting, Qt's offscreen platform lets the screens be built and timed with no
// display. A QT_QPA_PLATFORM already set is kept.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"korvel-bench"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Measures the till of Korvel on a data folder (korvel-setup --generate). "
                                     u"The bills it enters stay in the database."_s);
    parser.addHelpOption();
    const QCommandLineOption dataDir(u"data-dir"_s, u"The data folder to measure."_s, u"DIR"_s);
    const QCommandLineOption billsOption(u"bills"_s, u"Bills to enter (default 40)."_s, u"N"_s, u"40"_s);
    const QCommandLineOption linesOption(u"lines"_s, u"Lines of each bill (default 50)."_s, u"N"_s, u"50"_s);
    const QCommandLineOption samplesOption(
        u"samples"_s, u"Samples of the screens and of start-up (default 10)."_s, u"N"_s, u"10"_s);
    const QCommandLineOption memoryLines(
        u"memory-lines"_s, u"Lines of the bill kept open (default 200)."_s, u"N"_s, u"200"_s);
    const QCommandLineOption reportsOnly(u"reports-only"_s, u"Measure only the report screens."_s);
    const QCommandLineOption registriesOnly(
        u"registries-only"_s, u"Measure only the product and customer registry screens."_s);
    const QCommandLineOption tillsOption(u"tills"_s,
        u"Several tills selling at once: N processes entering bills through the till's code for --seconds, then "
        u"checks of what they wrote against the database. A list (1,2,4,8) runs each number in turn. Bills of "
        u"--lines lines (default 10 here). Exits with 1 when a check fails."_s,
        u"N"_s);
    const QCommandLineOption secondsOption(
        u"seconds"_s, u"With --tills: how long the tills sell (default 10)."_s, u"S"_s, u"10"_s);
    const QCommandLineOption journalOption(u"journal"_s,
        u"SQLite: 'delete' makes every connection of the run use the rollback journal, as tills that reach the "
        u"file over a network do, instead of WAL."_s,
        u"MODE"_s);
    // The hidden options are how the bench starts itself as a child: the memory scenario and each
    // till of a load run.
    QCommandLineOption memoryScenario(u"memory-scenario"_s, u"(used by the bench itself)"_s, u"LINES"_s);
    memoryScenario.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption tillWorker(u"till-worker"_s, u"(used by the bench itself)"_s, u"TILL"_s);
    tillWorker.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({dataDir, billsOption, linesOption, samplesOption, memoryLines, reportsOnly, registriesOnly,
        tillsOption, secondsOption, journalOption, memoryScenario, tillWorker});
    parser.process(app);

    QTextStream err(stderr);
    // Exit code 2 means a wrong command line; 1 means the run itself failed.
    if (!parser.isSet(dataDir)) {
        err << "korvel-bench: --data-dir DIR is required\n";
        return 2;
    }
    if (parser.isSet(journalOption)) {
        if (parser.value(journalOption) != u"delete"_s) {
            err << "korvel-bench: --journal takes 'delete' (the rollback journal); WAL is the default\n";
            return 2;
        }
        // Set before any connection, including those opened by loadSharedValues below, so it
        // covers every connection of the process.
        korvel::bench::useRollbackJournal();
    }
    QList<int> tills;
    if (parser.isSet(tillsOption)) {
        // Each comma-separated part must be a number from 1 to 64: "1,2,4,8" gives four runs,
        // while "0" or "x" stops with exit 2.
        for (const QString& part : parser.value(tillsOption).split(u',')) {
            bool ok = false;
            const int n = part.trimmed().toInt(&ok);
            if (!ok || n < 1 || n > 64) {
                err << "korvel-bench: --tills takes numbers of tills from 1 to 64 (4, or 1,2,4,8)\n";
                return 2;
            }
            tills << n;
        }
    }
    // toInt gives 0 for text that is not a number, so a bad --seconds is refused by the check
    // below whenever it matters.
    const int seconds = parser.value(secondsOption).toInt();
    if ((parser.isSet(tillsOption) || parser.isSet(tillWorker)) && seconds < 1) {
        err << "korvel-bench: --seconds takes a whole number of seconds, at least 1\n";
        return 2;
    }
    // The folder is made absolute and given a trailing slash before the rest of the program uses
    // it.
    QString folder = QDir(parser.value(dataDir)).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The rollback journal marks the file as shared over a network (see
    // --journal); whether the mark was there is read before any connection.
    bool networkMarkWasThere = true;
    // Only the parent of a load run reads the mark; its workers use the same folder and never
    // remove it. The provider file names the database. Without that file the mark counts as
    // present, so nothing is removed afterwards.
    if (parser.isSet(journalOption) && !parser.isSet(tillWorker)) {
        QFile provider(korvel::providerFilePath(folder));
        if (provider.open(QIODevice::ReadOnly)) {
            const QString database = QString::fromUtf8(provider.readAll()).trimmed();
            networkMarkWasThere = QFileInfo::exists(korvel::networkMarkPath(database));
        }
    }
    korvel::AppState& state = korvel::appState();
    // Reads the folder's shared values into the application state; without a ready database
    // nothing can be measured.
    const korvel::StartupResult startup = korvel::loadSharedValues(state, folder);
    if (!startup.databaseReady) {
        err << "korvel-bench: " << startup.error << '\n';
        return 1;
    }
    // The till's salesperson, as after a login.
    state.sale_person_no = u"001"_s;
    state.sale_person_name = u"korvel-bench"_s;

    // Checked only after loading, because db_path comes from the folder.
    if (parser.isSet(journalOption) && korvel::isServerAddress(state.db_path)) {
        err << "korvel-bench: --journal is for a database file; the folder names a server\n";
        return 2;
    }

    try {
        // Load runs and till workers default to 10 lines a bill, while the full bench keeps the
        // option's own default of 50.
        const int loadLines = parser.isSet(linesOption) ? parser.value(linesOption).toInt() : 10;
        // Only one mode runs, chosen in this order: a till worker, a load run, the memory
        // scenario, reports only, registries only, and otherwise the full bench.
        if (parser.isSet(tillWorker))
            return runTillWorker(parser.value(tillWorker).toInt(), seconds, loadLines);
        if (parser.isSet(tillsOption)) {
            LoadOptions options;
            options.dataFolder = folder;
            options.tills = tills;
            options.seconds = seconds;
            options.linesPerBill = loadLines;
            options.rollbackJournal = parser.isSet(journalOption);
            options.networkMarkWasThere = networkMarkWasThere;
            return runLoad(options) ? 0 : 1;
        }
        if (parser.isSet(memoryScenario))
            return runMemoryScenario(parser.value(memoryScenario).toInt());
        if (parser.isSet(reportsOnly))
            return runReportBench(parser.value(samplesOption).toInt());
        if (parser.isSet(registriesOnly))
            return runRegistryScreenBench(parser.value(samplesOption).toInt());
        return runBench(folder, parser.value(billsOption).toInt(), parser.value(linesOption).toInt(),
            parser.value(samplesOption).toInt(), parser.value(memoryLines).toInt());
    } catch (const std::exception& e) {
        err << "korvel-bench: " << e.what() << '\n';
        return 1;
    }
}
