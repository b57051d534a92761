#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"

#include <QString>

#include <array>
#include <optional>

// Paying a bill at the till in one of three currencies. The till's home
// currency follows its screen language (baht for Thai, dollar for English,
// kip for Lao); the cash page offers the home currency first and the other
// two after it, each converted with the rates of money_ext.
namespace korvel {

class Db;

enum class Currency { Baht, Dollar, Kip };

// The currency list of the cash page in the order of its items: the home
// currency first. A screen language other than the three keeps Thai's list.
std::array<Currency, 3> currencyList(Lang lang);

// How the grand total in the home currency becomes an amount in another:
// the money_ext row whose rate is used ("1" kip per baht, "2" kip per
// dollar, "3" baht per dollar), and whether the total is divided by the
// rate or multiplied by it.
struct ExchangeRule {
    QString monType;
    bool divide = false;
};
// nullopt when both are the same currency: nothing to convert.
std::optional<ExchangeRule> exchangeRule(Currency home, Currency chosen);

// The rate of a money_ext row; nullopt when there is no row, it cannot be
// read, or it is not above zero (no amount can be converted with it).
std::optional<Money> readExchangeRate(Db& db, const QString& monType);

// The amount due in the chosen currency, computed in full precision and
// rounded once to four decimals.
Money convertedAmount(Money grandTotal, const ExchangeRule& rule, Money rate);

}  // namespace korvel
