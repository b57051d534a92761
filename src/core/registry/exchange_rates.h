#pragma once

#include "core/app/money.h"
#include "core/db/connection.h"

#include <QList>
#include <QString>

#include <optional>

// The exchange rates of the currencies the till accepts: one row of
// money_ext per rate ("1" kip per baht, "2" kip per US dollar, "3" baht per
// US dollar). The rows come with the database; they are only changed here.
namespace korvel {

struct ExchangeRate {
    QString monType;
    QString monName;
    Money rate;            // what the till converts with
    bool isNumber = true;  // false: the stored rate is no number (the till refuses it)
};

// Every rate, in mon_type order, read to the end.
QList<ExchangeRate> readExchangeRates(Db& db);

// How many characters a currency's name takes.
inline constexpr int kCurrencyNameLength = 20;

enum class RateRefusal { None, Incomplete, NameTooLong, NotAPositiveNumber };

// A rate typed as a plain decimal number above zero ("36.25", "21500");
// grouped or other text ("21,500.00", "abc", "0") is refused, since the till
// can convert with a stored number only.
std::optional<Money> parseExchangeRate(const QString& text);
RateRefusal checkExchangeRate(const QString& name, const QString& rateText);

// Changes the name and rate of one currency, the rate stored as a number.
// No row of that type (removed meanwhile) is a failure. The rate must have
// been checked.
WriteResult saveExchangeRate(Db& db, const QString& monType, const QString& name, Money rate);

}  // namespace korvel
