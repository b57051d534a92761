#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"

#include <QString>

namespace korvel {

// Formats a value with a display pattern of the program ("#,##0.00",
// "##,###,##0.00", "###,###,##0.00", "#,###.##", "########0.00",
// "##########0.00", "###0.00", "#,##0", "000000000.00"): '0' always shows a
// digit, '#' only a significant one, ',' groups thousands, '.' is the point.
// Rounds halves away from zero, as Delphi's FormatFloat does: 1234.5 gives
// "1,234.50" with "#,##0.00" and "1,234.5" with "#,###.##". A zero whole part
// shows only where the pattern has a '0' (0.5 with "#,###.##" is ".5", and 0
// is empty); negatives lead with '-', and a value that rounds to zero has none.
QString formatNumber(const QString& pattern, Money value);

// The pattern of quantities and amounts in the line grids: "#,##0.00" for
// Thai and English, "#,###.##" for Lao.
QString gridNumberPattern(Lang lang);

}  // namespace korvel
