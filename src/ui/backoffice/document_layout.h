#pragma once

// What the document layouts (TfprnDO3, TfprnDO4s, TfprnDO8, TprnIN8) share:
// texts in the bill language, the amount in words, margins, the logo, the
// sale document's detail band and the handling of pre-printed forms.

#include "core/app/lang.h"
#include "ui/backoffice/print_context.h"
#include "ui/print/report.h"

#include <QImage>
#include <QString>

namespace korvel {

// The text of a document in its bill language (Thai design text for an
// unknown language or where a language has no text of its own).
QString billText(const PrintContext& context, const Tr& text);

// The header's sum_total, formatted "########0.00", in the words of the bill language.
QString amountInWords(const PrintContext& context);

// The logo of the data folder (logo.bmp); an empty picture when it is missing.
QImage documentLogo(const PrintContext& context);

// "Page " + page + separator + count.
QString pageLabel(int page, int pageCount, const QString& separator);

// A pre-printed form already carries the frames and captions: only the
// values print. Hides every frame, line and caption of the band.
void hideFormDesign(BandPrint& print);

// Moves the business lines right of the logo (line4 "1") or to the left edge,
// and shows or hides the logo.
void placeBusinessLines(BandPrint& print, const PrintSettings& settings);

// The columns of the sale documents' lines, in layout units, shared by the
// 8.5 x 11 in and 8.5 x 5.5 in layouts so their lines line up with the captions.
namespace saleColumns {
inline constexpr qreal kWidth = 770;
inline const QRectF code {4, 0, 96, 18};
inline const QRectF name {104, 0, 282, 18};
inline const QRectF qty {388, 0, 68, 18};
inline const QRectF unit {462, 0, 64, 18};
inline const QRectF unitPrice {528, 0, 88, 18};
inline const QRectF discount {618, 0, 58, 18};
inline const QRectF amount {678, 0, 88, 18};
}  // namespace saleColumns

// The captions both sale sheets share: the title band's and the total's.
namespace saleCaptions {
inline const Tr kBillNo {QStringLiteral("เลขที่"), QStringLiteral("Bill No."), QStringLiteral("ເລກທີ")};
inline const Tr kBillDate {QStringLiteral("วันที่"), QStringLiteral("Date"), QStringLiteral("ວັນທີ")};
inline const Tr kCustNo {QStringLiteral("รหัสลูกค้า"), QStringLiteral("Cust Id."), QStringLiteral("ລະຫັດລູກຄ້າ")};
inline const Tr kTaxId {
    QStringLiteral("เลขประจำตัวผู้เสียภาษี"), QStringLiteral("Tax Id"), QStringLiteral("ເລກປະຈຳຕົວຜູ້ເສຍອາກອນ")};
inline const Tr kCustName {QStringLiteral("ชื่อลูกค้า"), QStringLiteral("Cust Name"), QStringLiteral("ຊື່ລູກຄ້າ")};
inline const Tr kAddress {QStringLiteral("ที่อยู่"), QStringLiteral("Addr."), QStringLiteral("ທີ່ຢູ່")};
inline const Tr kRef {QStringLiteral("อ้างถึง"), QStringLiteral("Ref."), QStringLiteral("ອ້າງເຖິງ")};
inline const Tr kStaff {QStringLiteral("พนง."), QStringLiteral("Staff"), QStringLiteral("ພະນັກງານ")};
inline const Tr kCredit {QStringLiteral("กำหนดชำระ"), QStringLiteral("Credit"), QStringLiteral("ກຳນົດຊຳລະ")};
inline const Tr kDueDate {QStringLiteral("วันครบกำหนด"), QStringLiteral("Due Date"), QStringLiteral("ວັນຄົບກຳນົດ")};
inline const Tr kTotal {QStringLiteral("รวมเงิน"), QStringLiteral("Total"), QStringLiteral("ລວມເງິນ")};
inline const Tr kTax {QStringLiteral("ภาษี"), QStringLiteral("Tax"), QStringLiteral("ອາກອນ")};
}  // namespace saleCaptions

// Where the rows of a sale document's title boxes go: the customer's box at
// the left, the document's at the right, each row a caption and its value.
struct TitleBoxRows {
    qreal firstRow;  // the top of the first row of both boxes
    qreal rowStep;   // from one row to the next
    qreal rowHeight;
    qreal addressHeight;  // the address takes the room of two rows
    qreal customerLabelWidth;
    qreal customerValueWidth;
    qreal documentLabelWidth;
    qreal documentValueWidth;
    qreal points;
};

// The rows of the title boxes: customer code, name (captioned `nameLabel`),
// address and tax number; bill number, date, credit, due date, reference and
// staff.
QList<ReportItem> saleTitleBoxRows(const PrintContext& context, const TitleBoxRows& rows, const Tr& nameLabel);

// Before a sale document's title band prints: the page label with
// `pageSeparator`, the business lines placed by the logo setting, the date
// hidden by hide_date "0", and only the values on a pre-printed form.
void prepareSaleTitle(BandPrint& print, const PrintSettings& settings, const QString& pageSeparator);

// Where the totals of a sale document go, in the box at the right of its foot.
struct TotalsRows {
    qreal firstRow;
    qreal rowStep;
    qreal rowHeight;
    qreal points;
};

// The captions of the totals that differ from one paper to the other.
struct TotalsCaptions {
    Tr discount;
    Tr afterDiscount;
    Tr grandTotal;
};

// total, discount, after_discount, tax with tax_rate and "%", and sum_total
// in bold, each right of its caption.
QList<ReportItem> saleTotalsRows(const PrintContext& context, const TotalsRows& rows, const TotalsCaptions& captions);

// Before the foot of a sale document prints: the totals and the amount in
// words on the last page only, the tax rate only on a VAT form, and only the
// values on a pre-printed form.
void prepareSaleTotals(BandPrint& print, bool withRate, const QString& line1);

// The column captions of the sale documents at height `top` (Code / Item by
// view2), in a frame of `height`; `withPrices` as for the detail band.
QList<ReportItem> saleColumnCaptions(const PrintContext& context, qreal top, qreal height, bool withPrices);

// The detail band of the sale documents: code or running number, name,
// quantity, unit, unit price, discount, amount, and with fg_sn "1" a second
// row for the lot and the second description (22 units, 42 with the row).
// `withPrices` false leaves the unit price, discount and amount out.
ReportBand saleDetailBand(const PrintContext& context, bool withPrices);

// The row under a line's name: the lot and the second description, joined by
// " / " when both are present; empty when neither is.
QString lotText(const DataRow& line);

}  // namespace korvel
