#pragma once

#include "core/app/lang.h"
#include "ui/print/report.h"

namespace korvel {

// One column of a printed list: its heading, the column of the rows it
// prints, where it stands across the page (layout units from the left
// margin), a number pattern for numbers and whether a long text wraps (the
// line then grows instead of cutting it).
struct ListColumn {
    Tr heading;
    QString column;
    qreal left = 0;
    qreal width = 0;
    QString format = {};
    bool wrap = false;
};

// A total printed once under the list, below the column it adds up. A total
// without a label stands on the line of the one before it.
struct ListTotal {
    Tr label;
    QString headerColumn;  // the column of the header row that holds the figure
    qreal left = 0;
    qreal width = 0;
    QString format = QStringLiteral("#,##0.00");
};

// The layout every report list prints: a title band on every page with the
// report's title, the page number and the headings in the screen language,
// one detail line per row, and the totals once at the end.
ReportLayout listLayout(const QString& name, const QString& title, const QList<ListColumn>& columns,
    const QList<ListTotal>& totals = {}, QPageLayout::Orientation orientation = QPageLayout::Portrait);

}  // namespace korvel
