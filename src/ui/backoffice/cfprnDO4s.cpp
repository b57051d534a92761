#include "ui/backoffice/cfprnDO4s.h"

#include "ui/backoffice/document_layout.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

using namespace saleCaptions;

struct TitleRow {
    QString vatForm;
    DocumentType type;
    Tr text;
};

// Where a language has no title of its own the Thai title prints.
const QList<TitleRow>& titles()
{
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
const Tr kDiscount {u"ส่วนลด"_s, u"Discount"_s, u"ສ່ວນຫຼຸດ"_s};
const Tr kAfterDiscount {u"หลังส่วนลด"_s, u"AfterDiscount"_s, u"ຫຼັງສ່ວນຫຼຸດ"_s};
const Tr kTax {u"ภาษี"_s, u"Tax"_s, u"ອາກອນ"_s};
const Tr kGrandTotal {u"รวมสุทธิ"_s, u"Grand Total"_s, u"ລວມສຸດທິ"_s};
const Tr kReceiver {u"ผู้รับของ"_s, u"Reciever"_s, u"ຜູ້ຮັບເຄື່ອງ"_s};
const Tr kStaffSign {u"พนักงาน"_s, u"Staff"_s, u"ພະນັກງານ"_s};
const Tr kPayee {u"ผู้รับเงิน"_s, u"Payee"_s, u"ຜູ້ຮັບເງິນ"_s};
const Tr kPayer {u"ผู้จ่ายเงิน"_s, u"Customer"_s, u"ຜູ້ຈ່າຍເງິນ"_s};

// The figures that show on the last page only.
const QStringList kTotals = {
    u"total"_s, u"discount"_s, u"after_discount"_s, u"tax"_s, u"tax_rate"_s, u"sum_total"_s, u"words"_s};

constexpr qreal kRow = 16;
constexpr qreal kPoints = 8;

QList<ReportItem> row(const PrintContext& context, const QString& name, const Tr& label, qreal x, qreal y,
    qreal labelWidth, qreal valueWidth, const ReportItem& value)
{
    ReportItem placed = value.sized(kPoints);
    placed.rect = QRectF(x + labelWidth + 4, y, valueWidth, kRow);
    return {
        ReportItem::caption(u"lbl_"_s + name, QRectF(x, y, labelWidth, kRow), billText(context, label)).sized(kPoints),
        placed};
}

ReportBand titleBand(const PrintContext& context)
{
    const bool requisition = TfprnDO4s::isRequisition(context);
    ReportBand band;
    band.kind = ReportBand::Kind::Title;
    band.height = 180;
    ReportItem logo = ReportItem::picture(u"img_logo"_s, QRectF(0, 0, 48, 48));
    logo.image = documentLogo(context);
    band.items = {
        logo,
        ReportItem::value(u"business_name"_s, QRectF(7, 0, 436, 22)).withText(context.businessName).sized(12).bolded(),
        ReportItem::value(u"business_address"_s, QRectF(7, 23, 436, 16))
            .withText(context.businessAddress)
            .sized(kPoints),
        ReportItem::value(u"lbl_title"_s, QRectF(450, 0, 320, 28))
            .withText(TfprnDO4s::title(context))
            .sized(14)
            .bolded()
            .rightAligned(),
        ReportItem::value(u"lbl_page"_s, QRectF(570, 30, 200, 14)).sized(7.5).rightAligned(),
        ReportItem::frame(u"frame_customer"_s, QRectF(0, 50, 470, 102)),
        ReportItem::frame(u"frame_document"_s, QRectF(480, 50, 290, 102)),
    };
    const auto customer = [&](const QString& name, const Tr& label, qreal y, const ReportItem& value) {
        band.items << row(context, name, label, 6, y, 120, 334, value);
    };
    customer(u"cust_no"_s, kCustNo, 53, ReportItem::headerField(u"cust_no"_s, {}));
    customer(u"cust_name"_s, requisition ? kRequisitioner : kCustName, 69,
        ReportItem::value(u"customer_name"_s, {}).withText(context.customerName));
    customer(u"cust_address"_s, kAddress, 85,
        ReportItem::value(u"customer_address"_s, {}).withText(context.customerAddress).wrapped());
    customer(u"cust_card"_s, kTaxId, 117, ReportItem::headerField(u"cust_card"_s, {}));
    band.item(u"customer_address"_s)->rect.setHeight(30);

    const auto document = [&](const QString& name, const Tr& label, qreal y, const ReportItem& value) {
        band.items << row(context, name, label, 486, y, 90, 186, value);
    };
    document(u"bill_no"_s, kBillNo, 53, ReportItem::value(u"bill_no"_s, {}).withText(context.billNo));
    document(u"bill_date"_s, kBillDate, 69, ReportItem::value(u"bill_date"_s, {}).withText(context.billDate));
    document(u"credit"_s, kCredit, 85, ReportItem::value(u"credit"_s, {}).withText(context.creditText));
    document(u"due_date"_s, kDueDate, 101, ReportItem::value(u"due_date"_s, {}).withText(context.dueDate));
    document(u"ref_order"_s, kRef, 117, ReportItem::headerField(u"ref_order"_s, {}));
    document(u"sale_name"_s, kStaff, 133, ReportItem::headerField(u"sale_name"_s, {}));
    for (ReportItem item : saleColumnCaptions(context, 156, 22, !requisition))
        band.items << (item.kind == ReportItem::Kind::Text ? item.sized(kPoints) : item);

    const PrintSettings settings = context.settings;
    band.beforePrint = [settings](BandPrint& print) {
        print.setText(u"lbl_page"_s, pageLabel(print.page, print.pageCount, u"/"_s));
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
    const bool requisition = TfprnDO4s::isRequisition(context);
    ReportBand band;
    band.kind = ReportBand::Kind::PageFooter;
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
        const auto total = [&](const QString& column, const Tr& label, qreal y, const QString& format) {
            band.items << ReportItem::caption(u"lbl_"_s + column, QRectF(486, y, 150, 17), billText(context, label))
                              .sized(kPoints)
                       << ReportItem::headerField(column, QRectF(640, y, 124, 17), format).sized(kPoints);
        };
        total(u"total"_s, kTotal, 6, u"#,##0.00"_s);
        total(u"discount"_s, kDiscount, 23, u"#,##0.00"_s);
        total(u"after_discount"_s, kAfterDiscount, 40, u"#,##0.00"_s);
        total(u"tax"_s, kTax, 57, u"#,##0.00"_s);
        total(u"sum_total"_s, kGrandTotal, 74, u"#,##0.00"_s);
        band.item(u"lbl_tax"_s)->rect.setWidth(76);
        band.item(u"lbl_sum_total"_s)->bold = true;
        band.item(u"sum_total"_s)->bold = true;
        band.items << ReportItem::headerField(u"tax_rate"_s, QRectF(562, 57, 36, 17), u"#,##0"_s).sized(kPoints)
                   << ReportItem::caption(u"lbl_tax_pct"_s, QRectF(600, 57, 16, 17), u"%"_s).sized(kPoints);
    }
    const bool receipt = context.type == DocumentType::Receipt;
    const QList<Tr> signatures = {receipt ? kPayee : kReceiver, receipt ? kPayer : kStaffSign};
    for (int i = 0; i < signatures.size(); ++i) {
        const qreal x = 40 + i * 490;
        const QString n = QString::number(i + 1);
        band.items << ReportItem::hline(u"sign_line"_s + n, QRectF(x, 100, 200, 0))
                   << ReportItem::caption(u"lbl_sign"_s + n, QRectF(x, 103, 200, 17), billText(context, signatures[i]))
                          .sized(kPoints)
                          .centred();
    }

    const QString line1 = context.settings.line1;
    const bool withRate = context.vatForm != u"0"_s;
    band.beforePrint = [line1, withRate](BandPrint& print) {
        for (const QString& name : kTotals)
            print.setVisible(name, print.lastPage);
        if (!withRate) {
            print.setVisible(u"tax_rate"_s, false);
            print.setVisible(u"lbl_tax_pct"_s, false);
        }
        if (line1 == u"0"_s)
            hideFormDesign(print);
    };
    return band;
}

}  // namespace

QString TfprnDO4s::title(const PrintContext& context)
{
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
    layout.pageSize = QPageSize(QSizeF(8.5, 5.5), QPageSize::Inch, u"8.5 x 5.5 in"_s, QPageSize::ExactMatch);
    layout.marginsMm = QMarginsF(leftMarginMm(context.settings), topMarginMm(context.settings), 6, 6);
    layout.bands = {titleBand(context), saleDetailBand(context, !isRequisition(context)), footerBand(context)};
    return layout;
}

PreparedReport TfprnDO4s::prepare(const PrintContext& context)
{
    return prepareReport(layout(context), context.data);
}

}  // namespace korvel
