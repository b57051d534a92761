// The reports an owner reads to decide what to buy and whether the shop
// makes money: the stock card, the sales-and-purchases summary, the gross
// profit, the ranking, the reorder point and the expiry list, each checked
// against figures worked out by hand.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/reports/product_analyses.h"
#include "core/reports/profit.h"
#include "core/reports/stock_card.h"
#include "reference_statements.h"
#include "report_fixture.h"
#include "temp_data_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Money;
using korvel::ReportRows;
using korvel::test::addDocument;
using korvel::test::TempDataFolder;

Q_DECLARE_METATYPE(korvel::GrossProfitCriteria)
Q_DECLARE_METATYPE(korvel::ExpiryCriteria)

namespace {

QList<QVariantList> rowsOf(Db& db, const korvel::ReportQuery& query, const QStringList& columns)
{
    ReportRows rows(db, u"rows"_s);
    QString error;
    if (!rows.run(query, &error))
        qWarning("%s", qPrintable(error));
    QList<QVariantList> values;
    for (int row = 0; row < rows.count(); ++row) {
        QVariantList one;
        for (const QString& column : columns)
            one << rows.value(row, column);
        values << one;
    }
    return values;
}

}  // namespace

class TestAnalyses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stockCardBalances();
    void stockCardValues_data();
    void stockCardValues();
    void twoStockCardsAtOnce();
    void salesAndPurchasesRoundEachDocument();
    void grossProfitCostRules();
    void rankingShowsThePeriodsSums();
    void reorderPointCountsEveryLot();
    void expiryList();
    void expiryListReadsFreeTextDates();
    void grossProfitMatchesLineByLineCosts_data();
    void grossProfitMatchesLineByLineCosts();
    void expiryMatchesLineByLineSales_data();
    void expiryMatchesLineByLineSales();
};

void TestAnalyses::stockCardBalances()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // Before 01/03/2026: received 10 and 4, sold 3 -> 11 brought forward.
    addDocument(folder, u"RECV3000001"_s, u"10/01/2026"_s, {{u"P1"_s, u""_s, 10}});
    addDocument(folder, u"RECV3000002"_s, u"28/02/2026"_s, {{u"P1"_s, u"L1"_s, 4}});
    addDocument(folder, u"SALE1000001"_s, u"15/02/2026"_s, {{u"P1"_s, u""_s, 3}});
    // In the period: a sale at 08:00 and a receipt of 5 at 17:00 on the start
    // day (the receipt comes first), a sale of 2 on the end day, a purchase
    // order that never counts, and another product.
    addDocument(folder, u"SALE1000002"_s, u"01/03/2026"_s, {{u"P1"_s, u""_s, 2, 0, 0, 0, 0, u"08:00:00"_s}});
    addDocument(folder, u"RECV3000003"_s, u"01/03/2026"_s, {{u"P1"_s, u""_s, 5, 0, 0, 0, 0, u"17:00:00"_s}});
    addDocument(folder, u"SALE1000003"_s, u"31/03/2026"_s, {{u"P1"_s, u""_s, 1}, {u"P2"_s, u""_s, 9}});
    addDocument(folder, u"SALE1000004"_s, u"01/04/2026"_s, {{u"P1"_s, u""_s, 50}});
    folder.exec(
        u"insert into tmpord1 (inv_no, inv_date, pro_no, pro_qty) values ('PORD5000001', '05/03/2026', 'P1', 99)"_s);

    Db db(u"test"_s);
    korvel::StockCardCriteria criteria {u"P1"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), u"0"_s, u"0"_s};
    const auto forward = korvel::stockBroughtForward(db, criteria);
    QVERIFY(forward.has_value());
    QCOMPARE(forward->toFixed(2), u"11.00"_s);
    const auto rows =
        rowsOf(db, korvel::stockCardQuery(criteria, *forward), {u"inv_no"_s, u"min"_s, u"mout"_s, u"mbalance"_s});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], (QVariantList {u"RECV3000003"_s, 5.0, 0.0, 16.0}));
    QCOMPARE(rows[1], (QVariantList {u"SALE1000002"_s, 0.0, 2.0, 14.0}));
    QCOMPARE(rows[2], (QVariantList {u"SALE1000003"_s, 0.0, 1.0, 13.0}));

    // An unknown product: nothing brought forward, no rows.
    criteria.proNo = u"NONE"_s;
    QCOMPARE(korvel::stockBroughtForward(db, criteria)->toFixed(2), u"0.00"_s);
    QVERIFY(rowsOf(db, korvel::stockCardQuery(criteria, {}), {u"inv_no"_s}).isEmpty());
}

void TestAnalyses::stockCardValues_data()
{
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("invNo");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QVariant>("tax");
    QTest::newRow("VAT included, tax invoice at 7 %")
        << u"1"_s << u"1"_s << u"SALE2000001"_s << 7.0 << QVariant(100.0) << QVariant(7.0);
    QTest::newRow("VAT included, at 10 %")
        << u"1"_s << u"1"_s << u"RECV4000001"_s << 10.0 << QVariant(97.2727) << QVariant(9.7273);
    QTest::newRow("VAT included, a delivery note carries no tax")
        << u"1"_s << u"1"_s << u"SALE1000001"_s << 7.0 << QVariant(100.0) << QVariant(0.0);
    QTest::newRow("VAT excluded") << u"1"_s << u"0"_s << u"SALE2000001"_s << 7.0 << QVariant(107.0) << QVariant(7.49);
    QTest::newRow("lump sum, kind 2 by its own kind")
        << u"0"_s << u"0"_s << u"SALE2000001"_s << 7.0 << QVariant(107.0) << QVariant(7.49);
    QTest::newRow("lump sum, kind 1 has no tax")
        << u"0"_s << u"1"_s << u"SALE1000001"_s << 7.0 << QVariant(107.0) << QVariant();
}

void TestAnalyses::stockCardValues()
{
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(QString, invNo);
    QFETCH(double, rate);
    QFETCH(QVariant, price);
    QFETCH(QVariant, tax);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addDocument(folder, invNo, u"05/03/2026"_s, {{u"P1"_s, u""_s, 1, 107, 0, 107, rate}});
    Db db(u"test"_s);
    const korvel::StockCardCriteria criteria {u"P1"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), haveVat, typeVat};
    const auto rows = rowsOf(db, korvel::stockCardQuery(criteria, {}), {u"price"_s, u"tax"_s});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(Money::fromVariant(rows[0][0]).toFixed(4), Money::fromVariant(price).toFixed(4));
    QCOMPARE(rows[0][1].isNull(), tax.isNull());
    QCOMPARE(Money::fromVariant(rows[0][1]).toFixed(4), Money::fromVariant(tax).toFixed(4));
}

// Each connection keeps its own rows: two cards of different products side by side.
void TestAnalyses::twoStockCardsAtOnce()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addDocument(folder, u"RECV3000001"_s, u"05/03/2026"_s, {{u"P1"_s, u""_s, 4}, {u"P2"_s, u""_s, 7}});
    Db first(u"first"_s);
    Db second(u"second"_s);
    ReportRows one(first, u"stock_card"_s);
    ReportRows two(second, u"stock_card"_s);
    QString error;
    QVERIFY(
        one.run(korvel::stockCardQuery({u"P1"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), u"0"_s, u"0"_s}, {}), &error));
    QVERIFY(
        two.run(korvel::stockCardQuery({u"P2"_s, QDate(2026, 3, 1), QDate(2026, 3, 31), u"0"_s, u"0"_s}, {}), &error));
    QCOMPARE(one.value(0, u"mbalance"_s).toDouble(), 4.0);
    QCOMPARE(two.value(0, u"mbalance"_s).toDouble(), 7.0);
    QCOMPARE(one.count(), 1);
}

void TestAnalyses::salesAndPurchasesRoundEachDocument()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addDocument(folder, u"SALE1000001"_s, u"01/03/2026"_s, {}, 10.005);
    addDocument(folder, u"SALE1000002"_s, u"31/03/2026"_s, {}, 10.005);
    addDocument(folder, u"SALE2000003"_s, u"15/03/2026"_s, {}, 5, u"001"_s);
    addDocument(folder, u"SALE1000004"_s, u"01/04/2026"_s, {}, 1000);
    addDocument(folder, u"RECV3000001"_s, u"02/03/2026"_s, {}, 7.5);
    Db db(u"test"_s);
    const auto all = korvel::salesAndPurchases(db, QDate(2026, 3, 1), QDate(2026, 3, 31), {});
    QVERIFY(all.has_value());
    QCOMPARE(all->sales.toFixed(2), u"25.02"_s);  // 10.01 + 10.01 + 5
    QCOMPARE(all->purchases.toFixed(2), u"7.50"_s);
    QCOMPARE(all->balance().toFixed(2), u"17.52"_s);
    QCOMPARE(
        korvel::salesAndPurchases(db, QDate(2026, 3, 1), QDate(2026, 3, 31), u"001"_s)->sales.toFixed(2), u"5.00"_s);
}

void TestAnalyses::grossProfitCostRules()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // P1 without a lot: 10.00 x 4 and 13.00 x 2 received -> 11.00 a unit.
    addDocument(folder, u"RECV3000001"_s, u"01/02/2026"_s, {{u"P1"_s, u""_s, 4, 10}, {u"P1"_s, u""_s, 2, 13}});
    // P2 lot A: the first received line's unit price, its discount not taken off.
    addDocument(folder, u"RECV3000002"_s, u"02/02/2026"_s, {{u"P2"_s, u"A"_s, 1, 20, 50}, {u"P2"_s, u"A"_s, 1, 30}});
    addDocument(folder, u"SALE1000001"_s, u"05/03/2026"_s,
        {{u"P1"_s, u""_s, 2, 50, 10}, {u"P2"_s, u"A"_s, 1, 25}, {u"P3"_s, u""_s, 1, 8}, {u"P4"_s, QString(), 1, 5}});
    Db db(u"test"_s);
    korvel::GrossProfitCriteria criteria;
    criteria.from = QDate(2026, 3, 1);
    criteria.to = QDate(2026, 3, 31);
    ReportRows rows(db, u"rows"_s);
    QString error;
    QVERIFY2(rows.run(korvel::grossProfitQuery(criteria), &error), qPrintable(error));
    QStringList lines;
    for (int row = 0; row < rows.count(); ++row) {
        QStringList values {rows.value(row, u"pro_no"_s).toString()};
        for (const QString& column :
            {u"min_price"_s, u"munit_price"_s, u"msum_aver_price_in"_s, u"msum_total"_s, u"mbalance"_s})
            values << Money::fromVariant(rows.value(row, column)).toFixed(2);
        lines << values.join(u' ');
    }
    QCOMPARE(lines, (QStringList {u"P1 11.00 45.00 22.00 90.00 68.00"_s, u"P2 20.00 25.00 20.00 25.00 5.00"_s,
                        u"P3 0.00 8.00 0.00 8.00 8.00"_s, u"P4 0.00 5.00 0.00 5.00 5.00"_s}));
    QCOMPARE((rows.total(u"msum_total"_s) - rows.total(u"msum_aver_price_in"_s)).toFixed(2), u"86.00"_s);

    // A lot typed: the lots that begin with it; a name: a like pattern.
    criteria.lot = u"A"_s;
    QVERIFY(rows.run(korvel::grossProfitQuery(criteria), &error));
    QCOMPARE(rows.count(), 1);
    criteria.lot = QString();
    criteria.productName = u"name P%"_s;
    QVERIFY(rows.run(korvel::grossProfitQuery(criteria), &error));
    QCOMPARE(rows.count(), 4);
}

void TestAnalyses::rankingShowsThePeriodsSums()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addDocument(
        folder, u"SALE1000001"_s, u"05/03/2026"_s, {{u"P1"_s, u""_s, 2, 0, 0, 30}, {u"P2"_s, u""_s, 5, 0, 0, 10}});
    addDocument(folder, u"SALE1000002"_s, u"06/03/2026"_s, {{u"P1"_s, u""_s, 1, 0, 0, 15}}, 0, u"001"_s);
    // Outside the period or of the other tax system: never counted.
    addDocument(folder, u"SALE1000003"_s, u"05/01/2026"_s, {{u"P1"_s, u""_s, 100, 0, 0, 1500}});
    addDocument(folder, u"SALE2000004"_s, u"05/03/2026"_s, {{u"P1"_s, u""_s, 100, 0, 0, 1500}});
    Db db(u"test"_s);
    korvel::RankingCriteria criteria;
    criteria.from = QDate(2026, 3, 1);
    criteria.to = QDate(2026, 3, 31);
    criteria.haveVat = u"0"_s;
    const QStringList columns {u"pro_no"_s, u"msum_pro_qty"_s, u"msum_total"_s};
    QCOMPARE(rowsOf(db, korvel::rankingQuery(criteria), columns),
        (QList<QVariantList> {{u"P2"_s, 5.0, 10.0}, {u"P1"_s, 3.0, 45.0}}));
    criteria.order = korvel::RankingOrder::Amount;
    QCOMPARE(rowsOf(db, korvel::rankingQuery(criteria), columns).first().first(), QVariant(u"P1"_s));
    criteria.branch = u"001"_s;
    QCOMPARE(rowsOf(db, korvel::rankingQuery(criteria), columns), (QList<QVariantList> {{u"P1"_s, 1.0, 15.0}}));
    criteria.branch.clear();
    criteria.haveVat = u"1"_s;
    QCOMPARE(rowsOf(db, korvel::rankingQuery(criteria), columns), (QList<QVariantList> {{u"P1"_s, 100.0, 1500.0}}));
}

void TestAnalyses::reorderPointCountsEveryLot()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"delete from product"_s);
    folder.exec(u"insert into product (pro_no, pro_name, pro_total, pro_rorder) values "
                u"('P1', 'lots', 2, 6), ('P2', 'none', 0, 0), ('P3', 'plenty', 100, null)"_s);
    addDocument(folder, u"RECV3000001"_s, u"01/02/2026"_s, {{u"P1"_s, u"A"_s, 3}, {u"P1"_s, u"B"_s, 2}});
    addDocument(folder, u"SALE1000001"_s, u"05/03/2026"_s, {{u"P1"_s, u"A"_s, 1}});
    Db db(u"test"_s);
    const QStringList columns {u"pro_no"_s, u"mpro_total"_s, u"mpro_rorder"_s};
    QCOMPARE(rowsOf(db, korvel::reorderQuery(false, korvel::ReorderOrder::Code), columns),
        (QList<QVariantList> {{u"P1"_s, 6.0, 6.0}, {u"P2"_s, 0.0, 0.0}, {u"P3"_s, 100.0, 0.0}}));
    QCOMPARE(rowsOf(db, korvel::reorderQuery(true, korvel::ReorderOrder::Name), columns),
        (QList<QVariantList> {{u"P1"_s, 6.0, 6.0}, {u"P2"_s, 0.0, 0.0}}));
}

void TestAnalyses::expiryList()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"delete from product"_s);
    folder.exec(u"insert into product (pro_no, pro_name) values ('P1', 'milk'), ('P2', 'tea')"_s);
    folder.exec(u"insert into order1 (inv_no, of_no, pro_no, pro_name, attrib, pro_qty, exp_date, stk_post) values "
                u"('RECV3000001', '000', 'P1', 'milk', 'A', 4, '31/03/2026', 2), "
                u"('RECV3000001', '000', 'P1', 'milk', 'A', 6, '31/03/2026', 2), "
                u"('RECV3000002', '000', 'P1', 'milk', 'B', 5, '01/04/2026', 2), "
                u"('RECV3000003', '000', 'P2', 'tea', 'C', 2, '15/03/2569', 2), "
                u"('RECV3000004', '000', 'P2', 'tea', 'D', 2, '', 2)"_s);
    addDocument(folder, u"SALE1000001"_s, u"05/03/2026"_s, {{u"P1"_s, u"A"_s, 3}});
    Db db(u"test"_s);
    korvel::ExpiryCriteria criteria;
    criteria.until = QDate(2026, 3, 31);
    criteria.order = korvel::ExpiryOrder::ExpiryDate;
    const QStringList columns {u"inv_no"_s, u"attrib"_s, u"mtotal"_s};
    // Lot A's two lines once, both counted, less what was sold; the Buddhist-era date is March 2026.
    QCOMPARE(rowsOf(db, korvel::expiryQuery(db.engine(), criteria), columns),
        (QList<QVariantList> {{u"RECV3000003"_s, u"C"_s, 2.0}, {u"RECV3000001"_s, u"A"_s, 7.0}}));
    criteria.search = korvel::ExpirySearch::ExpiryDate;
    criteria.text = u"15/03"_s;
    QCOMPARE(rowsOf(db, korvel::expiryQuery(db.engine(), criteria), columns).size(), 1);
    criteria.search = korvel::ExpirySearch::Name;
    criteria.text = u"mil%"_s;
    criteria.until = QDate(2026, 4, 1);
    QCOMPARE(rowsOf(db, korvel::expiryQuery(db.engine(), criteria), columns).size(), 2);
}

// Older files hold free text in the expiry date. Each part of the date is
// read as the whole number it begins with (blanks and a sign allowed, 0 when
// there is none), so such a line counts as long expired and comes first; the
// list gives the same rows on every engine instead of failing.
void TestAnalyses::expiryListReadsFreeTextDates()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"delete from product"_s);
    folder.exec(u"insert into product (pro_no, pro_name) values ('P1', 'milk')"_s);
    // Lot and stored expiry date; the key the list orders by in the comment.
    const QList<QStringList> lines {
        {u"A"_s, u"15/03/2026"_s},  // 20260315
        {u"B"_s, u"31/02"_s},       // 231: no year
        {u"C"_s, u"2025"_s},        // 520: "20" and "5"
        {u"D"_s, u"-"_s},           // 0
        {u"E"_s, u"xx/yy/zzzz"_s},  // 0
        {u"F"_s, u"1/2/2026"_s},    // 260001: "1/", "/2", "26"
        {u"G"_s, u"+1/04/2026"_s},  // 20260401
        {u"H"_s, u" 7/04/2026"_s},  // 20260407
        {u"I"_s, u"01/05/2026"_s},  // after the day asked for
        {u"J"_s, u""_s},            // no expiry date
    };
    for (const QStringList& line : lines)
        folder.exec(u"insert into order1 (inv_no, of_no, pro_no, pro_name, attrib, pro_qty, exp_date, stk_post) "
                    u"values ('RECV3000001', '000', 'P1', 'milk', '%1', 1, '%2', 2)"_s.arg(line[0], line[1]));
    Db db(u"test"_s);
    korvel::ExpiryCriteria criteria;
    criteria.until = QDate(2026, 4, 30);
    criteria.order = korvel::ExpiryOrder::ExpiryDate;
    QList<QVariantList> expected;
    for (const QString& lot : {u"D"_s, u"E"_s, u"B"_s, u"C"_s, u"F"_s, u"A"_s, u"G"_s, u"H"_s})
        expected << QVariantList {lot, 1.0};
    QCOMPARE(rowsOf(db, korvel::expiryQuery(db.engine(), criteria), {u"attrib"_s, u"mtotal"_s}), expected);
}

namespace {

// Goods received and sold over three months, with and without lots, a lot
// value missing (NULL), discounts, returns, quantities with four decimals,
// two branches, lines outside the stock sums (stk_post other than 1 or 2),
// products never received, received lots that add up to nothing, a lot whose
// first line has no price, expiry dates in both eras and a product no longer
// in the registry, a sale line without a product code and one whose bill is
// gone.
void addCostsAndSalesFixture(const TempDataFolder& folder)
{
    folder.exec(u"delete from product"_s);
    folder.exec(u"insert into product (pro_no, pro_name) values ('P1', 'name P1'), ('P2', 'name P2'), "
                u"('P3', 'name P3'), ('P4', 'name P4'), ('P5', 'name P5'), ('P6', 'name P6')"_s);
    addDocument(folder, u"RECV3000001"_s, u"10/12/2025"_s,
        {{u"P1"_s, u""_s, 4, 10}, {u"P2"_s, u"A"_s, 1, 20, 50}, {u"P2"_s, u"B"_s, 3, 0}, {u"P4"_s, u""_s, 5, 7},
            {u"P1"_s, QString(), 9, 99}});
    addDocument(folder, u"RECV3000002"_s, u"15/01/2026"_s,
        {{u"P1"_s, u""_s, 2, 13}, {u"P2"_s, u"A"_s, 1, 30}, {u"P4"_s, u""_s, -5, 8}, {u"P5"_s, u"L1"_s, 6, 4.125},
            {u"P6"_s, u""_s, 0.3333, 3.3333}, {u"P9"_s, u"Z"_s, 2, 1}},
        0, u"001"_s);
    addDocument(folder, u"RECV4000003"_s, u"20/02/2026"_s,
        {{u"P1"_s, u""_s, 1.5, 12.345}, {u"P5"_s, u"L1"_s, 4, 5}, {u"P5"_s, u"L2"_s, 2, 6}, {u"P6"_s, u""_s, 1, 2}});
    // The lot B line's price is missing; a receipt line outside the stock sums.
    folder.exec(u"update order1 set unit_price = null where pro_no = 'P2' and attrib = 'B'"_s);
    folder.exec(u"update order1 set stk_post = 0 where inv_no = 'RECV4000003' and attrib = 'L2'"_s);
    folder.exec(u"update order1 set exp_date = case inv_no when 'RECV3000001' then '31/01/2026' "
                u"when 'RECV3000002' then '15/02/2569' else '28/02/2026' end where attrib <> ''"_s);

    addDocument(folder, u"SALE1000001"_s, u"05/01/2026"_s,
        {{u"P1"_s, u""_s, 2, 50, 10}, {u"P2"_s, u"A"_s, 1, 25}, {u"P3"_s, u""_s, 1, 8}, {u"P4"_s, QString(), 1, 5},
            {u"P5"_s, u"L1"_s, 1.25, 9.99, 2.5}});
    addDocument(folder, u"SALE2000002"_s, u"31/01/2026"_s,
        {{u"P2"_s, u"B"_s, 2, 11}, {u"P1"_s, u""_s, -1, 50}, {u"P6"_s, u""_s, 0.3333, 7.77, 33.3333},
            {u"P5"_s, u"L2"_s, 1, 9}});
    addDocument(folder, u"SALE1000003"_s, u"01/02/2026"_s,
        {{u"P1"_s, u""_s, 3, 49.99, 5}, {u"P4"_s, u""_s, 2, 6}, {u"P5"_s, u"L1"_s, 2, 9.5}, {u"P9"_s, u"Z"_s, 1, 2}}, 0,
        u"001"_s);
    addDocument(folder, u"SALE1000004"_s, u"28/02/2026"_s,
        {{u"P2"_s, u"A"_s, 1, 26}, {u"P6"_s, u""_s, 2, 7}, {u"P5"_s, u"L1"_s, 1, 9.5}});
    addDocument(folder, u"SALE1000005"_s, u"01/03/2026"_s, {{u"P1"_s, u""_s, 1, 55}});
    // Sale lines the stock sums leave out: no stock kept, no flag at all, a
    // value that is not 1; and one without a product code.
    folder.exec(u"update invoice1 set stk_post = 0 where inv_no = 'SALE1000003' and pro_no = 'P5'"_s);
    folder.exec(u"update invoice1 set stk_post = null where inv_no = 'SALE1000004' and pro_no = 'P5'"_s);
    folder.exec(u"update invoice1 set stk_post = 3 where inv_no = 'SALE2000002' and pro_no = 'P5'"_s);
    folder.exec(u"update invoice1 set pro_no = null where inv_no = 'SALE1000004' and pro_no = 'P6'"_s);
    // A line whose bill is gone.
    folder.exec(u"insert into invoice1 (inv_no, of_no, inv_date, pro_no, attrib, pro_qty, unit_price, stk_post) "
                u"values ('SALE1000099', '000', '10/01/2026', 'P1', '', 1, 50, 1)"_s);
}

}  // namespace

void TestAnalyses::grossProfitMatchesLineByLineCosts_data()
{
    QTest::addColumn<korvel::GrossProfitCriteria>("criteria");
    using korvel::GrossProfitOrder;
    const QDate from(2026, 1, 1);
    const QDate to(2026, 2, 28);
    QTest::newRow("two months by product") << korvel::GrossProfitCriteria {from, to, {}, {}, {}};
    QTest::newRow("two months by document")
        << korvel::GrossProfitCriteria {from, to, {}, {}, {}, GrossProfitOrder::Document};
    QTest::newRow("every month") << korvel::GrossProfitCriteria {QDate(2025, 1, 1), QDate(2026, 12, 31), {}, {}, {}};
    QTest::newRow("one branch") << korvel::GrossProfitCriteria {from, to, u"001"_s, {}, {}};
    QTest::newRow("a year, one branch, by document") << korvel::GrossProfitCriteria {
        QDate(2025, 3, 1), QDate(2026, 2, 28), u"001"_s, {}, {}, GrossProfitOrder::Document};
    QTest::newRow("lots beginning with L")
        << korvel::GrossProfitCriteria {from, to, {}, {}, u"L"_s, GrossProfitOrder::Document};
    QTest::newRow("lines without a lot") << korvel::GrossProfitCriteria {from, to, {}, {}, u""_s};
    QTest::newRow("a name") << korvel::GrossProfitCriteria {from, to, {}, u"name P_"_s, {}};
    QTest::newRow("no sales") << korvel::GrossProfitCriteria {QDate(2027, 1, 1), QDate(2027, 1, 31), {}, {}, {}};
}

// The purchase price worked out once per product and lot gives every sold
// line, column by column, what looking it up line by line gave.
void TestAnalyses::grossProfitMatchesLineByLineCosts()
{
    QFETCH(korvel::GrossProfitCriteria, criteria);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addCostsAndSalesFixture(folder);
    Db db(u"test"_s);
    int rows = 0;
    const QString difference = korvel::test::compareReports(
        db, korvel::test::referenceGrossProfitQuery(criteria), korvel::grossProfitQuery(criteria), {}, &rows);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(rows > 0, criteria.from.year() < 2027);
}

void TestAnalyses::expiryMatchesLineByLineSales_data()
{
    QTest::addColumn<korvel::ExpiryCriteria>("criteria");
    QTest::addColumn<QStringList>("orderColumns");
    using korvel::ExpiryCriteria;
    using korvel::ExpiryOrder;
    using korvel::ExpirySearch;
    const QDate until(2026, 2, 28);
    const QStringList byName {u"pro_name"_s, u"pro_no"_s};
    const QStringList byCode {u"pro_no"_s};
    QTest::newRow("all, by expiry date") << ExpiryCriteria {until, ExpirySearch::All, {}, ExpiryOrder::ExpiryDate, {}}
                                         << QStringList {u"exp_date"_s, u"pro_no"_s};
    QTest::newRow("all, by name") << ExpiryCriteria {until, ExpirySearch::All, {}, ExpiryOrder::Name, {}} << byName;
    QTest::newRow("all, one branch") << ExpiryCriteria {until, ExpirySearch::All, {}, ExpiryOrder::Code, u"001"_s}
                                     << byCode;
    QTest::newRow("a code") << ExpiryCriteria {until, ExpirySearch::Code, u"P5"_s, ExpiryOrder::Code, {}} << byCode;
    QTest::newRow("an expiry date") << ExpiryCriteria {until, ExpirySearch::ExpiryDate, u"28/02"_s, ExpiryOrder::Name,
        {}} << byName;
    QTest::newRow("before every date") << ExpiryCriteria {QDate(2025, 1, 1), ExpirySearch::All, {}, ExpiryOrder::Name,
        {}} << byName;
}

// What was sold of a lot, taken from the stock sums and the few sale lines
// they leave out, gives every row what adding up the sale lines gave.
void TestAnalyses::expiryMatchesLineByLineSales()
{
    QFETCH(korvel::ExpiryCriteria, criteria);
    QFETCH(QStringList, orderColumns);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addCostsAndSalesFixture(folder);
    Db db(u"test"_s);
    int rows = 0;
    const QString difference = korvel::test::compareReports(db, korvel::test::referenceExpiryQuery(criteria),
        korvel::expiryQuery(db.engine(), criteria), orderColumns, &rows);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(rows > 0, criteria.until.year() > 2025);
}

QTEST_MAIN(TestAnalyses)
#include "tst_analyses.moc"
