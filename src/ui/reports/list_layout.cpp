/*
 * Builds the printed layout of a report list from its columns and totals. It makes a title band
 * that repeats with each page, a detail band with one line per row, and, when totals are given, a
 * summary band printed once at the end. Positions are layout units, and the usable width is the
 * page width less the 10 mm margins on both sides.
 */
#include "ui/reports/list_layout.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

constexpr qreal kTitleHeight = 24;
constexpr qreal kHeadingTop = 30;
constexpr qreal kHeadingHeight = 18;
constexpr qreal kLineHeight = 17;

Tr pageLabel()
{
    return Tr {u"หน้า"_s, u"Page"_s, u"ໜ້າ"_s};
}

}  // namespace

ReportLayout listLayout(const QString& name, const QString& title, const QList<ListColumn>& columns,
    const QList<ListTotal>& totals, QPageLayout::Orientation orientation)
{
    ReportLayout layout;
    layout.name = name;
    layout.title = title;
    layout.orientation = orientation;
    layout.marginsMm = QMarginsF(10, 10, 10, 10);
    // Subtracting 20 mm removes the left and right 10 mm margins.
    const qreal width = layout.pageSizeUnits().width() - reportUnitsFromMm(20);

    // The title band is 30 + 18 + 4 = 52 units high: the title line at 0, the headings at 30 and
    // their rule at 49.
    ReportBand heading {ReportBand::Kind::Title, kHeadingTop + kHeadingHeight + 4, {}, {}};
    heading.items << ReportItem::caption(u"title"_s, {0, 0, width, kTitleHeight}, title).sized(14).bolded().centred();
    heading.items << ReportItem::value(u"page"_s, {width - 120, 0, 120, kTitleHeight}).rightAligned();
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn& column = columns[i];
        ReportItem item = ReportItem::caption(u"heading"_s + QString::number(i),
            {column.left, kHeadingTop, column.width, kHeadingHeight}, caption(column.heading))
                              .bolded();
        // A column with a number pattern gets a right-aligned heading, so the heading lines up
        // with its figures.
        if (!column.format.isEmpty())
            item = item.rightAligned();
        heading.items << item;
    }
    heading.items << ReportItem::hline(u"headingRule"_s, {0, kHeadingTop + kHeadingHeight + 1, width, 0});
    const QString pageText = caption(pageLabel());
    // The page text is filled in for each page before it prints, e.g. "Page 3 / 7" in English, or
    // just "Page 3" when the page count is not positive.
    heading.beforePrint = [pageText](BandPrint& print) {
        print.setText(u"page"_s, pageText + u' ' + QString::number(print.page)
                                     + (print.pageCount > 0 ? u" / "_s + QString::number(print.pageCount) : QString()));
    };

    ReportBand detail {ReportBand::Kind::Detail, kLineHeight, {}, {}};
    for (const ListColumn& column : columns) {
        // Each detail line is 17 units high and its fields 16, leaving a one-unit gap. A wrapping
        // field grows the line instead of cutting its text.
        ReportItem item =
            ReportItem::lineField(column.column, {column.left, 0, column.width, kLineHeight - 1}, column.format);
        if (column.wrap)
            item = item.wrapped();
        detail.items << item;
    }
    layout.bands << heading << detail;

    if (!totals.isEmpty()) {
        ReportBand summary {ReportBand::Kind::Summary, 0, {}, {}};
        summary.items << ReportItem::hline(u"totalsRule"_s, {0, 2, width, 0});
        int line = -1;
        for (int i = 0; i < totals.size(); ++i) {
            const ListTotal& total = totals[i];
            if (!total.label.th.isNull() || line < 0)
                ++line;
            const qreal top = 6 + kLineHeight * line;
            if (!total.label.th.isNull()) {
                // The label fills the space from the left edge to 6 units before the figure,
                // right-aligned against it.
                summary.items << ReportItem::caption(u"totalLabel"_s + QString::number(i),
                    {0, top, total.left - 6, kLineHeight - 1}, caption(total.label))
                                     .bolded()
                                     .rightAligned();
            }
            summary.items << ReportItem::headerField(
                total.headerColumn, {total.left, top, total.width, kLineHeight - 1}, total.format)
                                 .bolded();
        }
        summary.height = 6 + kLineHeight * (line + 1) + 2;
        layout.bands << summary;
    }
    return layout;
}

}  // namespace korvel
