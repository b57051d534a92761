/*
 * Presents the five history totals (sum, discount, after discount, VAT and net) in three forms: a
 * bar of captioned labels under a grid, a data row whose named columns the printed footer reads,
 * and the footer's list of totals. The private lists share one index order, so index i names the
 * same total in each. fitListingTitle separately adjusts a printed listing's title item.
 */
#include "ui/reports/history_totals.h"

#include "core/app/number_format.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The index order here matches captionList, figureList and headerColumns. Reordering one list
// alone puts figures under the wrong caption.
const QStringList& figureNames()
{
    static const QStringList names {
        u"sumLabel"_s, u"discountLabel"_s, u"afterDiscountLabel"_s, u"vatLabel"_s, u"netLabel"_s};
    return names;
}

const QStringList& headerColumns()
{
    static const QStringList columns {u"sum"_s, u"discount"_s, u"after_discount"_s, u"vat"_s, u"net"_s};
    return columns;
}

QList<Tr> captionList(const HistoryTotalCaptions& captions)
{
    return {captions.sum, captions.discount, captions.afterDiscount, captions.vat, captions.net};
}

QList<Money> figureList(const HistoryTotals& totals)
{
    // The after-discount and net figures come from HistoryTotals' own methods rather than stored
    // fields.
    return {totals.sum, totals.discount, totals.afterDiscount(), totals.vat, totals.net()};
}

}  // namespace

HistoryTotalsBar::HistoryTotalsBar(const HistoryTotalCaptions& captions, const QString& pattern, QWidget* parent)
    : QWidget(parent), m_pattern(pattern)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const QList<Tr> texts = captionList(captions);
    for (int i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel(caption(texts[i]), this);
        // Chopping the five letters of "Label" names the caption after its figure, so sumLabel
        // gives sumCaption.
        label->setObjectName(figureNames()[i].chopped(5) + u"Caption"_s);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* figure = new QLabel(this);
        figure->setObjectName(figureNames()[i]);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setFrameShape(QFrame::StyledPanel);
        figure->setMinimumWidth(120);
        // Caption and figure pairs sit side by side in one row: total i takes grid columns 2i and
        // 2i+1, so the net caption is in column 8 and its figure in column 9.
        grid->addWidget(label, 0, 2 * i);
        grid->addWidget(figure, 0, 2 * i + 1);
        m_figures << figure;
    }
    // Showing default totals fills every figure label before the first run.
    showTotals({});
}

void HistoryTotalsBar::showTotals(const HistoryTotals& totals)
{
    m_totals = totals;
    const QList<Money> figures = figureList(totals);
    for (int i = 0; i < figures.size(); ++i)
        m_figures[i]->setText(formatNumber(m_pattern, figures[i]));
}

DataRow historyTotalsRow(const HistoryTotals& totals)
{
    DataRow row;
    const QList<Money> figures = figureList(totals);
    for (int i = 0; i < figures.size(); ++i)
        row.set(headerColumns()[i], figures[i].toDouble());
    return row;
}

QList<ListTotal> historyListTotals(
    const HistoryTotalCaptions& captions, qreal left, qreal width, const QString& pattern, const QString& vatPattern)
{
    const QList<Tr> texts = captionList(captions);
    QList<ListTotal> totals;
    for (int i = 0; i < texts.size(); ++i)
        totals.append({texts[i], headerColumns()[i], left, width, i == 3 ? vatPattern : pattern});
    return totals;
}

void fitListingTitle(ReportLayout& layout, const QString& documentName)
{
    layout.title = documentName;
    for (ReportBand& band : layout.bands) {
        if (ReportItem* title = band.item(u"title"_s)) {
            // The title drops from the 14 points listLayout gives it. Cutting 130 units makes it
            // end 10 units before the 120-wide page number, which starts at the width minus 120.
            title->pointSize = 11;
            title->rect.setWidth(title->rect.width() - 130);
        }
    }
}

}  // namespace korvel
