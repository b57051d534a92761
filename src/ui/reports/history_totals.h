#pragma once

#include "core/app/lang.h"
#include "core/reports/purchase_sale_history.h"
#include "ui/print/report.h"
#include "ui/reports/list_layout.h"

#include <QWidget>

class QLabel;

namespace korvel {

// The five totals of the history listings: sum, discount, after discount,
// VAT and net, each with its caption.
struct HistoryTotalCaptions {
    Tr sum;
    Tr discount;
    Tr afterDiscount;
    Tr vat;
    Tr net;
};

// The totals in a row under a listing's grid, each figure in a label named
// sumLabel, discountLabel, afterDiscountLabel, vatLabel and netLabel.
class HistoryTotalsBar : public QWidget {
    Q_OBJECT
public:
    HistoryTotalsBar(const HistoryTotalCaptions& captions, const QString& pattern, QWidget* parent = nullptr);

    void showTotals(const HistoryTotals& totals);
    const HistoryTotals& totals() const { return m_totals; }

private:
    QString m_pattern;
    HistoryTotals m_totals;
    QList<QLabel*> m_figures;
};

// The totals as the printed footer reads them from the header row.
DataRow historyTotalsRow(const HistoryTotals& totals);
// The footer of a printed listing: the five totals one under the other, the
// figures at `left` (layout units) and `width` wide.
QList<ListTotal> historyListTotals(
    const HistoryTotalCaptions& captions, qreal left, qreal width, const QString& pattern, const QString& vatPattern);

// The title of a printed listing with its period: a little smaller, clear of
// the page number beside it; the printed document (and its PDF file) is
// named `documentName`, which holds no date.
void fitListingTitle(ReportLayout& layout, const QString& documentName);

}  // namespace korvel
