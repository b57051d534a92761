/*
 * Builds the screen that lists purchase or sale lines, with their lot or serial numbers, for a
 * period and a branch, and its two printed layouts. The constructor adds the date and branch
 * fields and three extra buttons to the ReportScreen base, then sets the grid columns.
 * criteriaQuery checks the period, keeps the criteria in m_criteria and returns the listing query.
 * afterRun looks the discount up with those criteria and refreshes the totals bar. printHeader,
 * printLayout and serialLayout read these totals and m_criteria, so a print describes the last
 * run, not the fields as they are currently edited.
 */
#include "ui/reports/crbuy_sale_lod_sn.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "ui/reports/history_totals.h"
#include "ui/reports/list_layout.h"
#include "ui/reports/report_criteria.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Number pattern shared by the totals bar on screen and the printed totals; layout 2 passes a
// different pattern in place of the second one.
const QString kTotalsPattern = u"#,##0.00"_s;
// Height of one printed line. The detail band of layout 2 uses it for the detail field's top, for
// its height (one less), and for the extra height a line with detail text gets.
constexpr qreal kLineHeight = 17;

// Captions of the five totals on screen, each as Thai, English and Lao; kPrintedTotals below holds
// the captions of the printed list.
const HistoryTotalCaptions kScreenTotals {{u"รวม"_s, u"Sum"_s, u"ລວມ"_s},
    {u"ส่วนลดรวมบาท"_s, u"Disc Bath"_s, u"ສ່ວນຫຼຸດລວມ"_s}, {u"หลังหักส่วนลดรวมบาท"_s, u"After Disc"_s, u"ຫຼັງຫັກສ່ວນຫຼຸດ"_s},
    {u"ภาษี"_s, u"Tax"_s, u"ອາກອນ"_s}, {u"รวมสุทธิ"_s, u"Grand Total"_s, u"ລວມສຸດທິ"_s}};
const HistoryTotalCaptions kPrintedTotals {{u"รวม"_s, u"Sum"_s, u"ລວມ"_s},
    {u"ส่วนลดรวม"_s, u"Discount"_s, u"ສ່ວນຫຼຸດລວມ"_s}, {u"หลังส่วนลด"_s, u"After Disc"_s, u"ຫຼັງສ່ວນຫຼຸດ"_s},
    {u"ภาษี"_s, u"Tax"_s, u"ອາກອນ"_s}, {u"รวมสุทธิ"_s, u"Grandtotal"_s, u"ລວມສຸດທິ"_s}};

// Any mode other than Purchases gets the sales title.
Tr windowTitleOf(LotListingMode mode)
{
    return mode == LotListingMode::Purchases
               ? Tr {u"รายการซื้อ- โดยนำเข้า โดย S/N "_s, u"In stock by S/N"_s, u"ຊື້ By S/N"_s}
               : Tr {u"รายการขาย-จำหน่ายโดย S/N  "_s, u"Out stock"_s, u"ຂາຍ By S/N"_s};
}

// The printed title depends on both the mode and the layout; with serials gives the S/N title of
// that mode.
Tr layoutTitleOf(LotListingMode mode, bool withSerials)
{
    if (mode == LotListingMode::Purchases)
        return withSerials ? Tr {u"รายงานซื้อ S/N"_s, u"Report BUY S/N"_s, u"ຮາຍງານຊື້  S/N"_s}
                           : Tr {u"รายงานซื้อ"_s, u"Report Buy (In Stock)"_s, u"ລາຍງານຊື້ - ນຳເຂ້າ"_s};
    return withSerials ? Tr {u"รายงานขาย S/N"_s, u"Report SELL S/N"_s, u"ຮາຍງານຂາຍ S/N"_s}
                       : Tr {u"รายงานขาย"_s, u"Report Sell (Out Stock)"_s, u"ລາຍງານຂາຍ - ຈຳຫນ່າຍ"_s};
}

// Grid columns in display order. CUST_NAME is captioned supplier or customer by mode, and numeric
// columns take the screen language's number pattern. The constructor hides the last entry,
// PRO_UNIT, and the two extra buttons show and hide ATTRIB and ATTRIB2.
QList<GridColumn> listingColumns(LotListingMode mode)
{
    const QString n = gridNumberPattern(screenLang());
    const Tr party = mode == LotListingMode::Purchases ? Tr {u"ผู้ขาย"_s, u"Supplier"_s, u"ຜູ້ຂາຍ"_s}
                                                       : Tr {u"ลูกค้า"_s, u"Customer"_s, u"ລູກຄ້າ"_s};
    return {
        {u"OF_NO"_s, {u"สนง"_s, u"Off."_s, {}}},
        {u"INV_NO"_s, {u"เลขใบสำคัญ"_s, u"Bill No"_s, u"ເລກບິນ"_s}},
        {u"INV_DATE"_s, {u"วันที่"_s, u"Date"_s, u"ວັນທີ່"_s}},
        {u"CUST_NAME"_s, party},
        {u"PRO_NAME"_s, {u"รายการสินค้า"_s, u"Descript"_s, u"ຊື່ສິນຄ້າ"_s}},
        {u"ATTRIB"_s, {u"S/N"_s, u"S/N"_s, u"S/N"_s}},
        {u"ATTRIB2"_s, {u"รายละเอียด"_s, u"Rem."_s, {}}},
        {u"PRO_QTY"_s, {u"จำนวน"_s, u"Qty"_s, u"ຈຳນວນ"_s}, n},
        {u"tt_price"_s, {u"เป็นเงิน"_s, u"Price"_s, u"ເປັນເງິນ"_s}, n},
        {u"DISCOUNT"_s, {u"ลด%"_s, u"disc%"_s, {}}, n},
        {u"total_price"_s, {u"รวม"_s, u"Total"_s, u"ລວມ"_s}, n},
        {u"total_rate_vat"_s, {u"มูลค่าภาษี"_s, u"Tax"_s, {}}, n},
        {u"TOTAL"_s, {u"รวมสุทธิ"_s, {}, {}}, n},
        {u"REF_ORDER"_s, {u"อ้างถึง"_s, {}, {}}},
        {u"PRO_UNIT"_s, {u"หน่วยนับ"_s, {}, {}}},
    };
}

}  // namespace

Trbuy_sale_lod_sn::Trbuy_sale_lod_sn(LotListingMode mode, QWidget* parent)
    : ReportScreen(u"Trbuy_sale_lod_sn"_s,
        Controls {u"SpeedButton3"_s, u"SpeedButton4"_s, u"SpeedButton8"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent),
      m_mode(mode)
{
    // The branch list is filled from order0 for purchases and from invoice for sales.
    const bool purchases = m_mode == LotListingMode::Purchases;
    m_from = dateField(this, u"DT_Picker1"_s);
    m_to = dateField(this, u"DT_Picker2"_s);
    m_branch = branchList(this, u"ComboBox2"_s, db(), purchases ? u"order0"_s : u"invoice"_s);
    m_totals = new HistoryTotalsBar(kScreenTotals, kTotalsPattern, this);
    // setAutoDefault(false) keeps a focused button from acting as the default button when Enter is
    // pressed.
    auto button = [this](const QString& name) {
        auto* made = new QPushButton(this);
        made->setObjectName(name);
        made->setAutoDefault(false);
        return made;
    };
    m_serialReportButton = button(u"SpeedButton5"_s);
    auto* serialColumnButton = button(u"Button1"_s);
    auto* detailColumnButton = button(u"Button2"_s);
    // Each insert shifts the buttons after it, so indices 4 and 5 are counted with SpeedButton5
    // already at 2.
    buttonRow()->insertWidget(2, m_serialReportButton);
    buttonRow()->insertWidget(4, serialColumnButton);
    buttonRow()->insertWidget(5, detailColumnButton);

    auto label = [this](const QString& name) {
        auto* text = new QLabel(this);
        text->setObjectName(name);
        return text;
    };
    auto* period = new QHBoxLayout;
    for (QWidget* widget :
        QList<QWidget*> {label(u"Label1"_s), m_from, label(u"Label2"_s), m_to, label(u"Label3"_s), m_branch})
        period->addWidget(widget);
    period->addStretch(1);
    criteriaArea()->addLayout(period);
    belowGrid()->addWidget(m_totals);

    setGridColumns(listingColumns(m_mode));
    // The list is built again only to count it; size()-1 is PRO_UNIT, the last entry.
    grid()->setColumnHidden(int(listingColumns(m_mode).size()) - 1, true);

    // Report(S/N) previews layout 2, while the printLayout override gives layout 1.
    connect(m_serialReportButton, &QPushButton::clicked, this, [this] { previewLayout(serialLayout()); });
    connect(serialColumnButton, &QPushButton::clicked, this, [this] { toggleColumn(u"ATTRIB"_s); });
    connect(detailColumnButton, &QPushButton::clicked, this, [this] { toggleColumn(u"ATTRIB2"_s); });
    applyCaptions(this, {
                            {u"Trbuy_sale_lod_sn"_s, windowTitleOf(m_mode)},
                            {u"Label1"_s, {u"ตั้งแต่วันที่"_s, u"From"_s, u"ແຕ່ວັນທີ"_s}},
                            {u"Label2"_s, {u"ถึงวันที่"_s, u"To"_s, u"ເຖິງວັນທີ"_s}},
                            {u"Label3"_s, {u" สำนักงาน  "_s, u" Office "_s, u" ສຳນັກງານ "_s}},
                            {u"SpeedButton3"_s, {u"&ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
                            {u"SpeedButton4"_s, {u"รายงาน 1"_s, u"Report&1"_s, u"ລາຍງານ 1"_s}},
                            {u"SpeedButton5"_s, {u"รายงาน (S/N)"_s, u"Report(S/N)"_s, u"ລາຍງານ (S/N)"_s}},
                            {u"SpeedButton8"_s, {u"Export CSV"_s, u"Export CSV"_s, u"Export CSV"_s}},
                            {u"Button1"_s, {u"S-H S/n"_s, {}, {}}},
                            {u"Button2"_s, {u"S-H Attrib"_s, {}, {}}},
                            {u"SpeedButton2"_s, {u"เ&ลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
                        });
    // Runs once before any query, so the serial button takes the print button's state and the
    // totals bar is filled from the current table; while the table is not filled, the discount
    // lookup is skipped and the discount is zero.
    afterRun();
}

void Trbuy_sale_lod_sn::toggleColumn(const QString& column)
{
    // Positions come from the column list held by the rows model. Every entry with that name flips
    // between hidden and shown, and an unknown name changes nothing.
    const QList<GridColumn>& columns = rows().gridColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].column == column)
            grid()->setColumnHidden(i, !grid()->isColumnHidden(i));
    }
}

std::optional<ReportQuery> Trbuy_sale_lod_sn::criteriaQuery()
{
    // A period that fails checkPeriod stops the run with no query.
    if (!checkPeriod(m_from, m_to))
        return std::nullopt;
    LotListingCriteria criteria;
    criteria.mode = m_mode;
    criteria.from = m_from->date();
    criteria.to = m_to->date();
    criteria.branch = branchOf(m_branch);
    // Tax settings are read from the application state at each run, not once at construction.
    criteria.tax = {appState().have_vat, appState().type_vat};
    // Kept before the query is returned, so afterRun's discount lookup and the printed period
    // describe exactly this run.
    m_criteria = criteria;
    return lotListingQuery(criteria);
}

void Trbuy_sale_lod_sn::afterRun()
{
    // The serial report button follows the print button, so it is enabled only while the print
    // button is.
    m_serialReportButton->setEnabled(printButton()->isEnabled());
    Money discount;
    // The discount is not taken from the rows. It has its own lookup with the last criteria, made
    // only when rows were returned.
    if (rows().table().isFilled()) {
        QString error;
        const std::optional<Money> found = lotListingDiscount(db(), m_criteria, &error);
        // A failed lookup shows its error, and the totals go on with a zero discount instead of
        // stopping.
        if (!found)
            showError(error);
        discount = found.value_or(Money());
    }
    m_totals->showTotals(historyTotals(rows().table(), discount));
}

const HistoryTotals& Trbuy_sale_lod_sn::totals() const
{
    return m_totals->totals();
}

QString Trbuy_sale_lod_sn::csvPath() const
{
    // Thai file names are used when langque is "0" or the screen language is Other; any other case
    // gets English names, such as Report_Buy.csv for purchases.
    const bool thai = appState().langque == u"0"_s || screenLang() == Lang::Other;
    const bool purchases = m_mode == LotListingMode::Purchases;
    const QString name = thai ? (purchases ? u"รายการซื้อ.csv"_s : u"รายการขาย.csv"_s)
                              : (purchases ? u"Report_Buy.csv"_s : u"Report_Sale.csv"_s);
    // No separator is inserted between data_folder and CSV/.
    return appState().data_folder + u"CSV/"_s + name;
}

DataRow Trbuy_sale_lod_sn::printHeader() const
{
    // The print header is the row of totals currently on the bar, that is, those of the last
    // afterRun.
    return historyTotalsRow(totals());
}

ReportLayout Trbuy_sale_lod_sn::printLayout() const
{
    return layout(false);
}

ReportLayout Trbuy_sale_lod_sn::serialLayout() const
{
    return layout(true);
}

ReportLayout Trbuy_sale_lod_sn::layout(bool withSerials) const
{
    // Each ListColumn gives caption, field, left, width, then an optional number pattern and a
    // wrap flag that the detail band reads.
    const QString n = gridNumberPattern(screenLang());
    const Tr party = m_mode == LotListingMode::Purchases ? Tr {u"ผู้ขาย"_s, u"Supply"_s, u"ຜູ້ຂາຍ"_s}
                                                         : Tr {u"ลูกค้า"_s, u"Customer"_s, u"ລູກຄ້າ"_s};
    const Tr billNo {u"ใบสำคัญ"_s, u"Bill No."_s, u"ເລກບິນ"_s};
    const Tr date {u"วันที่"_s, u"Date"_s, u"ວັນທີ່"_s};
    const Tr item {u"สินค้า"_s, u"Item"_s, u"ສິນຄ້າ"_s};
    const Tr qty {u"จำนวน"_s, u"Qty"_s, u"ຈຳນວນ"_s};
    const Tr unit {u"หน่วยนับ"_s, u"Unit"_s, u"ຫົວໜ່ວຍ"_s};
    const Tr amount {u"ราคา"_s, u"Amount"_s, u"ລາຄາ"_s};
    QList<ListColumn> columns;
    // Layout 2 narrows the other columns to fit Lot/SN at 322. Both layouts end at 718: 604+114
    // here and 582+136 below.
    if (withSerials) {
        columns = {
            {billNo, u"INV_NO"_s, 0, 78},
            {date, u"INV_DATE"_s, 80, 68},
            {item, u"PRO_NAME"_s, 152, 166, {}, true},
            {{u"Lot/SN"_s, u"Lot/SN"_s, u"Lot/SN"_s}, u"ATTRIB"_s, 322, 96, {}, true},
            {qty, u"PRO_QTY"_s, 420, 50, n},
            {unit, u"PRO_UNIT"_s, 474, 52},
            {amount, u"PRICE"_s, 528, 72, n},
            {party, u"CUST_NAME"_s, 604, 114, {}, true},
        };
    } else {
        columns = {
            {billNo, u"INV_NO"_s, 0, 84},
            {date, u"INV_DATE"_s, 86, 68},
            {item, u"PRO_NAME"_s, 156, 220, {}, true},
            {qty, u"PRO_QTY"_s, 378, 60, n},
            {unit, u"PRO_UNIT"_s, 442, 50},
            {amount, u"PRICE"_s, 494, 84, n},
            {party, u"CUST_NAME"_s, 582, 136, {}, true},
        };
    }
    // The period comes from the last run, not from the date fields on screen.
    const QString period =
        m_criteria.from.toString(u"dd/MM/yyyy"_s) + u" - "_s + m_criteria.to.toString(u"dd/MM/yyyy"_s);
    // The printed totals sit at x 494, 106 wide, in both layouts.
    ReportLayout layout =
        listLayout(objectName(), caption(layoutTitleOf(m_mode, withSerials)) + u"  "_s + period, columns,
            historyListTotals(
                kPrintedTotals, 494, 106, kTotalsPattern, withSerials ? u"###,###,##0.00"_s : kTotalsPattern));
    fitListingTitle(layout, caption(layoutTitleOf(m_mode, withSerials)));
    if (!withSerials)
        return layout;
    // The detail text on a line of its own under the line it belongs to, as
    // tall as it needs; a line without one takes a single line.
    for (ReportBand& band : layout.bands) {
        // Only detail bands get the extra field and the height callback.
        if (band.kind != ReportBand::Kind::Detail)
            continue;
        // The detail field starts under the item column at x 152 and runs 566 wide to 718, the
        // right edge of the party column. Its top is set again for each line below.
        band.items << ReportItem::lineField(u"ATTRIB2"_s, {152, kLineHeight, 566, kLineHeight - 1}).wrapped();
        // The wrapping columns (PRO_NAME, ATTRIB and CUST_NAME here) can grow past one line; their
        // names are copied into the callback.
        QStringList wrapped;
        for (const ListColumn& column : columns) {
            if (column.wrap)
                wrapped << column.column;
        }
        band.beforePrint = [wrapped](BandPrint& print) {
            // For each printed line, the first row is at least 16 (kLineHeight - 1) tall and grows
            // to the tallest wrapped text among those columns; empty fields are skipped.
            qreal firstLine = kLineHeight - 1;
            for (const QString& name : wrapped) {
                const ReportItem* field = print.item(name);
                if (field && !field->text.isEmpty())
                    firstLine = qMax(firstLine, wrappedTextHeight(*field, field->rect.width()));
            }
            ReportItem* detail = print.item(u"ATTRIB2"_s);
            // Detail text of only whitespace counts as none: the field is hidden and adds no
            // height.
            const bool hasDetail = !detail->text.trimmed().isEmpty();
            detail->visible = hasDetail;
            detail->rect.moveTop(firstLine + 1);
            // Example: with no wrapping and a detail text, the detail sits at 17 and the band is
            // 17 + 17 = 34; with PRO_NAME wrapped to 30, the detail sits at 31 and the height is
            // 48; with no detail, the height stays 17.
            print.setHeight(firstLine + 1 + (hasDetail ? kLineHeight : 0));
        };
    }
    return layout;
}

}  // namespace korvel
