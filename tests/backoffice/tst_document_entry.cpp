// The document core: totals of goods received and sales documents, headers
// with their numbers and dates, lines with the stock and lot checks inside
// their write, deleting, and the authorisation prompt.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/common_routines.h"
#include "core/backoffice/document_entry.h"
#include "core/db/connection.h"
#include "core/db/numbering.h"
#include "core/db/stock.h"
#include "core/pos/sale_pricing.h"
#include "core/pos/till_bill.h"
#include "core/registry/parties.h"
#include "core/users/password_hash.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"

#include <QTest>
#include <QThread>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace korvel;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

// These declarations let Money, LineInput, LineProblem and std::optional<int> be test data columns
// fetched with QFETCH and QTEST.
Q_DECLARE_METATYPE(korvel::Money)
Q_DECLARE_METATYPE(korvel::LineInput)
Q_DECLARE_METATYPE(korvel::LineProblem)
Q_DECLARE_METATYPE(std::optional<int>)

namespace korvel {
// QCOMPARE finds this overload by argument-dependent lookup and prints failing Money values as
// text. QTest frees the qstrdup buffer.
char* toString(const Money& value)
{
    return qstrdup(value.toText().toUtf8().constData());
}
}  // namespace korvel

namespace {

// The parsed optional is dereferenced without a check, so every literal passed must be valid Money
// text.
Money m(const char* text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// A shop with supplier S001, customer C9, staff "Somchai", product P (opening
// quantity 5, stock counted) and product Q; the clock at 10/03/2024 10:00.
struct Shop {
    Shop()
    {
        // A fixed clock makes header dates, due dates and warranty dates repeat from run to run.
        // The destructor removes it again.
        setClockForTesting([] { return QDateTime(QDate(2024, 3, 10), QTime(10, 0)); });
        // The doubled quote stores an apostrophe in the name. The stored term label '30 ว.' is the
        // one creditPosition maps to position 5.
        folder.exec(
            u"insert into supply (cust_no, cust_name, cust_cre, cust_disc) values ('S001', 'O''Neil Supply', '30 ว.', 0)"_s);
        folder.exec(
            u"insert into customer (cust_no, cust_name, cust_cre, cust_disc, cust_group) values ('C9', 'Buyer', '0', 0, 'B')"_s);
        folder.exec(u"insert into sale (sale_no, sale_name) values ('E1', 'Somchai')"_s);
        // P and Q get identical rows: opening quantity 5, stock counted, no default lot, every
        // sale price level 2 and tax rate 7.
        for (const char* code : {"P", "Q"}) {
            folder.exec(u"insert into product (pro_no, pro_name, pro_total, cut_stock, lot_default, type_price, "
                        u"pro_bprice, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, tax_rate, pro_unit) values ('"_s
                        + QString::fromLatin1(code) + u"', 'Product', 5, '1', '', '0', 1, 2, 2, 2, 2, 2, 7, 'pc')"_s);
        }
    }
    ~Shop() { setClockForTesting({}); }

    // typeVat "0" is the VAT-on-top mode in the totals rows.
    DocumentRules rules(int kind) const
    {
        DocumentRules r;
        r.kind = kind;
        r.typeVat = u"0"_s;
        return r;
    }

    HeaderInput header(const QString& party = u"S001"_s) const
    {
        HeaderInput input;
        input.cust_no = party;
        input.cust_name = u"O'Neil Supply"_s;
        input.inv_date = u"10/03/2024"_s;
        input.inv_time = u"10:00:00"_s;
        // Position 5 matches the supplier's stored term, as creditPosition reads it.
        input.creditPosition = 5;
        input.sale_name = u"Somchai"_s;
        return input;
    }

    // A new saved header of the kind; its number.
    QString newDocument(const DocumentRules& rules, HeaderInput input)
    {
        // The number is planned first and handed to saveHeader. No earlier header means a new
        // document. A failed save aborts the run, because every caller needs the number.
        const NumberPlan plan = planNextNumber(db, rules.kind);
        const SaveHeaderResult saved = saveHeader(db, rules, input, std::nullopt, &plan, documentLockMessage());
        if (!saved.saved)
            qFatal("header not saved");
        return saved.number;
    }
    QString newDocument(const DocumentRules& rules) { return newDocument(rules, header()); }

    // Price defaults to 10, so totals in these tests are quantity × 10 unless a price is given.
    // The five sale levels, 20 down to 16, are what a received line copies onto the product.
    static LineInput line(const QString& product, const QString& lot, const char* qty, const char* price = "10")
    {
        LineInput input;
        input.pro_no = product;
        input.pro_name = u"Product"_s;
        input.attrib = lot;
        input.quantity = m(qty);
        input.unitPrice = m(price);
        input.salePrices = {m("20"), m("19"), m("18"), m("17"), m("16")};
        input.type_price = u"0"_s;
        input.taxRate = m("7");
        input.cut_stock = u"1"_s;
        input.pro_unit = u"pc"_s;
        return input;
    }

    TempDataFolder folder {TempDataFolder::Content::Seed};
    ScriptedDialogs dialogs;
    // Declared after folder, so the connection is made once the data folder exists and is closed
    // before the folder goes away.
    Db db {u"documents"_s};
};

// Reads one value from the shop's connection as Money, so stored totals compare exactly against
// literals.
Money stored(Shop& shop, const QString& sql)
{
    return Money::fromVariant(shop.db.scalar(sql));
}

}  // namespace

class TestDocumentEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void totals_data();
    void totals();
    void pBillOfHeader();
    void calendarYearDates_data();
    void calendarYearDates();
    void creditPositionOfStoredTerms_data();
    void creditPositionOfStoredTerms();
    void newHeaderWithoutLinesHasMinusDiscount();
    void editedHeaderRewritesItsLinesCopies();
    void receivedLineSetsTheProduct();
    void editingAnOldReceiptKeepsTheLatestPrices();
    void stockGuardsOfReceivedLines_data();
    void stockGuardsOfReceivedLines();
    void duplicateLots();
    void valuesRefused_data();
    void valuesRefused();
    void failureInsideTheLineWriteLeavesNothing();
    void warrantyKeptOnEdit();
    void saleQuantityAgainstBalance_data();
    void saleQuantityAgainstBalance();
    void saleLevels_data();
    void saleLevels();
    void saleLineTaxedAtItsOwnRate();
    void twoConnectionsTakeDistinctNumbers();
    void secondWriterCountsTheFirstsLine_data();
    void secondWriterCountsTheFirstsLine();
    void counterBehindItsTableStepsPast();
    void deletingADocument();
    void authorisationPrompt_data();
    void authorisationPrompt();
};

void TestDocumentEntry::totals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeVat");
    // quantity, unit price, discount %, tax rate per line
    QTest::addColumn<QList<TotalsLine>>("lines");
    QTest::addColumn<Money>("discount");
    QTest::addColumn<Money>("total");
    QTest::addColumn<Money>("tax");
    QTest::addColumn<Money>("sumTotal");

    // Each line's gross of 100.005 is added unrounded to a total of 200.01. Each line's 7 % tax,
    // 7.00035, rounds to 7.00, giving 14.
    const TotalsLine net100005 {m("1"), m("100.005"), {}, m("7")};
    QTest::newRow("goods received, VAT on top: each line's tax rounded")
        << 4 << u"0"_s << QList<TotalsLine> {net100005, net100005} << Money() << m("200.01") << m("14") << m("214.01");
    // An inclusive price of 107 at 7 % splits into a net of 100 and a tax of 7.
    QTest::newRow("goods received, VAT included") << 4 << u"1"_s << QList<TotalsLine> {{m("1"), m("107"), {}, m("7")}}
                                                  << Money() << m("100") << m("7") << m("107");
    // 2 × 50 less 10 % gives 90. The header discount of 30 is ignored for kind 4 under this mode.
    QTest::newRow("goods received under VAT take no header discount")
        << 4 << u"0"_s << QList<TotalsLine> {{m("2"), m("50"), m("10"), m("0")}} << m("30") << m("90") << Money()
        << m("90");
    // With no lines the total is empty, so the sum is minus the header discount.
    QTest::newRow("lump-sum goods received without lines")
        << 3 << u"0"_s << QList<TotalsLine> {} << m("50") << Money() << Money() << m("-50");
    // 3 × 33.333 stays 99.999 for a goods received document.
    QTest::newRow("goods received add the gross unrounded")
        << 3 << u"0"_s << QList<TotalsLine> {{m("3"), m("33.333"), {}, {}}} << Money() << m("99.999") << Money()
        << m("99.999");
    // The same line in a kind 1 sale rounds to 100.
    QTest::newRow("a sale rounds each line's gross to two decimals")
        << 1 << u"0"_s << QList<TotalsLine> {{m("3"), m("33.333"), {}, {}}} << Money() << m("100") << Money()
        << m("100");
    // The line's own rate of 10 is not used here: tax is 7 on 100. The header discount of 20
    // leaves the total, tax and sum unchanged.
    QTest::newRow("a sale taxes every taxed line at the shared rate")
        << 2 << u"0"_s << QList<TotalsLine> {{m("1"), m("100"), {}, m("10")}} << m("20") << m("100") << m("7")
        << m("107");
    QTest::newRow("a lump-sum sale without lines")
        << 1 << u"0"_s << QList<TotalsLine> {} << m("20") << Money() << Money() << m("-20");
    // 10 × 11.75 less 3 % is 113.975: the printed 113.98 is what the totals add.
    const QList<TotalsLine> discounted {{m("2"), m("125"), m("3"), m("7")}, {m("10"), m("11.75"), m("3"), m("7")}};
    QTest::newRow("a delivery note adds each line's net in whole satang")
        << 1 << u"0"_s << discounted << Money() << m("356.48") << Money() << m("356.48");
    // Tax is rounded per line: 242.50 × 7 % is 16.975, rounded 16.98, and 113.98 × 7 % is 7.9786,
    // rounded 7.98, giving 24.96. Taxing the sum 356.48 once would give 24.95.
    QTest::newRow("a tax invoice, VAT on top, in whole satang")
        << 2 << u"0"_s << discounted << Money() << m("356.48") << m("24.96") << m("381.44");
    // Each line's net is rounded to satang: 242.50 / 1.07 gives 226.64 and 113.98 / 1.07 gives
    // 106.52, for a total of 333.16. The tax is the rest, 23.32.
    QTest::newRow("a tax invoice, VAT included, in whole satang")
        << 2 << u"1"_s << discounted << Money() << m("333.16") << m("23.32") << m("356.48");
    // A line saved while prices excluded VAT keeps its totals after the setting changes.
    QTest::newRow("a sales line keeps the VAT mode it was priced in")
        << 2 << u"1"_s << QList<TotalsLine> {{m("1"), m("100"), {}, m("7"), false}} << Money() << m("100") << m("7")
        << m("107");
    // For kind 4 the same false flag changes nothing: 107 is still split as inclusive.
    QTest::newRow("a purchase line's v_status is no VAT mode")
        << 4 << u"1"_s << QList<TotalsLine> {{m("1"), m("107"), {}, m("7"), false}} << Money() << m("100") << m("7")
        << m("107");
}

void TestDocumentEntry::totals()
{
    QFETCH(int, kind);
    QFETCH(QString, typeVat);
    QFETCH(QList<TotalsLine>, lines);
    QFETCH(Money, discount);
    DocumentRules rules;
    rules.kind = kind;
    rules.typeVat = typeVat;
    // The 500 is taken off only by netPayable(), never by sumTotal.
    const DocumentTotals totals = documentTotals(rules, lines, discount, m("500"));
    QTEST(totals.total, "total");
    QTEST(totals.tax, "tax");
    QTEST(totals.sumTotal, "sumTotal");
    // These two checks hold for every row, whatever kind or mode.
    QCOMPARE(totals.afterDiscount, totals.total - totals.discount);
    QCOMPARE(totals.netPayable(), totals.sumTotal - m("500"));
}

void TestDocumentEntry::pBillOfHeader()
{
    QCOMPARE(headerPBill(u"15/08/2016"_s, 3, u"S001"_s), u"016083S001"_s);
}

void TestDocumentEntry::calendarYearDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("term");
    QTest::addColumn<QString>("due");
    // Term position 5 is the 30-day label, so 29/02/2024 plus 30 days is 30/03/2024. An invalid
    // date gives an empty due date.
    QTest::newRow("leap day of a calendar leap year") << u"29/02/2024"_s << true << 5 << u"30/03/2024"_s;
    QTest::newRow("no leap day in 2023") << u"29/02/2023"_s << false << 5 << u""_s;
    // Position 18 ends on the last day of the following month: 29/02 in a leap year, 28/02 in a
    // common one.
    QTest::newRow("a month's term ends on the month's last day") << u"31/01/2024"_s << true << 18 << u"29/02/2024"_s;
    QTest::newRow("and in a common year") << u"31/01/2023"_s << true << 18 << u"28/02/2023"_s;
    QTest::newRow("cash keeps the date") << u"10/03/2024"_s << true << 0 << u"10/03/2024"_s;
}

void TestDocumentEntry::calendarYearDates()
{
    QFETCH(QString, date);
    QFETCH(int, term);
    QTEST(IsValidDocumentDateText(date), "valid");
    QTEST(documentDueDate(date, term), "due");

    Shop shop;
    HeaderInput input = shop.header();
    input.inv_date = date;
    // checkHeader rejects exactly the dates IsValidDocumentDateText rejects.
    QTEST(checkHeader(input) == HeaderProblem::None, "valid");
}

void TestDocumentEntry::creditPositionOfStoredTerms_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<std::optional<int>>("position");
    // A stored term is read either as a known label or as a bare position number. "24" is taken as
    // is, while "25" and free text give no position.
    QTest::newRow("Thai label") << u"30 ว."_s << std::optional<int>(5);
    QTest::newRow("label stored without its trailing blank") << u"1 ว."_s << std::optional<int>(1);
    QTest::newRow("English label") << u"2 m."_s << std::optional<int>(19);
    QTest::newRow("position") << u"24"_s << std::optional<int>(24);
    QTest::newRow("out of the list") << u"25"_s << std::optional<int>();
    QTest::newRow("unknown text") << u"soon"_s << std::optional<int>();
}

void TestDocumentEntry::creditPositionOfStoredTerms()
{
    QFETCH(QString, term);
    QTEST(creditPosition(term), "position");
}

void TestDocumentEntry::newHeaderWithoutLinesHasMinusDiscount()
{
    Shop shop;
    HeaderInput input = shop.header();
    input.discount = m("50");
    // The fifth character of the new number carries the kind, here "3".
    const QString number = shop.newDocument(shop.rules(3), input);
    QCOMPARE(number.mid(4, 1), u"3"_s);
    // No lines and a discount of 50 store a sum of -50, as in the lump-sum totals row.
    QCOMPARE(stored(shop, u"select sum_total from order0"_s), m("-50"));
    QCOMPARE(shop.db.scalar(u"select p_bill from order0"_s).toString(), u"024043S001"_s);
    QCOMPARE(shop.db.scalar(u"select cust_name from order0"_s).toString(), u"O'Neil Supply"_s);
    // Only the staff name is given. Its code, E1, is looked up and stored.
    QCOMPARE(shop.db.scalar(u"select sale_no from order0"_s).toString(), u"E1"_s);
    QCOMPARE(shop.db.scalar(u"select fg_ok from order0"_s).toInt(), 0);
    // Saving the header moves the counter in que to the number just used.
    QCOMPARE(shop.db.scalar(u"select que_ord_n from que"_s).toString(), number);
}

void TestDocumentEntry::editedHeaderRewritesItsLinesCopies()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    // One line of 2 × 10 = 20. The new supplier S002 is added afterwards, so the edit below
    // changes to a party that did not exist when the line was saved.
    QVERIFY(saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L1"_s, "2")).saved());
    shop.folder.exec(u"insert into supply (cust_no, cust_name, cust_cre) values ('S002', 'Other', '0')"_s);

    HeaderInput input = shop.header(u"S002"_s);
    input.inv_date = u"11/03/2024"_s;
    input.discount = m("5");
    // The stored row is passed as the document's previous state, which makes saveHeader edit it.
    // No number plan is needed because the number stays.
    QSqlQuery header = shop.db.select(u"select * from order0 where inv_no = :n"_s, {{u":n"_s, number}});
    QVERIFY(header.next());
    QVERIFY(
        saveHeader(shop.db, rules, input, DocumentHeader::fromRecord(header.record()), nullptr, documentLockMessage())
            .saved);
    // The edit rewrites the date and party copied onto the existing line. The sum becomes 20 less
    // the new discount of 5, that is 15.
    QCOMPARE(shop.db.scalar(u"select inv_date || cust_no from order1"_s).toString(), u"11/03/2024S002"_s);
    QCOMPARE(stored(shop, u"select sum_total from order0"_s), m("15"));
}

void TestDocumentEntry::receivedLineSetsTheProduct()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    LineInput input = Shop::line(u"P"_s, u"L1"_s, "10", "100");
    input.discount = m("10");
    input.lotDefault = u"L1"_s;
    // 10 × 100 less 10 % stores a line price of 900.
    QVERIFY(saveLine(shop.db, rules, number, input).saved());
    QSqlQuery product =
        shop.db.select(u"select pro_bprice, pro_sprice, pro_sp5, lot_default from product where pro_no = 'P'"_s);
    QVERIFY(product.next());
    // The receipt sets the product's buy price to the unit price, 100. It also copies the line's
    // sale levels (20 first, 16 fifth) and makes L1 the default lot.
    QCOMPARE(Money::fromVariant(product.value(0)), m("100"));
    QCOMPARE(Money::fromVariant(product.value(1)), m("20"));
    QCOMPARE(Money::fromVariant(product.value(2)), m("16"));
    QCOMPARE(product.value(3).toString(), u"L1"_s);
    QCOMPARE(stored(shop, u"select price from order1"_s), m("900"));
    // stk_post 2 marks a received line. The sales tests count rows with 2 as receipts and 1 as
    // sales.
    QCOMPARE(stored(shop, u"select stk_post from order1"_s), m("2"));
    QCOMPARE(stored(shop, u"select sum_total from order0"_s), m("900"));
    // Cost per unit of lot L1 is 900 / 10 = 90, after the discount.
    QCOMPARE(costPerUnit(shop.db, u"P"_s, u"L1"_s), m("90"));
}

void TestDocumentEntry::editingAnOldReceiptKeepsTheLatestPrices()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    const LineResult first = saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L1"_s, "10", "100"));
    QVERIFY(saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L2"_s, "10", "120")).saved());
    LineInput edit = Shop::line(u"P"_s, u"L1"_s, "12", "100");
    edit.autoId = first.autoId;
    QVERIFY(saveLine(shop.db, rules, number, edit).saved());
    // After editing the L1 line the product keeps 120 from the L2 line, not the edited line's 100.
    // The sum is 12 × 100 + 10 × 120 = 2400.
    QCOMPARE(stored(shop, u"select pro_bprice from product where pro_no = 'P'"_s), m("120"));
    QCOMPARE(stored(shop, u"select sum_total from order0"_s), m("2400"));
}

void TestDocumentEntry::stockGuardsOfReceivedLines_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("allowed");
    // Lot L1 receives 10, and a sales line takes 3 of it. A change that leaves fewer than 3
    // received, or takes the line off L1, is refused.
    QTest::newRow("delete while 3 of 10 are sold") << u"delete"_s << false;
    QTest::newRow("lower to what the lot holds sold") << u"3"_s << true;
    QTest::newRow("lower below what was sold") << u"2"_s << false;
    QTest::newRow("move the line to another lot") << u"lot"_s << false;
}

void TestDocumentEntry::stockGuardsOfReceivedLines()
{
    QFETCH(QString, change);
    QFETCH(bool, allowed);
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    const LineResult received = saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L1"_s, "10"));
    QVERIFY(received.saved());
    // A sales line (stk_post 1) of 3 units from lot L1, under a document number with no header.
    shop.folder.exec(
        u"insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('X', 'P', 'L1', 3, 1)"_s);

    if (change == u"delete"_s) {
        QCOMPARE(deleteLine(shop.db, rules, number, received.autoId) == DeleteLineResult::Deleted, allowed);
    } else {
        LineInput edit = Shop::line(
            u"P"_s, change == u"lot"_s ? u"L9"_s : u"L1"_s, change == u"lot"_s ? "10" : change.toLatin1().constData());
        edit.autoId = received.autoId;
        QCOMPARE(saveLine(shop.db, rules, number, edit).saved(), allowed);
    }
    // A refused change leaves 10 on L1, and lowering to 3 leaves 3. The sum is that quantity × the
    // line price of 10.
    const Money expected = allowed ? (change == u"3"_s ? m("3") : Money()) : m("10");
    QCOMPARE(stored(shop, u"select coalesce(sum(pro_qty), 0) from order1 where attrib = 'L1'"_s), expected);
    QCOMPARE(stored(shop, u"select sum_total from order0"_s), expected * m("10"));
}

void TestDocumentEntry::duplicateLots()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    const LineResult first = saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L1"_s, "1"));
    QVERIFY(first.saved());
    const LineResult other = saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L2"_s, "1"));
    // The same product and lot twice in one document is refused, while another product may use the
    // same lot.
    QCOMPARE(saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L1"_s, "1")).problem, LineProblem::DuplicateLot);
    QVERIFY(saveLine(shop.db, rules, number, Shop::line(u"Q"_s, u"L1"_s, "1")).saved());
    // An edit keeping its own lot is no duplicate; one moving to a taken lot is.
    LineInput keep = Shop::line(u"P"_s, u"L1"_s, "4");
    keep.autoId = first.autoId;
    // Editing the first line while keeping its own lot L1 is not a duplicate of itself.
    QVERIFY(saveLine(shop.db, rules, number, keep).saved());
    LineInput move = Shop::line(u"P"_s, u"L1"_s, "1");
    move.autoId = other.autoId;
    QCOMPARE(saveLine(shop.db, rules, number, move).problem, LineProblem::DuplicateLot);
    // The three lines left are P/L1, P/L2 and Q/L1; neither refused save wrote a row.
    QCOMPARE(shop.db.scalar(u"select count(*) from order1"_s).toInt(), 3);
}

void TestDocumentEntry::valuesRefused_data()
{
    QTest::addColumn<LineInput>("input");
    QTest::addColumn<LineProblem>("problem");
    // Each row copies one valid line and spoils a single field, so the problem reported belongs to
    // that field alone.
    LineInput line = Shop::line(u"P"_s, u""_s, "1");
    LineInput zero = line;
    zero.quantity = Money();
    LineInput negativePrice = line;
    negativePrice.unitPrice = m("-1");
    LineInput negativeLevel = line;
    negativeLevel.salePrices[3] = m("-1");
    LineInput overDiscount = line;
    // 100.01 is the smallest step above a 100 % discount.
    overDiscount.discount = m("100.01");
    LineInput badExpiry = line;
    badExpiry.exp_date = u"31/02/2025"_s;
    LineInput nothing = line;
    nothing.pro_no.clear();
    nothing.pro_name.clear();
    QTest::newRow("quantity 0") << zero << LineProblem::BadQuantity;
    QTest::newRow("negative purchase price") << negativePrice << LineProblem::BadPrice;
    QTest::newRow("negative sale price") << negativeLevel << LineProblem::BadPrice;
    QTest::newRow("discount above 100") << overDiscount << LineProblem::BadDiscount;
    QTest::newRow("expiry no date") << badExpiry << LineProblem::BadExpiry;
    QTest::newRow("no product and no text") << nothing << LineProblem::NoProduct;
}

void TestDocumentEntry::valuesRefused()
{
    QFETCH(LineInput, input);
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    QTEST(saveLine(shop.db, rules, number, input).problem, "problem");
    // A refused line writes nothing to order1.
    QCOMPARE(shop.db.scalar(u"select count(*) from order1"_s).toInt(), 0);
}

void TestDocumentEntry::failureInsideTheLineWriteLeavesNothing()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    QVERIFY(saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L1"_s, "1")).saved());
    // The product update, the last write before the totals, fails.
    shop.folder.refuseWrites(u"refuse"_s, u"before update on product"_s);
    // The whole line write is undone: still one line, the sum stays 10 from the first line, and
    // the product's default lot stays empty.
    QCOMPARE(saveLine(shop.db, rules, number, Shop::line(u"P"_s, u"L2"_s, "5")).problem, LineProblem::WriteFailed);
    QCOMPARE(shop.db.scalar(u"select count(*) from order1"_s).toInt(), 1);
    QCOMPARE(stored(shop, u"select sum_total from order0"_s), m("10"));
    QCOMPARE(shop.db.scalar(u"select lot_default from product where pro_no = 'P'"_s).toString(), u""_s);
}

void TestDocumentEntry::warrantyKeptOnEdit()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString number = shop.newDocument(rules);
    LineInput input = Shop::line(u"P"_s, u"L1"_s, "1");
    input.warrantyPeriod = u"1 ป."_s;
    const LineResult saved = saveLine(shop.db, rules, number, input);
    // warn_date is worked out from the warranty period when the line is first saved.
    QCOMPARE(shop.db.scalar(u"select warn_date from order1"_s).toString(), u"10/03/2568"_s);
    setClockForTesting([] { return QDateTime(QDate(2024, 6, 1), QTime(9, 0)); });
    input.autoId = saved.autoId;
    input.warrantyPeriod.clear();
    input.quantity = m("2");
    // The clock moves and the period is cleared before the edit, yet the stored warranty date
    // stays as it was.
    QVERIFY(saveLine(shop.db, rules, number, input).saved());
    QCOMPARE(shop.db.scalar(u"select warn_date from order1"_s).toString(), u"10/03/2568"_s);
}

void TestDocumentEntry::saleQuantityAgainstBalance_data()
{
    QTest::addColumn<QString>("cutStock");
    QTest::addColumn<bool>("withOpening");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("saved");
    // P: opening 5, lot L1 received 10, 3 sold: balance 12, lot stock 7.
    QTest::newRow("13 of a balance of 12") << u"1"_s << true << u"13"_s << false;
    QTest::newRow("12 of a balance of 12") << u"1"_s << true << u"12"_s << true;
    QTest::newRow("8 of a picked lot holding 7") << u"1"_s << false << u"8"_s << false;
    // With cut_stock "0" no balance is checked, so 13 is saved.
    QTest::newRow("a product that does not count stock") << u"0"_s << true << u"13"_s << true;
}

void TestDocumentEntry::saleQuantityAgainstBalance()
{
    QFETCH(QString, cutStock);
    QFETCH(bool, withOpening);
    QFETCH(QString, qty);
    Shop shop;
    // A receipt row (stk_post 2) and a sales row (stk_post 1) of lot L1 set up the balances above.
    shop.folder.exec(
        u"insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('R', 'P', 'L1', 10, 2)"_s);
    shop.folder.exec(
        u"insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('X', 'P', 'L1', 3, 1)"_s);
    const DocumentRules rules = shop.rules(1);
    const QString number = shop.newDocument(rules, shop.header(u"C9"_s));
    LineInput input = Shop::line(u"P"_s, u"L1"_s, qty.toLatin1().constData());
    input.cut_stock = cutStock;
    input.balanceWithOpening = withOpening;
    QTEST(saveLine(shop.db, rules, number, input).saved(), "saved");
    QFETCH(bool, saved);
    // A refused sales line leaves no row under the new document.
    QCOMPARE(shop.db.scalar(u"select count(*) from invoice1 where inv_no = :n"_s, {{u":n"_s, number}}).toInt(),
        saved ? 1 : 0);
}

void TestDocumentEntry::saleLevels_data()
{
    QTest::addColumn<QString>("cutStock");
    QTest::addColumn<QString>("typePrice");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<Money>("qty");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<Money>("price");
    // Thresholds 1, 6, 12, 24, 48: a quantity of 12 reaches level 3, which is pro_sp3 of the lot's
    // receipt, 110 for L2 and 100 for L1. Below 1 no level applies and the price is zero.
    QTest::newRow("lot L2, 12 reach level 3") << u"1"_s << u"0"_s << u"L2"_s << m("12") << u""_s << m("110");
    QTest::newRow("lot L1, its own level 3") << u"1"_s << u"0"_s << u"L1"_s << m("12") << u""_s << m("100");
    QTest::newRow("below the first threshold") << u"1"_s << u"0"_s << u"L2"_s << m("0.5") << u""_s << Money();
    // With typePrice "1" the grade picks the level instead of the quantity: grade B gives L2's
    // second level, 120. No grade gives zero.
    QTest::newRow("grade B") << u"1"_s << u"1"_s << u"L2"_s << m("1") << u"B"_s << m("120");
    QTest::newRow("no grade") << u"1"_s << u"1"_s << u"L2"_s << m("1") << u""_s << Money();
    // For no lot, 6 units reach level 2. The later of the two no-lot receipts gives 55. The row
    // with stk_post 3, inserted last, is not used.
    QTest::newRow("the last receipt without a lot") << u"1"_s << u"0"_s << u""_s << m("6") << u""_s << m("55");
    QTest::newRow("a lot never received") << u"1"_s << u"0"_s << u"L9"_s << m("6") << u""_s << Money();
    // Without stock counting the product's own levels apply, and every level of P is 2.
    QTest::newRow("no stock counted: the product's prices") << u"0"_s << u"0"_s << u"L2"_s << m("6") << u""_s << m("2");
}

void TestDocumentEntry::saleLevels()
{
    QFETCH(QString, cutStock);
    QFETCH(QString, typePrice);
    QFETCH(QString, lot);
    QFETCH(Money, qty);
    QFETCH(QString, grade);
    Shop shop;
    shop.folder.exec(u"insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post, pro_sprice, pro_sp2, pro_sp3, "
                     u"pro_sp4, pro_sp5) values ('R', 'P', 'L1', 10, 2, 120, 110, 100, 90, 80), "
                     u"('R', 'P', 'L2', 10, 2, 130, 120, 110, 100, 90), ('R', 'P', '', 1, 2, 70, 65, 60, 55, 50), "
                     u"('R', 'P', '', 1, 2, 60, 55, 50, 45, 40), ('Q', 'P', '', 1, 3, 1, 1, 1, 1, 1)"_s);
    const Thresholds thresholds {m("1"), m("6"), m("12"), m("24"), m("48")};
    QTEST(saleUnitPrice(shop.db, u"P"_s, lot, cutStock, typePrice, thresholds, qty, grade), "price");
}

void TestDocumentEntry::saleLineTaxedAtItsOwnRate()
{
    Shop shop;
    const DocumentRules rules = shop.rules(2);
    const QString number = shop.newDocument(rules, shop.header(u"C9"_s));
    LineInput input = Shop::line(u"P"_s, u""_s, "1", "100");
    input.taxRate = m("10");
    input.cut_stock = u"0"_s;
    QVERIFY(saveLine(shop.db, rules, number, input).saved());
    // The line keeps tax 10 for its own rate, while the header is taxed 7 at the shared rate, for
    // a sum of 107.
    QCOMPARE(stored(shop, u"select tax from invoice1"_s), m("10"));
    QCOMPARE(stored(shop, u"select tax from invoice"_s), m("7"));
    QCOMPARE(stored(shop, u"select sum_total from invoice"_s), m("107"));
    // v_status "0" follows typeVat "0". stk_post 1 marks a sales line.
    QCOMPARE(shop.db.scalar(u"select v_status from invoice1"_s).toString(), u"0"_s);
    QCOMPARE(shop.db.scalar(u"select stk_post from invoice1"_s).toDouble(), 1.0);
}

void TestDocumentEntry::twoConnectionsTakeDistinctNumbers()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    shop.newDocument(rules);
    Db other(u"other till"_s);
    // Both plan the same next number before either saves.
    const NumberPlan first = planNextNumber(shop.db, rules.kind);
    const NumberPlan second = planNextNumber(other, rules.kind);
    QCOMPARE(first.number, second.number);
    const auto a = saveHeader(shop.db, rules, shop.header(), std::nullopt, &first, documentLockMessage());
    const auto b = saveHeader(other, rules, shop.header(), std::nullopt, &second, documentLockMessage());
    QVERIFY(a.saved && b.saved);
    // The second save does not reuse the number the first has just taken. Three distinct numbers
    // result.
    QVERIFY(a.number != b.number);
    QCOMPARE(shop.db.scalar(u"select count(distinct inv_no) from order0"_s).toInt(), 3);
}

// Two workstations saving lines of one product at once. The first is inside
// its write, its line stored but not committed, when the second saves: the
// second's check must wait for that commit and count the line, on either
// engine (on a server both checks would otherwise pass side by side).
void TestDocumentEntry::secondWriterCountsTheFirstsLine_data()
{
    QTest::addColumn<QString>("second");  // what the second workstation saves
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("countSql");  // the lines of P in the end
    // P has 5 units and this sells all 5, so any further sale of P lacks stock.
    const QString sold =
        u"insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('T1', 'P', '', 5, 1)"_s;
    const QString soldLines = u"select count(*) from invoice1 where pro_no = 'P'"_s;
    // P has 5 units (its opening quantity); the first sells all of them.
    QTest::newRow("till line") << u"till"_s << sold << soldLines;
    QTest::newRow("sales document line") << u"sale"_s << sold << soldLines;
    // Here the first writes lot L9 under another document number, yet the second's L9 line is
    // still refused as a duplicate lot.
    QTest::newRow("received lot")
        << u"lot"_s
        << u"insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('R1', 'P', 'L9', 1, 2)"_s
        << u"select count(*) from order1 where pro_no = 'P' and attrib = 'L9'"_s;
}

void TestDocumentEntry::secondWriterCountsTheFirstsLine()
{
    QFETCH(QString, second);
    QFETCH(QString, firstLine);
    QFETCH(QString, countSql);
    Shop shop;
    // The lot case uses a goods received document, the others a sale. The till case needs no
    // document number.
    const DocumentRules rules = shop.rules(second == u"lot"_s ? 3 : 1);
    const QString number = second == u"till"_s ? QString() : shop.newDocument(rules);

    // ready tells the main thread that the second connection, and for a till its bill, is set up.
    // go lets the second save only once the first's line is written and not yet committed.
    std::promise<void> ready;
    std::promise<void> go;
    bool refused = false;
    QString failure;
    std::thread secondWriter([&] {
        Db db(u"secondWriter"_s);
        std::optional<TillBill> bill;
        if (second == u"till"_s) {
            // The bill starts for customer "0". If it cannot start, the failure text is kept and
            // reported after the join.
            bill.emplace(db, readTillSettings(db), readScaleThresholds(db));
            const auto walkIn = findCustomer(db, u"0"_s);
            if (!walkIn || bill->start(*walkIn) != TillBill::StartResult::Started)
                failure = u"the second till's bill did not start"_s;
        }
        ready.set_value();
        go.get_future().wait();
        if (bill) {
            refused = bill->enterLine(u"P"_s, m("1"), Money()).status == TillBill::LineStatus::NotEnoughStock;
        } else {
            const LineProblem problem =
                saveLine(db, rules, number, Shop::line(u"P"_s, second == u"lot"_s ? u"L9"_s : u""_s, "1")).problem;
            refused = problem == (second == u"lot"_s ? LineProblem::DuplicateLot : LineProblem::NotEnoughStock);
        }
    });
    ready.get_future().wait();
    Db first(u"firstWriter"_s);
    bool secondGoes = false;
    // Inside one write, P's rows are locked, the first line is stored, the second is released, and
    // the write sleeps before committing. The second's check therefore runs while the line is
    // still uncommitted.
    const WriteResult written = first.tryWrite([&](Tx& tx) {
        lockProductRows(tx, {u"P"_s});
        tx.exec(firstLine);
        go.set_value();
        secondGoes = true;
        // Long enough for the second to reach its check.
        QThread::msleep(400);
    });
    // If the write body never reached set_value, go is set here so the second thread stops
    // waiting. The flag avoids setting the same promise twice.
    if (!secondGoes)
        go.set_value();
    secondWriter.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(written.committed, qPrintable(written.error));
    QVERIFY2(refused, "the second line was not refused");
    // Only the first's line exists at the end, so the second was refused rather than saved.
    QCOMPARE(shop.db.scalar(countSql).toInt(), 1);
}

void TestDocumentEntry::counterBehindItsTableStepsPast()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    shop.newDocument(rules);
    const QString last = shop.newDocument(rules);
    // A restored backup puts the counter back two numbers.
    shop.folder.exec(u"update que set que_ord_n = (select substr(min(inv_no), 1, 5) || '000000' from order0)"_s);
    const QString next = shop.newDocument(rules);
    // The numbers have a fixed width, so comparing the text orders them like numbers.
    QVERIFY2(next > last, qPrintable(next + u" after "_s + last));
}

void TestDocumentEntry::deletingADocument()
{
    Shop shop;
    const DocumentRules rules = shop.rules(3);
    const QString first = shop.newDocument(rules);
    const QString second = shop.newDocument(rules);
    const LineResult line = saveLine(shop.db, rules, second, Shop::line(u"P"_s, u""_s, "1"));
    // A document that still has lines is refused.
    QCOMPARE(deleteDocument(shop.db, rules, second), DeleteDocumentResult::HasLines);
    QCOMPARE(deleteLine(shop.db, rules, second, line.autoId), DeleteLineResult::Deleted);
    QCOMPARE(deleteDocument(shop.db, rules, second), DeleteDocumentResult::Deleted);
    // The counter goes back to the highest number left, in the same write.
    QCOMPARE(shop.db.scalar(u"select que_ord_n from que"_s).toString(), first);
    // Deleting the same number again fails, since its header is gone.
    QCOMPARE(deleteDocument(shop.db, rules, second), DeleteDocumentResult::Failed);
}

void TestDocumentEntry::authorisationPrompt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("granted");
    // Goods received need only a matching name and password, with the name's letter case counting.
    // Quote characters in both fields do not grant access.
    QTest::newRow("purchase: name and password") << 3 << u"clerk"_s << u"s3cret"_s << true;
    QTest::newRow("purchase: wrong password") << 3 << u"clerk"_s << u"secret"_s << false;
    QTest::newRow("purchase: name in another letter case") << 3 << u"Clerk"_s << u"s3cret"_s << false;
    QTest::newRow("purchase: an injection text") << 3 << u"clerk' or ''='"_s << u"' or ''='"_s << false;
    // Sales kinds also require the ac9 flag, which only "boss" has.
    QTest::newRow("sales: an account without flag 9") << 1 << u"clerk"_s << u"s3cret"_s << false;
    QTest::newRow("sales: an account with flag 9") << 1 << u"boss"_s << u"b0ss"_s << true;
}

void TestDocumentEntry::authorisationPrompt()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, password);
    Shop shop;
    // Passwords are stored as hashPassword values, so the check must compare through the same
    // hash. Both accounts have ac1 set.
    shop.folder.exec(u"insert into market (usrname, passwd, ac1, ac9) values ('clerk', '"_s + hashPassword(u"s3cret"_s)
                     + u"', 1, 0), ('boss', '"_s + hashPassword(u"b0ss"_s) + u"', 1, 1)"_s);
    QTEST(authoriseDocumentChange(shop.db, shop.rules(kind), name, password), "granted");
}

QTEST_MAIN(TestDocumentEntry)
#include "tst_document_entry.moc"
