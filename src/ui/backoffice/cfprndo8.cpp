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
const Tr kDiscount {u"ส่วนลดรวม(บาท)"_s, u"Discount"_s, u"ສ່ວນຫຼຸດລວມ"_s};
const Tr kAfterDiscount {u"ราคาหลังส่วนลด"_s, u"After Discount"_s, u"ລາຄາຫຼັງສ່ວນຫຼຸດ"_s};
const Tr kTax {u"ภาษี"_s, u"Tax"_s, u"ອາກອນ"_s};
const Tr kGrandTotal {u"รวมทั้งสิ้น"_s, u"Grand Total"_s, u"ລວມທັງໝົດ"_s};
const Tr kReceiver {u"ผู้รับของ"_s, u"Reciever"_s, u"ຜູ້ຮັບເຄື່ອງ"_s};
const Tr kSender {u"ผู้ส่งของ"_s, u"Sender"_s, u"ຜູ້ສົ່ງເຄື່ອງ"_s};
const Tr kManager {u"ผู้จัดการ"_s, u"Manager"_s, u"ຜູ້ຈັດການ"_s};

// The figures that show on the last page only.
const QStringList kTotals = {
    u"total"_s, u"discount"_s, u"after_discount"_s, u"tax"_s, u"tax_rate"_s, u"sum_total"_s, u"words"_s};
const QStringList kSignatures = {
    u"sign_line1"_s, u"sign_line2"_s, u"sign_line3"_s, u"lbl_sign1"_s, u"lbl_sign2"_s, u"lbl_sign3"_s};

// A caption and its value on one row of a framed box.
QList<ReportItem> row(const PrintContext& context, const QString& name, const Tr& label, qreal x, qreal y,
    qreal labelWidth, qreal valueWidth, const ReportItem& value)
{
    ReportItem placed = value;
    placed.rect = QRectF(x + labelWidth + 4, y, valueWidth, 20);
    return {ReportItem::caption(u"lbl_"_s + name, QRectF(x, y, labelWidth, 20), billText(context, label)), placed};
}

ReportBand titleBand(const PrintContext& context)
{
    ReportBand band;
    band.kind = ReportBand::Kind::Title;
    band.height = 240;
    const QString title = TfprnDO8::title(context);
    ReportItem logo = ReportItem::picture(u"img_logo"_s, QRectF(0, 0, 56, 56));
    logo.image = documentLogo(context);
    band.items = {
        logo,
        ReportItem::value(u"business_name"_s, QRectF(7, 0, 436, 26)).withText(context.businessName).sized(14).bolded(),
        ReportItem::value(u"business_address"_s, QRectF(7, 28, 436, 18)).withText(context.businessAddress),
        ReportItem::value(u"lbl_title"_s, QRectF(450, 0, 320, 32)).withText(title).sized(16).bolded().rightAligned(),
        ReportItem::value(u"lbl_page"_s, QRectF(570, 36, 200, 16)).sized(8).rightAligned(),
        ReportItem::frame(u"frame_customer"_s, QRectF(0, 66, 470, 136)),
        ReportItem::frame(u"frame_document"_s, QRectF(480, 66, 290, 136)),
    };
    const auto customer = [&](const QString& name, const Tr& label, qreal y, const ReportItem& value) {
        band.items << row(context, name, label, 6, y, 130, 324, value);
    };
    customer(u"cust_no"_s, kCustNo, 70, ReportItem::headerField(u"cust_no"_s, {}));
    customer(u"cust_name"_s, kCustName, 92, ReportItem::value(u"customer_name"_s, {}).withText(context.customerName));
    customer(u"cust_address"_s, kAddress, 114,
        ReportItem::value(u"customer_address"_s, {}).withText(context.customerAddress).wrapped());
    customer(u"cust_card"_s, kTaxId, 158, ReportItem::headerField(u"cust_card"_s, {}));
    band.item(u"customer_address"_s)->rect.setHeight(40);

    const auto document = [&](const QString& name, const Tr& label, qreal y, const ReportItem& value) {
        band.items << row(context, name, label, 486, y, 96, 178, value);
    };
    document(u"bill_no"_s, kBillNo, 70, ReportItem::value(u"bill_no"_s, {}).withText(context.billNo));
    document(u"bill_date"_s, kBillDate, 92, ReportItem::value(u"bill_date"_s, {}).withText(context.billDate));
    document(u"credit"_s, kCredit, 114, ReportItem::value(u"credit"_s, {}).withText(context.creditText));
    document(u"due_date"_s, kDueDate, 136, ReportItem::value(u"due_date"_s, {}).withText(context.dueDate));
    document(u"ref_order"_s, kRef, 158, ReportItem::headerField(u"ref_order"_s, {}));
    document(u"sale_name"_s, kStaff, 180, ReportItem::headerField(u"sale_name"_s, {}));
    band.items << saleColumnCaptions(context, 210, 24, true);

    const PrintSettings settings = context.settings;
    const bool titleShown = !title.isNull();
    band.beforePrint = [settings, titleShown](BandPrint& print) {
        print.setText(u"lbl_page"_s, pageLabel(print.page, print.pageCount, u" / "_s));
        print.setVisible(u"lbl_title"_s, titleShown);
        placeBusinessLines(print, settings);
        if (settings.hide_date == u"0"_s) {
            print.setVisible(u"bill_date"_s, false);
            print.setVisible(u"lbl_bill_date"_s, false);
        }
        if (settings.line1 == u"0"_s)
            hideFormDesign(print);
    };
    return band;
}

ReportBand footerBand(const PrintContext& context)
{
    ReportBand band;
    band.kind = ReportBand::Kind::PageFooter;
    band.height = 190;
    band.items = {
        ReportItem::hline(u"line_footer"_s, QRectF(0, 0, saleColumns::kWidth, 0)),
        ReportItem::frame(u"frame_words"_s, QRectF(0, 6, 470, 44)),
        ReportItem::value(u"words"_s, QRectF(6, 9, 458, 38)).withText(amountInWords(context)).bolded().wrapped(),
        ReportItem::frame(u"frame_totals"_s, QRectF(480, 6, 290, 114)),
    };
    const auto total = [&](const QString& column, const Tr& label, qreal y, const QString& format) {
        band.items << ReportItem::caption(u"lbl_"_s + column, QRectF(486, y, 150, 20), billText(context, label))
                   << ReportItem::headerField(column, QRectF(640, y, 124, 20), format);
    };
    total(u"total"_s, kTotal, 8, u"#,##0.00"_s);
    total(u"discount"_s, kDiscount, 30, u"#,##0.00"_s);
    total(u"after_discount"_s, kAfterDiscount, 52, u"#,##0.00"_s);
    total(u"tax"_s, kTax, 74, u"#,##0.00"_s);
    total(u"sum_total"_s, kGrandTotal, 96, u"#,##0.00"_s);
    band.item(u"lbl_tax"_s)->rect.setWidth(76);
    band.item(u"lbl_sum_total"_s)->bold = true;
    band.item(u"sum_total"_s)->bold = true;
    band.items << ReportItem::headerField(u"tax_rate"_s, QRectF(562, 74, 36, 20), u"#,##0"_s)
               << ReportItem::caption(u"lbl_tax_pct"_s, QRectF(600, 74, 16, 20), u"%"_s);

    const QList<Tr> signatures = {kReceiver, kSender, kManager};
    for (int i = 0; i < signatures.size(); ++i) {
        const qreal x = 20 + i * 265;
        const QString n = QString::number(i + 1);
        band.items << ReportItem::hline(u"sign_line"_s + n, QRectF(x, 160, 200, 0))
                   << ReportItem::caption(u"lbl_sign"_s + n, QRectF(x, 164, 200, 20), billText(context, signatures[i]))
                          .centred();
    }

    const QString line1 = context.settings.line1;
    const bool withRate = context.vatForm != u"0"_s;
    const bool withSignatures = context.type != DocumentType::Set;
    band.beforePrint = [line1, withRate, withSignatures](BandPrint& print) {
        for (const QString& name : kTotals)
            print.setVisible(name, print.lastPage);
        if (!withRate) {
            print.setVisible(u"tax_rate"_s, false);
            print.setVisible(u"lbl_tax_pct"_s, false);
        }
        if (!withSignatures) {
            for (const QString& name : kSignatures)
                print.setVisible(name, false);
        }
        if (line1 == u"0"_s)
            hideFormDesign(print);
    };
    return band;
}

}  // namespace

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
    layout.marginsMm = QMarginsF(leftMarginMm(context.settings), topMarginMm(context.settings), 6, 8);
    layout.bands = {titleBand(context), saleDetailBand(context, true), footerBand(context)};
    return layout;
}

PreparedReport TfprnDO8::prepare(const PrintContext& context)
{
    return prepareReport(layout(context), context.data);
}

}  // namespace korvel
