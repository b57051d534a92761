/*
 * Provides the shared pieces of the sale document layouts: captions in the bill language, the
 * amount in words, the logo, page labels, builders for the column headings, detail row, title box
 * rows and totals rows, and beforePrint helpers. The builders give items fixed names, and the
 * helpers find them by those names to show, hide, move or fill them from the print settings and
 * the page being printed. Settings are strings compared with "0" or "1".
 */
#include "ui/backoffice/document_layout.h"

#include "core/app/common_routines.h"
#include "core/app/number_format.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// These names are shared by the title-band builders and placeBusinessLines.
const QString kBusinessName = u"business_name"_s;
const QString kBusinessAddress = u"business_address"_s;
const QString kBusinessTaxLine = u"business_tax_line"_s;
const QString kLogo = u"img_logo"_s;

// With the logo the business lines start right of it.
constexpr qreal kBusinessLeftWithLogo = 63;
constexpr qreal kBusinessLeftPlain = 7;

// The boxes of the title band and the foot start at these offsets.
constexpr qreal kCustomerBoxLeft = 6;
// Also the x of the totals captions, so the totals line up with the document box.
constexpr qreal kDocumentBoxLeft = 486;

// The figures that show on the last page only.
const QStringList kTotals = {
    u"total"_s, u"discount"_s, u"after_discount"_s, u"tax"_s, u"tax_rate"_s, u"sum_total"_s, u"words"_s};

// A caption and its value on one row of a framed box.
QList<ReportItem> boxRow(const PrintContext& context, const QString& name, const Tr& label, qreal x, qreal y,
    qreal labelWidth, qreal valueWidth, qreal height, qreal points, const ReportItem& value)
{
    // The value is copied, sized and placed 4 points right of its caption, both at the same size
    // and height.
    ReportItem placed = value.sized(points);
    placed.rect = QRectF(x + labelWidth + 4, y, valueWidth, height);
    return {
        ReportItem::caption(u"lbl_"_s + name, QRectF(x, y, labelWidth, height), billText(context, label)).sized(points),
        placed};
}

}  // namespace

QString billText(const PrintContext& context, const Tr& text)
{
    // Picks the text by the bill language, not the screen language.
    return caption(text, context.billLang);
}

QString amountInWords(const PrintContext& context)
{
    // Formats with no grouping and two decimals, for example 1234.5 as "1234.50", before turning
    // it into words.
    const QString amount = formatNumber(u"########0.00"_s, context.data.header.money(u"sum_total"_s));
    switch (context.billLang) {
    case Lang::English: return AmountInWordsEnglish(amount);
    case Lang::Lao: return AmountInWordsLao(amount);
    case Lang::Thai:
    case Lang::Other: break;
    }
    // Thai and Other both use Thai words.
    return AmountInWordsThai(amount);
}

QImage documentLogo(const PrintContext& context)
{
    // The folder is joined directly to the file name, so it must end with a separator. A missing
    // file gives a null image.
    const QString path = context.dataFolder + u"logo.bmp"_s;
    return QFileInfo::exists(path) ? QImage(path) : QImage();
}

QString pageLabel(int page, int pageCount, const QString& separator)
{
    // Page 2 of 5 with " / " gives "Page 2 / 5"; the word "Page" is the same in every language.
    return u"Page "_s + QString::number(page) + separator + QString::number(pageCount);
}

void hideFormDesign(BandPrint& print)
{
    for (ReportItem& item : print.band.items) {
        // Hides every frame, line and caption, leaving only the values to print.
        if (item.kind == ReportItem::Kind::Frame || item.kind == ReportItem::Kind::Line || item.isCaption())
            item.visible = false;
    }
}

void placeBusinessLines(BandPrint& print, const PrintSettings& settings)
{
    // Only "1" shows the logo; any other value hides it.
    const bool withLogo = settings.line4 == u"1"_s;
    print.setVisible(kLogo, withLogo);
    const qreal left = withLogo ? kBusinessLeftWithLogo : kBusinessLeftPlain;
    // Each line keeps its right edge, and its left edge moves to 63 or 7, so its width changes.
    // Names missing from the band are skipped.
    for (const QString& name : {kBusinessName, kBusinessAddress, kBusinessTaxLine}) {
        if (ReportItem* item = print.item(name)) {
            const qreal right = item->rect.right();
            item->rect.setLeft(left);
            item->rect.setRight(right);
        }
    }
}

QList<ReportItem> saleColumnCaptions(const PrintContext& context, qreal top, qreal height, bool withPrices)
{
    namespace c = saleColumns;
    // Centres the caption row in the frame: with top 200, height 24 and an 18-high code column,
    // 203 is added to each column's y.
    const qreal textTop = top + (height - c::code.height()) / 2;
    auto at = [textTop](const QRectF& column) { return column.translated(0, textTop); };
    // Matches saleDetailBand, which prints running numbers instead of codes when view2 is "1".
    const QString code = context.settings.view2 == u"1"_s ? u"Item"_s : u"Code"_s;
    QList<ReportItem> items = {
        ReportItem::frame(u"frame_columns"_s, QRectF(0, top, c::kWidth, height)),
        ReportItem::caption(u"col_code"_s, at(c::code), code),
        ReportItem::caption(
            u"col_name"_s, at(c::name), billText(context, {u"รายการ"_s, u"Description"_s, u"ລາຍການ"_s})),
        ReportItem::caption(u"col_qty"_s, at(c::qty), billText(context, {u"จำนวน"_s, u"Qty"_s, u"ຈຳນວນ"_s}))
            .rightAligned(),
        ReportItem::caption(u"col_unit"_s, at(c::unit), billText(context, {u"หน่วย"_s, u"Unit"_s, u"ຫົວໜ່ວຍ"_s}))
            .centred(),
    };
    if (withPrices) {
        items << ReportItem::caption(
            u"col_unit_price"_s, at(c::unitPrice), billText(context, {u"ราคา/หน่วย"_s, u"Unit Price"_s, u"ລາຄາ/ໜ່ວຍ"_s}))
                     .rightAligned()
              << ReportItem::caption(
                     u"col_discount"_s, at(c::discount), billText(context, {u"ส่วนลด%"_s, u"Disc %"_s, u"ສ່ວນຫຼຸດ%"_s}))
                     .rightAligned()
              << ReportItem::caption(
                     u"col_amount"_s, at(c::amount), billText(context, {u"จำนวนเงิน"_s, u"Amount"_s, u"ຈຳນວນເງິນ"_s}))
                     .rightAligned();
    }
    for (ReportItem& item : items)
        item.bold = item.kind == ReportItem::Kind::Text;
    return items;
}

QString lotText(const DataRow& line)
{
    // Joins the trimmed attrib and attrib2 and skips blank ones: "L01" and blank gives "L01", and
    // "L01" and "X" gives "L01 / X".
    QStringList parts;
    for (const QString& column : {u"attrib"_s, u"attrib2"_s}) {
        const QString part = line.text(column).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u" / "_s);
}

ReportBand saleDetailBand(const PrintContext& context, bool withPrices)
{
    namespace c = saleColumns;
    const auto row = [](const QRectF& column) { return column.translated(0, 2); };
    ReportBand band;
    band.kind = ReportBand::Kind::Detail;
    band.height = 22;
    band.items = {
        ReportItem::value(u"code"_s, row(c::code)),
        ReportItem::lineField(u"pro_name"_s, row(c::name)),
        ReportItem::lineField(u"pro_qty"_s, row(c::qty), u"#,##0.00"_s),
        ReportItem::lineField(u"pro_unit"_s, row(c::unit)).centred(),
        // The lot row sits under the name.
        ReportItem::value(u"lot"_s, row(c::name).translated(12, 20).adjusted(0, 0, -12, 0)).sized(8).hidden(),
    };
    if (withPrices) {
        band.items << ReportItem::lineField(u"unit_price"_s, row(c::unitPrice), u"#,##0.00"_s)
                   << ReportItem::lineField(u"discount"_s, row(c::discount), u"#,##0.00"_s)
                   << ReportItem::lineField(u"price"_s, row(c::amount), u"###,###,##0.00"_s);
    }
    // Read once when the band is built and captured by value in the hook.
    const bool itemNumbers = context.settings.view2 == u"1"_s;
    const bool withLots = context.settings.fg_sn == u"1"_s;
    band.beforePrint = [itemNumbers, withLots](BandPrint& print) {
        // The code column prints the 1-based line number or the line's pro_no.
        print.setText(u"code"_s, itemNumbers ? QString::number(print.lineIndex + 1) : print.line->text(u"pro_no"_s));
        const QString lot = withLots ? lotText(*print.line) : QString();
        print.setText(u"lot"_s, lot);
        print.setVisible(u"lot"_s, !lot.isEmpty());
        // A line with a lot is 42 points high, making room for the second row at y 22.
        print.setHeight(lot.isEmpty() ? 22 : 42);
    };
    return band;
}

QList<ReportItem> saleTitleBoxRows(const PrintContext& context, const TitleBoxRows& rows, const Tr& nameLabel)
{
    using namespace saleCaptions;
    QList<ReportItem> items;
    const auto customer = [&](const QString& name, const Tr& label, int row, const ReportItem& value) {
        items << boxRow(context, name, label, kCustomerBoxLeft, rows.firstRow + row * rows.rowStep,
            rows.customerLabelWidth, rows.customerValueWidth, rows.rowHeight, rows.points, value);
    };
    // Row 3 is skipped because the taller address value in row 2 reaches into it.
    customer(u"cust_no"_s, kCustNo, 0, ReportItem::headerField(u"cust_no"_s, {}));
    customer(u"cust_name"_s, nameLabel, 1, ReportItem::value(u"customer_name"_s, {}).withText(context.customerName));
    customer(u"cust_address"_s, kAddress, 2,
        ReportItem::value(u"customer_address"_s, {}).withText(context.customerAddress).wrapped());
    // boxRow returns the caption and then the value, so last() is the address value.
    items.last().rect.setHeight(rows.addressHeight);
    customer(u"cust_card"_s, kTaxId, 4, ReportItem::headerField(u"cust_card"_s, {}));

    const auto document = [&](const QString& name, const Tr& label, int row, const ReportItem& value) {
        items << boxRow(context, name, label, kDocumentBoxLeft, rows.firstRow + row * rows.rowStep,
            rows.documentLabelWidth, rows.documentValueWidth, rows.rowHeight, rows.points, value);
    };
    document(u"bill_no"_s, kBillNo, 0, ReportItem::value(u"bill_no"_s, {}).withText(context.billNo));
    document(u"bill_date"_s, kBillDate, 1, ReportItem::value(u"bill_date"_s, {}).withText(context.billDate));
    document(u"credit"_s, kCredit, 2, ReportItem::value(u"credit"_s, {}).withText(context.creditText));
    document(u"due_date"_s, kDueDate, 3, ReportItem::value(u"due_date"_s, {}).withText(context.dueDate));
    document(u"ref_order"_s, kRef, 4, ReportItem::headerField(u"ref_order"_s, {}));
    document(u"sale_name"_s, kStaff, 5, ReportItem::headerField(u"sale_name"_s, {}));
    return items;
}

void prepareSaleTitle(BandPrint& print, const PrintSettings& settings, const QString& pageSeparator)
{
    print.setText(u"lbl_page"_s, pageLabel(print.page, print.pageCount, pageSeparator));
    placeBusinessLines(print, settings);
    // A hide_date of "0" hides both the date and its caption.
    if (settings.hide_date == u"0"_s) {
        print.setVisible(u"bill_date"_s, false);
        print.setVisible(u"lbl_bill_date"_s, false);
    }
    if (settings.line1 == u"0"_s)
        hideFormDesign(print);
}

QList<ReportItem> saleTotalsRows(const PrintContext& context, const TotalsRows& rows, const TotalsCaptions& captions)
{
    using namespace saleCaptions;
    // A temporary band used only to find items by name; its items are returned.
    ReportBand totals;
    const auto total = [&](const QString& column, const Tr& label, int row) {
        const qreal y = rows.firstRow + row * rows.rowStep;
        totals.items
            << ReportItem::caption(
                   u"lbl_"_s + column, QRectF(kDocumentBoxLeft, y, 150, rows.rowHeight), billText(context, label))
                   .sized(rows.points)
            << ReportItem::headerField(column, QRectF(640, y, 124, rows.rowHeight), u"#,##0.00"_s).sized(rows.points);
    };
    total(u"total"_s, kTotal, 0);
    total(u"discount"_s, captions.discount, 1);
    total(u"after_discount"_s, captions.afterDiscount, 2);
    total(u"tax"_s, kTax, 3);
    total(u"sum_total"_s, captions.grandTotal, 4);
    totals.item(u"lbl_sum_total"_s)->bold = true;
    totals.item(u"sum_total"_s)->bold = true;
    // The tax rate and its "%" stand between the tax caption and the tax.
    totals.item(u"lbl_tax"_s)->rect.setWidth(76);
    // Row 3, the tax row.
    const qreal taxRow = rows.firstRow + 3 * rows.rowStep;
    totals.items
        << ReportItem::headerField(u"tax_rate"_s, QRectF(562, taxRow, 36, rows.rowHeight), u"#,##0"_s)
               .sized(rows.points)
        << ReportItem::caption(u"lbl_tax_pct"_s, QRectF(600, taxRow, 16, rows.rowHeight), u"%"_s).sized(rows.points);
    return totals.items;
}

void prepareSaleTotals(BandPrint& print, bool withRate, const QString& line1)
{
    for (const QString& name : kTotals)
        print.setVisible(name, print.lastPage);
    if (!withRate) {
        // Without a rate, both the rate and its "%" are hidden.
        print.setVisible(u"tax_rate"_s, false);
        print.setVisible(u"lbl_tax_pct"_s, false);
    }
    if (line1 == u"0"_s)
        hideFormDesign(print);
}

}  // namespace korvel
