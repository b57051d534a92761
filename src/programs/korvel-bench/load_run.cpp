// Several tills selling at once: the bench starts itself once per till; each
// till enters bills through the till's code (TillBill) for a fixed time and
// reports what it wrote; the checks then compare that with the database.
#include "bench.h"
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/db/engine.h"
#include "core/pos/sale_pricing.h"
#include "core/pos/till_bill.h"
#include "core/pos/till_run_audit.h"
#include "core/registry/parties.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace korvel::bench {
namespace {

// What a till prints, one record a line, fields separated by tabs:
//   bill <number> <amount to pay, raw> <product codes, comma-separated>
//   line <milliseconds>
//   failure <what failed> <the engine's message>
//   refused            (a line the stock check refused)
//   done <milliseconds sold>
const QString kBill = u"bill"_s;
// The record tags are shared by runTillWorker, which writes them, and parseReport, which reads
// them, so each spelling must stay the same in both.
const QString kLine = u"line"_s;
const QString kFailure = u"failure"_s;
const QString kRefused = u"refused"_s;
const QString kDone = u"done"_s;

// Fits an engine message into one tab-separated record. Tabs and line breaks would split it into
// extra fields or records, so they become spaces, and runs of spaces collapse into one.
QString oneLine(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ').simplified();
}

// What one till process said, gathered from its standard output.
struct TillReport {
    QList<WrittenBill> bills;
    Samples lines;
    // Equal failures add up under one key, e.g. "entering a line: product not found".
    QMap<QString, int> failures;  // by what failed and the message
    int refused = 0;
    bool done = false;
    // Taken from the done record: the milliseconds the till actually sold, which can run past the
    // asked time by the length of its last bill.
    double soldMs = 0;
};

// Reads a till's output record by record and skips any record with an unknown tag or the wrong
// field count. For example, "bill\t42\t12345\tA,B" gives number 42, amount Money::fromRaw(12345)
// and codes A and B. An empty fourth field gives no codes, not one empty code.
TillReport parseReport(const QString& output)
{
    TillReport report;
    const QStringList records = output.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& record : records) {
        const QStringList f = record.split(u'\t');
        // split always returns at least one element, so f[0] exists even for a record without
        // tabs.
        if (f[0] == kBill && f.size() == 4)
            report.bills.append(
                {f[1], Money::fromRaw(f[2].toLongLong()), f[3].isEmpty() ? QStringList() : f[3].split(u',')});
        else if (f[0] == kLine && f.size() == 2)
            report.lines.add(f[1].toDouble());
        else if (f[0] == kFailure && f.size() == 3)
            ++report.failures[f[1] + u": "_s + f[2]];
        else if (f[0] == kRefused)
            ++report.refused;
        else if (f[0] == kDone && f.size() == 2) {
            // Only a done record marks the report as complete; runOnce treats its absence as a
            // till problem.
            report.done = true;
            report.soldMs = f[1].toDouble();
        }
    }
    return report;
}

// The sums of one run over all its tills, together with the audit of the database afterwards.
struct RunFigures {
    int tills = 0;
    // The longest, not the sum: the tills sell at the same time, so this is the span used for
    // bills per second.
    double sellingSeconds = 0;  // the longest a till sold
    int bills = 0;
    Samples lines;
    int refused = 0;
    QMap<QString, int> failures;
    TillRunAudit audit;
    QStringList tillProblems;  // a till that ended without its report
};

// The command line each till process gets. It mirrors the options main reads, and adding --journal
// delete makes the worker use the rollback journal too.
QStringList workerArguments(const LoadOptions& options, int till)
{
    QStringList arguments {u"--data-dir"_s, options.dataFolder, u"--till-worker"_s, QString::number(till),
        u"--seconds"_s, QString::number(options.seconds), u"--lines"_s, QString::number(options.linesPerBill)};
    if (options.rollbackJournal)
        arguments << u"--journal"_s << u"delete"_s;
    return arguments;
}

// One run with `tills` processes: start them all, wait until each says ready, release them
// together with go, collect each report, then audit the database against what they reported. It
// throws when the database cannot be opened or a till exits before ready. A till that ends badly
// after that is only noted.
RunFigures runOnce(const LoadOptions& options, int tills)
{
    RunFigures figures;
    figures.tills = tills;
    Db db(u"korvel-bench-load"_s);
    if (!db.isOpen())
        throw std::runtime_error(db.openError().toStdString());
    // The highest sale-line number before any till sells, handed to the audit as the mark of the
    // lines written during the run.
    const qint64 lineMark = db.scalar(u"select max(auto) from invoice1"_s, {}, 0).toLongLong();

    std::vector<std::unique_ptr<QProcess>> processes;
    for (int till = 1; till <= tills; ++till) {
        auto process = std::make_unique<QProcess>();
        // Standard error is kept apart, so error text stays out of the parsed report and can be
        // quoted on its own.
        process->setProcessChannelMode(QProcess::SeparateChannels);
        // Each till is this same executable, started again with the worker options.
        process->start(QCoreApplication::applicationFilePath(), workerArguments(options, till));
        processes.push_back(std::move(process));
    }
    // Every till has chosen its customers and products before any sells.
    for (auto& process : processes) {
        QByteArray said;
        // Polls in one-second steps until ready arrives or the process exits. Output before ready
        // is only searched, not kept.
        while (!said.contains("ready\n") && process->state() != QProcess::NotRunning) {
            process->waitForReadyRead(1000);
            said += process->readAllStandardOutput();
        }
        // One till that exited without saying ready stops the whole run, and its error output goes
        // into the message.
        if (!said.contains("ready\n"))
            throw std::runtime_error(
                "a till did not start: " + QString::fromUtf8(process->readAllStandardError()).toStdString());
    }
    // go is sent only after every till is ready, so they all start selling together. Closing the
    // write channel ends their input after that one line.
    for (auto& process : processes) {
        process->write("go\n");
        process->closeWriteChannel();
    }
    QList<TillReport> reports;
    // Tills are collected in start order, and the others keep running meanwhile. Each worker holds
    // its report until its selling ends, so a worker that has not been read yet does not stall on
    // a full pipe.
    for (size_t i = 0; i < processes.size(); ++i) {
        QProcess& process = *processes[i];
        QByteArray output;
        while (process.state() != QProcess::NotRunning) {
            process.waitForFinished(1000);
            output += process.readAllStandardOutput();
        }
        // One last read picks up whatever arrived between the final wait and the exit.
        output += process.readAllStandardOutput();
        const TillReport report = parseReport(QString::fromUtf8(output));
        // A missing done record or a non-zero exit code marks the till as a problem, but its
        // partial report is still counted. Its error output is flattened and cut to 300 characters
        // for the notes.
        if (!report.done || process.exitCode() != 0)
            figures.tillProblems << u"till %1 ended without its report (exit %2): %3"_s.arg(i + 1)
                                        .arg(process.exitCode())
                                        .arg(oneLine(QString::fromUtf8(process.readAllStandardError())).left(300));
        reports.append(report);
    }

    QList<WrittenBill> written;
    for (const TillReport& report : std::as_const(reports)) {
        written += report.bills;
        figures.bills += int(report.bills.size());
        figures.sellingSeconds = std::max(figures.sellingSeconds, report.soldMs / 1000.0);
        // The line timings of all tills are pooled, so the median and p99 cover every line of the
        // run.
        figures.lines.ms.insert(figures.lines.ms.end(), report.lines.ms.begin(), report.lines.ms.end());
        figures.refused += report.refused;
        for (auto it = report.failures.cbegin(); it != report.failures.cend(); ++it)
            figures.failures[it.key()] += it.value();
    }
    // The audit checks the reported bills, and the lines above lineMark, against what the database
    // holds.
    figures.audit = auditTillRun(db, written, lineMark);
    return figures;
}

// Two decimals below 10 and one from 10 up: 3.456 gives 3.46, and 12.34 gives 12.3.
QString ms(double value)
{
    return QString::number(value, 'f', value >= 10 ? 1 : 2);
}

}  // namespace

void useRollbackJournal()
{
    // Installs a probe that gives the same fixed answer for every path. main calls this before
    // opening any database connection.
    setNetworkProbe([](const QString&) { return u"none (korvel-bench --journal delete)"_s; });
}

bool runLoad(const LoadOptions& options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString database;
    QString databasePath;
    {
        Db db(u"korvel-bench-load"_s);
        if (!db.isOpen())
            throw std::runtime_error(db.openError().toStdString());
        database = databaseDescription(db.journalMode(), commitDurability(db.handle()));
        databasePath = db.databasePath();
    }

    QList<RunFigures> runs;
    // The runs follow the order given to --tills, one after another, each with fresh processes.
    for (int tills : options.tills) {
        err << "korvel-bench: " << tills << " till(s) selling for " << options.seconds << " s ...\n";
        err.flush();
        runs.append(runOnce(options, tills));
    }
    // The rollback journal leaves the mark of a network share beside the
    // file; the folder is given back as it was found.
    if (options.rollbackJournal && !options.networkMarkWasThere)
        QFile::remove(networkMarkPath(databasePath));

    // English digit grouping for the bill and line counts, e.g. 12,345.
    const QLocale english(QLocale::English);
    out << "## Tills selling at once: " << database << "\n\n";
    out << "Each till is a process of its own entering bills of " << options.linesPerBill
        << " lines through the till's code (start, lines with their promotion, payment) for " << options.seconds
        << " s, all starting together. A line is timed from the scanned code to its commit (with the "
           "promotion of its group). A product the stock check refuses (a rolled-back write, not timed) is put "
           "back and the next one scanned.\n\n";
    out << "| Tills | Bills | Bills/s | Lines | Line median | Line p99 | Refused for stock | Failures | Checks |\n";
    out << "|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    // One failed check or till problem in any run makes the whole load return false, and main then
    // exits with 1.
    bool allPassed = true;
    for (const RunFigures& run : std::as_const(runs)) {
        int failures = 0;
        // All kinds of failure are summed for the table; each kind is listed separately in the
        // notes below.
        for (int n : run.failures)
            failures += n;
        const bool passed = run.audit.passed() && run.tillProblems.isEmpty();
        allPassed = allPassed && passed;
        // The divisor is at least 0.001 s, so a run in which no till reported its selling time
        // does not divide by zero.
        out << "| " << run.tills << " | " << english.toString(run.bills) << " | "
            << QString::number(run.bills / std::max(run.sellingSeconds, 0.001), 'f', 1) << " | "
            << english.toString(run.lines.count()) << " | " << ms(run.lines.median()) << " ms | "
            << ms(run.lines.percentile(99)) << " ms | " << run.refused << " | " << failures << " | "
            << (passed ? u"passed"_s : u"**failed**"_s) << " |\n";
    }
    out << '\n';
    for (const RunFigures& run : std::as_const(runs)) {
        QStringList notes;
        for (auto it = run.failures.cbegin(); it != run.failures.cend(); ++it)
            notes << u"failure ×%1: %2"_s.arg(it.value()).arg(it.key());
        for (auto it = run.audit.faultsByCheck.cbegin(); it != run.audit.faultsByCheck.cend(); ++it) {
            if (it.value() > 0)
                notes << u"check \"%1\" failed %2 times"_s.arg(it.key()).arg(it.value());
        }
        // At most the first 20 audit problems of a run are listed.
        notes += run.audit.problems.mid(0, 20);
        notes += run.tillProblems;
        // A run with nothing to note gets no entry in the list.
        if (notes.isEmpty())
            continue;
        out << "- " << run.tills << " till(s):\n";
        for (const QString& note : std::as_const(notes))
            out << "  - " << note << '\n';
    }
    out << "- Checks after each run, on the bills the tills reported and every line written during the run: "
        << tillRunChecks().join(u"; "_s) << ".\n";
    return allPassed;
}

// One till process. It chooses its customers and products, says ready and waits for go. Then it
// sells whole bills until the time is up and prints all of its output at once. It returns 1 when
// the first input line is not go.
int runTillWorker(int till, int seconds, int linesPerBill)
{
    QTextStream said(stdout);
    // The report is kept until the selling ends: a till never waits for the
    // bench to read its output.
    QString report;
    QTextStream out(&report);
    Db db(u"korvel-bench-till"_s);
    if (!db.isOpen())
        throw std::runtime_error(db.openError().toStdString());
    // A fixed seed plus the till number, so each till draws its own sequence and a rerun draws the
    // same one.
    QRandomGenerator random(20240611 + quint32(till));
    const QStringList customers = customerTexts(db, 500, random);
    const QStringList products = productsAsSold(db, 5000, random);
    // Set up before ready, so reading the settings is not counted in the selling time.
    TillBill bill(db, readTillSettings(db), readScaleThresholds(db));
    said << "ready\n";
    said.flush();
    QTextStream in(stdin);
    if (in.readLine() != u"go"_s)
        return 1;

    QElapsedTimer clock;
    clock.start();
    // The time is checked only between bills, so the last bill runs to its end past the limit; the
    // done record gives the real time.
    const qint64 until = qint64(seconds) * 1000;
    qsizetype product = 0;
    qsizetype customer = 0;
    const auto failed = [&](const QString& what) {
        out << kFailure << '\t' << what << '\t' << oneLine(db.lastWrite().error).left(200) << '\n';
    };
    while (clock.elapsed() < until) {
        // Each bill takes the next customer text, wrapping around the list with modulo; products
        // are taken the same way below.
        const std::optional<Customer> found = findCustomerByCodeOrTel(db, customers[customer++ % customers.size()]);
        if (!found) {
            out << kFailure << '\t' << "customer look-up" << '\t' << "not found" << '\n';
            // continue goes straight back to the time check without starting a bill.
            continue;
        }
        if (bill.start(*found) != TillBill::StartResult::Started) {
            failed(u"starting a bill"_s);
            continue;
        }
        // A product the stock check refuses is put back and the next one
        // scanned, so every bill has its lines however far the run has sold
        // the stock down (within a limit of tries).
        QStringList entered;
        // At most five scans for each wanted line: with 10 lines a bill gives up after 50 scans.
        // Once stock runs low, a bill may close with fewer lines.
        for (int tries = 0; entered.size() < linesPerBill && tries < 5 * linesPerBill; ++tries) {
            const QString& code = products[product++ % products.size()];
            TillBill::LineResult result;
            // The timing covers the line and, when the line was entered, the repricing of its
            // promotion group, as the till does on each scan.
            const double lineMs = millisecondsOf([&] {
                // Quantity 1 every time, with the found customer's discount.
                result = bill.enterLine(code, Money::fromUnits(1), found->cust_disc);
                if (result.status == TillBill::LineStatus::Entered)
                    bill.repriceMixGroup(result.mixGroup);
            });
            switch (result.status) {
            case TillBill::LineStatus::Entered:
                entered << code;
                out << kLine << '\t' << lineMs << '\n';
                break;
            case TillBill::LineStatus::NotEnoughStock: out << kRefused << '\n'; break;
            case TillBill::LineStatus::NotFound:
                out << kFailure << '\t' << "entering a line" << '\t' << "product not found" << '\n';
                break;
            case TillBill::LineStatus::WriteFailed: failed(u"entering a line"_s); break;
            }
        }
        // The payment is recorded for the whole amount the bill shows as due.
        const Money due = bill.totals().sumTotal;
        if (!bill.recordPayment(due, 0, due))
            failed(u"recording the payment"_s);
        // What the till saw committed: the amount to pay after its last write.
        out << kBill << '\t' << bill.number() << '\t' << bill.totals().sumTotal.raw() << '\t' << entered.join(u',')
            << '\n';
        // The bill is closed whether or not the payment was recorded, so the next pass of the loop
        // starts a fresh bill.
        bill.close();
    }
    // The elapsed milliseconds, which may be more than the asked seconds.
    out << kDone << '\t' << clock.elapsed() << '\n';
    out.flush();
    // Only now does the report reach standard output, in one piece.
    said << report;
    said.flush();
    return 0;
}

}  // namespace korvel::bench
