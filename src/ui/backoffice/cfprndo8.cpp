/*
 * Lays out the sale document on a Letter page as a title band, the shared sale detail band with
 * prices, and a page footer with the amount in words, totals and three signatures. The title comes
 * from a table keyed by VAT form and document type. A row marked hidden, or a pair that is not
 * listed, yields a null title, and the title band then hides lbl_title at print time. For a
 * document set the footer also hides all three signatures. prepare() builds the layout anew and
 * fills it with the context's data.
 */
#include "ui/backoffice/cfprndo8.h"

#include "ui/backoffice/document_layout.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

using namespace saleCaptions;

struct TitleRow {
    QString vatForm;
    DocumentType type;
    Tr text;
    // When set, title() returns a null string for the row, and titleBand hides the title label.
    bool hidden;
};

const QList<TitleRow>& titles()
{
    static const QList<TitleRow> rows = {
        {u"0"_s, DocumentType::DeliveryNote, {u"ใบส่งสินค้า"_s, u"Invoice"_s, u"ໃບສົ່ງສິນຄ້າ"_s}, false},
        {u"0"_s, DocumentType::Receipt, {u"ใบเสร็จรับเงิน"_s, u"Recieve"_s, u"ໃບຮັບເງິນ"_s}, false},
        {u"0"_s, DocumentType::Set, {u"ใบส่งของ/ใบเสร็จ"_s, u"Inv/Recv"_s, u"ໃບຮັບເງິນ"_s}, false},
        {u"1"_s, DocumentType::DeliveryNote, {u"ใบส่งสินค้า/ใบกำกับภาษี"_s, u"Tax Invoice"_s, u"ໃບສົ່ງສິນຄ້າ/ໃບອາກອນ"_s}, false},
        {u"1"_s, DocumentType::Receipt, {u"ใบเสร็จรับเงิน/ใบกำกับภาษี"_s, u"Recieve Tax Invoice"_s, u"ໃບຮັບເງິນ/ໃບອາກອນ"_s},
            false},
        // The VAT document set prints both documents; the title stays off.
        {u"1"_s, DocumentType::Set, {u"เอกสารชุด"_s, u"Tax Document set"_s, u"ເອກສານຊູດ"_s}, true},
    };
    return rows;
}

// Captions of the totals and signatures.
const TotalsCaptions kTotalsCaptions {
    {u"ส่วนลดรวม(บาท)"_s, u"Discount"_s, u"ສ່ວນຫຼຸດລວມ"_s},
    {u"ราคาหลังส่วนลด"_s, u"After Discount"_s, u"ລາຄາຫຼັງສ່ວນຫຼຸດ"_s},
    {u"รวมทั้งสิ้น"_s, u"Grand Total"_s, u"ລວມທັງໝົດ"_s},
};
const Tr kReceiver {u"ผู้รับของ"_s, u"Reciever"_s, u"ຜູ້ຮັບເຄື່ອງ"_s};
const Tr kSender {u"ผู้ส่งของ"_s, u"Sender"_s, u"ຜູ້ສົ່ງເຄື່ອງ"_s};
const Tr kManager {u"ผู้จัดการ"_s, u"Manager"_s, u"ຜູ້ຈັດການ"_s};

// Names of the six signature items built in footerBand ("sign_line" and "lbl_sign" with 1 to 3).
// They must stay in step with that loop, or a document set would leave some of them showing.
const QStringList kSignatures = {
    u"sign_line1"_s, u"sign_line2"_s, u"sign_line3"_s, u"lbl_sign1"_s, u"lbl_sign2"_s, u"lbl_sign3"_s};

// The text size of the captions and values in the boxes.
constexpr qreal kPoints = 9;

ReportBand titleBand(const PrintContext& context)
{
    ReportBand band;
    band.kind = ReportBand::Kind::Title;
    // The boxes run from 66 to 202 and the column captions from 210 to 234, both inside 240.
    band.height = 240;
    const QString title = TfprnDO8::title(context);
    ReportItem logo = ReportItem::picture(u"img_logo"_s, QRectF(0, 0, 56, 56));
    logo.image = documentLogo(context);
    band.items = {
        logo,
        ReportItem::value(u"business_name"_s, QRectF(7, 0, 436, 26)).withText(context.businessName).sized(14).bolded(),
        ReportItem::value(u"business_address"_s, QRectF(7, 28, 436, 18)).withText(context.businessAddress),
        ReportItem::value(u"business_tax_line"_s, QRectF(7, 46, 436, 16)).withText(context.businessTaxLine).sized(9),
        ReportItem::value(u"lbl_title"_s, QRectF(450, 0, 320, 32)).withText(title).sized(16).bolded().rightAligned(),
        ReportItem::value(u"lbl_page"_s, QRectF(570, 36, 200, 16)).sized(8).rightAligned(),
        ReportItem::frame(u"frame_customer"_s, QRectF(0, 66, 470, 136)),
        ReportItem::frame(u"frame_document"_s, QRectF(480, 66, 290, 136)),
    };
    band.items << saleTitleBoxRows(context,
        {.firstRow = 70,
            .rowStep = 22,
            .rowHeight = 20,
            .addressHeight = 40,
            .customerLabelWidth = 130,
            .customerValueWidth = 324,
            .documentLabelWidth = 96,
            .documentValueWidth = 178,
            .points = kPoints},
        kCustName);
    band.items << saleColumnCaptions(context, 210, 24, true);

    const PrintSettings settings = context.settings;
    // A null title means the label is hidden. Only this flag and a copy of the settings are
    // captured, so the callback does not need the context at print time.
    const bool titleShown = !title.isNull();
    band.beforePrint = [settings, titleShown](BandPrint& print) {
        print.setVisible(u"lbl_title"_s, titleShown);
        prepareSaleTitle(print, settings, u" / "_s);
    };
    return band;
}

ReportBand footerBand(const PrintContext& context)
{
    ReportBand band;
    band.kind = ReportBand::Kind::PageFooter;
    // The totals frame runs from 6 to 120 and the signature captions from 164 to 184, both inside
    // 190.
    band.height = 190;
    band.items = {
        ReportItem::hline(u"line_footer"_s, QRectF(0, 0, saleColumns::kWidth, 0)),
        ReportItem::frame(u"frame_words"_s, QRectF(0, 6, 470, 44)),
        ReportItem::value(u"words"_s, QRectF(6, 9, 458, 38)).withText(amountInWords(context)).bolded().wrapped(),
        ReportItem::frame(u"frame_totals"_s, QRectF(480, 6, 290, 114)),
    };
    band.items << saleTotalsRows(
        context, {.firstRow = 8, .rowStep = 22, .rowHeight = 20, .points = kPoints}, kTotalsCaptions);

    const QList<Tr> signatures = {kReceiver, kSender, kManager};
    for (int i = 0; i < signatures.size(); ++i) {
        // Signatures start at x 20, 285 and 550, each 200 wide, so the last ends at 750.
        const qreal x = 20 + i * 265;
        const QString n = QString::number(i + 1);
        band.items << ReportItem::hline(u"sign_line"_s + n, QRectF(x, 160, 200, 0))
                   << ReportItem::caption(u"lbl_sign"_s + n, QRectF(x, 164, 200, 20), billText(context, signatures[i]))
                          .centred();
    }

    const QString line1 = context.settings.line1;
    const bool withRate = context.vatForm != u"0"_s;
    // A document set prints without signatures; the items stay in the band and are hidden at print
    // time.
    const bool withSignatures = context.type != DocumentType::Set;
    band.beforePrint = [line1, withRate, withSignatures](BandPrint& print) {
        prepareSaleTotals(print, withRate, line1);
        if (!withSignatures) {
            for (const QString& name : kSignatures)
                print.setVisible(name, false);
        }
    };
    return band;
}

}  // namespace

// The first matching row wins; a pair that is not listed also gives a null title.
QString TfprnDO8::title(const PrintContext& context)
{
    for (const TitleRow& entry : titles()) {
        if (entry.vatForm == context.vatForm && entry.type == context.type)
            return entry.hidden ? QString() : billText(context, entry.text);
    }
    return QString();
}

ReportLayout TfprnDO8::layout(const PrintContext& context)
{
    ReportLayout layout;
    layout.name = u"TfprnDO8"_s;
    layout.title = context.billNo;
    layout.pageSize = QPageSize(QPageSize::Letter);
    // Left and top come from the settings, while right is fixed at 6 mm and bottom at 8 mm on the
    // 8.5 x 11 in Letter page.
    layout.marginsMm = QMarginsF(leftMarginMm(context.settings), topMarginMm(context.settings), 6, 8);
    // The detail band always shows prices; this layout has no requisition mode.
    layout.bands = {titleBand(context), saleDetailBand(context, true), footerBand(context)};
    return layout;
}

PreparedReport TfprnDO8::prepare(const PrintContext& context)
{
    return prepareReport(layout(context), context.data);
}

}  // namespace korvel
