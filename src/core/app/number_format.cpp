#include "core/app/number_format.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// What a pattern asks for: digits before the point that always show, whether
// the whole part is grouped, and the fewest and most decimals.
struct NumberPattern {
    int minWholeDigits = 0;
    bool grouped = false;
    int minDecimals = 0;
    int maxDecimals = 0;
};

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

NumberPattern readPattern(QStringView pattern)
{
    NumberPattern result;
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView whole = point < 0 ? pattern : pattern.left(point);
    const QStringView fraction = point < 0 ? QStringView() : pattern.mid(point + 1);
    result.grouped = whole.contains(u',');
    // Every placeholder from the first '0' on shows a digit.
    const qsizetype firstZero = whole.indexOf(u'0');
    if (firstZero >= 0)
        result.minWholeDigits = int(std::count_if(whole.begin() + firstZero, whole.end(), isPlaceholder));
    // Decimals up to the last '0' always show; the '#' after it only when not zero.
    int placeholders = 0;
    for (QChar c : fraction) {
        if (!isPlaceholder(c))
            continue;
        ++placeholders;
        if (c == u'0')
            result.minDecimals = placeholders;
    }
    result.maxDecimals = placeholders;
    return result;
}

QString groupThousands(const QString& digits)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

QString formatNumber(const QString& pattern, Money value)
{
    const NumberPattern wanted = readPattern(pattern);
    // Money holds four decimals: rounding to more changes nothing.
    const int decimals = std::min(wanted.maxDecimals, 4);
    QString text = value.toFixed(decimals);  // halves away from zero; a zero result has no sign
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);

    while (fraction.size() > wanted.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    fraction = fraction.leftJustified(wanted.minDecimals, u'0');
    if (whole == u"0"_s)
        whole.clear();  // a zero whole part shows only where the pattern has a '0'
    whole = whole.rightJustified(wanted.minWholeDigits, u'0');
    if (wanted.grouped)
        whole = groupThousands(whole);

    QString result = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (negative)
        result.prepend(u'-');
    return result;
}

QString gridNumberPattern(Lang lang)
{
    return lang == Lang::Lao ? u"#,###.##"_s : u"#,##0.00"_s;
}

}  // namespace korvel
