#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

// korvel-bench: what it measures and how the figures are summed up.
namespace korvel {
class Db;
}

namespace korvel::bench {

// Durations of one measurement, in milliseconds.
struct Samples {
    std::vector<double> ms;

    void add(double value) { ms.push_back(value); }
    int count() const { return int(ms.size()); }
    double median() const { return percentile(50); }
    // Nearest rank: the smallest sample that at least p % of the samples do not exceed.
    double percentile(double p) const;
};

// Times a call.
template <typename F> double millisecondsOf(F&& call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct TillFigures {
    Samples floor;         // one-row write transaction on a scratch table
    Samples startBill;     // customer look-up, number issue, header insert
    Samples enterLine;     // the till's whole path for one scanned product
    Samples productStock;  // stock of a product over all lots
    Samples lotStock;      // stock of one lot
    int bills = 0;
    int refusedLines = 0;  // lines the stock check refused (not timed)
    QString journalMode;
    QString durability;  // how a commit reaches the disk, in the engine's words
};

// Products as the cashier meets them: the products of random past sale lines.
QStringList productsAsSold(Db& db, int count, QRandomGenerator& random);
// What a cashier types in the customer field: mostly the walk-in customer.
QStringList customerTexts(Db& db, int count, QRandomGenerator& random);

// The floor: a write transaction of one row into a scratch table of the same
// file, on the connection measured.
void createScratchTable(Db& db);
void dropScratchTable(Db& db);
double floorSample(Db& db, int n);

// Goods received through the document core, each line preceded by one floor
// sample; then a document of `openLines` lines opened on the purchase screen.
struct ReceivingFigures {
    Samples floor;
    Samples saveLine;      // one received line: checks, line, product, totals, header
    Samples openDocument;  // the purchase screen showing a document of openLines lines
    int openLines = 0;
};
ReceivingFigures measureReceiving(int documents, int linesPerDocument, int openLines, int openSamples);

// The floor and the till, interleaved so that both meet the same load of the
// machine: `bills` bills of `linesPerBill` lines, each line preceded by one
// floor sample; then the stock figures of `stockSamples` products.
TillFigures measureTill(int bills, int linesPerBill, int stockSamples);

// Time until the first screenful of a product list can be shown.
Samples measureTillProductPage(int samples);
// The product list window (F1).
Samples measureProductListWindow(int samples);

// Start-up of the program to its shown main window, as a child process.
Samples measureStartup(const QString& dataFolder, int samples);

// Peak memory of a child process that keeps a bill of `lines` lines and the
// product lists open; kilobytes, or -1 when it could not be measured.
struct MemoryFigures {
    qint64 peakKb = -1;
    qint64 residentKb = -1;
    QString error;
};
MemoryFigures measureMemory(const QString& dataFolder, int lines);
// The child's side: opens the screens, prints "memory <VmHWM kB> <VmRSS kB>".
int runMemoryScenario(int lines);

// One report screen run on a period (or none), from its process button to
// its first screenful, against its limit at the 99th percentile.
struct ReportLine {
    QString what;
    Samples samples;
    double limitMs = 1000;
    int rows = 0;  // rows found (-1: a screen of figures, not rows)
};

// The report screens: the product register of every product and the
// register of every customer to their first screenful, and the product file;
// then the analyses of the busiest month and year; and the sales listing by
// date, time and salesperson of the data's last month and last year ordered by
// product code to their first screenful, and its CSV file of the year.
struct ReportFigures {
    Samples productRegister;
    Samples customerRegister;
    Samples productCsv;
    int products = 0;
    int customers = 0;
    std::vector<ReportLine> analyses;
    Samples salesMonth;
    Samples salesYear;
    Samples salesYearCsv;
    int salesMonthLines = 0;
    int salesYearLines = 0;
    // Why the product register and its file were not measured; empty when they were.
    QString productsNotMeasured;
};
ReportFigures measureReports(int samples);

// A registry screen on the data folder's rows: opening it, moving from the
// first to the last row, the search page finding a name as it is typed, and
// (products) saving an edited row.
struct RegistryScreenFigures {
    Samples open;
    Samples last;
    Samples searchName;
    Samples save;
    int rows = 0;
};
RegistryScreenFigures measureProductScreen(int samples);
RegistryScreenFigures measureCustomerScreen(int samples);

// The database in the engine's words: "SQLite, journal_mode wal, synchronous
// FULL", "PostgreSQL server, synchronous_commit on, fsync on".
QString databaseDescription(const QString& journalMode, const QString& durability);

// Several tills selling at once (--tills): N processes of the bench itself,
// each entering bills through the till's code for a fixed time; then the
// checks of what they wrote against the database (auditTillRun).
struct LoadOptions {
    QString dataFolder;
    QList<int> tills;  // one run for each number of tills
    int seconds = 10;  // selling time of each run
    int linesPerBill = 10;
    bool rollbackJournal = false;     // SQLite: the rollback journal instead of WAL
    bool networkMarkWasThere = true;  // the file's mark of a network share, before the bench began
};
// Prints a Markdown table of the runs; false when a check failed.
bool runLoad(const LoadOptions& options);
// A till's side (--till-worker): prepares, says "ready", waits for "go" on
// its input, sells for `seconds`, then prints what it wrote.
int runTillWorker(int till, int seconds, int linesPerBill);
// Makes every connection of this process use SQLite's rollback journal, as
// tills that reach the file over a network do.
void useRollbackJournal();

// Runs the events a screen has queued, and those they queue, before a
// measure starts or ends.
void settle();

// The machine, for the results table.
QStringList machineDescription(const QString& dataFolder);

}  // namespace korvel::bench
