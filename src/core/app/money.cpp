#include "core/app/money.h"

#include <cmath>
#include <limits>

namespace korvel {
namespace {

using Int128 = Money::Int128;

// Integer division rounding halves away from zero.
Int128 divideRounded(Int128 numerator, Int128 denominator)
{
    if (denominator == 0)
        return 0;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const Int128 magnitude = negative ? -numerator : numerator;
    const Int128 quotient = (magnitude + denominator / 2) / denominator;
    return negative ? -quotient : quotient;
}

// Rounds a raw value to a multiple of `step` raw units.
qint64 roundToStep(qint64 raw, qint64 step, bool halfEven)
{
    const qint64 magnitude = raw < 0 ? -raw : raw;
    qint64 units = magnitude / step;
    const qint64 remainder = magnitude % step;
    if (remainder * 2 > step || (remainder * 2 == step && (!halfEven || units % 2 == 1)))
        ++units;
    const qint64 rounded = units * step;
    return raw < 0 ? -rounded : rounded;
}

}  // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    // A double below 1e9 is within 0.007 ten-thousandths of its 15-digit
    // decimal text, so unless it lies near a half ten-thousandth it rounds as
    // that text does: to the nearest ten-thousandth. (Stored values are read
    // by the thousand; the text below is the slow way.)
    const double scaled = value * double(Scale);
    if (std::abs(value) < 1e9) {
        const double nearest = std::round(scaled);
        if (std::abs(scaled - nearest) < 0.45)
            return fromRaw(qint64(nearest));
    }
    // Go through the shortest decimal text of the double so that a stored
    // 95.85 (95.849999...) is read as the 95.85 it was written as.
    const QString text = QString::number(value, 'g', 15);
    if (const auto parsed = fromText(text))
        return *parsed;
    return fromRaw(qint64(std::llround(scaled)));
}

std::optional<Money> Money::fromText(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype pos = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++pos;
    }
    Int128 whole = 0;
    Int128 fraction = 0;  // in units of 10^-digits
    int fractionDigits = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    bool roundUp = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seenDigit = true;
        const int digit = c.unicode() - u'0';
        if (!seenPoint) {
            whole = whole * 10 + digit;
            if (whole > Int128(922337203685477LL))  // beyond qint64 / Scale
                return std::nullopt;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (fractionDigits == 4) {
            roundUp = digit >= 5;  // the fifth decimal decides, halves away from zero
            ++fractionDigits;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    for (int i = std::min(fractionDigits, 4); i < 4; ++i)
        fraction *= 10;
    const Int128 raw = whole * Scale + fraction + (roundUp ? 1 : 0);
    if (raw > Int128(std::numeric_limits<qint64>::max()))
        return std::nullopt;  // the largest whole part with too many decimals
    return fromRaw(qint64(negative ? -raw : raw));
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return fromUnits(value.toLongLong());
    default: break;
    }
    return fromText(value.toString()).value_or(Money {});
}

Money Money::fromRatio(Int128 numerator, Int128 denominator)
{
    return fromRaw(qint64(divideRounded(numerator, denominator)));
}

QString Money::toFixed(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 rounded = roundToStep(m_raw, step, false);
    const qint64 magnitude = rounded < 0 ? -rounded : rounded;
    QString text = QString::number(magnitude / Scale);
    if (decimals > 0) {
        const qint64 fraction = (magnitude % Scale) / step;
        text += u'.' + QString::number(fraction).rightJustified(decimals, u'0');
    }
    if (rounded < 0)
        text.prepend(u'-');
    return text;
}

QString Money::toText() const
{
    QString text = toFixed(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

Money Money::roundedTo2() const
{
    return fromRaw(roundToStep(m_raw, 100, false));
}

Money Money::roundedTo2HalfEven() const
{
    return fromRaw(roundToStep(m_raw, 100, true));
}

Money Money::operator*(Money o) const
{
    return fromRatio(Int128(m_raw) * o.m_raw, Scale);
}

Money Money::operator/(Money o) const
{
    if (o.m_raw == 0)
        return {};
    return fromRatio(Int128(m_raw) * Scale, o.m_raw);
}

Money Money::percentOf(Money amount, Money percent)
{
    return fromRatio(Int128(amount.m_raw) * percent.m_raw, Int128(Scale) * 100);
}

}  // namespace korvel
