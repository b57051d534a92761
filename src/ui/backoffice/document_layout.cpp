#include "ui/backoffice/document_layout.h"

#include "core/app/common_routines.h"
#include "core/app/number_format.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const QString kBusinessName = u"business_name"_s;
const QString kBusinessAddress = u"business_address"_s;
const QString kLogo = u"img_logo"_s;

// With the logo the business lines start right of it.
constexpr qreal kBusinessLeftWithLogo = 63;
constexpr qreal kBusinessLeftPlain = 7;

}  // namespace

QString billText(const PrintContext& context, const Tr& text)
{
    return caption(text, context.billLang);
}

QString amountInWords(const PrintContext& context)
{
    const QString amount = formatNumber(u"########0.00"_s, context.data.header.money(u"sum_total"_s));
    switch (context.billLang) {
    case Lang::English: return AmountInWordsEnglish(amount);
    case Lang::Lao: return AmountInWordsLao(amount);
    case Lang::Thai:
    case Lang::Other: break;
    }
    return AmountInWordsThai(amount);
}

QImage documentLogo(const PrintContext& context)
{
    const QString path = context.dataFolder + u"logo.bmp"_s;
    return QFileInfo::exists(path) ? QImage(path) : QImage();
}

QString pageLabel(int page, int pageCount, const QString& separator)
{
    return u"Page "_s + QString::number(page) + separator + QString::number(pageCount);
}

void hideFormDesign(BandPrint& print)
{
    for (ReportItem& item : print.band.items) {
        if (item.kind == ReportItem::Kind::Frame || item.kind == ReportItem::Kind::Line || item.isCaption())
            item.visible = false;
    }
}

void placeBusinessLines(BandPrint& print, const PrintSettings& settings)
{
    const bool withLogo = settings.line4 == u"1"_s;
    print.setVisible(kLogo, withLogo);
    const qreal left = withLogo ? kBusinessLeftWithLogo : kBusinessLeftPlain;
    for (const QString& name : {kBusinessName, kBusinessAddress}) {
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
    const qreal textTop = top + (height - c::code.height()) / 2;
    auto at = [textTop](const QRectF& column) { return column.translated(0, textTop); };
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
    const bool itemNumbers = context.settings.view2 == u"1"_s;
    const bool withLots = context.settings.fg_sn == u"1"_s;
    band.beforePrint = [itemNumbers, withLots](BandPrint& print) {
        print.setText(u"code"_s, itemNumbers ? QString::number(print.lineIndex + 1) : print.line->text(u"pro_no"_s));
        const QString lot = withLots ? lotText(*print.line) : QString();
        print.setText(u"lot"_s, lot);
        print.setVisible(u"lot"_s, !lot.isEmpty());
        print.setHeight(lot.isEmpty() ? 22 : 42);
    };
    return band;
}

}  // namespace korvel
