// The generated shop (korvel-setup --generate small) holds together as the
// program's own data would, and korvel-bench runs on it.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/startup.h"
#include "core/db/connection.h"
#include "core/db/document_kinds.h"
#include "core/db/numbering.h"
#include "core/pos/sale_pricing.h"
#include "programs.h"
#include "scripted_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Money;
using korvel::test::ProgramRun;
using korvel::test::runProgram;
using korvel::test::ScriptedDialogs;

namespace {

// One shop for the whole test: made once, as korvel-setup makes it.
const QString& shopFolder()
{
    // The static folder lives until the process ends, so every test function and the bench run
    // share one generated shop.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        // The flag is set before korvel-setup runs, so a failing setup is tried only once; later
        // calls just return the path, and init's existence check reports the failure.
        made = true;
        const ProgramRun setup = runProgram("korvel-setup", {u"--data-dir"_s, dir.path(), u"--generate"_s, u"small"_s});
        // A failed setup is only logged here; the test that stops on it is init, because data.s3db
        // is then missing.
        if (setup.exitCode != 0)
            qWarning("korvel-setup failed: %s", qPrintable(setup.err));
    }
    // The trailing slash lets callers append a file name directly, as in shopFolder() +
    // "data.s3db".
    static const QString path = dir.path() + u'/';
    return path;
}

// Turns the single value of a count(*) query into an int, which every check in this file compares.
int count(Db& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

}  // namespace

// Checks the shop that korvel-setup generates at the small size: its sizes, dates, document
// numbering, totals, lots and stock, setup's refusals, and a korvel-bench run over it.
class TestGeneratedShop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void sizeAndRegistries();
    void bothTaxSystemsOverThreeYears();
    void numbersRunInTheirSeries_data();
    void numbersRunInTheirSeries();
    void headerTotalsComeFromTheLines();
    void lotsAndStock();
    void setupRefuses_data();
    void setupRefuses();
    void benchRuns();
};

void TestGeneratedShop::init()
{
    // Runs before each test function; the first call also generates the shop, so every test finds
    // the database file before it loads the shared values from that folder.
    QVERIFY(QFileInfo::exists(shopFolder() + u"data.s3db"_s));
    korvel::loadSharedValues(korvel::appState(), shopFolder());
}

void TestGeneratedShop::sizeAndRegistries()
{
    Db db(u"test"_s, shopFolder() + u"data.s3db"_s);
    // The small size gives 1000 products, 500 customers besides code '0' (the walk-in customer
    // that tst_journal looks up), 2000 sale headers, 20000 sale lines and 4000 goods-received
    // lines.
    QCOMPARE(count(db, u"select count(*) from product"_s), 1000);
    QCOMPARE(count(db, u"select count(*) from customer where cust_no <> '0'"_s), 500);
    QCOMPARE(count(db, u"select count(*) from order1"_s), 4000);
    QCOMPARE(count(db, u"select count(*) from invoice1"_s), 20000);
    QCOMPARE(count(db, u"select count(*) from invoice"_s), 2000);
    // Codes are unique (the keys would refuse them), names Thai.
    QCOMPARE(count(db, u"select count(*) from product where pro_name not glob '*[ก-๛]*'"_s), 0);
    // The glob range counts names with not one character from it, so a name passes if any one of
    // its characters is Thai.
    QCOMPARE(count(db, u"select count(*) from customer where cust_name not glob '*[ก-๛]*'"_s), 0);
    // Telephone numbers find one customer each, as the till looks them up.
    QCOMPARE(count(db, u"select count(*) from (select cust_tel from customer where cust_tel <> '' "
                       u"group by cust_tel having count(*) > 1)"_s),
        0);
    // Promotion groups in use, each one known to scale_mix; goods with and without VAT.
    QVERIFY(count(db, u"select count(*) from product where pro_mix <> ''"_s) > 0);
    // The check above makes sure some products carry a group, so this one cannot pass on an empty
    // set.
    QCOMPARE(count(db, u"select count(*) from product where pro_mix <> '' "
                       u"and pro_mix not in (select pro_mix from scale_mix)"_s),
        0);
    // Rates 7 and 0 must both occur, so goods with and without VAT are both generated.
    QVERIFY(count(db, u"select count(*) from product where tax_rate = 7"_s) > 0);
    QVERIFY(count(db, u"select count(*) from product where tax_rate = 0"_s) > 0);
}

void TestGeneratedShop::bothTaxSystemsOverThreeYears()
{
    Db db(u"test"_s, shopFolder() + u"data.s3db"_s);
    // inv_date keeps the day in characters 1-2, the month in 4-5 and the year in 7-10; the key
    // rebuilds it as yyyymmdd, so min and max on text order by date, e.g. 05/03/2024 becomes
    // 20240305.
    const QString key = u"substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2)"_s;
    for (const QString& table : {u"invoice"_s, u"order0"_s}) {
        QSqlQuery span = db.select(u"select min("_s + key + u"), max("_s + key + u") from "_s + table);
        QVERIFY(span.next());
        const QDate first = QDate::fromString(span.value(0).toString(), u"yyyyMMdd"_s);
        const QDate last = QDate::fromString(span.value(1).toString(), u"yyyyMMdd"_s);
        // The newest document is dated within the last ten days, and the oldest within the 30 days
        // that follow the date three years back.
        QVERIFY2(last <= korvel::today() && last >= korvel::today().addDays(-10), qPrintable(table));
        QVERIFY2(first >= korvel::today().addYears(-3) && first < korvel::today().addYears(-3).addDays(30),
            qPrintable(table));
    }
    // Lump-sum documents first, VAT ones after the change, never mixed up.
    for (int kind = 1; kind <= 4; ++kind) {
        // Kinds 1 to 4 are the four rows of numbersRunInTheirSeries_data, and each needs at least
        // one document in its own header table.
        const QString table = korvel::documentKind(kind).headerTable;
        QVERIFY(
            count(db, u"select count(*) from "_s + table + u" where inv_type = '"_s + QString::number(kind) + u"'"_s)
            > 0);
    }
    // No VAT sale (type 2) is dated before the newest lump-sum sale; the comparison is strict, so
    // both kinds may share that one day.
    QCOMPARE(count(db, u"select count(*) from invoice where inv_type = '2' and "_s + key + u" < (select max("_s + key
                           + u") from invoice where inv_type = '1')"_s),
        0);
    QSqlQuery settings = db.select(u"select have_vat, type_vat, auto_mix from velmsys"_s);
    QVERIFY(settings.next());
    // Joining the three flags and comparing the result with "111" requires each of them to be 1.
    QCOMPARE(settings.value(0).toString() + settings.value(1).toString() + settings.value(2).toString(), u"111"_s);
}

void TestGeneratedShop::numbersRunInTheirSeries_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("sales, lump-sum") << 1;
    QTest::newRow("sales, VAT") << 2;
    QTest::newRow("goods received, lump-sum") << 3;
    QTest::newRow("goods received, VAT") << 4;
}

// Every number of a series from 000001 on without a gap, the counter at the
// last one, and the next number follows without asking for a first number.
void TestGeneratedShop::numbersRunInTheirSeries()
{
    QFETCH(int, kind);
    Db db(u"test"_s, shopFolder() + u"data.s3db"_s);
    const korvel::DocumentKind& k = korvel::documentKind(kind);
    // The head is five characters long: the prefix check below compares it with substr(inv_no, 1,
    // 5).
    const QString head = korvel::documentHead(db, kind);
    const QString highest = korvel::highestNumber(db, kind, head);
    const int documents = count(
        db, u"select count(*) from "_s + k.headerTable + u" where inv_type = '"_s + QString::number(kind) + u"'"_s);
    // With 2000 documents of a kind, the highest number must be the head followed by 002000.
    QCOMPARE(highest, head + QString::number(documents).rightJustified(6, u'0'));
    // Every number with this head belongs to this kind, since the count over the head equals the
    // count over inv_type.
    QCOMPARE(
        count(db, u"select count(*) from "_s + k.headerTable + u" where substr(inv_no, 1, 5) = '"_s + head + u"'"_s),
        documents);
    // The que table holds one counter column per kind, and it must stand at the highest number
    // issued.
    QCOMPARE(db.scalar(u"select "_s + k.counterColumn + u" from que"_s).toString(), highest);
    // No line points to a missing header.
    QCOMPARE(count(db, u"select count(*) from "_s + k.lineTable + u" l where not exists (select 1 from "_s
                           + k.headerTable + u" h where h.inv_no = l.inv_no)"_s),
        0);
    // ScriptedDialogs records each dialog that is shown; planning the next number must show none,
    // which the last check confirms.
    ScriptedDialogs dialogs;
    const korvel::NumberPlan plan = korvel::planNextNumber(db, kind);
    QVERIFY(plan.usable);
    // Following the example above, the next number is the head followed by 002001.
    QCOMPARE(plan.number, head + QString::number(documents + 1).rightJustified(6, u'0'));
    QVERIFY(dialogs.shown.isEmpty());
}

// Each header's totals are those the till computes from the stored lines.
void TestGeneratedShop::headerTotalsComeFromTheLines()
{
    Db db(u"test"_s, shopFolder() + u"data.s3db"_s);
    for (const QString& table : {u"invoice"_s, u"order0"_s}) {
        const QString lines = table == u"invoice"_s ? u"invoice1"_s : u"order1"_s;
        // The lines are grouped by document number first, so each header needs one hash lookup
        // instead of a query of its own.
        QHash<QString, QList<korvel::TotalsLine>> byDocument;
        QSqlQuery line = db.select(u"select inv_no, pro_qty, unit_price, discount, tax_rate from "_s + lines);
        while (line.next()) {
            byDocument[line.value(0).toString()].append(
                {Money::fromVariant(line.value(1)), Money::fromVariant(line.value(2)),
                    Money::fromVariant(line.value(3)), Money::fromVariant(line.value(4))});
        }
        QSqlQuery header = db.select(u"select inv_no, inv_type, total, tax, sum_total from "_s + table);
        int checked = 0;
        while (header.next()) {
            const QString number = header.value(0).toString();
            // A header whose number has no lines gets an empty list here, and the check after the
            // totals then names that header.
            const korvel::BillTotals totals =
                korvel::billTotals(byDocument.value(number), {header.value(1).toInt(), u"1"_s}, Money());
            QVERIFY2(totals.total == Money::fromVariant(header.value(2))
                         && totals.tax == Money::fromVariant(header.value(3))
                         && totals.sumTotal == Money::fromVariant(header.value(4)),
                qPrintable(number));
            QVERIFY2(!byDocument.value(number).isEmpty(), qPrintable(number));
            ++checked;
        }
        // Without this guard, an empty header table would pass the loop without a single check.
        QVERIFY(checked > 0);
    }
}

// Lots are received once each, with expiry dates; a product's default lot is
// that of its last delivery; no lot of a stock product is below zero.
void TestGeneratedShop::lotsAndStock()
{
    Db db(u"test"_s, shopFolder() + u"data.s3db"_s);
    QVERIFY(count(db, u"select count(*) from product where lot_default <> ''"_s) > 0);
    // Each pair of product and lot appears on at most one received line.
    QCOMPARE(count(db, u"select count(*) from (select pro_no, attrib from order1 where attrib <> '' "
                       u"group by pro_no, attrib having count(*) > 1)"_s),
        0);
    QCOMPARE(count(db, u"select count(*) from order1 where attrib <> '' and exp_date = ''"_s), 0);
    // The default lot must equal the attrib of that product's received line with the highest auto
    // value.
    QCOMPARE(count(db, u"select count(*) from product p where lot_default <> '' and lot_default <> "
                       u"(select attrib from order1 where pro_no = p.pro_no order by auto desc limit 1)"_s),
        0);
    // Only products with cut_stock '1' are held to lots with no more going out than coming in.
    QCOMPARE(count(db, u"select count(*) from stock_lot s join product p on p.pro_no = s.pro_no "
                       u"where p.cut_stock = '1' and s.qty_in < s.qty_out"_s),
        0);
    // Sale lines of a product with lots carry one of its received lots.
    QCOMPARE(count(db, u"select count(*) from invoice1 i join product p on p.pro_no = i.pro_no "
                       u"where p.lot_default <> '' and not exists (select 1 from order1 o "
                       u"where o.pro_no = i.pro_no and o.attrib = i.attrib)"_s),
        0);
}

void TestGeneratedShop::setupRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row is an argument list that setup must refuse: an unknown size, and generating
    // together with the demo shop.
    QTest::newRow("unknown size") << QStringList {u"--generate"_s, u"medium"_s};
    QTest::newRow("with the demo shop") << QStringList {u"--generate"_s, u"small"_s, u"--demo"_s};
}

void TestGeneratedShop::setupRefuses()
{
    QFETCH(QStringList, arguments);
    // A folder of its own keeps a refused run away from the shared shop.
    QTemporaryDir dir;
    const ProgramRun setup = runProgram("korvel-setup", QStringList {u"--data-dir"_s, dir.path()} + arguments);
    // Exit code 2 is required, and no database file may be left behind.
    QCOMPARE(setup.exitCode, 2);
    QVERIFY(!QFileInfo::exists(dir.path() + u"/data.s3db"_s));
}

// A short run: every measurement is in the table (no timing is judged here).
void TestGeneratedShop::benchRuns()
{
    // The small arguments keep the run short: two bills of five lines, one sample and 20 memory
    // lines.
    const ProgramRun bench =
        runProgram("korvel-bench", {u"--data-dir"_s, shopFolder(), u"--bills"_s, u"2"_s, u"--lines"_s, u"5"_s,
                                       u"--samples"_s, u"1"_s, u"--memory-lines"_s, u"20"_s});
    QVERIFY2(bench.exitCode == 0, qPrintable(bench.err));
    // The output is a table with rows that begin with "| ", and each label below must appear in
    // it.
    for (const QString& row : {u"| Floor"_s, u"| Starting a bill"_s, u"| Entering a line"_s,
             u"| Stock of one product"_s, u"| Stock of one lot"_s, u"| Till's product search page"_s,
             u"| Product list window"_s, u"| Program start-up"_s, u"| Peak memory"_s})
        QVERIFY2(bench.out.contains(row), qPrintable(row + u" missing from:\n"_s + bench.out));
    // Confirms that the shop on the local disk runs in WAL with synchronous FULL, the setting
    // tst_journal expects for local files.
    QVERIFY2(bench.out.contains(u"journal_mode wal, synchronous FULL"_s), qPrintable(bench.out));
    // The Peak memory row needs a cell of exactly 1 and a size with one decimal in MB, such as "|
    // 1 | 42.5 MB |".
    static const QRegularExpression memoryRead(u"\\| Peak memory[^\n]*\\| 1 \\| \\d+\\.\\d MB \\|"_s);
    QVERIFY2(memoryRead.match(bench.out).hasMatch(), qPrintable(bench.out));
    // The scratch table of the floor is gone.
    Db db(u"test"_s, shopFolder() + u"data.s3db"_s);
    // korvel-bench must drop the bench_floor table it creates, which sqlite_master shows.
    QCOMPARE(count(db, u"select count(*) from sqlite_master where name = 'bench_floor'"_s), 0);
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestGeneratedShop)
#include "tst_generated_shop.moc"
