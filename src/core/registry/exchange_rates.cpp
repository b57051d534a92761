/*
 * Reads, checks and stores the currency exchange rates of table money_ext. readExchangeRates also
 * asks the engine for each rate's storage class, so a row that holds text instead of a number is
 * marked and gets a zero rate. A typed rate goes through checkExchangeRate, which uses
 * parseExchangeRate. Only after that does saveExchangeRate write it back into the existing row.
 */
#include "core/registry/exchange_rates.h"

using namespace Qt::StringLiterals;

namespace korvel {

QList<ExchangeRate> readExchangeRates(Db& db)
{
    QList<ExchangeRate> rates;
    QSqlQuery query = db.select(u"select mon_type, mon_name, mon_local, "_s
                                + storageClassOf(db.engine(), u"mon_local"_s) + u" from money_ext order by mon_type"_s);
    while (query.next()) {
        // Column 3 is the storage-class expression that was appended to the select list.
        const QString storage = query.value(3).toString();
        ExchangeRate rate;
        rate.monType = query.value(0).toString();
        rate.monName = query.value(1).toString();
        rate.isNumber = storage == u"real"_s || storage == u"integer"_s;
        rate.rate = rate.isNumber ? Money::fromVariant(query.value(2)) : Money();
        rates.append(rate);
    }
    return rates;
}

std::optional<Money> parseExchangeRate(const QString& text)
{
    const auto rate = Money::fromText(text.trimmed());
    if (!rate || *rate <= Money())
        return std::nullopt;
    return rate;
}

RateRefusal checkExchangeRate(const QString& name, const QString& rateText)
{
    // The checks run in this order, so a blank field is reported before a long name or a bad rate.
    // The name length counts the untrimmed characters.
    if (name.trimmed().isEmpty() || rateText.trimmed().isEmpty())
        return RateRefusal::Incomplete;
    if (name.size() > kCurrencyNameLength)
        return RateRefusal::NameTooLong;
    if (!parseExchangeRate(rateText))
        return RateRefusal::NotAPositiveNumber;
    return RateRefusal::None;
}

WriteResult saveExchangeRate(Db& db, const QString& monType, const QString& name, Money rate)
{
    return db.tryWrite([&](Tx& tx) {
        const int changed =
            tx.update(u"money_ext"_s, {{u"mon_name"_s, textValue(name)}, {u"mon_local"_s, rate.toVariant()}},
                u"where mon_type = :mon_type"_s, {{u":mon_type"_s, monType}});
        if (changed != 1)
            tx.fail(u"no exchange rate of type "_s + monType);
    });
}

}  // namespace korvel
