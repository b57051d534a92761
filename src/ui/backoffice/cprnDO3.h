#pragma once

#include "ui/backoffice/print_context.h"
#include "ui/print/report.h"

namespace korvel {

// The receipt on a 3-inch (80 mm) roll: the business, the title, the bill
// number and date, one row per line (quantity, name, amount), then the
// discount and the total and, when the till took cash, what was received,
// the change and the amount in the second currency. The page is exactly as
// long as the receipt, so a roll printer cuts right after it.
class TfprnDO3 {
public:
    static ReportLayout layout(const PrintContext& context);
    static PreparedReport prepare(const PrintContext& context);
    static QString title(const PrintContext& context);
    // The caption of the second currency by screen language and currency
    // mode ("= USD" ...); null for mode "0".
    static QString secondCurrencyCaption(const PrintContext& context);
};

}  // namespace korvel
