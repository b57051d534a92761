#pragma once

#include <QFont>
#include <QStringList>

namespace korvel {

// The font families that cover Thai, Lao and Latin text, in order of choice.
// Named explicitly so printed documents never fall back to a font without
// Thai or Lao glyphs.
const QStringList& textFontFamilies();

// A font for printed documents and drawn pictures.
QFont documentFont(qreal pointSize, bool bold = false);

}  // namespace korvel
