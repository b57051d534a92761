/*
 * Implements the sale arithmetic declared in sale_pricing.h, working on Money's fixed-point raw
 * values. A price level is chosen by quantity thresholds or by customer grade, priceAtLevel maps
 * it to one of the five prices, and unitPriceForLine falls back to level 1. The line amount is
 * computed in 128-bit precision and rounded once, and taxOfLine then splits the tax out of it or
 * adds it on top. billTotals recomputes a bill from its lines, rounding each line as TotalsRule
 * says.
 */
#include "core/pos/sale_pricing.h"

#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Money's scale held as a 128-bit value, so that products of three raw values cannot overflow.
constexpr Money::Int128 kScale = Money::Scale;
const Money kHundred = Money::fromUnits(100);

}  // namespace

Thresholds readScaleThresholds(Db& db)
{
    Thresholds thresholds {};
    QSqlQuery query = db.select(u"select scale1, scale2, scale3, scale4, scale5 from scale"_s);
    if (query.next()) {
        for (int level = 0; level < 5; ++level)
            thresholds[level] = Money::fromVariant(query.value(level));
        // Only the first row of scale is read; finishing releases the statement after it.
        query.finish();
    }
    return thresholds;
}

std::optional<int> priceLevel(
    const QString& typePrice, const Thresholds& thresholds, Money quantity, const QString& customerGrade)
{
    if (typePrice == u"0"_s) {
        // Testing from level 5 down makes the highest reached threshold win. With thresholds 1,
        // 10, 50, 100 and 500 and a quantity of 60, the tests for 500 and 100 fail and 50 passes,
        // giving level 3.
        for (int level = 4; level >= 0; --level) {
            if (quantity >= thresholds[level])
                return level + 1;
        }
    } else if (typePrice == u"1"_s) {
        static const QString grades = u"ABCDE"_s;
        // Only a one-character grade can match. "A" is at index 0 and gives level 1, while "" or
        // "AB" gives -1 and so no level.
        const qsizetype level = customerGrade.size() == 1 ? grades.indexOf(customerGrade) : -1;
        if (level >= 0)
            return int(level) + 1;
    }
    return std::nullopt;
}

std::optional<Money> priceAtLevel(const QString& typePrice, const PriceLevels& prices, const Thresholds& thresholds,
    Money quantity, const QString& customerGrade)
{
    const std::optional<int> level = priceLevel(typePrice, thresholds, quantity, customerGrade);
    if (!level)
        return std::nullopt;
    // Levels 1 to 5 are indexes 0 to 4 of the price array.
    return prices[*level - 1];
}

Money unitPriceForLine(const QString& typePrice, const PriceLevels& prices, const Thresholds& thresholds,
    Money quantity, const QString& customerGrade)
{
    return priceAtLevel(typePrice, prices, thresholds, quantity, customerGrade).value_or(prices[0]);
}

Money lineAmount(Money unitPrice, Money quantity, Money discountPercent)
{
    // U × Q × (100 − D) / 100 in full precision, rounded once.
    const Money::Int128 numerator =
        Money::Int128(unitPrice.raw()) * quantity.raw() * (100 * kScale - discountPercent.raw());
    // U and Q each carry one scale, and 100·kScale − D.raw is (100 − D) with one scale, so the
    // divisor removes two scales and the 100. For example, U 10, Q 3 and D 5 give 10 × 3 × 95 /
    // 100 = 28.5.
    return Money::fromRatio(numerator, kScale * 100 * kScale);
}

LineAmounts taxOfLine(Money price, Money taxRate, TaxMode mode)
{
    // Price and total start as the line amount with zero tax; a lump-sum bill returns it like
    // that.
    LineAmounts amounts {price, {}, price};
    if (!mode.isVat())
        return amounts;
    if (mode.pricesIncludeVat()) {
        // price − price / ((rate + 100) / 100) = price × rate / (100 + rate)
        amounts.tax = Money::fromRatio(Money::Int128(price.raw()) * taxRate.raw(), (kHundred + taxRate).raw());
    } else {
        // With prices excluding VAT, the tax goes on top: 100 at 7 gives tax 7 and total 107. With
        // prices including VAT, the total stays the price.
        amounts.tax = Money::percentOf(price, taxRate);
        amounts.total = price + amounts.tax;
    }
    return amounts;
}

LineAmounts saleLineAmounts(Money unitPrice, Money quantity, Money discountPercent, Money taxRate, TaxMode mode)
{
    return taxOfLine(lineAmount(unitPrice, quantity, discountPercent), taxRate, mode);
}

BillTotals billTotals(const QList<TotalsLine>& lines, TaxMode mode, Money cashDiscount, const TotalsRule& rule)
{
    BillTotals totals;
    Money includedTax;  // the tax inside prices that include it
    for (const TotalsLine& line : lines) {
        const Money product = line.quantity * line.unitPrice;
        const Money gross = rule.roundGross ? product.roundedTo2() : product;
        const Money rate = rule.sharedRate.value_or(line.taxRate);
        const Money lineDiscount =
            line.discountPercent > Money() ? Money::percentOf(gross, line.discountPercent) : Money();
        const Money net = rule.roundNet ? (gross - lineDiscount).roundedTo2() : gross - lineDiscount;
        // Whether a line is taxed is decided by its own rate, even when sharedRate sets the rate
        // the tax is worked out at.
        if (mode.isVat() && line.taxRate > Money()) {
            // && binds tighter than ?:, so the stored mode is used only when lineVatMode is set
            // and the line has a stored value.
            const bool includesVat =
                rule.lineVatMode && line.pricesIncludeVat ? *line.pricesIncludeVat : mode.pricesIncludeVat();
            if (includesVat) {
                // The price ex VAT is net × 100 / (100 + rate), rounded to two decimals, and the
                // tax is what remains, so that price and tax add up to net exactly. For example,
                // net 107 at rate 7 gives 100 and 7.
                const Money exVat = Money::fromRatio(Money::Int128(net.raw()) * 100 * kScale, (kHundred + rate).raw());
                const Money tax = net - exVat.roundedTo2();
                totals.tax += tax;
                includedTax += tax;
            } else {
                totals.tax += Money::percentOf(net, rate).roundedTo2();
            }
        }
        totals.total += net;
    }
    if (mode.isVat()) {
        // The included tax is taken out of total, so total is the amount ex VAT and sumTotal adds
        // all the tax back.
        totals.total -= includedTax;
        totals.sumTotal = totals.total + totals.tax;
        totals.discount = Money();
    } else {
        // A lump-sum bill takes the cash discount off the total and carries no tax.
        totals.discount = cashDiscount;
        totals.sumTotal = totals.total - totals.discount;
        totals.tax = Money();
    }
    if (lines.isEmpty() && rule.emptyIsZero)
        totals.sumTotal = Money();
    return totals;
}

}  // namespace korvel
