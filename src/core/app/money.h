#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace korvel {

// Money, quantities, rates and percentages: a 64-bit integer counting
// ten-thousandths. Values are computed in this type and stored as doubles.
//
// Three rounding rules, each helper below names the one it implements:
// - four decimals, halves away from zero: what is stored;
// - two decimals, halves away from zero: as formatting with "########0.00" does;
// - two decimals, halves to even: the hundredths of amounts in words.
// A product of several factors is computed in full (128-bit) precision and
// rounded once, with fromRatio.
class Money {
public:
    using Int128 = __int128;
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 raw)
    {
        Money m;
        m.m_raw = raw;
        return m;
    }
    // Whole units, exact.
    static constexpr Money fromUnits(qint64 units) { return fromRaw(units * Scale); }

    // A stored double, read as the decimal it was written as (95.85, not
    // 95.8499...), rounded to four decimals, halves away from zero. NaN and
    // infinities give 0.
    static Money fromDouble(double value);
    // A decimal text with a point ("1234.5", "-0.25", " 12 ", ".5"; "1e3" and
    // "1,234" are refused); more than four decimals are rounded to four,
    // halves away from zero; nullopt when the value does not fit.
    static std::optional<Money> fromText(QStringView text);
    // A database value: number or numeric text, as fromDouble / fromText;
    // null or anything else is 0.
    static Money fromVariant(const QVariant& value);
    // The value whose raw count is numerator / denominator, rounded once to
    // four decimals, halves away from zero. The way to compute a product of
    // several factors in full precision and round it once:
    //   price = U*Q*(100-D)/100  ->  fromRatio(U.raw*Q.raw*(100*Scale-D.raw), Scale*100*Scale)
    static Money fromRatio(Int128 numerator, Int128 denominator);

    constexpr qint64 raw() const { return m_raw; }
    // The nearest double, as stored in the database.
    double toDouble() const { return double(m_raw) / double(Scale); }
    // The value bound as a statement parameter (a double, as stored).
    QVariant toVariant() const { return toDouble(); }
    // Plain decimal text without grouping and without trailing zeros: "1234.5", "-3", "0".
    QString toText() const;
    // Plain decimal text with exactly `decimals` places (0..4), halves away
    // from zero; a value that rounds to zero has no sign.
    QString toFixed(int decimals) const;

    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }
    // The whole part, truncated toward zero.
    qint64 wholeUnits() const { return m_raw / Scale; }

    // Two decimals, halves away from zero: as formatting with "########0.00" does.
    Money roundedTo2() const;
    // Two decimals, halves to the even hundredth.
    Money roundedTo2HalfEven() const;

    constexpr auto operator<=>(const Money&) const = default;
    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    Money& operator+=(Money o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Money& operator-=(Money o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    // Product rounded once to four decimals, halves away from zero.
    Money operator*(Money o) const;
    // Quotient rounded once to four decimals, halves away from zero; dividing by zero gives zero.
    Money operator/(Money o) const;

    // amount × percent / 100, rounded once to four decimals, halves away from zero.
    static Money percentOf(Money amount, Money percent);

private:
    qint64 m_raw = 0;
};

}  // namespace korvel
