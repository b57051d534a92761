#pragma once

#include "ui/backoffice/print_context.h"
#include "ui/print/report.h"

namespace korvel {

// The sale document on 8.5 x 5.5 in paper (line5 "1"): the bands of the
// 8.5 x 11 in document, smaller. With line2 "0" it prints as a requisition,
// without prices or totals.
class TfprnDO4s {
public:
    static ReportLayout layout(const PrintContext& context);
    static PreparedReport prepare(const PrintContext& context);
    // The title by VAT form, document type and bill language, or the
    // requisition's title.
    static QString title(const PrintContext& context);
    static bool isRequisition(const PrintContext& context) { return context.settings.line2 == u"0"; }
};

}  // namespace korvel
