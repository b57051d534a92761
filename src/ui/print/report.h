#pragma once

// The banded report engine.
//
// A report is described by a ReportLayout: a page, its margins and a list of
// bands, each band a list of items (captions, fields bound to columns,
// frames, lines, pictures). prepareReport() lays the bands out over pages for
// one ReportData (a header row and line rows) and gives a PreparedReport: a
// plain list of pages and the items placed on them, with their final texts.
// Nothing is drawn while preparing, so a prepared report can be checked item
// by item, then painted to a PDF file, a printer or a preview (report_render.h,
// report_output.h).
//
// Bands:
// - Title: at the top of every page.
// - Detail: once per line row, in order; a page break comes before a detail
//   band that no longer fits.
// - Summary: once, after the last detail band.
// - PageFooter: at the foot of every page (its height is kept free on every page).
//
// Before a band is placed its beforePrint handler (if any) runs on a copy of
// the band: it can change texts, hide or show items, change the band's height
// or skip the band. The report is laid out twice, so the handlers of the
// second pass know the page count.
//
// Geometry is in layout units of 1/96 inch, relative to the band's top-left
// corner inside the page margins. Margins are in millimetres.
//
// A report screen's list, previewed:
//
//   ReportData data;
//   QSqlQuery rows = db.select(u"select pro_no, pro_name, pro_sprice from product order by pro_no"_s);
//   while (rows.next())
//       data.lines << DataRow::fromRecord(rows.record());
//   ReportLayout layout;
//   layout.name = u"Trep_products"_s;
//   layout.marginsMm = QMarginsF(10, 10, 10, 10);
//   layout.bands = {
//       {ReportBand::Kind::Title, 30, {ReportItem::caption(u"title"_s, {0, 0, 600, 24}, u"ทะเบียนสินค้า"_s).sized(14)}},
//       {ReportBand::Kind::Detail, 20, {ReportItem::lineField(u"pro_no"_s, {0, 0, 120, 18}),
//                                       ReportItem::lineField(u"pro_name"_s, {124, 0, 360, 18}),
//                                       ReportItem::lineField(u"pro_sprice"_s, {490, 0, 110, 18}, u"#,##0.00"_s)}},
//   };
//   reportOutput().preview(prepareReport(layout, data));

#include "core/app/money.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>

class QSqlRecord;

namespace korvel {

// Layout units per inch.
constexpr qreal kReportUnitsPerInch = 96.0;
qreal reportUnitsFromMm(qreal mm);

// One data row: column name -> value. Column names are matched without
// regard to case, as the database does.
class DataRow {
public:
    DataRow() = default;
    static DataRow fromRecord(const QSqlRecord& record);

    void set(const QString& column, const QVariant& value);
    bool contains(const QString& column) const;
    QVariant value(const QString& column) const;  // invalid when absent
    QString text(const QString& column) const;    // "" for null or absent
    Money money(const QString& column) const;     // 0 for null, absent or not a number
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QHash<QString, QVariant> m_values;
};

// What a report is printed from: one header row and the line rows.
struct ReportData {
    DataRow header;
    QList<DataRow> lines;
};

// One thing a band prints.
struct ReportItem {
    enum class Kind { Text, Frame, Line, Image };
    // Where a text item takes its text from: its own text, either a caption
    // (part of the design, like a frame) or a value (the layout or a
    // beforePrint handler sets it), or a column of the header row or of the
    // current line row.
    enum class Source { Caption, Value, Header, Line };

    QString name;  // how handlers and tests find the item
    Kind kind = Kind::Text;
    Source source = Source::Caption;
    QRectF rect;     // layout units, relative to the band
    QString text;    // captions and values: the text; bound items: the formatted value once placed
    QString column;  // Header / Line: the column
    QString format;  // a number pattern for formatNumber(); empty prints the value as text
    qreal pointSize = 9;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Wrapped text may take several lines: the band grows to hold it. A text
    // that is not wrapped is cut with an ellipsis when it does not fit.
    bool wrap = false;
    bool visible = true;
    qreal penWidth = 0.8;  // frames and lines, in layout units
    QImage image;          // Image items; an empty image prints nothing

    bool isCaption() const { return kind == Kind::Text && source == Source::Caption; }

    // Declarative helpers: ReportItem::caption(...).bolded().sized(14).centred()
    static ReportItem caption(const QString& name, const QRectF& rect, const QString& text);
    // A text a beforePrint handler fills (titles, page labels, computed values).
    static ReportItem value(const QString& name, const QRectF& rect);
    static ReportItem headerField(const QString& column, const QRectF& rect, const QString& format = {});
    static ReportItem lineField(const QString& column, const QRectF& rect, const QString& format = {});
    static ReportItem frame(const QString& name, const QRectF& rect);
    static ReportItem hline(const QString& name, const QRectF& rect);  // along the top of rect
    static ReportItem picture(const QString& name, const QRectF& rect);

    ReportItem sized(qreal points) const;
    ReportItem bolded() const;
    ReportItem rightAligned() const;
    ReportItem centred() const;
    ReportItem wrapped() const;
    ReportItem named(const QString& itemName) const;
    ReportItem withText(const QString& newText) const;
    ReportItem hidden() const;
};

struct ReportBand;

// What a beforePrint handler sees and may change.
struct BandPrint {
    ReportBand& band;  // this print's copy of the band
    const ReportData& data;
    const DataRow* line;  // the current line row (detail bands), else nullptr
    int lineIndex;        // its position from 0 (detail bands), else -1
    int page;             // 1-based page the band goes on
    int pageCount;        // 0 in the first layout pass
    bool lastPage;        // page footers: no content follows; others: page == pageCount
    bool print = true;    // false leaves the band out

    ReportItem* item(const QString& name);  // nullptr when there is no such item
    void setText(const QString& name, const QString& text);
    void setVisible(const QString& name, bool visible);
    void setHeight(qreal height);
    // Makes a wrapped item as tall as its text needs and moves every item
    // below it down by what it grew; the band grows by as much.
    void stretch(const QString& name);
};

struct ReportBand {
    enum class Kind { Title, Detail, Summary, PageFooter };
    Kind kind = Kind::Detail;
    qreal height = 0;  // layout units
    QList<ReportItem> items;
    std::function<void(BandPrint&)> beforePrint;

    ReportItem* item(const QString& name);
};

struct ReportLayout {
    QString name;   // the layout's name (TfprnDO8 ...)
    QString title;  // the preview window's title and the printed document's name
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm;  // left, top, right, bottom
    // A roll: one page exactly as long as its content (plus the margins).
    bool fitHeightToContent = false;
    QList<ReportBand> bands;

    // The page and margins in layout units.
    QSizeF pageSizeUnits() const;
};

// An item placed on a page: its final text and its rectangle on the page, in
// layout units from the page's top-left corner (margins included).
struct PlacedItem {
    ReportItem item;
    QRectF rect;
};

struct PreparedPage {
    QList<PlacedItem> items;
};

struct PreparedReport {
    QString name;
    QString title;
    QPageLayout pageLayout;  // the page each sheet is printed on (no margins: the items carry them)
    QList<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The visible items of a page named `name` (page from 1).
    QList<const PlacedItem*> find(int page, const QString& name) const;
    // The text of the first visible item of that name on the page, or a null string.
    QString textOf(int page, const QString& name) const;
    // Every visible text of a page, top to bottom, left to right.
    QStringList texts(int page) const;
};

PreparedReport prepareReport(const ReportLayout& layout, const ReportData& data);

// About how many pages `rowCount` line rows take, judged by laying out
// `sample`: some of those rows, taken at even steps through them, laid out
// as prepareReport lays them out, so that wrapped texts and bands a handler
// makes taller count. Exact when the sample holds every row.
int estimatedPageCount(const ReportLayout& layout, const ReportData& sample, int rowCount);

// The height a text needs inside `width` layout units with the item's font
// when wrapped.
qreal wrappedTextHeight(const ReportItem& item, qreal width);

}  // namespace korvel
