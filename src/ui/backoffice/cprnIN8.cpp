/*
 * Builds the letter-size purchase document as a report layout of three bands (title, detail and
 * summary) and hands it with the context's data to prepareReport. The title band's column headings
 * and the detail band's values both come from columns(), so each heading sits over its column.
 * beforePrint hooks fill what is only known at print time: the page label and each line's running
 * number. The summary reads the header's money fields, and works out the price after discount from
 * two of them.
 */
#include "ui/backoffice/cprnIN8.h"

#include "core/app/number_format.h"
#include "ui/backoffice/document_layout.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Printable width in points, shared by the column frame and the summary line; the last column ends
// at 684 + 84 = 768, inside it.
constexpr qreal kWidth = 770;
// Font size given to every column heading and every detail value.
constexpr qreal kPoints = 8.5;

// A caption and its value on one row of a framed box.
QList<ReportItem> row(const QString& name, const QString& label, qreal x, qreal y, qreal labelWidth, qreal valueWidth,
    const ReportItem& value)
{
    // The value is copied and its rect replaced, so callers pass an empty rect; it starts 4 points
    // right of the label. For example, cust_no at x 6 with label width 130 gives a value at x 140,
    // 324 wide, ending at 464, inside frame_supplier (0 to 470).
    ReportItem placed = value;
    placed.rect = QRectF(x + labelWidth + 4, y, valueWidth, 20);
    return {ReportItem::caption(u"lbl_"_s + name, QRectF(x, y, labelWidth, 20), label), placed};
}

// The columns of the lines: caption, item, and where it sits.
struct Column {
    QString caption;
    ReportItem item;
};

// Called once for the title band and once for the detail band; both read the same rects, which
// keeps headings and values aligned.
QList<Column> columns()
{
    // Rows sit at y 2 and are 18 high inside the 22-point detail row; headings move them down by
    // 211, to y 213 inside frame_columns (210 to 234).
    const auto at = [](qreal x, qreal width) { return QRectF(x, 2, width, 18); };
    return {
        {u"ลำดับ"_s, ReportItem::value(u"item_no"_s, at(2, 34)).centred()},
        {u"รหัสสินค้า"_s, ReportItem::lineField(u"pro_no"_s, at(40, 108))},
        {u"รายการ"_s, ReportItem::lineField(u"pro_name"_s, at(150, 204))},
        {u"รายละเอียด 2"_s, ReportItem::lineField(u"attrib2"_s, at(356, 92))},
        {u"จำนวน"_s, ReportItem::lineField(u"pro_qty"_s, at(450, 58), u"#,##0.00"_s)},
        {u"หน่วย"_s, ReportItem::lineField(u"pro_unit"_s, at(512, 50)).centred()},
        {u"ราคา/หน่วย"_s, ReportItem::lineField(u"unit_price"_s, at(564, 76), u"###,###,##0.00"_s)},
        {u"ลด%"_s, ReportItem::lineField(u"discount"_s, at(642, 40), u"#,##0.00"_s)},
        {u"จำนวนเงิน"_s, ReportItem::lineField(u"price"_s, at(684, 84), u"###,###,##0.00"_s)},
    };
}

ReportBand titleBand(const PrintContext& context)
{
    ReportBand band;
    band.kind = ReportBand::Kind::Title;
    // Tall enough for the boxes (66 + 136 = 202) and the column frame (210 + 24 = 234).
    band.height = 240;
    band.items = {
        ReportItem::value(u"business_name"_s, QRectF(7, 0, 436, 26)).withText(context.businessName).sized(14).bolded(),
        ReportItem::value(u"business_address"_s, QRectF(7, 28, 436, 18)).withText(context.businessAddress),
        ReportItem::caption(u"lbl_title"_s, QRectF(450, 0, 320, 32), u"ใบส่งสินค้า"_s).sized(16).bolded().rightAligned(),
        ReportItem::value(u"lbl_page"_s, QRectF(570, 36, 200, 16)).sized(8).rightAligned(),
        ReportItem::frame(u"frame_supplier"_s, QRectF(0, 66, 470, 136)),
        ReportItem::frame(u"frame_document"_s, QRectF(480, 66, 290, 136)),
    };
    // Left-box rows step 22 points from y 70; cust_card jumps to 158 because the address value is
    // made 40 high below. Right-box rows start at x 486.
    band.items << row(u"cust_no"_s, u"รหัสผู้ขาย"_s, 6, 70, 130, 324, ReportItem::headerField(u"cust_no"_s, {}))
               << row(u"cust_name"_s, u"ชื่อผู้ขาย"_s, 6, 92, 130, 324,
                      ReportItem::value(u"supplier_name"_s, {}).withText(context.customerName))
               << row(u"cust_address"_s, u"ที่อยู่"_s, 6, 114, 130, 324,
                      ReportItem::value(u"supplier_address"_s, {}).withText(context.customerAddress).wrapped())
               << row(u"cust_card"_s, u"เลขประจำตัวผู้เสียภาษี"_s, 6, 158, 130, 324,
                      ReportItem::headerField(u"cust_card"_s, {}))
               << row(u"bill_no"_s, u"เลขที่"_s, 486, 70, 96, 178,
                      ReportItem::value(u"bill_no"_s, {}).withText(context.billNo))
               << row(u"bill_date"_s, u"วันที่"_s, 486, 92, 96, 178,
                      ReportItem::value(u"bill_date"_s, {}).withText(context.billDate))
               << row(u"credit"_s, u"กำหนดชำระ"_s, 486, 114, 96, 178,
                      ReportItem::value(u"credit"_s, {}).withText(context.creditText))
               << row(u"due_date"_s, u"วันครบกำหนด"_s, 486, 136, 96, 178,
                      ReportItem::value(u"due_date"_s, {}).withText(context.dueDate))
               << row(u"ref_order"_s, u"อ้างถึง"_s, 486, 158, 96, 178, ReportItem::headerField(u"ref_order"_s, {}))
               << row(u"sale_name"_s, u"พนง."_s, 486, 180, 96, 178, ReportItem::headerField(u"sale_name"_s, {}));
    // Only the address value grows, not its label: 114 + 40 leaves it room for wrapped text before
    // cust_card at 158.
    band.item(u"supplier_address"_s)->rect.setHeight(40);

    band.items << ReportItem::frame(u"frame_columns"_s, QRectF(0, 210, kWidth, 24));
    for (const Column& column : columns()) {
        ReportItem heading =
            ReportItem::caption(u"col_"_s + column.item.name, column.item.rect.translated(0, 211), column.caption)
                .sized(kPoints)
                .bolded();
        // Headings copy their column's alignment, so centred columns get centred headings.
        heading.alignment = column.item.alignment;
        band.items << heading;
    }
    // Page and page count are known only while printing, for example page 2 of 3 gives "Page 2 /
    // 3".
    band.beforePrint = [](BandPrint& print) {
        print.setText(u"lbl_page"_s, pageLabel(print.page, print.pageCount, u" / "_s));
    };
    return band;
}

ReportBand detailBand()
{
    ReportBand band;
    band.kind = ReportBand::Kind::Detail;
    band.height = 22;
    for (const Column& column : columns())
        band.items << column.item.sized(kPoints);
    // lineIndex counts from zero, so the first line prints 1.
    band.beforePrint = [](BandPrint& print) { print.setText(u"item_no"_s, QString::number(print.lineIndex + 1)); };
    return band;
}

ReportBand summaryBand(const PrintContext& context)
{
    ReportBand band;
    band.kind = ReportBand::Kind::Summary;
    // Covers the signature boxes, which end at 134 + 84 = 218.
    band.height = 226;
    band.items = {
        ReportItem::hline(u"line_summary"_s, QRectF(0, 2, kWidth, 0)),
        ReportItem::frame(u"frame_totals"_s, QRectF(480, 8, 290, 114)),
    };
    // Captions go at x 486, 150 wide; the value keeps its own rect, takes the total's name and is
    // set to 9 points.
    const auto total = [&](const QString& name, const QString& label, qreal y, const ReportItem& value) {
        band.items << ReportItem::caption(u"lbl_"_s + name, QRectF(486, y, 150, 20), label)
                   << value.named(name).sized(9);
    };
    // Used only for the after-discount figure: a total of 1,000.00 with a discount of 50.00 prints
    // 950.00.
    const DataRow& header = context.data.header;
    const auto field = [](const QString& column, qreal y, const QString& format) {
        return ReportItem::headerField(column, QRectF(640, y, 124, 20), format);
    };
    total(u"total"_s, u"รวมเงิน"_s, 10, field(u"total"_s, 10, u"###,###,##0.00"_s));
    total(u"discount"_s, u"ส่วนลด"_s, 32, field(u"discount"_s, 32, u"###,###,##0.00"_s));
    // Goods received do not store the price after the discount: it is worked out here.
    total(u"after_discount"_s, u"ราคาหลังส่วนลด"_s, 54,
        ReportItem::value(u"after_discount"_s, QRectF(640, 54, 124, 20))
            .withText(formatNumber(u"###,###,##0.00"_s, header.money(u"total"_s) - header.money(u"discount"_s)))
            .rightAligned());
    total(u"tax"_s, u"ภาษี"_s, 76, field(u"tax"_s, 76, u"#,##0.00"_s));
    total(u"sum_total"_s, u"รวมทั้งสิ้น"_s, 98, field(u"sum_total"_s, 98, u"###,###,##0.00"_s).bolded());
    // total() does not bold captions, so only the grand total's caption is bolded here; its value
    // is bolded through field().
    band.item(u"lbl_sum_total"_s)->bold = true;

    const QStringList signatures = {u"ผู้รับสินค้า"_s, u"ผู้ส่งสินค้า"_s, u"ผู้อนุมัติ"_s};
    for (int i = 0; i < signatures.size(); ++i) {
        // Boxes are 246 wide and 262 apart, at x 0, 262 and 524; the last ends at 770, the full
        // width.
        const qreal x = i * 262;
        // A 1-based suffix keeps each box's item names distinct.
        const QString n = QString::number(i + 1);
        band.items << ReportItem::frame(u"frame_sign"_s + n, QRectF(x, 134, 246, 84))
                   << ReportItem::hline(u"sign_line"_s + n, QRectF(x + 23, 184, 200, 0))
                   << ReportItem::caption(u"lbl_sign"_s + n, QRectF(x, 190, 246, 20), signatures[i]).centred();
    }
    return band;
}

}  // namespace

ReportLayout TprnIN8::layout(const PrintContext& context)
{
    ReportLayout layout;
    layout.name = u"TprnIN8"_s;
    // The report title is the bill number.
    layout.title = context.billNo;
    layout.pageSize = QPageSize(QPageSize::Letter);
    // Left and top margins come from the print settings; right and bottom are fixed at 6 and 8 mm.
    layout.marginsMm = QMarginsF(leftMarginMm(context.settings), topMarginMm(context.settings), 6, 8);
    layout.bands = {titleBand(context), detailBand(), summaryBand(context)};
    return layout;
}

PreparedReport TprnIN8::prepare(const PrintContext& context)
{
    // Builds the layout again on each call, so it always reflects the current context.
    return prepareReport(layout(context), context.data);
}

}  // namespace korvel
