/*
 * Lays out a sale document on an 80 mm roll in three bands. The title band holds the business
 * name, the document title, and the bill number and date. The detail band has one row per line
 * with quantity, name and price. The summary band holds discount and grand total, and shows cash
 * received, change and a second-currency amount only when cash was taken. layout works out the
 * margins and the printable width that every band uses, and prepare fills that layout with the
 * context's data through prepareReport.
 */
#include "ui/backoffice/cprnDO3.h"

#include "core/app/number_format.h"
#include "ui/backoffice/document_layout.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const Tr kDeliveryNote {u"ใบส่งสินค้า"_s, u"Invoice"_s, u"ໃບຮັບເງິນ"_s};
const Tr kReceipt {u"ใบเสร็จรับเงิน"_s, u"Recieve"_s, u"ໃບຮັບເງິນ"_s};
const Tr kSet {u"ใบเสร็จรับเงิน"_s, u"Inv/Recv"_s, u"ໃບຮັບເງິນ"_s};
const Tr kBillNo {u"เลขที่ :"_s, u"Bill No : "_s, u"ເລກບິນ : "_s};
const Tr kBillDate {u"วันที่ :"_s, u"Date : "_s, u"ວັນທີ່ : "_s};

const Tr kDiscount {u"ส่วนลด"_s, u"Discount"_s, u"ສ່ວນຫຼຸດ"_s};
const Tr kTotal {u"รวมเงิน"_s, u"Total"_s, u"ລວມເງິນ"_s};
const Tr kReceived {u"รับมา"_s, u"Cash"_s, u"ຮັບມາ"_s};
const Tr kChange {u"เงินทอน"_s, u"Change"_s, u"ເງິນທອນ"_s};

// The second currency by the till's currency mode "1" and "2": the till's
// home currency follows its screen language (baht, dollar, kip) and the
// list offers the other two.
const Tr kSecondOfMode1 {u"= USD"_s, u"= THB"_s, u"= THB"_s};
// Any other currency mode has no second currency, and secondCurrencyCaption returns a null string.
const Tr kSecondOfMode2 {u"= LAK"_s, u"= LAK"_s, u"= USD"_s};

// The roll is 80 mm wide; its printers print the middle 72 mm.
constexpr qreal kRollWidthMm = 80;
// The roll is 80 mm and the print is 72 mm, which leaves 4 mm unprinted on each side.
constexpr qreal kUnprintableMm = 4;
constexpr qreal kPoints = 8.5;

// These names are the items that the summary band's beforePrint shows or hides as a group.
const QStringList kPayment = {u"lbl_received"_s, u"received"_s, u"lbl_change"_s, u"change"_s};
const QStringList kSecond = {u"lbl_second"_s, u"second_amount"_s};

QString amountText(Money value)
{
    return formatNumber(u"#,##0.00"_s, value);
}

ReportBand titleBand(const PrintContext& context, qreal width)
{
    ReportBand band;
    band.kind = ReportBand::Kind::Title;
    // The band is 88 high, so the rule drawn at 84 closes it with a small gap below.
    band.height = 88;
    band.items = {
        ReportItem::value(u"business_name"_s, QRectF(0, 0, width, 18))
            .withText(context.businessName)
            .sized(10)
            .bolded()
            .centred()
            .wrapped(),
        ReportItem::value(u"lbl_title"_s, QRectF(0, 22, width, 22))
            .withText(TfprnDO3::title(context))
            .sized(12)
            .bolded()
            .centred(),
        ReportItem::caption(u"lbl_bill_no"_s, QRectF(0, 48, 74, 16), billText(context, kBillNo)).sized(kPoints),
        ReportItem::headerField(u"inv_no"_s, QRectF(76, 48, width - 76, 16)).sized(kPoints),
        ReportItem::caption(u"lbl_bill_date"_s, QRectF(0, 64, 74, 16), billText(context, kBillDate)).sized(kPoints),
        ReportItem::headerField(u"inv_date"_s, QRectF(76, 64, width - 76, 16)).sized(kPoints),
        ReportItem::hline(u"line_title"_s, QRectF(0, 84, width, 0)),
    };
    // A long business name takes two lines and pushes the rest down.
    band.beforePrint = [](BandPrint& print) { print.stretch(u"business_name"_s); };
    return band;
}

ReportBand detailBand(qreal width)
{
    ReportBand band;
    band.kind = ReportBand::Kind::Detail;
    band.height = 18;
    band.items = {
        ReportItem::lineField(u"pro_qty"_s, QRectF(0, 1, 40, 16), u"#,##0.00"_s).sized(kPoints),
        ReportItem::lineField(u"pro_name"_s, QRectF(44, 1, width - 44 - 78, 16)).sized(kPoints).wrapped(),
        ReportItem::lineField(u"price"_s, QRectF(width - 76, 1, 76, 16), u"#,##0.00"_s).sized(kPoints),
    };
    return band;
}

ReportBand summaryBand(const PrintContext& context, qreal width)
{
    const PaymentFigures& payment = context.payment;
    ReportBand band;
    band.kind = ReportBand::Kind::Summary;
    band.height = 112;
    const auto figure = [&](const QString& name, const Tr& label, qreal y, const ReportItem& value) {
        band.items
            << ReportItem::caption(u"lbl_"_s + name, QRectF(0, y, 140, 16), billText(context, label)).sized(kPoints)
            << value.sized(kPoints);
    };
    band.items << ReportItem::hline(u"line_summary"_s, QRectF(0, 3, width, 0));
    figure(u"discount"_s, kDiscount, 8,
        ReportItem::headerField(u"discount"_s, QRectF(width - 120, 8, 120, 16), u"#,##0.00"_s));
    band.items
        << ReportItem::caption(u"lbl_sum_total"_s, QRectF(0, 26, 140, 22), billText(context, kTotal)).sized(11).bolded()
        << ReportItem::headerField(u"sum_total"_s, QRectF(width - 150, 26, 150, 22), u"#,##0.00"_s).sized(11).bolded();
    const auto amount = [&](const QString& name, qreal y, Money value) {
        return ReportItem::value(name, QRectF(width - 120, y, 120, 16)).withText(amountText(value)).rightAligned();
    };
    figure(u"received"_s, kReceived, 52, amount(u"received"_s, 52, payment.received));
    figure(u"change"_s, kChange, 70, amount(u"change"_s, 70, payment.change));
    band.items << ReportItem::value(u"lbl_second"_s, QRectF(0, 88, 140, 16))
                      .withText(TfprnDO3::secondCurrencyCaption(context))
                      .sized(kPoints)
               << amount(u"second_amount"_s, 88, payment.secondAmount).sized(kPoints);

    const bool cashTaken = payment.cashTaken;
    // The second-currency rows need cash taken and also a currency mode that gives a caption.
    const bool withSecond = cashTaken && !TfprnDO3::secondCurrencyCaption(context).isNull();
    band.beforePrint = [cashTaken, withSecond](BandPrint& print) {
        for (const QString& name : kPayment)
            print.setVisible(name, cashTaken);
        for (const QString& name : kSecond)
            print.setVisible(name, withSecond);
        // The receipt ends below its last figure, plus a little paper to tear off.
        print.setHeight(withSecond ? 112 : cashTaken ? 94 : 56);
    };
    return band;
}

}  // namespace

QString TfprnDO3::title(const PrintContext& context)
{
    // At the till a receipt is always a receipt.
    if (context.caller == kCallerPosQuick && context.billLang != Lang::English)
        return billText(context, kReceipt);
    switch (context.type) {
    case DocumentType::DeliveryNote: return billText(context, kDeliveryNote);
    case DocumentType::Receipt: return billText(context, kReceipt);
    // A document set takes the set title after the switch.
    case DocumentType::Set: break;
    }
    return billText(context, kSet);
}

QString TfprnDO3::secondCurrencyCaption(const PrintContext& context)
{
    const QString& mode = context.payment.currencyMode;
    if (mode == u"1"_s)
        return caption(kSecondOfMode1, context.screenLang);
    if (mode == u"2"_s)
        return caption(kSecondOfMode2, context.screenLang);
    // The null result is what summaryBand tests to hide the second currency.
    return QString();
}

ReportLayout TfprnDO3::layout(const PrintContext& context)
{
    ReportLayout layout;
    layout.name = u"TfprnDO3"_s;
    layout.title = context.billNo;
    layout.pageSize =
        QPageSize(QSizeF(kRollWidthMm, 297), QPageSize::Millimeter, u"80 mm roll"_s, QPageSize::ExactMatch);
    // The page is 297 mm long only as a limit; its height follows the content.
    layout.fitHeightToContent = true;
    // The left margin adds the unprinted 4 mm, less 1, to the configured margin. A setting of 0
    // gives 3 mm on the left and 4 on the right, so 80-3-4=73 mm are converted to report units for
    // the bands.
    const qreal left = leftMarginMm(context.settings) + kUnprintableMm - 1;
    layout.marginsMm = QMarginsF(left, topMarginMm(context.settings), kUnprintableMm, 6);
    const qreal width = reportUnitsFromMm(kRollWidthMm - left - kUnprintableMm);
    layout.bands = {titleBand(context, width), detailBand(width), summaryBand(context, width)};
    return layout;
}

PreparedReport TfprnDO3::prepare(const PrintContext& context)
{
    return prepareReport(layout(context), context.data);
}

}  // namespace korvel
