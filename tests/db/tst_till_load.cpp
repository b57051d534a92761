// Several tills selling at once on the folder's engine (korvel-bench --tills),
// the checks of what they wrote, and a generated shop made on a server.
#include "core/app/app_state.h"
#include "core/app/startup.h"
#include "core/db/connection.h"
#include "core/db/schema.h"
#include "core/pos/sale_pricing.h"
#include "core/pos/till_bill.h"
#include "core/pos/till_run_audit.h"
#include "core/registry/parties.h"
#include "programs.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Money;
using korvel::test::ProgramRun;
using korvel::test::runProgram;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// Every row of a table as text, sorted, so two engines' copies compare
// whatever order they keep; numbers by value, a missing value as NULL.
QStringList rowsOf(Db& db, const QString& table, const QStringList& skipped)
{
    QStringList rows;
    QSqlQuery query = db.select(u"select * from "_s + table);
    while (query.next()) {
        QStringList values;
        const QSqlRecord record = query.record();
        for (int c = 0; c < record.count(); ++c) {
            if (skipped.contains(record.fieldName(c).toLower()))
                continue;
            const QVariant value = query.value(c);
            if (value.isNull())
                values << u"NULL"_s;
            else if (value.typeId() == QMetaType::QString)
                values << value.toString();
            else
                values << QString::number(value.toDouble(), 'g', 17);
        }
        rows << values.join(u'|');
    }
    rows.sort();
    return rows;
}

// Two bills of the demo shop entered through the till, as a till of the load
// run reports them.
QList<korvel::WrittenBill> sellTwoBills(Db& db)
{
    korvel::TillBill bill(db, korvel::readTillSettings(db), korvel::readScaleThresholds(db));
    const auto walkIn = korvel::findCustomer(db, u"0"_s);
    QList<korvel::WrittenBill> written;
    const QList<QStringList> bills {{u"8850999220017"_s, u"8850999220024"_s, u"8850999220017"_s}, {u"8850999220024"_s}};
    for (const QStringList& codes : bills) {
        if (!walkIn || bill.start(*walkIn) != korvel::TillBill::StartResult::Started)
            return {};
        for (const QString& code : codes) {
            if (bill.enterLine(code, Money::fromUnits(2), Money()).status != korvel::TillBill::LineStatus::Entered)
                return {};
        }
        written.append({bill.number(), bill.totals().sumTotal, codes});
        bill.close();
    }
    return written;
}

}  // namespace

class TestTillLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void serverHoldsTheGeneratedShop();
    void tillsSellAtOnce();
    void checksFindFaults_data();
    void checksFindFaults();
    void benchMeasuresReceivingAndRegistries();

private:
    QTemporaryDir m_shop;
    QString m_serverDatabase;
};

// One generated shop on the suite's engine, made as korvel-setup makes it.
void TestTillLoad::initTestCase()
{
    QStringList arguments {u"--data-dir"_s, m_shop.path(), u"--generate"_s, u"small"_s};
    if (TempDataFolder::onPostgres()) {
        m_serverDatabase = korvel::test::createClusterDatabase(u"generated"_s);
        arguments << u"--postgres"_s << m_serverDatabase;
    }
    const ProgramRun setup = runProgram("korvel-setup", arguments);
    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
}

void TestTillLoad::cleanupTestCase()
{
    if (!m_serverDatabase.isEmpty())
        korvel::test::dropClusterDatabase(m_serverDatabase);
}

// The same seed and day give the same shop on a server as in a file: every
// row of every table, the stock sums (made on the server from the lines)
// included; and the server goes on from there (numbers, ids, stock triggers).
void TestTillLoad::serverHoldsTheGeneratedShop()
{
    if (!TempDataFolder::onPostgres())
        QSKIP("the shop in a file is the reference this compares with");
    QTemporaryDir fileShop;
    const ProgramRun setup =
        runProgram("korvel-setup", {u"--data-dir"_s, fileShop.path(), u"--generate"_s, u"small"_s});
    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
    Db server(u"server"_s, m_serverDatabase);
    Db file(u"file"_s, fileShop.filePath(u"data.s3db"_s));
    QVERIFY2(server.isOpen() && file.isOpen(), qPrintable(server.openError() + file.openError()));
    for (const QString& table : korvel::requiredTables()) {
        // The administrator's password is hashed with a salt of its own in each.
        const QStringList fromServer = rowsOf(server, table, {u"passwd"_s});
        const QStringList fromFile = rowsOf(file, table, {u"passwd"_s});
        QVERIFY2(fromServer.size() == fromFile.size(),
            qPrintable(
                u"%1: %2 rows on the server, %3 in the file"_s.arg(table).arg(fromServer.size()).arg(fromFile.size())));
        for (qsizetype i = 0; i < fromFile.size(); ++i)
            QVERIFY2(fromServer[i] == fromFile[i],
                qPrintable(table + u":\n server "_s + fromServer[i] + u"\n file   "_s + fromFile[i]));
    }
    QVERIFY(server.scalar(u"select count(*) from invoice1"_s).toInt() > 0);

    // A new line takes the next id and moves its stock sum.
    const QString product =
        server.scalar(u"select pro_no from stock_lot where qty_out > 0 order by pro_no"_s).toString();
    const auto soldOf = [&] {
        return server.scalar(u"select sum(qty_out) from stock_lot where pro_no = :p"_s, {{u":p"_s, product}})
            .toLongLong();
    };
    const qint64 before = soldOf();
    const korvel::WriteResult written = server.tryWrite([&](korvel::Tx& tx) {
        tx.insert(u"invoice1"_s,
            {{u"inv_no"_s, u"TEST000001"_s}, {u"pro_no"_s, product}, {u"pro_qty"_s, 3.0}, {u"stk_post"_s, 1.0}});
    });
    QVERIFY2(written.committed, qPrintable(written.error));
    QCOMPARE(soldOf(), before + 30000);
}

// Two tills on the generated shop for a few seconds: bills written, no
// failure, and every check passed.
void TestTillLoad::tillsSellAtOnce()
{
    const ProgramRun bench = runProgram("korvel-bench",
        {u"--data-dir"_s, m_shop.path(), u"--tills"_s, u"2"_s, u"--seconds"_s, u"3"_s, u"--lines"_s, u"5"_s});
    QVERIFY2(bench.exitCode == 0, qPrintable(bench.out + bench.err));
    static const QRegularExpression row(
        u"^\\| 2 \\| ([\\d,]+) \\| [\\d.]+ \\| ([\\d,]+) \\| [\\d.]+ ms \\| [\\d.]+ ms \\| \\d+ \\| (\\d+) \\| passed \\|$"_s,
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = row.match(bench.out);
    QVERIFY2(match.hasMatch(), qPrintable(bench.out));
    QVERIFY2(match.captured(1).remove(u',').toInt() > 2, qPrintable(bench.out));
    QVERIFY2(match.captured(2).remove(u',').toInt() > 10, qPrintable(bench.out));
    QVERIFY2(match.captured(3) == u"0"_s, qPrintable(bench.out));
    const QString engine = TempDataFolder::onPostgres() ? u"PostgreSQL server, synchronous_commit on"_s
                                                        : u"SQLite, journal_mode wal, synchronous FULL"_s;
    QVERIFY2(bench.out.contains(engine), qPrintable(bench.out));
}

void TestTillLoad::checksFindFaults_data()
{
    QTest::addColumn<QString>("fault");  // a statement on the database, or "report twice"
    QTest::addColumn<QString>("check");
    QTest::newRow("nothing wrong") << QString() << QString();
    QTest::newRow("a line lost") << u"delete from invoice1 where auto = (select max(auto) from invoice1)"_s
                                 << u"no lost or extra line"_s;
    QTest::newRow("a line no till wrote")
        << u"insert into invoice1 (inv_no, pro_no, pro_qty, stk_post) values ('ZZ0000001', '8850999220017', 1, 1)"_s
        << u"no lost or extra line"_s;
    QTest::newRow("a bill lost") << u"delete from invoice where inv_no = (select max(inv_no) from invoice)"_s
                                 << u"every bill stored"_s;
    QTest::newRow("a header total not its lines'")
        << u"update invoice set sum_total = sum_total + 1 where inv_no = (select max(inv_no) from invoice)"_s
        << u"header totals equal to their lines"_s;
    QTest::newRow("a stock sum not its lines'")
        << u"update stock_lot set qty_out = qty_out - 10000 where pro_no = '8850999220024'"_s
        << u"stock sums equal to the lines"_s;
    QTest::newRow("one number to two bills") << u"report twice"_s << u"no duplicate bill number"_s;
}

// Each check finds the fault it is there for, and a clean run passes.
void TestTillLoad::checksFindFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, check);
    ScriptedDialogs dialogs;
    TempDataFolder folder(TempDataFolder::Content::Demo);
    QVERIFY(folder.isValid());
    Db db(u"test"_s, folder.databasePath());
    const qint64 lineMark = db.scalar(u"select max(auto) from invoice1"_s, {}, 0).toLongLong();
    QList<korvel::WrittenBill> written = sellTwoBills(db);
    QCOMPARE(written.size(), 2);
    if (fault == u"report twice"_s)
        written.append(written.first());
    else if (!fault.isEmpty())
        folder.exec(fault);

    const korvel::TillRunAudit audit = korvel::auditTillRun(db, written, lineMark);
    QCOMPARE(audit.bills, int(written.size()));
    if (check.isEmpty()) {
        QVERIFY2(audit.passed(), qPrintable(audit.problems.join(u'\n')));
        QCOMPARE(audit.lines, 4);
        return;
    }
    QVERIFY2(audit.faultsByCheck.value(check) > 0, qPrintable(audit.problems.join(u'\n')));
}

// A short run of the whole bench on the suite's engine: goods received and
// the registry screens (opening, the last row, the name search, a save) are
// measured, not named under "Not measured" (no timing is judged here).
void TestTillLoad::benchMeasuresReceivingAndRegistries()
{
    const ProgramRun bench =
        runProgram("korvel-bench", {u"--data-dir"_s, m_shop.path(), u"--bills"_s, u"2"_s, u"--lines"_s, u"5"_s,
                                       u"--samples"_s, u"1"_s, u"--memory-lines"_s, u"20"_s});
    QVERIFY2(bench.exitCode == 0, qPrintable(bench.out + bench.err));
    for (const QString& row : {u"| Saving a received line"_s, u"| Opening a document of 200 lines"_s,
             u"| Product registry: opening the screen"_s, u"| Product registry: searching a name"_s,
             u"| Product registry: saving an edited product"_s, u"| Customer registry: moving to the last customer"_s,
             u"| Customer registry: searching a name"_s})
        QVERIFY2(bench.out.contains(row), qPrintable(row + u" missing from:\n"_s + bench.out));
    for (const QString& part : {u"Not measured, goods received"_s, u"Not measured, the registries"_s})
        QVERIFY2(!bench.out.contains(part), qPrintable(bench.out));
}

QTEST_MAIN(TestTillLoad)
#include "tst_till_load.moc"
