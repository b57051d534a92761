// The sale arithmetic: price levels, line amounts with tax, bill totals.
#include "core/pos/sale_pricing.h"

#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Money;
using korvel::TaxMode;

namespace {

// Parses a decimal literal into Money and dereferences the result without a check, so every
// literal passed here must parse.
Money m(const char* text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// Price for levels 1 to 5, one unit lower per level; the rows show level n selling at the n-th
// entry, e.g. level 2 at 9.
const korvel::PriceLevels kPrices = {m("10"), m("9"), m("8"), m("7"), m("6")};
// Lowest quantity for each level; a quantity at or above one threshold and below the next takes
// that level, e.g. 12 is at least 10 and below 20, so level 2, while 9.9999 stays at level 1.
const korvel::Thresholds kThresholds = {m("1"), m("10"), m("20"), m("50"), m("100")};

}  // namespace

class TestSalePricing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void priceLevel_data();
    void priceLevel();
    void shopThresholds_data();
    void shopThresholds();
    void lineAmounts_data();
    void lineAmounts();
    void billTotals_data();
    void billTotals();
};

void TestSalePricing::priceLevel_data()
{
    QTest::addColumn<QString>("typePrice");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("price");
    // Compared with priceLevel after value_or(0), so a row with 0 expects no level at all.
    QTest::addColumn<int>("level");  // 0: no level, which the till sells at level 1
    // With typePrice "0" the level comes from the quantity measured against kThresholds.
    QTest::newRow("qty 1 level 1") << u"0"_s << u"1"_s << u""_s << u"10"_s << 1;
    QTest::newRow("qty 9.9999 level 1") << u"0"_s << u"9.9999"_s << u""_s << u"10"_s << 1;
    QTest::newRow("qty 10 level 2") << u"0"_s << u"10"_s << u""_s << u"9"_s << 2;
    QTest::newRow("qty 12 level 2") << u"0"_s << u"12"_s << u""_s << u"9"_s << 2;
    QTest::newRow("qty 20 level 3") << u"0"_s << u"20"_s << u""_s << u"8"_s << 3;
    QTest::newRow("qty 50 level 4") << u"0"_s << u"50"_s << u""_s << u"7"_s << 4;
    QTest::newRow("qty 100 level 5") << u"0"_s << u"100"_s << u""_s << u"6"_s << 5;
    // 0.5 is below the first threshold of 1, so there is no level, yet unitPriceForLine still
    // returns 10, the level 1 price.
    QTest::newRow("below level 1 keeps pro_sprice") << u"0"_s << u"0.5"_s << u""_s << u"10"_s << 0;
    // With typePrice "1" the grade letter alone picks the level: C gives level 3 even at quantity
    // 100, which by quantity would be level 5.
    QTest::newRow("grade A") << u"1"_s << u"100"_s << u"A"_s << u"10"_s << 1;
    QTest::newRow("grade C whatever qty") << u"1"_s << u"100"_s << u"C"_s << u"8"_s << 3;
    QTest::newRow("grade E") << u"1"_s << u"1"_s << u"E"_s << u"6"_s << 5;
    // An empty grade, a lower-case letter and a typePrice other than "0" or "1" all give no level
    // and a price of 10.
    QTest::newRow("no grade") << u"1"_s << u"1"_s << u""_s << u"10"_s << 0;
    QTest::newRow("lower-case grade is no grade") << u"1"_s << u"1"_s << u"c"_s << u"10"_s << 0;
    QTest::newRow("unknown price type") << u""_s << u"100"_s << u"E"_s << u"10"_s << 0;
}

void TestSalePricing::priceLevel()
{
    QFETCH(QString, typePrice);
    QFETCH(QString, quantity);
    QFETCH(QString, grade);
    QFETCH(QString, price);
    QFETCH(int, level);
    const Money qty = *Money::fromText(quantity);
    // unitPriceForLine always yields a price, including the rows where no level applies.
    QCOMPARE(korvel::unitPriceForLine(typePrice, kPrices, kThresholds, qty, grade), *Money::fromText(price));
    QCOMPARE(korvel::priceLevel(typePrice, kThresholds, qty, grade).value_or(0), level);
    const auto atLevel = korvel::priceAtLevel(typePrice, kPrices, kThresholds, qty, grade);
    // Only presence is checked: priceAtLevel has a value exactly when priceLevel found a level.
    QCOMPARE(atLevel.has_value(), level > 0);
}

void TestSalePricing::shopThresholds_data()
{
    QTest::addColumn<QString>("typePrice");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("level");
    // Against thresholds 1, 6, 12, 24, 48: 5 is level 1, 6 is level 2, 47 (at least 24, below 48)
    // is level 4, 48 is level 5.
    QTest::newRow("5 below 6") << u"0"_s << 5 << u""_s << 1;
    QTest::newRow("6 reaches level 2") << u"0"_s << 6 << u""_s << 2;
    QTest::newRow("47 below 48") << u"0"_s << 47 << u""_s << 4;
    QTest::newRow("48 reaches level 5") << u"0"_s << 48 << u""_s << 5;
    QTest::newRow("0 below every threshold") << u"0"_s << 0 << u""_s << 0;
    // Grade D gives level 4 at quantity 1; an empty grade gives no level even at 48.
    QTest::newRow("grade D") << u"1"_s << 1 << u"D"_s << 4;
    QTest::newRow("empty grade") << u"1"_s << 48 << u""_s << 0;
}

void TestSalePricing::shopThresholds()
{
    // The thresholds a shop typically sets, read as the till and the sales document read them.
    const korvel::Thresholds thresholds {
        Money::fromUnits(1), Money::fromUnits(6), Money::fromUnits(12), Money::fromUnits(24), Money::fromUnits(48)};
    QFETCH(QString, typePrice);
    QFETCH(int, quantity);
    QFETCH(QString, grade);
    QFETCH(int, level);
    QCOMPARE(korvel::priceLevel(typePrice, thresholds, Money::fromUnits(quantity), grade).value_or(0), level);
}

void TestSalePricing::lineAmounts_data()
{
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("total");
    // 35.50 × 3 = 106.50, less 10 % = 95.85; kind 1 adds no tax.
    QTest::newRow("lump-sum") << u"35.50"_s << u"3"_s << u"10"_s << 1 << u"1"_s << u"95.85"_s << u"0"_s << u"95.85"_s;
    // Tax taken out of the discounted amount at the rate of 7 passed below: 95.85 × 7 / 107 =
    // 6.27056…, kept to four decimals as 6.2706, and the total stays 95.85.
    QTest::newRow("vat included") << u"35.50"_s << u"3"_s << u"10"_s << 2 << u"1"_s << u"95.85"_s << u"6.2706"_s
                                  << u"95.85"_s;
    // Tax added on top: 95.85 × 0.07 = 6.7095, total 95.85 + 6.7095 = 102.5595.
    QTest::newRow("vat excluded") << u"35.50"_s << u"3"_s << u"10"_s << 2 << u"0"_s << u"95.85"_s << u"6.7095"_s
                                  << u"102.5595"_s;
    // 1/3 × 3 rounds once: 0.3333 × 3 would give 0.9999.
    QTest::newRow("rounded once") << u"0.3333"_s << u"3"_s << u"0"_s << 1 << u"1"_s << u"0.9999"_s << u"0"_s
                                  << u"0.9999"_s;
    // 0.0001 × 0.5 = 0.00005, which rounds up to 0.0001 at four decimals.
    QTest::newRow("half away from zero") << u"0.0001"_s << u"0.5"_s << u"0"_s << 1 << u"1"_s << u"0.0001"_s << u"0"_s
                                         << u"0.0001"_s;
    // A full discount zeroes price, tax and total alike.
    QTest::newRow("discount 100 %") << u"20"_s << u"2"_s << u"100"_s << 2 << u"0"_s << u"0"_s << u"0"_s << u"0"_s;
}

void TestSalePricing::lineAmounts()
{
    QFETCH(QString, unitPrice);
    QFETCH(QString, quantity);
    QFETCH(QString, discount);
    QFETCH(int, kind);
    QFETCH(QString, typeVat);
    QFETCH(QString, price);
    QFETCH(QString, tax);
    QFETCH(QString, total);
    // The tax rate is fixed at 7 for every row; kind and typeVat form the TaxMode.
    const auto amounts = korvel::saleLineAmounts(*Money::fromText(unitPrice), *Money::fromText(quantity),
        *Money::fromText(discount), m("7"), TaxMode {kind, typeVat});
    // Compared as text, so the expected strings must match toText exactly, e.g. "0" and "95.85"
    // rather than padded decimals.
    QCOMPARE(amounts.price.toText(), price);
    QCOMPARE(amounts.tax.toText(), tax);
    QCOMPARE(amounts.total.toText(), total);
}

void TestSalePricing::billTotals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QStringList>("lines");  // "qty×price-discount%"
    QTest::addColumn<QString>("cashDiscount");
    QTest::addColumn<QString>("expected");  // total/discount/tax/sum_total
    // Gross 100 + 50 = 150, less the cash discount of 20, gives 130 with no tax.
    QTest::newRow("lump-sum with cash discount")
        << 1 << u"1"_s << QStringList {u"1×100-0"_s, u"1×50-0"_s} << u"20"_s << u"150/20/0/130"_s;
    // In this mode the expected discount is 0 and sumTotal 150, so the 20 of cash discount does
    // not reach the totals; total is 150 / 1.07 = 140.186… → 140.19 and tax 150 − 140.19 = 9.81.
    QTest::newRow("vat included") << 2 << u"1"_s << QStringList {u"1×100-0"_s, u"1×50-0"_s} << u"20"_s
                                  << u"140.19/0/9.81/150"_s;
    // 7 % on top of 150 is 10.5, giving 160.5.
    QTest::newRow("vat excluded") << 2 << u"0"_s << QStringList {u"1×100-0"_s, u"1×50-0"_s} << u"0"_s
                                  << u"150/0/10.5/160.5"_s;
    // Gross rounded to two decimals before the discount: 3 × 33.335 = 100.005 → 100.01.
    QTest::newRow("gross rounded to two decimals")
        << 1 << u"1"_s << QStringList {u"3×33.335-10"_s} << u"0"_s << u"90.009/0/0/90.009"_s;
    // With no lines every amount is 0 except discount, which still reports the 20 given, while
    // sumTotal stays 0 rather than −20.
    QTest::newRow("no lines") << 1 << u"1"_s << QStringList {} << u"20"_s << u"0/20/0/0"_s;
}

void TestSalePricing::billTotals()
{
    QFETCH(int, kind);
    QFETCH(QString, typeVat);
    QFETCH(QStringList, lines);
    QFETCH(QString, cashDiscount);
    QFETCH(QString, expected);
    QList<korvel::TotalsLine> totalsLines;
    for (const QString& line : lines) {
        // The quantity is the text before '×'; the rest is split at '-' into unit price and
        // discount percent.
        const QString qty = line.section(u'×', 0, 0);
        const QString rest = line.section(u'×', 1);
        // The fourth field is the tax rate, 7 as in lineAmounts.
        totalsLines.append({*Money::fromText(qty), *Money::fromText(rest.section(u'-', 0, 0)),
            *Money::fromText(rest.section(u'-', 1)), m("7")});
    }
    const auto totals = korvel::billTotals(totalsLines, TaxMode {kind, typeVat}, *Money::fromText(cashDiscount));
    // The four amounts are joined in the order of the expected column so one comparison shows them
    // all.
    const QString actual = totals.total.toText() + u'/' + totals.discount.toText() + u'/' + totals.tax.toText() + u'/'
                           + totals.sumTotal.toText();
    QCOMPARE(actual, expected);
}

QTEST_MAIN(TestSalePricing)
#include "tst_sale_pricing.moc"
