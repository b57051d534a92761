/*
 * Supplies the fixed font families for Thai, Lao and Latin text and builds document fonts that try
 * those families in order.
 */
#include "core/app/fonts.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QStringList& textFontFamilies()
{
    static const QStringList families = {u"Noto Sans Thai"_s, u"Noto Sans Lao"_s, u"Noto Sans"_s, u"DejaVu Sans"_s};
    return families;
}

QFont documentFont(qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies(textFontFamilies());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace korvel
