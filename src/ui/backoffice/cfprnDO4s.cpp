/*
 * Lays out the sale document for an 8.5 x 5.5 in page as three bands. The title band holds the
 * business header, the customer and document boxes and the column captions. The middle band is the
 * shared sale detail band, and the page footer holds the amount in words, the totals and two
 * signatures. Requisition mode, taken from line2, runs through all three bands: prices are left
 * out of the captions and detail, the footer drops the words and totals, and title() returns the
 * requisition title. Other titles come from a table keyed by VAT form and document type, and
 * prepare() builds the layout anew and fills it with the context's data.
 */
#include "ui/backoffice/cfprnDO4s.h"

#include "ui/backoffice/document_layout.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

using namespace saleCaptions;

// One title choice; vatForm is compared as text with context.vatForm.
struct TitleRow {
    QString vatForm;
    DocumentType type;
    Tr text;
};

// Where a language has no title of its own the Thai title prints.
const QList<TitleRow>& titles()
{
    // A pair missing from this list prints no title, since title() then returns an empty string.
    static const QList<TitleRow> rows = {
        {u"0"_s, DocumentType::DeliveryNote, {u"ใบส่งสินค้า"_s, u"Invoice"_s, u"ໃບສົ່ງສິນຄ້າ"_s}},
        {u"0"_s, DocumentType::Receipt, {u"ใบเสร็จรับเงิน"_s, u"Reciept"_s, u"ໃບຮັບເງິນ"_s}},
        {u"0"_s, DocumentType::Set, {u"ใบกำกับภาษี"_s, u"Tax Invoice"_s, QString()}},
        {u"1"_s, DocumentType::DeliveryNote, {u"ใบส่งสินค้า/ใบกำกับภาษี"_s, u"Reciept Tax Invoice"_s, QString()}},
        {u"1"_s, DocumentType::Receipt, {u"ใบเสร็จรับเงิน/ใบกำกับภาษี"_s, u"Tax Invoice"_s, QString()}},
        {u"1"_s, DocumentType::Set, {u"เอกสารชุด"_s, u"SUIT TAX"_s, u"ເອກສານຊູດ"_s}},
    };
    return rows;
}

const Tr kRequisition {u"ใบเบิก"_s, u"Lading"_s, u"ໃບເບິກ"_s};
const Tr kRequisitioner {u"ผู้เบิก"_s, u"Pathfinder"_s, u"ຜູ້ເບິກ"_s};

// Captions of the totals and signatures.
const TotalsCaptions kTotalsCaptions {
    {u"ส่วนลด"_s, u"Discount"_s, u"ສ່ວນຫຼຸດ"_s},
    {u"หลังส่วนลด"_s, u"AfterDiscount"_s, u"ຫຼັງສ່ວນຫຼຸດ"_s},
    {u"รวมสุทธิ"_s, u"Grand Total"_s, u"ລວມສຸດທິ"_s},
};
const Tr kReceiver {u"ผู้รับของ"_s, u"Reciever"_s, u"ຜູ້ຮັບເຄື່ອງ"_s};
const Tr kStaffSign {u"พนักงาน"_s, u"Staff"_s, u"ພະນັກງານ"_s};
const Tr kPayee {u"ผู้รับเงิน"_s, u"Payee"_s, u"ຜູ້ຮັບເງິນ"_s};
const Tr kPayer {u"ผู้จ่ายเงิน"_s, u"Customer"_s, u"ຜູ້ຈ່າຍເງິນ"_s};

// Text size for the smaller page; the 8.5 x 11 in layout uses 9.
constexpr qreal kPoints = 8;

ReportBand titleBand(const PrintContext& context)
{
    const bool requisition = TfprnDO4s::isRequisition(context);
    ReportBand band;
    band.kind = ReportBand::Kind::Title;
    // Items fit inside 180: the boxes end at 152, and the column captions, starting at 156 with
    // height 22, end at 178.
    band.height = 180;
    ReportItem logo = ReportItem::picture(u"img_logo"_s, QRectF(0, 0, 48, 48));
    logo.image = documentLogo(context);
    band.items = {
        logo,
        ReportItem::value(u"business_name"_s, QRectF(7, 0, 436, 22)).withText(context.businessName).sized(12).bolded(),
        ReportItem::value(u"business_address"_s, QRectF(7, 23, 436, 14))
            .withText(context.businessAddress)
            .sized(kPoints),
        ReportItem::value(u"business_tax_line"_s, QRectF(7, 37, 436, 12)).withText(context.businessTaxLine).sized(7),
        ReportItem::value(u"lbl_title"_s, QRectF(450, 0, 320, 28))
            .withText(TfprnDO4s::title(context))
            .sized(14)
            .bolded()
            .rightAligned(),
        ReportItem::value(u"lbl_page"_s, QRectF(570, 30, 200, 14)).sized(7.5).rightAligned(),
        ReportItem::frame(u"frame_customer"_s, QRectF(0, 50, 470, 102)),
        ReportItem::frame(u"frame_document"_s, QRectF(480, 50, 290, 102)),
    };
    band.items << saleTitleBoxRows(context,
        {.firstRow = 53,
            .rowStep = 16,
            .rowHeight = 16,
            .addressHeight = 30,
            .customerLabelWidth = 120,
            .customerValueWidth = 334,
            .documentLabelWidth = 90,
            .documentValueWidth = 186,
            .points = kPoints},
        requisition ? kRequisitioner : kCustName);
    // Items are taken by copy. Only text items are set to kPoints; items of other kinds are added
    // as they come.
    for (ReportItem item : saleColumnCaptions(context, 156, 22, !requisition))
        band.items << (item.kind == ReportItem::Kind::Text ? item.sized(kPoints) : item);

    const PrintSettings settings = context.settings;
    // The settings are copied into the closure, so the callback does not need the context to live
    // until print time. The separator here is "/", while the 8.5 x 11 in layout uses " / ".
    band.beforePrint = [settings](BandPrint& print) { prepareSaleTitle(print, settings, u"/"_s); };
    return band;
}

ReportBand footerBand(const PrintContext& context)
{
    const bool requisition = TfprnDO4s::isRequisition(context);
    ReportBand band;
    band.kind = ReportBand::Kind::PageFooter;
    // The totals frame runs from 4 to 92 and the signature captions from 103 to 120, both inside
    // 124.
    band.height = 124;
    band.items = {
        ReportItem::hline(u"line_footer"_s, QRectF(0, 0, saleColumns::kWidth, 0)),
    };
    // A requisition carries no money: no totals and no amount in words.
    if (!requisition) {
        band.items << ReportItem::frame(u"frame_words"_s, QRectF(0, 4, 470, 38))
                   << ReportItem::value(u"words"_s, QRectF(6, 7, 458, 32))
                          .withText(amountInWords(context))
                          .sized(8.5)
                          .bolded()
                          .wrapped()
                   << ReportItem::frame(u"frame_totals"_s, QRectF(480, 4, 290, 88));
        band.items << saleTotalsRows(
            context, {.firstRow = 6, .rowStep = 17, .rowHeight = 17, .points = kPoints}, kTotalsCaptions);
    }
    const bool receipt = context.type == DocumentType::Receipt;
    // A receipt is signed by payee and payer, and any other type by receiver and staff. A
    // requisition keeps its signatures.
    const QList<Tr> signatures = {receipt ? kPayee : kReceiver, receipt ? kPayer : kStaffSign};
    for (int i = 0; i < signatures.size(); ++i) {
        // x is 40 for the first signature and 530 for the second, each 200 wide, so the second
        // ends at 730.
        const qreal x = 40 + i * 490;
        const QString n = QString::number(i + 1);
        band.items << ReportItem::hline(u"sign_line"_s + n, QRectF(x, 100, 200, 0))
                   << ReportItem::caption(u"lbl_sign"_s + n, QRectF(x, 103, 200, 17), billText(context, signatures[i]))
                          .sized(kPoints)
                          .centred();
    }

    const QString line1 = context.settings.line1;
    // Any VAT form other than "0" counts as a VAT document for the totals.
    const bool withRate = context.vatForm != u"0"_s;
    band.beforePrint = [line1, withRate](BandPrint& print) { prepareSaleTotals(print, withRate, line1); };
    return band;
}

}  // namespace

QString TfprnDO4s::title(const PrintContext& context)
{
    // Checked first, so a requisition gets its own title whatever the VAT form or type.
    if (isRequisition(context))
        return billText(context, kRequisition);
    for (const TitleRow& entry : titles()) {
        if (entry.vatForm == context.vatForm && entry.type == context.type)
            return billText(context, entry.text);
    }
    return QString();
}

ReportLayout TfprnDO4s::layout(const PrintContext& context)
{
    ReportLayout layout;
    layout.name = u"TfprnDO4s"_s;
    layout.title = context.billNo;
    // An exact custom size, so no nearby standard size is substituted.
    layout.pageSize = QPageSize(QSizeF(8.5, 5.5), QPageSize::Inch, u"8.5 x 5.5 in"_s, QPageSize::ExactMatch);
    // Left and top come from the stored settings; right and bottom are fixed at 6 mm.
    layout.marginsMm = QMarginsF(leftMarginMm(context.settings), topMarginMm(context.settings), 6, 6);
    // The bands print in this order, and the detail band shows prices unless this is a
    // requisition.
    layout.bands = {titleBand(context), saleDetailBand(context, !isRequisition(context)), footerBand(context)};
    return layout;
}

PreparedReport TfprnDO4s::prepare(const PrintContext& context)
{
    return prepareReport(layout(context), context.data);
}

}  // namespace korvel
