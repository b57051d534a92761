#pragma once

#include "ui/backoffice/print_context.h"
#include "ui/print/report.h"

namespace korvel {

// The sale document on 8.5 x 11 in paper (line5 "2" and "3"): a title band
// with the business, the customer and the document on every page, one row per
// line, and at the foot of every page the totals and the amount in words,
// which show on the last page only. On a pre-printed form (line1 "0") only
// the values print.
class TfprnDO8 {
public:
    static ReportLayout layout(const PrintContext& context);
    static PreparedReport prepare(const PrintContext& context);
    // The title by VAT form, document type and bill language; null when the
    // title is hidden (the VAT document set).
    static QString title(const PrintContext& context);
};

}  // namespace korvel
