#pragma once

#include "core/app/money.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The arithmetic of a sale: the unit price by price level, the line amount
// with its tax, and the bill totals recomputed from the stored lines.
namespace korvel {

// The five sale prices of a product (pro_sprice, pro_sp2 ... pro_sp5).
using PriceLevels = std::array<Money, 5>;
// Quantities from which price levels 1 to 5 apply (scale1 ... scale5).
using Thresholds = std::array<Money, 5>;

class Db;

// The shop's quantity thresholds of the five price levels: scale1 ... scale5
// of the first row of scale (zeros when the table has no row).
Thresholds readScaleThresholds(Db& db);

// The price level (1 to 5) of a line, or nullopt for "no level". Price basis
// (type_price) "0": the highest level, tested from 5 down, whose threshold
// the quantity reaches; "1": the level of the customer's grade, "A" 1 to
// "E" 5. Any other basis, a quantity below every threshold or another grade
// is no level.
std::optional<int> priceLevel(
    const QString& typePrice, const Thresholds& thresholds, Money quantity, const QString& customerGrade);
// The price of that level; nullopt for no level. Each sale screen decides
// what no level means: the till sells at level 1, the sales document at 0.
std::optional<Money> priceAtLevel(const QString& typePrice, const PriceLevels& prices, const Thresholds& thresholds,
    Money quantity, const QString& customerGrade);

// The till's unit price of a line: the price of the level, or level 1
// (pro_sprice) when there is no level.
Money unitPriceForLine(const QString& typePrice, const PriceLevels& prices, const Thresholds& thresholds,
    Money quantity, const QString& customerGrade);

// Tax treatment of a bill: kind 1 lump-sum (no tax on the lines); kind 2
// VAT with prices excluding it (type_vat "0") or including it ("1").
struct TaxMode {
    int kind = 1;
    QString typeVat = QStringLiteral("1");
    bool isVat() const { return kind % 2 == 0; }
    bool pricesIncludeVat() const { return typeVat == QLatin1StringView("1"); }
};

struct LineAmounts {
    Money price;  // quantity × unit price less the discount percent, rounded once
    Money tax;
    Money total;
};

// The stored amounts of a sale line.
LineAmounts saleLineAmounts(Money unitPrice, Money quantity, Money discountPercent, Money taxRate, TaxMode mode);
// The line amount alone: qty × unit price − qty × unit price × discount / 100, rounded once.
Money lineAmount(Money unitPrice, Money quantity, Money discountPercent);
// Tax and total of a line amount.
LineAmounts taxOfLine(Money price, Money taxRate, TaxMode mode);

// One stored line as the bill totals read it.
struct TotalsLine {
    Money quantity;
    Money unitPrice;
    Money discountPercent;
    Money taxRate;
    // Whether the line's price includes VAT, as stored with the line; nullopt
    // follows the shop's setting.
    std::optional<bool> pricesIncludeVat = std::nullopt;
};

struct BillTotals {
    Money total;     // sum of the nets (less the tax when prices include VAT)
    Money discount;  // the cash discount (lump-sum bills only)
    Money tax;
    Money sumTotal;  // the grand total payable
};

// How the totals read the lines; the defaults are the till's.
struct TotalsRule {
    // The gross (quantity × unit price) of each line rounded to two decimals;
    // goods received add it unrounded.
    bool roundGross = true;
    // The rate the tax of every taxed line is worked out at; nullopt uses each
    // line's own rate. The sales documents tax at the shop's one VAT rate.
    std::optional<Money> sharedRate;
    // A bill without lines totals 0; the back-office documents give it the
    // grand total 0 − discount.
    bool emptyIsZero = true;
    // Each line's net (after its discount) rounded to two decimals, as the
    // printed document shows it, so the stored totals are whole satang.
    bool roundNet = false;
    // A line's own VAT mode (TotalsLine::pricesIncludeVat) decides over the
    // shop's setting: a saved sales document keeps the totals it was made with.
    bool lineVatMode = false;
};

// The totals of a bill from its lines. Each line's tax is rounded to two
// decimals (and by default its gross too), so they can differ from the sum
// of the stored line amounts in the last places.
BillTotals billTotals(const QList<TotalsLine>& lines, TaxMode mode, Money cashDiscount, const TotalsRule& rule = {});

}  // namespace korvel
