/*
 * Lays a banded report out over pages without drawing anything. Items are plain values built by
 * static factories and copy-returning modifiers, and bands hold lists of them. A LayoutPass places
 * the title, one detail band per line row, the summary and the page footer. Each band is first
 * copied, its bound texts are filled from a DataRow, and its beforePrint handler runs on a
 * BandPrint. prepareReport runs one pass with a page count of 0, then repeats passes with the last
 * count until two counts agree. Wrapped texts are measured on a 1200 dpi image, and PreparedReport
 * looks items up by page and name.
 */
#include "ui/print/report.h"

#include "core/app/fonts.h"
#include "core/app/number_format.h"

#include <QFontMetricsF>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace korvel {

qreal reportUnitsFromMm(qreal mm)
{
    // 25.4 mm per inch, then 96 units per inch: a 10 mm margin is 10 / 25.4 * 96 ≈ 37.8 units.
    return mm / 25.4 * kReportUnitsPerInch;
}

// ---- DataRow ----

DataRow DataRow::fromRecord(const QSqlRecord& record)
{
    DataRow row;
    // Each field goes through set(), so two fields whose names differ only in case leave the later
    // value.
    for (int i = 0; i < record.count(); ++i)
        row.set(record.fieldName(i), record.value(i));
    return row;
}

void DataRow::set(const QString& column, const QVariant& value)
{
    // Lowercasing here and in contains() and value() is what makes every lookup ignore case;
    // setting a column again in any case replaces its value.
    m_values.insert(column.toLower(), value);
}

bool DataRow::contains(const QString& column) const
{
    return m_values.contains(column.toLower());
}

QVariant DataRow::value(const QString& column) const
{
    // An absent column gives a default-constructed, invalid QVariant.
    return m_values.value(column.toLower());
}

QString DataRow::text(const QString& column) const
{
    const QVariant v = value(column);
    // An invalid variant also counts as null, so absent and null columns both give a null string.
    return v.isNull() ? QString() : v.toString();
}

Money DataRow::money(const QString& column) const
{
    return Money::fromVariant(value(column));
}

// ---- ReportItem ----

ReportItem ReportItem::caption(const QString& name, const QRectF& rect, const QString& text)
{
    // Starts from the member defaults: Text kind, Caption source, left and vertically centred. The
    // other factories build on this one.
    ReportItem item;
    item.name = name;
    item.rect = rect;
    item.text = text;
    return item;
}

ReportItem ReportItem::value(const QString& name, const QRectF& rect)
{
    // Differs from a caption only by its source, so isCaption() is false for it.
    ReportItem item = caption(name, rect, QString());
    item.source = Source::Value;
    return item;
}

ReportItem ReportItem::headerField(const QString& column, const QRectF& rect, const QString& format)
{
    // The column doubles as the item's name, so handlers find a bound field by its column.
    ReportItem item = caption(column, rect, QString());
    item.source = Source::Header;
    item.column = column;
    item.format = format;
    // A format means a number, so formatted fields are right-aligned unless a modifier changes it
    // later.
    if (!format.isEmpty())
        item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return item;
}

ReportItem ReportItem::lineField(const QString& column, const QRectF& rect, const QString& format)
{
    // Built from headerField so the format-to-alignment rule stays the same; only the source
    // differs.
    ReportItem item = headerField(column, rect, format);
    item.source = Source::Line;
    return item;
}

ReportItem ReportItem::frame(const QString& name, const QRectF& rect)
{
    // Empty text and a Frame kind; hline() and picture() start from here and only change the kind.
    ReportItem item = caption(name, rect, QString());
    item.kind = Kind::Frame;
    return item;
}

ReportItem ReportItem::hline(const QString& name, const QRectF& rect)
{
    ReportItem item = frame(name, rect);
    item.kind = Kind::Line;
    return item;
}

ReportItem ReportItem::picture(const QString& name, const QRectF& rect)
{
    ReportItem item = frame(name, rect);
    item.kind = Kind::Image;
    return item;
}

ReportItem ReportItem::sized(qreal points) const
{
    // Every modifier returns a changed copy and leaves this item alone, which is what lets calls
    // be chained in one expression.
    ReportItem copy = *this;
    copy.pointSize = points;
    return copy;
}

ReportItem ReportItem::bolded() const
{
    ReportItem copy = *this;
    copy.bold = true;
    return copy;
}

ReportItem ReportItem::rightAligned() const
{
    ReportItem copy = *this;
    copy.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return copy;
}

ReportItem ReportItem::centred() const
{
    ReportItem copy = *this;
    copy.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    return copy;
}

ReportItem ReportItem::wrapped() const
{
    ReportItem copy = *this;
    copy.wrap = true;
    // Keeps the horizontal flags but forces the top, so extra lines run downward: right plus
    // vertical centre becomes right plus top.
    copy.alignment = (copy.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    return copy;
}

ReportItem ReportItem::named(const QString& itemName) const
{
    ReportItem copy = *this;
    copy.name = itemName;
    return copy;
}

ReportItem ReportItem::withText(const QString& newText) const
{
    ReportItem copy = *this;
    copy.text = newText;
    return copy;
}

ReportItem ReportItem::hidden() const
{
    ReportItem copy = *this;
    copy.visible = false;
    return copy;
}

// ---- BandPrint / ReportBand ----

ReportItem* ReportBand::item(const QString& name)
{
    // The first item of that name wins; a later item with the same name can't be reached by name.
    // The pointer points into the list and is only good while the list is unchanged.
    for (ReportItem& entry : items) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

ReportItem* BandPrint::item(const QString& name)
{
    return band.item(name);
}

void BandPrint::setText(const QString& name, const QString& text)
{
    // setText and setVisible do nothing when no item has that name.
    if (ReportItem* found = item(name))
        found->text = text;
}

void BandPrint::setVisible(const QString& name, bool visible)
{
    if (ReportItem* found = item(name))
        found->visible = visible;
}

void BandPrint::setHeight(qreal height)
{
    // fitWrappedTexts later takes this height as its floor, so it can raise it but never lower it.
    band.height = height;
}

void BandPrint::stretch(const QString& name)
{
    // A missing or hidden item is left as it is and the band keeps its height.
    ReportItem* target = item(name);
    if (!target || !target->visible)
        return;
    // Measured at the item's current width; a text that needs no more room never shrinks the rect.
    const qreal needed = wrappedTextHeight(*target, target->rect.width());
    const qreal growth = needed - target->rect.height();
    if (growth <= 0)
        return;
    const qreal bottom = target->rect.bottom();
    for (ReportItem& other : band.items) {
        // Items starting at or below the old bottom (within 0.5 unit) move down. With a rect from
        // 0 to 18 that needs 40, growth is 22: an item at top 18 moves to 40, one at top 10 stays.
        if (&other != target && other.rect.top() >= bottom - 0.5)
            other.rect.translate(0, growth);
    }
    target->rect.setHeight(needed);
    band.height += growth;
}

QSizeF ReportLayout::pageSizeUnits() const
{
    // The page without margins, in inches: A4 portrait is about 8.27 by 11.69 in, so about 794 by
    // 1122 units.
    const QSizeF inches = QPageLayout(pageSize, orientation, QMarginsF()).fullRect(QPageLayout::Inch).size();
    return inches * kReportUnitsPerInch;
}

// ---- PreparedReport ----

QList<const PlacedItem*> PreparedReport::find(int page, const QString& name) const
{
    QList<const PlacedItem*> found;
    // Pages count from 1; a page out of range gives an empty list.
    if (page < 1 || page > pageCount())
        return found;
    for (const PlacedItem& placed : pages[page - 1].items) {
        // Hidden items never match; several visible items of the name come back in placement
        // order.
        if (placed.item.name == name && placed.item.visible)
            found << &placed;
    }
    return found;
}

QString PreparedReport::textOf(int page, const QString& name) const
{
    const auto found = find(page, name);
    // A null string both when nothing matches and when the item has no text.
    return found.isEmpty() ? QString() : found.first()->item.text;
}

QStringList PreparedReport::texts(int page) const
{
    QList<const PlacedItem*> textItems;
    if (page >= 1 && page <= pageCount()) {
        for (const PlacedItem& placed : pages[page - 1].items) {
            // Only visible text items with text; frames, lines and images are left out.
            if (placed.item.visible && placed.item.kind == ReportItem::Kind::Text && !placed.item.text.isEmpty())
                textItems << &placed;
        }
    }
    std::stable_sort(textItems.begin(), textItems.end(), [](const PlacedItem* a, const PlacedItem* b) {
        // Tops within 0.5 unit count as one row and are ordered by their left edge; the stable
        // sort keeps placement order for equal keys.
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const PlacedItem* placed : textItems)
        result << placed->item.text;
    return result;
}

// ---- Text measuring ----

namespace {

// Texts are measured as a 1200 dpi device lays them out, so the lines a
// printer or a PDF file breaks a text into are those the layout reserved room for.
constexpr int kMeasureDpi = 1200;

const QImage& measuringDevice()
{
    // Built once on first use; the 1x1 image serves only as a device whose resolution the text
    // layout reads.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 ≈ 47244 dots per metre on both axes.
        const int dotsPerMetre = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

}  // namespace

qreal wrappedTextHeight(const ReportItem& item, qreal width)
{
    // 1200 / 96 = 12.5: a width of 100 units becomes 1250 device pixels, and heights are divided
    // by the same factor on return.
    const qreal scale = kMeasureDpi / kReportUnitsPerInch;
    QTextLayout layout(item.text, documentFont(item.pointSize, item.bold), &measuringDevice());
    QTextOption option;
    // The same wrap mode paintText uses for wrapped items, so the measured lines match the drawn
    // ones.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the full width and sits under the previous one, so the height is the sum
        // of the line heights.
        line.setLineWidth(width * scale);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height / scale;
}

// ---- Laying out ----

namespace {

const ReportBand* bandOf(const ReportLayout& layout, ReportBand::Kind kind)
{
    // The first band of that kind is used; any later band of the same kind is ignored.
    for (const ReportBand& band : layout.bands) {
        if (band.kind == kind)
            return &band;
    }
    return nullptr;
}

QString boundText(const ReportItem& item, const DataRow& row)
{
    // Without a format the column's text is used as it is (empty when absent); with one, the value
    // goes through Money to formatNumber.
    if (item.format.isEmpty())
        return row.text(item.column);
    return formatNumber(item.format, row.money(item.column));
}

// Makes every wrapped text as tall as its lines need and gives the height the
// band then takes: its own, or more when a wrapped text needs it.
qreal fitWrappedTexts(ReportBand& band)
{
    // The band's own height is the floor, so the result is never below it.
    qreal height = band.height;
    for (ReportItem& item : band.items) {
        // Only visible, wrapped, non-empty text items are measured.
        if (!item.visible || !item.wrap || item.kind != ReportItem::Kind::Text || item.text.isEmpty())
            continue;
        const qreal needed = wrappedTextHeight(item, item.rect.width());
        if (needed <= item.rect.height())
            continue;
        // Rects only grow. An item at top 4 that needs 30 units ends at 34, so the band becomes at
        // least 36 high.
        item.rect.setHeight(needed);
        // A little room below the last line, so descenders stay inside the band.
        height = qMax(height, item.rect.bottom() + 2);
    }
    return height;
}

// One layout pass over the data.
class LayoutPass {
public:
    // Works out the page geometry once per pass in page coordinates, margins included.
    LayoutPass(const ReportLayout& layout, const ReportData& data, int pageCount)
        : m_layout(layout), m_data(data), m_pageCount(pageCount)
    {
        const QSizeF page = layout.pageSizeUnits();
        m_left = reportUnitsFromMm(layout.marginsMm.left());
        m_top = reportUnitsFromMm(layout.marginsMm.top());
        // A roll has no page bottom, so nothing ever breaks to a new page. Otherwise, A4 with a 10
        // mm margin gives about 1122.5 − 37.8 ≈ 1084.7.
        m_bottom = layout.fitHeightToContent ? std::numeric_limits<qreal>::max()
                                             : page.height() - reportUnitsFromMm(layout.marginsMm.bottom());
        m_title = bandOf(layout, ReportBand::Kind::Title);
        m_detail = bandOf(layout, ReportBand::Kind::Detail);
        m_summary = bandOf(layout, ReportBand::Kind::Summary);
        m_footer = bandOf(layout, ReportBand::Kind::PageFooter);
        // The footer's declared height is what each page keeps free, not the height it reaches
        // after wrapping or a handler.
        m_footerRoom = m_footer ? m_footer->height : 0;
    }

    QList<PreparedPage> run()
    {
        startPage();
        if (m_detail) {
            // With no detail band the line rows print nothing.
            for (int i = 0; i < m_data.lines.size(); ++i)
                placeBody(*m_detail, &m_data.lines[i], i);
        }
        // The summary gets no line and index -1, so its Line-bound items come out empty.
        if (m_summary)
            placeBody(*m_summary, nullptr, -1);
        // Only this final close tells the footer handler that no content follows.
        closePage(true);
        return m_pages;
    }

    // Where the last page's content ends: the footer's bottom when a footer was placed, else the
    // body's end.
    qreal contentEnd() const { return m_endOfContent; }

    // The pages the body took, the last one by the part of its room it
    // filled (3.5: three full pages and half of a fourth).
    qreal bodyPages() const
    {
        if (m_pages.isEmpty())
            return 0;
        // The body's room on one page, from under the title to above the footer's reserved height.
        const qreal room = m_bottom - m_footerRoom - m_bodyTop;
        // With a room of 900 and a last body ending 450 below its top, that page counts 0.5; no
        // room counts it as full.
        const qreal used = room > 0 ? qBound(qreal(0), (m_lastBodyEnd - m_bodyTop) / room, qreal(1)) : 1;
        return qreal(m_pages.size() - 1) + used;
    }

private:
    // A copy of the band with its bound texts filled and its handler run.
    std::optional<ReportBand> prepared(const ReportBand& source, const DataRow* line, int lineIndex, bool lastPage)
    {
        // The copy takes the handler's changes and the fitted heights, so the layout's bands stay
        // as designed.
        ReportBand band = source;
        for (ReportItem& item : band.items) {
            // Caption and Value items keep their own text; bound items get the header row's or the
            // current line's value, empty when the band has no line.
            if (item.source == ReportItem::Source::Header)
                item.text = boundText(item, m_data.header);
            else if (item.source == ReportItem::Source::Line)
                item.text = line ? boundText(item, *line) : QString();
        }
        if (band.beforePrint) {
            // The handler works on the copy; the page number is that of the page being filled.
            BandPrint print {band, m_data, line, lineIndex, pageNumber(), m_pageCount, lastPage};
            band.beforePrint(print);
            // A skipped band takes no room.
            if (!print.print)
                return std::nullopt;
        }
        return band;
    }

    // m_pages holds only closed pages, so the page being filled is one past them.
    int pageNumber() const { return int(m_pages.size()) + 1; }
    // With a count of 0 (first pass) no page counts as last.
    bool isLastByCount() const { return m_pageCount > 0 && pageNumber() == m_pageCount; }

    void place(const ReportBand& band, qreal height)
    {
        // Hidden items are placed too, keeping their visible flag, so lookups and painting skip
        // them later.
        for (const ReportItem& item : band.items)
            m_current.items.append(PlacedItem {item, item.rect.translated(m_left, m_y)});
        m_y += height;
    }

    void startPage()
    {
        // Each page starts empty at the top margin with no body on it.
        m_current = PreparedPage();
        m_y = m_top;
        m_bodyOnPage = false;
        if (m_title) {
            // The title is prepared again for each page, so its handler sees that page's number.
            if (auto band = prepared(*m_title, nullptr, -1, isLastByCount()))
                place(*band, fitWrappedTexts(*band));
        }
        // The body starts under the title; bodyPages() measures from here.
        m_bodyTop = m_y;
    }

    void closePage(bool last)
    {
        // Both are taken before the footer, so they mark where the body ended.
        m_endOfContent = m_y;
        m_lastBodyEnd = m_y;
        if (m_footer) {
            if (auto band = prepared(*m_footer, nullptr, -1, last)) {
                // The fitted height is used; unless the layout is a roll, the footer's bottom is
                // set on m_bottom, so a footer that grew moves up.
                const qreal height = fitWrappedTexts(*band);
                // A roll has no foot: the footer follows the content.
                if (!m_layout.fitHeightToContent)
                    m_y = m_bottom - height;
                place(*band, height);
                // With a footer, the content ends at the footer's bottom.
                m_endOfContent = m_y;
            }
        }
        // The page is added only after its footer, so the footer handler sees this page's number.
        m_pages.append(m_current);
    }

    void placeBody(const ReportBand& source, const DataRow* line, int lineIndex)
    {
        auto band = prepared(source, line, lineIndex, isLastByCount());
        if (!band)
            return;
        // With a bottom of 1084.7 and a footer of 30, a band of 40 starting at 1020 needs 1060 >
        // 1054.7 and breaks, if the page already holds a body band.
        qreal height = fitWrappedTexts(*band);
        // A band that does not fit goes on the next page, unless the page holds
        // no body yet: then it could fit nowhere and is printed here anyway.
        if (m_y + height > m_bottom - m_footerRoom && m_bodyOnPage) {
            closePage(false);
            startPage();
            // Prepared again because the page number and last-page flag changed; the handler runs
            // twice for such a band and may skip it this time.
            band = prepared(source, line, lineIndex, isLastByCount());
            if (!band)
                return;
            height = fitWrappedTexts(*band);
        }
        place(*band, height);
        // Only from the second body band on can a band move to the next page.
        m_bodyOnPage = true;
    }

    const ReportLayout& m_layout;
    const ReportData& m_data;
    const int m_pageCount;
    const ReportBand* m_title = nullptr;
    const ReportBand* m_detail = nullptr;
    const ReportBand* m_summary = nullptr;
    const ReportBand* m_footer = nullptr;
    qreal m_left = 0;
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_footerRoom = 0;
    // The top of the next band in page coordinates.
    qreal m_y = 0;
    qreal m_endOfContent = 0;
    qreal m_bodyTop = 0;
    qreal m_lastBodyEnd = 0;
    bool m_bodyOnPage = false;
    PreparedPage m_current;
    QList<PreparedPage> m_pages;
};

QPageLayout sheetLayout(const ReportLayout& layout, qreal contentEnd)
{
    // A normal page is the designed page without margins, since the placed items carry them.
    if (!layout.fitHeightToContent)
        return QPageLayout(layout.pageSize, layout.orientation, QMarginsF());
    const qreal widthMm = layout.pageSize.size(QPageSize::Millimeter).width();
    // Content end in mm plus the bottom margin: 300 units is 300 / 96 * 25.4 ≈ 79.4 mm, plus 5 mm
    // gives 84.4 mm.
    const qreal heightMm = contentEnd / kReportUnitsPerInch * 25.4 + layout.marginsMm.bottom();
    // Never shorter than half the width (40 mm for an 80 mm roll); ExactMatch keeps the size from
    // being snapped to a standard one.
    const QPageSize roll(
        QSizeF(widthMm, qMax(heightMm, widthMm / 2)), QPageSize::Millimeter, layout.name, QPageSize::ExactMatch);
    return QPageLayout(roll, QPageLayout::Portrait, QMarginsF());
}

}  // namespace

PreparedReport prepareReport(const ReportLayout& layout, const ReportData& data)
{
    // The first pass counts the pages; the handlers of the next pass see the
    // count. A handler may change the count by what it does with it, so the
    // passes go on until the count holds (in practice the second pass).
    LayoutPass first(layout, data, 0);
    QList<PreparedPage> pages = first.run();
    qreal contentEnd = first.contentEnd();
    // At most three passes after the first; if the count still moves, the last pass's pages are
    // kept.
    for (int attempt = 0; attempt < 3; ++attempt) {
        LayoutPass pass(layout, data, int(pages.size()));
        const QList<PreparedPage> next = pass.run();
        // Only page counts are compared, not the pages' contents.
        const bool settled = next.size() == pages.size();
        pages = next;
        contentEnd = pass.contentEnd();
        if (settled)
            break;
    }
    PreparedReport report;
    report.name = layout.name;
    // A layout without a title takes its name as the title.
    report.title = layout.title.isEmpty() ? layout.name : layout.title;
    report.pageLayout = sheetLayout(layout, contentEnd);
    report.pages = pages;
    return report;
}

int estimatedPageCount(const ReportLayout& layout, const ReportData& sample, int rowCount)
{
    // A single pass with a count of 0, as the first pass of prepareReport.
    LayoutPass pass(layout, sample, 0);
    const int pages = int(pass.run().size());
    // The sample's own count is exact when it covers every row; it is also used when the sample is
    // empty and for a roll, which always has one page.
    if (sample.lines.size() >= rowCount || sample.lines.isEmpty() || layout.fitHeightToContent)
        return pages;
    // The body pages scale with the rows: 1.4 body pages for 50 sample rows gives 14 for 500 rows,
    // and never fewer than the sample's own pages.
    const qreal scaled = pass.bodyPages() * qreal(rowCount) / qreal(sample.lines.size());
    return qMax(pages, int(std::ceil(scaled)));
}

}  // namespace korvel
