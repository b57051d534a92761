// The history listings an owner reads to answer "what did this salesperson
// sell this month?" and "who bought this serial number?": which lines they
// list and the five totals, each checked against figures worked out by hand.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/reports/purchase_sale_history.h"
#include "report_fixture.h"
#include "temp_data_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::HistoryTotals;
using korvel::LotListingCriteria;
using korvel::LotListingMode;
using korvel::Money;
using korvel::PartySearch;
using korvel::ReportRows;
using korvel::SalesListingCriteria;
using korvel::SalesParty;
using korvel::test::addBill;
using korvel::test::BillHeader;
using korvel::test::BillLine;
using korvel::test::TempDataFolder;

Q_DECLARE_METATYPE(korvel::SalesParty)
Q_DECLARE_METATYPE(korvel::PartySearch)
Q_DECLARE_METATYPE(korvel::LotListingMode)
Q_DECLARE_METATYPE(korvel::SalesListingOrder)

namespace {

// Collects the named column of every row as text, in row order, so a whole listing can be compared
// with one QCOMPARE; no rows gives an empty list.
QStringList column(const ReportRows& rows, const QString& name)
{
    QStringList values;
    for (int row = 0; row < rows.count(); ++row)
        values << rows.value(row, name).toString();
    return values;
}

// The listed bills, each once, in the order listed.
// An "order by" whose terms each put rows without a value first, as SQLite
// does by itself and the server only when told: the order every engine's
// listing keeps.
QString nullsFirst(const QString& order)
{
    // Splits the order on top-level commas only. The depth counter keeps a comma inside a call
    // such as coalesce(a, b) within its term. Example: "lower(a, b) desc, c" becomes "lower(a, b)
    // desc nulls first, c nulls first".
    QStringList terms;
    int depth = 0;
    QString term;
    // The appended comma flushes the last term through the same branch as every other term, so no
    // separate step is needed after the loop.
    for (const QChar c : order + u',') {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && depth == 0) {
            // The trim drops the blank that follows each comma, so every term joins back with
            // exactly one ", ".
            terms << term.trimmed() + u" nulls first"_s;
            term.clear();
        } else {
            term += c;
        }
    }
    return terms.join(u", "_s);
}

// Keeps each INV_NO at its first appearance, so a three-line bill counts once and the bills stay
// in the order the listing put them.
QStringList billsOf(const ReportRows& rows)
{
    QStringList bills;
    for (const QString& bill : column(rows, u"INV_NO"_s)) {
        if (!bills.contains(bill))
            bills << bill;
    }
    return bills;
}

// Builds criteria for the whole of March 2026 under the given tax setting ("0"/"1" strings for
// have and type). Callers change only the fields their case needs.
SalesListingCriteria march(const QString& haveVat, const QString& typeVat)
{
    SalesListingCriteria criteria;
    criteria.from = QDate(2026, 3, 1);
    criteria.to = QDate(2026, 3, 31);
    criteria.tax = {haveVat, typeVat};
    return criteria;
}

// Renders the five totals in a fixed order with two decimals each: sum, discount, after discount,
// VAT, net. The expected strings in the data rows use the same layout.
QString figures(const HistoryTotals& totals)
{
    return QStringList {totals.sum.toFixed(2), totals.discount.toFixed(2), totals.afterDiscount().toFixed(2),
        totals.vat.toFixed(2), totals.net().toFixed(2)}
        .join(u" / "_s);
}

// Runs the sales listing and its discount statement as the screen does.
HistoryTotals runSalesListing(Db& db, ReportRows& rows, const SalesListingCriteria& criteria)
{
    QString error;
    // A failed query only warns. The empty or partial rows then make the test's own comparisons
    // fail and show the reason next to the warning.
    if (!rows.run(korvel::salesListingQuery(criteria), &error))
        qWarning("%s", qPrintable(error));
    // The discount comes from its own statement over the same criteria, not from the listed rows.
    // A bill with several lines therefore adds its header discount once.
    const auto discount = korvel::salesListingDiscount(db, criteria, &error);
    if (!discount)
        qWarning("%s", qPrintable(error));
    // When the discount statement fails, a default Money stands in for it, so the totals are still
    // produced and compared.
    return korvel::historyTotals(rows.table(), discount.value_or(Money()));
}

}  // namespace

// Each _data slot fills a QTest table, and the slot of the same name runs once per row. Every test
// builds its own seeded data folder, so no state carries between rows.
class TestHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void salesTotals_data();
    void salesTotals();
    void fromTimeIsPadded_data();
    void fromTimeIsPadded();
    void partySearch_data();
    void partySearch();
    void ordersKeepDaysInOrder();
    void orderHoldsAcrossPages();
    void everyOrderAsTheEngineSorts_data();
    void everyOrderAsTheEngineSorts();
    void lotListing_data();
    void lotListing();
};

// Sum / discount / after discount / VAT / net for each tax setting. Every
// case has a three-line bill of the current kind with a discount of 10.00 on
// its header, and a bill of the other kind that is never listed.
void TestHistory::salesTotals_data()
{
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QList<BillLine>>("lines");
    // Third row worked out: the stored totals 107 + 53.5 + 10.01 = 170.51, and the line taxes
    // rounded 7 + 3.5 + 0.65 = 11.15. The sum is 170.51 − 11.15 = 159.36, after discount 149.36,
    // and net 149.36 + 11.15 = 160.51, which is also 170.51 − 10.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<double>>("lineNets");  // total_all of each line, in order

    // 100 + 50 + 25.5 = 175.50. Less the header's 10.00 this gives 165.50, and with no VAT the net
    // is the same.
    QTest::newRow("lump sum: no VAT, the discount counted once")
        << u"0"_s << u"1"_s
        << QList<BillLine> {{u"P1"_s, 1, 100, 100, 0, 100}, {u"P2"_s, 2, 25, 50, 0, 50},
               {u"P3"_s, 3, 8.5, 25.5, 0, 25.5}}
        << u"175.50 / 10.00 / 165.50 / 0.00 / 165.50"_s << QList<double> {100, 50, 25.5};
    // Sum 100 + 33.33 + 1.5 = 134.83. VAT 7.00 + 2.33 + 0.11 = 9.44, the taxes rounded per line.
    // Net 124.83 + 9.44 = 134.27. The stored 35.6631 and 1.605 must come back as 35.66 and 1.61.
    QTest::newRow("VAT added to the prices: the line tax rounded to two decimals")
        << u"1"_s << u"0"_s
        << QList<BillLine> {{u"P1"_s, 1, 100, 100, 7, 107}, {u"P2"_s, 1, 33.33, 33.33, 2.3331, 35.6631},
               {u"P3"_s, 1, 1.5, 1.5, 0.105, 1.605}}
        << u"134.83 / 10.00 / 124.83 / 9.44 / 134.27"_s << QList<double> {107, 35.66, 1.61};
    // The prices hold the VAT: the sum is net of it, and the net is what the customer paid.
    QTest::newRow("VAT in the prices: net of VAT, net = stored totals less the discount")
        << u"1"_s << u"1"_s
        << QList<BillLine> {{u"P1"_s, 1, 107, 107, 7, 107}, {u"P2"_s, 1, 53.5, 53.5, 3.5, 53.5},
               {u"P3"_s, 1, 10.01, 10.01, 0.6549, 10.01}}
        << u"159.36 / 10.00 / 149.36 / 11.15 / 160.51"_s << QList<double> {107, 53.5, 10.01};
}

void TestHistory::salesTotals()
{
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(QList<BillLine>, lines);
    QFETCH(QString, expected);
    QFETCH(QList<double>, lineNets);
    // A fresh seeded folder for every data row, so the bills added by one row never reach the
    // next.
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // The digit after "BILL" follows the VAT setting: 2 with VAT and 1 without. The bill of the
    // opposite digit carries a 999 line that must stay out of the count and the sum.
    const QString kind = haveVat == u"1"_s ? u"2"_s : u"1"_s;
    const QString other = haveVat == u"1"_s ? u"1"_s : u"2"_s;
    // Dates go in as dd/MM/yyyy text, and 5 March lies inside march().
    BillHeader bill {u"BILL"_s + kind + u"000001"_s, u"05/03/2026"_s};
    bill.discount = 10;
    addBill(folder, bill, lines);
    addBill(folder, {u"BILL"_s + other + u"000001"_s, u"05/03/2026"_s}, {{u"P9"_s, 1, 999, 999, 0, 999}});

    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    const HistoryTotals totals = runSalesListing(db, rows, march(haveVat, typeVat));
    // Three rows proves the 999 bill of the other kind was left out.
    QCOMPARE(rows.count(), 3);
    QCOMPARE(figures(totals), expected);
    // Each line's total_all is compared at two decimals, so the unrounded tax written into the
    // line must reach the listing rounded.
    for (int i = 0; i < lineNets.size(); ++i)
        QCOMPARE(
            Money::fromVariant(rows.value(i, u"total_all"_s)).toFixed(2), Money::fromDouble(lineNets[i]).toFixed(2));
    // With no VAT the net must equal the total after discount exactly, not only in its printed
    // form.
    if (haveVat == u"0"_s)
        QCOMPARE(totals.net(), totals.afterDiscount());
}

void TestHistory::fromTimeIsPadded_data()
{
    // Times are given as a user types them, with a one-digit hour or blanks around. The expected
    // list is what listingTime must turn them into.
    QTest::addColumn<QString>("fromTime");
    QTest::addColumn<QString>("toTime");
    QTest::addColumn<QStringList>("bills");
    const QStringList all {u"BILL1000001"_s, u"BILL1000002"_s, u"BILL1000003"_s, u"BILL1000004"_s, u"BILL1000005"_s};
    QTest::newRow("whole days") << u"00:00:00"_s << u"23:59:59"_s << all;
    // The from-time cuts only the first day: BILL1000001 at 08:59:59 goes, and BILL1000002 at
    // exactly 09:00:00 stays, so the bound is inclusive.
    QTest::newRow("9:00:00 keeps the first day's bills from nine") << u"9:00:00"_s << u"23:59:59"_s << all.mid(1);
    QTest::newRow("09:00:00 the same") << u"09:00:00"_s << u"23:59:59"_s << all.mid(1);
    // One second past nine also drops the bill stamped 09:00:00.
    QTest::newRow("a second later") << u"9:00:01"_s << u"23:59:59"_s << all.mid(2);
    // The to-time cuts only the last day. BILL1000003 at 17:30 on the first day stays, the bill at
    // 07:00:00 on 2 March stays, and the one at 07:00:01 goes.
    QTest::newRow("7:00:00 on the last day keeps the bill at seven") << u"00:00:00"_s << u"7:00:00"_s << all.mid(0, 4);
    QTest::newRow("blanks around") << u" 9:00:00 "_s << u"23:59:59"_s << all.mid(1);
}

void TestHistory::fromTimeIsPadded()
{
    QFETCH(QString, fromTime);
    QFETCH(QString, toTime);
    QFETCH(QStringList, bills);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    const QList<BillLine> line {{u"P1"_s, 1, 10, 10, 0, 10}};
    // Five bills around the time bounds on 1 and 2 March. The 28 February bill lies before the
    // range and no row expects it.
    addBill(folder, {u"BILL1000001"_s, u"01/03/2026"_s, u"08:59:59"_s}, line);
    addBill(folder, {u"BILL1000002"_s, u"01/03/2026"_s, u"09:00:00"_s}, line);
    addBill(folder, {u"BILL1000003"_s, u"01/03/2026"_s, u"17:30:00"_s}, line);
    addBill(folder, {u"BILL1000004"_s, u"02/03/2026"_s, u"07:00:00"_s}, line);
    addBill(folder, {u"BILL1000005"_s, u"02/03/2026"_s, u"07:00:01"_s}, line);
    addBill(folder, {u"BILL1000006"_s, u"28/02/2026"_s, u"23:59:59"_s}, line);

    SalesListingCriteria criteria = march(u"0"_s, u"1"_s);
    criteria.to = QDate(2026, 3, 2);
    // Each time must parse before it is dereferenced. A time the function refuses fails here
    // instead of in the listing.
    QVERIFY(korvel::listingTime(fromTime));
    QVERIFY(korvel::listingTime(toTime));
    criteria.fromTime = *korvel::listingTime(fromTime);
    criteria.toTime = *korvel::listingTime(toTime);
    // Ordered by bill so billsOf returns numbers in the order the expected lists are written.
    criteria.order = korvel::SalesListingOrder::Bill;
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    runSalesListing(db, rows, criteria);
    QCOMPARE(billsOf(rows), bills);
}

void TestHistory::partySearch_data()
{
    QTest::addColumn<SalesParty>("party");
    QTest::addColumn<PartySearch>("search");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("bills");
    QTest::addColumn<QString>("discount");
    const auto salesperson = SalesParty::Salesperson;
    const auto customer = SalesParty::Customer;
    // "som" must match "somchai" and "Somsak" regardless of case, and must not match "ansom", so
    // this is a prefix match. The discount is 1 + 2 = 3.
    QTest::newRow("salesperson name begins with som (any letter case)")
        << salesperson << PartySearch::Name << u"som"_s << QStringList {u"BILL1000001"_s, u"BILL1000002"_s}
        << u"3.00"_s;
    // The code search is exact: "S1" does not pick up "S10".
    QTest::newRow("salesperson code is exact")
        << salesperson << PartySearch::Code << u"S1"_s << QStringList {u"BILL1000001"_s} << u"1.00"_s;
    QTest::newRow("salesperson code with blanks around")
        << salesperson << PartySearch::Code << u" S1 "_s << QStringList {u"BILL1000001"_s} << u"1.00"_s;
    // The apostrophe in the search text must reach the query as data, matching "O'Brien" without
    // breaking the statement.
    QTest::newRow("a quote finds O'Brien")
        << salesperson << PartySearch::Name << u"O'B"_s << QStringList {u"BILL1000004"_s} << u"8.00"_s;
    // All includes BILL1000004, whose sale_no is made null below. The discount is 1 + 2 + 4 + 8 =
    // 15.
    QTest::newRow("every salesperson, a bill without a code too")
        << salesperson << PartySearch::All << QString()
        << QStringList {u"BILL1000001"_s, u"BILL1000002"_s, u"BILL1000003"_s, u"BILL1000004"_s} << u"15.00"_s;
    // "Ann" picks Anna and Annette: 4 + 8 = 12.
    QTest::newRow("customer name begins with")
        << customer << PartySearch::Name << u"Ann"_s << QStringList {u"BILL1000003"_s, u"BILL1000004"_s} << u"12.00"_s;
    QTest::newRow("customer code") << customer << PartySearch::Code << u"C2"_s << QStringList {u"BILL1000002"_s}
                                   << u"2.00"_s;
}

void TestHistory::partySearch()
{
    QFETCH(SalesParty, party);
    QFETCH(PartySearch, search);
    QFETCH(QString, text);
    QFETCH(QStringList, bills);
    QFETCH(QString, discount);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    const QList<BillLine> line {{u"P1"_s, 1, 10, 10, 0, 10}};
    // Every bill falls on 10 March and has one 10.00 line, so only the party fields and the header
    // discount tell the bills apart.
    auto bill = [](const QString& no, const QString& saleNo, const QString& saleName, const QString& custNo,
                    const QString& custName, double discount) {
        BillHeader header {no, u"10/03/2026"_s};
        header.saleNo = saleNo;
        header.saleName = saleName;
        header.custNo = custNo;
        header.custName = custName;
        header.discount = discount;
        return header;
    };
    addBill(folder, bill(u"BILL1000001"_s, u"S1"_s, u"somchai"_s, u"C1"_s, u"Bee"_s, 1), line);
    addBill(folder, bill(u"BILL1000002"_s, u"S10"_s, u"Somsak"_s, u"C2"_s, u"Carl"_s, 2), line);
    addBill(folder, bill(u"BILL1000003"_s, u"S2"_s, u"ansom"_s, u"C3"_s, u"Anna"_s, 4), line);
    addBill(folder, bill(u"BILL1000004"_s, u"S3"_s, u"O'Brien"_s, u"C4"_s, u"Annette"_s, 8), line);
    // An older file's bill without a salesperson code.
    folder.exec(u"update invoice set sale_no = null where inv_no = 'BILL1000004'"_s);

    SalesListingCriteria criteria = march(u"0"_s, u"1"_s);
    criteria.party = party;
    criteria.search = search;
    criteria.text = text;
    criteria.order = korvel::SalesListingOrder::Bill;
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    const HistoryTotals totals = runSalesListing(db, rows, criteria);
    QCOMPARE(billsOf(rows), bills);
    // The discount total covers only the bills the search kept, checked against the sum of their
    // header discounts.
    QCOMPARE(totals.discount.toFixed(2), discount);
}

// The date order follows the calendar, not the text of the dates.
void TestHistory::ordersKeepDaysInOrder()
{
    // As text, "02/02/2026" would sort before "15/01/2026" and "31/12/2025". The expected orders
    // hold only if the dates are compared as dates.
    TempDataFolder folder(TempDataFolder::Content::Seed);
    const QList<BillLine> line {{u"P1"_s, 1, 10, 10, 0, 10}};
    addBill(folder, {u"BILL1000001"_s, u"15/01/2026"_s, u"09:00:00"_s}, line);
    addBill(folder, {u"BILL1000002"_s, u"02/02/2026"_s, u"08:00:00"_s}, line);
    addBill(folder, {u"BILL1000003"_s, u"02/02/2026"_s, u"07:00:00"_s}, line);
    addBill(folder, {u"BILL1000004"_s, u"31/12/2025"_s, u"12:00:00"_s}, line);
    SalesListingCriteria criteria = march(u"0"_s, u"1"_s);
    // Widened back to December 2025 so the 31/12/2025 bill is inside the range.
    criteria.from = QDate(2025, 12, 1);
    criteria.order = korvel::SalesListingOrder::Date;
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    runSalesListing(db, rows, criteria);
    // By date the two bills of 2 February come out 07:00 before 08:00, so time breaks a tie of
    // days.
    QCOMPARE(billsOf(rows), (QStringList {u"BILL1000004"_s, u"BILL1000001"_s, u"BILL1000003"_s, u"BILL1000002"_s}));
    // By time the day is ignored: 07:00, 08:00, 09:00, 12:00, whatever their dates.
    criteria.order = korvel::SalesListingOrder::Time;
    // The same ReportRows runs again, and the check expects the new order in place of the old
    // rows.
    runSalesListing(db, rows, criteria);
    QCOMPARE(billsOf(rows), (QStringList {u"BILL1000003"_s, u"BILL1000002"_s, u"BILL1000001"_s, u"BILL1000004"_s}));
}

// A listing longer than a page of the grid: every page, the printed rows and
// the file read the lines in the order chosen.
void TestHistory::orderHoldsAcrossPages()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    QList<BillLine> lines;
    // (i * 7) % 150 visits every value 0..149 once for i below 150, because 7 and 150 share no
    // factor. The second 150 lines repeat the same set, so each code P500..P649 occurs twice. All
    // codes have the same length, so text order equals number order.
    for (int i = 0; i < 300; ++i)
        lines.append({u"P"_s + QString::number(500 + i * 7 % 150), 1, 1, 1, 0, 1});
    // The first half goes to BILL1000002 on the 10th and the second half to BILL1000001 on the
    // 11th. Each product therefore appears in both bills, and its tie must break on bill number,
    // not date.
    addBill(folder, {u"BILL1000002"_s, u"10/03/2026"_s}, lines.mid(0, 150));
    addBill(folder, {u"BILL1000001"_s, u"11/03/2026"_s}, lines.mid(150));
    SalesListingCriteria criteria = march(u"0"_s, u"1"_s);
    criteria.order = korvel::SalesListingOrder::ProductCode;
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    runSalesListing(db, rows, criteria);
    QCOMPARE(rows.count(), 300);
    QStringList expected = column(rows, u"PRO_NO"_s);
    // The expected list is a sorted copy of what was listed, so the comparison passes only if the
    // listing already came out in product order.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(column(rows, u"PRO_NO"_s), expected);
    // readAll goes over the whole table rather than the grid's rows, covering the path a printout
    // or file takes.
    auto all = rows.table().readAll({u"PRO_NO"_s, u"INV_NO"_s});
    QVERIFY(all.has_value());
    QStringList read;
    while (all->next())
        read << all->value(0).toString();
    QCOMPARE(read, expected);
    // The same product in both bills: the earlier number first.
    QCOMPARE(rows.value(0, u"PRO_NO"_s).toString(), rows.value(1, u"PRO_NO"_s).toString());
    QCOMPARE(rows.value(0, u"INV_NO"_s).toString(), u"BILL1000001"_s);
}

void TestHistory::everyOrderAsTheEngineSorts_data()
{
    using Order = korvel::SalesListingOrder;
    // One row per listing order, so each order is checked against the engine separately.
    QTest::addColumn<Order>("order");
    QTest::newRow("bill") << Order::Bill;
    QTest::newRow("date") << Order::Date;
    QTest::newRow("time") << Order::Time;
    QTest::newRow("salesperson") << Order::Salesperson;
    QTest::newRow("customer") << Order::Customer;
    QTest::newRow("product code") << Order::ProductCode;
    QTest::newRow("product name") << Order::ProductName;
}

// The listing's rows are sorted by the program, not by the engine: every
// order gives the lines exactly as the engine's ORDER BY over the same
// statement does (rows without a value first on every engine), on values
// that catch a sort of its own: missing and empty
// codes, digits compared as text, a code that begins another, letter case,
// Thai, equal keys, days across a year end, more lines than a grid page.
void TestHistory::everyOrderAsTheEngineSorts()
{
    QFETCH(korvel::SalesListingOrder, order);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // Eleven codes that a hand-written sort could get wrong, with "P1" twice for equal keys.
    const QStringList codes {
        QString(), u""_s, u"10"_s, u"9"_s, u"P1"_s, u"P10"_s, u"p1"_s, u"P1 "_s, u"ก1"_s, u"P1"_s, u"ข"_s};
    // Five days and four times cycle at different lengths, so the days and times pair in many
    // combinations, and equal days still differ by time.
    const QStringList days {u"31/12/2025"_s, u"02/01/2026"_s, u"15/03/2026"_s, u"02/01/2026"_s, u"01/12/2025"_s};
    const QStringList times {u"09:00:00"_s, u"18:30:00"_s, u"09:00:00"_s, u"00:00:01"_s};
    for (int bill = 0; bill < 40; ++bill) {
        // 17 and 40 share no factor, so bill * 17 % 40 gives each number 100000..100039 once, out
        // of insertion order.
        BillHeader header {u"BILL1"_s + QString::number(100000 + bill * 17 % 40), days[bill % days.size()],
            times[bill % times.size()]};
        header.saleNo = codes[bill % codes.size()];
        header.custNo = codes[(bill * 5 + 3) % codes.size()];
        QList<BillLine> lines;
        // Each bill has 6 to 10 lines, 320 in all, with product codes drawn from the same awkward
        // set.
        for (int line = 0; line < 6 + bill % 5; ++line)
            lines.append({codes[(bill + line * 4) % codes.size()], 1, 1, 1, 0, 1});
        addBill(folder, header, lines);
    }
    SalesListingCriteria criteria = march(u"0"_s, u"1"_s);
    criteria.from = QDate(2025, 12, 1);
    criteria.order = order;
    // One query object feeds both the listing and the reference statement, so both run the same
    // SQL with the same binds.
    const korvel::ReportQuery query = korvel::salesListingQuery(criteria);
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    QString error;
    QVERIFY2(rows.run(query, &error), qPrintable(error));
    QVERIFY(rows.count() > ReportRows::PageSize);

    QStringList expected;
    // The listing's statement is wrapped as a subquery and sorted by its own order terms, with
    // nulls put first. The engine's result is the reference for every row of the listing.
    auto sorted = db.trySelect(
        u"select line_no from ("_s + query.sql + u") s order by "_s + nullsFirst(query.order), query.binds);
    QVERIFY(sorted.has_value());
    while (sorted->next())
        expected << sorted->value(0).toString();
    QCOMPARE(column(rows, u"line_no"_s), expected);
    auto all = rows.table().readAll({u"line_no"_s});
    QVERIFY(all.has_value());
    QStringList read;
    while (all->next())
        read << all->value(0).toString();
    // The table read must match the reference too, beyond the rows the grid reaches.
    QCOMPARE(read, expected);
}

// Purchases or sales of the tax system in force, of every branch or of the
// branch of the lines; the discount total looks at the documents' branch.
void TestHistory::lotListing_data()
{
    QTest::addColumn<LotListingMode>("mode");
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QStringList>("lots");
    QTest::addColumn<QString>("expected");
    // TOTAL is compared at four decimals as text. mvat is a QVariant so that a null can be
    // expected.
    QTest::addColumn<QString>("firstNet");          // TOTAL of the first line
    QTest::addColumn<QVariant>("firstRoundedVat");  // mvat of the first line

    // RECV4000001 gives SN-1 and SN-2, 100 + 7 each, and RECV4000002 gives LOT-B at zero. Sum 200,
    // less 5 is 195, plus VAT 14 gives 209. LATE of 1 April and the other-kind RECV3000001 stay
    // out.
    QTest::newRow("purchases with VAT in the prices")
        << LotListingMode::Purchases << u"1"_s << u"1"_s << QString() << QStringList {u"SN-1"_s, u"SN-2"_s, u"LOT-B"_s}
        << u"200.00 / 5.00 / 195.00 / 14.00 / 209.00"_s << u"107.0000"_s << QVariant(7.0);
    // Same figures as VAT in the prices, because the helper writes the stored price to match each
    // setting.
    QTest::newRow("purchases with VAT added")
        << LotListingMode::Purchases << u"1"_s << u"0"_s << QString() << QStringList {u"SN-1"_s, u"SN-2"_s, u"LOT-B"_s}
        << u"200.00 / 5.00 / 195.00 / 14.00 / 209.00"_s << u"107.0000"_s << QVariant(7.0);
    // Without VAT only the RECV3 receipt is listed. Its mvat comes back null rather than zero.
    QTest::newRow("purchases without VAT")
        << LotListingMode::Purchases << u"0"_s << u"1"_s << QString() << QStringList {u"OLD-1"_s}
        << u"50.00 / 0.00 / 50.00 / 0.00 / 50.00"_s << u"50.0000"_s << QVariant();
    // BILL2000001: 100 + 50 = 150, less 1.5 gives 148.50, plus VAT 7 + 3.5 = 10.50 gives 159.00.
    QTest::newRow("sales with VAT in the prices")
        << LotListingMode::Sales << u"1"_s << u"1"_s << QString() << QStringList {u"SN-1"_s, u"SN-3"_s}
        << u"150.00 / 1.50 / 148.50 / 10.50 / 159.00"_s << u"107.0000"_s << QVariant(7.0);
    // Lines of branch 001 inside a document of branch 000: listed, but the
    // document's discount belongs to 000.
    QTest::newRow("sales of the branch of the lines")
        << LotListingMode::Sales << u"1"_s << u"1"_s << u"001"_s << QStringList {u"SN-3"_s}
        << u"50.00 / 0.00 / 50.00 / 3.50 / 53.50"_s << u"53.5000"_s << QVariant(3.5);
}

void TestHistory::lotListing()
{
    QFETCH(LotListingMode, mode);
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(QString, branch);
    QFETCH(QStringList, lots);
    QFETCH(QString, expected);
    QFETCH(QString, firstNet);
    QFETCH(QVariant, firstRoundedVat);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // What each line stores depends on the setting it was written under.
    const bool included = typeVat == u"1"_s;
    auto line = [&](const QString& lot, double amount, double tax, const QString& lineBranch = {}) {
        const double price = included ? amount + tax : amount;
        // The lot goes in as the serial, and "note " plus the lot as its detail, which the ATTRIB2
        // check reads back.
        BillLine written {u"P1"_s, 1, price, price, tax, amount + tax, lot, u"note "_s + lot};
        written.branch = lineBranch;
        return written;
    };
    BillHeader received {u"RECV4000001"_s, u"03/03/2026"_s};
    received.discount = 5;
    addBill(folder, received, {line(u"SN-1"_s, 100, 7), line(u"SN-2"_s, 100, 7)});
    // A zero-amount line on the last day of March: the date bound is inclusive, and a line with no
    // value is still listed.
    addBill(folder, {u"RECV4000002"_s, u"31/03/2026"_s}, {line(u"LOT-B"_s, 0, 0)});
    // 1 April is one day past the range and must never be listed.
    addBill(folder, {u"RECV4000003"_s, u"01/04/2026"_s}, {line(u"LATE"_s, 10, 0.7)});
    // Written directly rather than through the helper: a receipt of the other tax kind, with no
    // VAT.
    addBill(folder, {u"RECV3000001"_s, u"04/03/2026"_s}, {{u"P1"_s, 1, 50, 50, 0, 50, u"OLD-1"_s, u"note OLD-1"_s}});
    BillHeader sold {u"BILL2000001"_s, u"10/03/2026"_s};
    sold.discount = 1.5;
    // SN-3 carries branch 001 inside a document of the default branch. This lets the branch row
    // list the line without the document's discount.
    addBill(folder, sold, {line(u"SN-1"_s, 100, 7), line(u"SN-3"_s, 50, 3.5, u"001"_s)});

    // Fields by position: mode, from, to, branch, then the tax pair. An empty branch means every
    // branch.
    LotListingCriteria criteria {mode, QDate(2026, 3, 1), QDate(2026, 3, 31), branch, {haveVat, typeVat}};
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    QString error;
    QVERIFY2(rows.run(korvel::lotListingQuery(criteria), &error), qPrintable(error));
    // The discount is fetched on its own, as the sales listing does, because it belongs to the
    // documents rather than to the lines.
    const auto discount = korvel::lotListingDiscount(db, criteria, &error);
    QVERIFY2(discount.has_value(), qPrintable(error));
    QCOMPARE(column(rows, u"ATTRIB"_s), lots);
    QCOMPARE(rows.value(0, u"ATTRIB2"_s).toString(), u"note "_s + lots.first());
    QCOMPARE(figures(korvel::historyTotals(rows.table(), *discount)), expected);
    QCOMPARE(Money::fromVariant(rows.value(0, u"TOTAL"_s)).toFixed(4), firstNet);
    const QVariant roundedVat = rows.value(0, u"mvat"_s);
    // Null-ness is compared first, so a null mvat is never read as 0.0 and passed as a number.
    QCOMPARE(roundedVat.isNull(), firstRoundedVat.isNull());
    if (!firstRoundedVat.isNull())
        QCOMPARE(roundedVat.toDouble(), firstRoundedVat.toDouble());
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
