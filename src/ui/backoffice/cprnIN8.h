#pragma once

#include "ui/backoffice/print_context.h"
#include "ui/print/report.h"

namespace korvel {

// The purchase screen's document on 8.5 x 11 in paper: the document, the
// supplier and the business in the title band of every page, one row per
// line with its running number, and after the lines the totals and three
// signature boxes. Its captions are the Thai design captions and it has no
// print options.
class TprnIN8 {
public:
    static ReportLayout layout(const PrintContext& context);
    static PreparedReport prepare(const PrintContext& context);
};

}  // namespace korvel
