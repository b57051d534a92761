// Placeholder body: the formatter is being written.
#include "core/app/number_format.h"

namespace korvel {

QString formatNumber(const QString&, Money value) { return value.toFixed(2); }

QString gridNumberPattern(Lang lang)
{
    return lang == Lang::Lao ? QStringLiteral("#,###.##") : QStringLiteral("#,##0.00");
}

}  // namespace korvel
