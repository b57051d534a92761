#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace korvel {

// Money, quantities, rates and percentages: a 64-bit integer counting
// ten-thousandths. Values are computed in this type and stored as doubles.
//
// Rounding rules (each helper names the one it implements):
// - fromDouble / fromText / fromRatio / operator* / operator/ / percentOf:
//   round to four decimals, halves away from zero ("rounded when stored").
// - roundedTo2: two decimals, halves away from zero, as formatting with
//   "########0.00" does.
// - roundedTo2HalfEven: two decimals, halves to the even hundredth.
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
    static constexpr Money fromUnits(qint64 units) { return fromRaw(units * Scale); }

    // Four decimals, halves away from zero.
    static Money fromDouble(double value);
    // A decimal text with a point ("1234.5", "-0.25", " 12 ", "1e3" is refused);
    // more than four decimals are rounded, halves away from zero.
    static std::optional<Money> fromText(QStringView text);
    // A database value: number or numeric text; null or anything else is 0.
    static Money fromVariant(const QVariant& value);
    // numerator / denominator, both counted in ten-thousandths of the result's
    // unit (numerator raw units), rounded once to four decimals. The way to
    // compute a product of several factors in full precision:
    //   price = U*Q*(100-D)/100  ->  fromRatio(U.raw*Q.raw*(100*Scale-D.raw), Scale*100*Scale)
    static Money fromRatio(Int128 numerator, Int128 denominator);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // The value bound as a statement parameter (a double, as stored).
    QVariant toVariant() const { return toDouble(); }
    // Plain decimal text without grouping and without trailing zeros: "1234.5", "-3", "0".
    QString toText() const;
    // Plain decimal text with exactly `decimals` places (0..4), rounded half away from zero.
    QString toFixed(int decimals) const;

    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }
    // The whole part, truncated toward zero.
    qint64 wholeUnits() const { return m_raw / Scale; }

    Money roundedTo2() const;
    Money roundedTo2HalfEven() const;

    constexpr auto operator<=>(const Money&) const = default;
    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    Money& operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money& operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    // Product and quotient rounded once to four decimals, halves away from zero.
    Money operator*(Money o) const;
    Money operator/(Money o) const;   // dividing by zero gives zero

    // amount × percent / 100, rounded once to four decimals.
    static Money percentOf(Money amount, Money percent);

private:
    qint64 m_raw = 0;
};

}  // namespace korvel
