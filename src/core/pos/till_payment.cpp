#include "core/pos/till_payment.h"

#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace korvel {

std::array<Currency, 3> currencyList(Lang lang)
{
    switch (lang) {
    case Lang::English: return {Currency::Dollar, Currency::Baht, Currency::Kip};
    case Lang::Lao: return {Currency::Kip, Currency::Baht, Currency::Dollar};
    case Lang::Thai:
    case Lang::Other: break;
    }
    return {Currency::Baht, Currency::Dollar, Currency::Kip};
}

std::optional<ExchangeRule> exchangeRule(Currency home, Currency chosen)
{
    if (home == chosen)
        return std::nullopt;
    // Each rate counts the smaller currency per unit of the larger one:
    // kip per baht, kip per dollar, baht per dollar.
    const auto rateOf = [](Currency a, Currency b) {
        const bool kipAndBaht =
            (a == Currency::Kip && b == Currency::Baht) || (a == Currency::Baht && b == Currency::Kip);
        const bool kipAndDollar =
            (a == Currency::Kip && b == Currency::Dollar) || (a == Currency::Dollar && b == Currency::Kip);
        return kipAndBaht ? u"1"_s : kipAndDollar ? u"2"_s : u"3"_s;
    };
    const auto rank = [](Currency c) { return c == Currency::Kip ? 0 : c == Currency::Baht ? 1 : 2; };
    // From a smaller currency to a larger one the total is divided by the rate.
    return ExchangeRule {rateOf(home, chosen), rank(home) < rank(chosen)};
}

std::optional<Money> readExchangeRate(Db& db, const QString& monType)
{
    auto query =
        db.trySelect(u"select mon_local from money_ext where mon_type = :mon_type"_s, {{u":mon_type"_s, monType}});
    if (!query || !query->next() || query->value(0).isNull())
        return std::nullopt;
    const Money rate = Money::fromVariant(query->value(0));
    if (rate <= Money())
        return std::nullopt;
    return rate;
}

Money convertedAmount(Money grandTotal, const ExchangeRule& rule, Money rate)
{
    return rule.divide ? grandTotal / rate : grandTotal * rate;
}

}  // namespace korvel
