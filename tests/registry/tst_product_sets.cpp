// A product set entered into a sales document: all or nothing, the stock of
// a product checked on its quantities added up, lines taxed by the kind, and
// the header totals written in the same transaction.
#include "core/db/connection.h"
#include "core/registry/product_sets.h"
#include "temp_data_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::DocumentTotals;
using korvel::Money;
using korvel::SetEntry;
using korvel::SetTarget;
using korvel::Tx;
using korvel::test::TempDataFolder;

namespace {

// Reads one value through a connection named "check", apart from the "document" connection that
// enter() hands to enterSet, so each check reads what was stored rather than the entry's own
// handle.
QVariant scalar(const QString& sql)
{
    Db db(u"check"_s);
    return db.scalar(sql);
}

// What the sales document would compute: the sum of its stored lines.
DocumentTotals sumOfLines(Tx& tx, const QString& table, const QString& number)
{
    // An aggregate without GROUP BY always returns one row. With no lines the sums are NULL, and
    // coalesce turns them into 0, so an empty set such as S0 yields zero totals. The table name is
    // joined into the SQL and comes only from enter(), as quotation1 or invoice1. The number is
    // bound.
    QSqlQuery sums = tx.exec(u"select coalesce(sum(price), 0), coalesce(sum(tax), 0), coalesce(sum(total), 0) from "_s
                                 + table + u" where inv_no = :n"_s,
        {{u":n"_s, number}});
    sums.next();
    const Money price = Money::fromVariant(sums.value(0));
    const Money tax = Money::fromVariant(sums.value(1));
    const Money total = Money::fromVariant(sums.value(2));
    DocumentTotals totals;
    // No discount is modelled, so total and afterDiscount are both the line price sum. For SX
    // entered as kind 2 that is 20 + 5000 = 5020, the figure linesTaxedByKindAndTotalsWritten
    // expects in the header.
    totals.total = price;
    totals.afterDiscount = price;
    totals.tax = tax;
    totals.sumTotal = total;
    return totals;
}

}  // namespace

// Each test gets a fresh Seed folder from init() and loses it in cleanup(), so no test sees
// another's documents or lines.
class TestProductSets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void stockCheck_data();
    void stockCheck();
    void linesTaxedByKindAndTotalsWritten();
    void aFailingSecondInsertLeavesNothing();
    void emptySetRewritesTheTotals();
    void quotationTakesTheLinesWithoutStock();

private:
    // Builds a fixed SetTarget and enters setCode through korvel::enterSet. It defaults to kind 1
    // and document T001.
    SetEntry enter(const QString& setCode, int kind = 1, const QString& number = u"T001"_s);
    std::unique_ptr<TempDataFolder> m_folder;
};

void TestProductSets::init()
{
    m_folder = std::make_unique<TempDataFolder>(TempDataFolder::Content::Seed);
    QVERIFY(m_folder->isValid());
    // P1 is stock-counted (cut_stock '1') with default lot L1, purchase price 8, sale price 10 and
    // tax 7. P2 is not counted (cut_stock '0').
    m_folder->exec(u"INSERT INTO product (pro_no, pro_name, pro_unit, cut_stock, lot_default, pro_bprice, pro_sprice, "
                   u"tax_rate, pro_total) VALUES "
                   u"('P1', 'Soap', 'pc', '1', 'L1', 8, 10, 7, 5), ('P2', 'Service', 'hr', '0', '', 0, 100, 7, 0)"_s);
    // Three soaps received on lot L1; the opening quantity of 5 does not count here.
    m_folder->exec(u"INSERT INTO order1 (inv_no, pro_no, attrib, pro_qty, stk_post, cut_stock) "
                   u"VALUES ('R1', 'P1', 'L1', 3, 2, '1')"_s);
    // Only T001 and T002 have headers. T404 is left out on purpose so that an entry into a missing
    // header can be tried.
    m_folder->exec(u"INSERT INTO invoice (inv_no, total, sum_total) VALUES ('T001', 0, 0), ('T002', 0, 0)"_s);
    m_folder->exec(u"INSERT INTO quotation (inv_no, total, sum_total) VALUES ('Q001', 0, 0)"_s);
    // S0 has no lines in suit1 and so stands for an empty set.
    m_folder->exec(u"INSERT INTO suit (suit_no, suit_name) VALUES ('S3', 'Three'), ('S4', 'Four'), ('S22', 'Split'), "
                   u"('SX', 'Mixed'), ('S0', 'Empty')"_s);
    // S22 splits 4 soaps over two lines of 2, so the stock check must add up the quantities of one
    // product across lines. SX mixes 2 counted soaps with 50 uncounted service hours.
    m_folder->exec(u"INSERT INTO suit1 (suit_no, pro_no, pro_name, pro_qty, pro_unit, unit_price, tax_rate, cut_stock, "
                   u"stk_post, earn, discount, sum, tax, total, warn_date) VALUES "
                   u"('S3', 'P1', 'Soap', 3, 'pc', 10, 7, '1', 1, 0, 0, 30, 0, 0, ''), "
                   u"('S4', 'P1', 'Soap', 4, 'pc', 10, 7, '1', 1, 0, 0, 40, 0, 0, ''), "
                   u"('S22', 'P1', 'Soap', 2, 'pc', 10, 7, '1', 1, 0, 0, 20, 0, 0, ''), "
                   u"('S22', 'P1', 'Soap', 2, 'pc', 10, 7, '1', 1, 0, 0, 20, 0, 0, ''), "
                   u"('SX', 'P1', 'Soap', 2, 'pc', 10, 7, '1', 1, 0, 0, 20, 0, 0, ''), "
                   u"('SX', 'P2', 'Service', 50, 'hr', 100, 7, '0', 1, 0, 0, 5000, 0, 0, '')"_s);
}

void TestProductSets::cleanup()
{
    // Dropping the folder here means the next init() starts again from the Seed content.
    m_folder.reset();
}

SetEntry TestProductSets::enter(const QString& setCode, int kind, const QString& number)
{
    Db db(u"document"_s);
    SetTarget target;
    target.kind = kind;
    target.number = number;
    target.customerCode = u"0"_s;
    target.branch = u"000"_s;
    target.date = u"01/03/2026"_s;
    target.time = u"10:00:00"_s;
    target.typeVat = u"0"_s;  // prices exclude VAT
    // Kinds 7 and 8 go to quotation1 and every other kind to invoice1. The totals callback must
    // sum the same table that enterSet writes, or the header would not match the lines.
    const QString table = kind == 7 || kind == 8 ? u"quotation1"_s : u"invoice1"_s;
    // The callback receives the entry's Tx, so the sums include the lines just inserted in that
    // transaction.
    return korvel::enterSet(db, target, setCode, [&](Tx& tx) { return sumOfLines(tx, table, number); });
}

void TestProductSets::stockCheck_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("entered");
    QTest::newRow("3 of a stock of 3") << u"S3"_s << true;
    QTest::newRow("4 of a stock of 3") << u"S4"_s << false;
    QTest::newRow("two lines of 2 of a stock of 3") << u"S22"_s << false;
    // SX needs only 2 of the 3 soaps, and its 50 hours of P2 would fail any check, so entry
    // succeeds only if uncounted products are skipped.
    QTest::newRow("a product not counted is never checked") << u"SX"_s << true;
}

void TestProductSets::stockCheck()
{
    QFETCH(QString, set);
    QFETCH(bool, entered);
    const SetEntry entry = enter(set);
    // A SetEntry converts to true only when the set went in. The data row's flag says which
    // outcome is expected.
    QCOMPARE(bool(entry), entered);
    const int lines = scalar(u"select count(*) from invoice1 where inv_no = 'T001'"_s).toInt();
    if (!entered) {
        QCOMPARE(entry.status, SetEntry::Status::NotEnoughStock);
        // The message is compared verbatim, including the two spaces on each side of the product
        // code.
        QCOMPARE(entry.message.th, u"สินค้ารหัส  P1  มีจำนวนไม่พอ ..."_s);
        // A refused set must leave no line at all, not even for products that had enough stock.
        QCOMPARE(lines, 0);
    } else {
        QVERIFY(lines > 0);
    }
}

void TestProductSets::linesTaxedByKindAndTotalsWritten()
{
    // Kind 2, so the lines go to invoice1 and are taxed.
    QVERIFY(enter(u"SX"_s, 2));
    Db db(u"check"_s);
    QSqlQuery line = db.select(u"select attrib, s_price, price, tax, total, inv_date, stk_post from invoice1 "
                               u"where inv_no = 'T001' and pro_no = 'P1'"_s);
    QVERIFY(line.next());
    QCOMPARE(line.value(0).toString(), u"L1"_s);  // the product's default lot
    // s_price takes the product's purchase price (pro_bprice 8), not the set's unit price of 10.
    QCOMPARE(line.value(1).toDouble(), 8.0);      // its purchase price
    QCOMPARE(line.value(2).toDouble(), 20.0);
    // The SX soap line holds 2 × 10 = 20, and 7 % of 20 is 1.4, so the line total is 21.4.
    QCOMPARE(line.value(3).toDouble(), 1.4);  // VAT 7 % on a price that excludes it
    QCOMPARE(line.value(4).toDouble(), 21.4);
    QCOMPARE(line.value(5).toString(), u"01/03/2026"_s);
    // stk_post comes over from the suit1 line, where it is 1.
    QCOMPARE(line.value(6).toInt(), 1);
    QSqlQuery header = db.select(u"select total, after_discount, tax, sum_total from invoice where inv_no = 'T001'"_s);
    QVERIFY(header.next());
    // Header: 20 + 5000 = 5020 before tax. Tax is 1.4 + 350 = 351.4, and 5020 + 351.4 = 5371.4.
    QCOMPARE(header.value(0).toDouble(), 5020.0);
    QCOMPARE(header.value(1).toDouble(), 5020.0);
    QCOMPARE(header.value(2).toDouble(), 351.4);
    QCOMPARE(header.value(3).toDouble(), 5371.4);
}

void TestProductSets::aFailingSecondInsertLeavesNothing()
{
    // Inserts into invoice1 with pro_no P2 are refused, so the SX entry fails partway. Whichever
    // line goes in first, the zero count that follows proves the P1 line was rolled back with it.
    m_folder->refuseWrites(u"refuse_service"_s, u"before insert on invoice1"_s, u"new.pro_no = 'P2'"_s);
    const SetEntry entry = enter(u"SX"_s);
    QCOMPARE(entry.status, SetEntry::Status::Failed);
    QVERIFY(!entry.message.th.isEmpty());
    QCOMPARE(scalar(u"select count(*) from invoice1 where inv_no = 'T001'"_s).toInt(), 0);
    // The header keeps the 0 that init() stored: totals are written only when the whole set goes
    // in.
    QCOMPARE(scalar(u"select sum_total from invoice where inv_no = 'T001'"_s).toDouble(), 0.0);
}

void TestProductSets::emptySetRewritesTheTotals()
{
    // Presetting 99 means a 0 afterwards proves the header was rewritten from the (empty) lines
    // rather than left alone.
    m_folder->exec(u"UPDATE invoice SET total = 99, sum_total = 99 WHERE inv_no = 'T002'"_s);
    QVERIFY(enter(u"S0"_s, 1, u"T002"_s));
    QCOMPARE(scalar(u"select count(*) from invoice1 where inv_no = 'T002'"_s).toInt(), 0);
    QCOMPARE(scalar(u"select sum_total from invoice where inv_no = 'T002'"_s).toDouble(), 0.0);
    // A document whose header is gone takes nothing.
    QCOMPARE(enter(u"S3"_s, 1, u"T404"_s).status, SetEntry::Status::Failed);
    // The failed entry must not leave orphan lines under the missing number.
    QCOMPARE(scalar(u"select count(*) from invoice1 where inv_no = 'T404'"_s).toInt(), 0);
}

void TestProductSets::quotationTakesTheLinesWithoutStock()
{
    // S4 needs 4 soaps against a stock of 3, which the invoice refuses, but quotation kind 7 takes
    // it.
    QVERIFY(enter(u"S4"_s, 7, u"Q001"_s));
    QCOMPARE(scalar(u"select count(*) from quotation1 where inv_no = 'Q001'"_s).toInt(), 1);
    // The quotation line stores 4, the set's quantity, in stk_post, not the 1 held in suit1.
    QCOMPARE(scalar(u"select stk_post from quotation1 where inv_no = 'Q001'"_s).toInt(), 4);
    // 4 × 10 = 40, with no tax added for this kind.
    QCOMPARE(scalar(u"select sum_total from quotation where inv_no = 'Q001'"_s).toDouble(), 40.0);
    // Nothing may leak into the invoice lines when the target is a quotation.
    QCOMPARE(scalar(u"select count(*) from invoice1"_s).toInt(), 0);
}

QTEST_MAIN(TestProductSets)
#include "tst_product_sets.moc"
