/*
 * Builds the screen that lists sale lines between two dates and times, of one branch or all,
 * filtered by a salesperson or customer searched by code, by name or not at all, in a chosen
 * order, with the five totals. The constructor lays out the criteria and wires three radio groups.
 * The party group retitles the window and the search caption, the search group shows or hides the
 * search field, and a grid click copies the party's code or name into that field. firstActivation
 * sets the starting choices. criteriaQuery validates the dates and times and keeps the criteria,
 * and afterRun adds the separately looked-up discount to the totals that printHeader and
 * printLayout reuse.
 */
#include "ui/reports/crbuy_sale_name.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "ui/reports/history_totals.h"
#include "ui/reports/list_layout.h"
#include "ui/reports/report_criteria.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Used both for the totals bar and for the two patterns of the printed totals.
const QString kTotalsPattern = u"###,###,##0.00"_s;

// The window title and the caption of the search-by group, by the party searched.
struct PartyCaptions {
    Tr title;
    Tr searchBy;
};
// Besides salesperson searches, its Thai and Lao titles are the starting title set in the
// constructor.
const PartyCaptions kSalespersonCaptions {
    {u"  รายงานการขายตามวันที่ - เวลา และพนักงาน"_s, u" Report Sell By Date Time and Sale "_s,
        u" ລາຍງານຂາຍຕາມວັນທີ່ ເວລາ ແລະພະນັກງານ"_s},
    {u"กำหนดพนักงานโดย"_s, u"Group Sale By"_s, u"ກຳຫນົດພະນັກງານໂດຍ"_s}};
const PartyCaptions kCustomerCaptions {
    {u"  รายงานการขายตามวันที่ - เวลา และลูกค้า"_s, u" Report Sell By Date Time and Customer "_s,
        u" ລາຍງານຂາຍຕາມວັນທີ່ ເວລາ ແລະລູກຄ້າ"_s},
    {u"กำหนดลูกค้าโดย"_s, u"Group Customer By"_s, u"ກຳຫນົດລູກຄ້າໂດຍ"_s}};

// Captions of the five totals on screen; kPrintedTotals below holds those for the print.
const HistoryTotalCaptions kScreenTotals {{u"รวม"_s, u"Sum"_s, u"ລວມ"_s},
    {u"ส่วนลดรวม/บาท"_s, u"Disc Bath"_s, u"ສ່ວນຫຼຸດລວມ"_s}, {u"หลังหักส่วนลด"_s, u"After Disc"_s, u"ຫຼັງຫັກສ່ວນຫຼຸດ"_s},
    {u"ภาษี"_s, u"Tax"_s, u"ອາກອນ"_s}, {u"รวมสุทธิ"_s, u"Grand Total"_s, u"ລວມສຸດທິ"_s}};
const HistoryTotalCaptions kPrintedTotals {{u"รวม"_s, u"Sum"_s, u"ລວມ"_s},
    {u"ส่วนลดรวม"_s, u"Discount"_s, u"ສ່ວນຫຼຸດລວມ"_s}, {u"หลังส่วนลด"_s, u"After Dis"_s, u"ຫຼັງສ່ວນຫຼຸດ"_s},
    {u"ภาษี"_s, u"Tax"_s, u"ອາກອນ"_s}, {u"รวมสุทธิ"_s, u"Grand Total"_s, u"ລວມສຸດທິ"_s}};

// The grid's columns; the hidden ones are kept for the user who widens them.
struct ListingColumn {
    // The hidden flag is applied once by the constructor at the same index as the grid column.
    GridColumn grid;
    bool hidden = false;
};

// CUST_NO, SALE_NO, total_price, total_rate_vat and PRO_UNIT start hidden, and so does the Commiss
// % entry, which has an empty field name.
QList<ListingColumn> listingColumns()
{
    const QString n = gridNumberPattern(screenLang());
    return {
        {{u"INV_NO"_s, {u"เลขใบสำคัญ"_s, u"Bill No"_s, u"ເລກບິນ"_s}}},
        {{u"INV_DATE"_s, {u"วันที่"_s, u"Date"_s, u"ວັນທີ່"_s}}},
        {{u"INV_TIME"_s, {u"เวลา"_s, u"Time"_s, u"ເວລາ"_s}}},
        {{u"CUST_NO"_s, {u"รหัสลูกค้า"_s, u"Cust ID."_s, {}}}, true},
        {{u"CUST_NAME"_s, {u"ชื่อลูกค้า"_s, u"Cust Name"_s, u"ລູກຄ້າ"_s}}},
        {{u"SALE_NO"_s, {u"รหัสพนักงาน"_s, u"Sale ID."_s, {}}}, true},
        {{u"SALE_NAME"_s, {u"ชื่อพนักงาน"_s, u"Sale Name"_s, u"ພະນັກງານ"_s}}},
        {{u"PRO_NO"_s, {u"รหัสสินค้า"_s, u"Product NO."_s, u"ລະຫັດສິນຄ້າ"_s}}},
        {{u"PRO_NAME"_s, {u"รายการสินค้า"_s, u"Product Name"_s, u"ຊື່ສິນຄ້າ"_s}}},
        {{u"PRO_QTY"_s, {u"จำนวน"_s, u"Qty"_s, u"ຈຳນວນ"_s}, n}},
        {{u"UNIT_PRICE"_s, {u"ราคา@หน่วย"_s, u"Unit Price"_s, {}}, n}},
        {{u"tt_price"_s, {u"เป็นเงิน"_s, u"Price "_s, u"ເປັນເງິນ"_s}, n}},
        {{u"DISCOUNT_1"_s, {u"ลด%"_s, u"Disc%"_s, {}}, n}},
        {{u"total_price"_s, {u"รวม"_s, {}, {}}, n}, true},
        {{{}, {u"Commiss %"_s, {}, {}}}, true},
        {{u"total_rate_vat"_s, {u"ภาษี"_s, u"Tax"_s, {}}, n}, true},
        {{u"PRICE"_s, {u"รวมสุทธิ"_s, u"Total"_s, u"ລວມສຸດທິ"_s}, n}},
        {{u"PRO_UNIT"_s, {u"หน่วยนับ"_s, {}, {}}}, true},
    };
}

}  // namespace

Trbuy_sale_name::Trbuy_sale_name(QWidget* parent)
    : ReportScreen(u"Trbuy_sale_name"_s,
        Controls {u"SpeedButton3"_s, u"SpeedButton4"_s, u"Button_CSV"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent)
{
    m_from = dateField(this, u"DT_Picker1"_s);
    m_to = dateField(this, u"DT_Picker2"_s);
    // A maximum length of 8 fits hh:mm:ss. The width is measured on a nine-character sample plus
    // 16.
    auto timeField = [this](const QString& name, const QString& text) {
        auto* field = new QLineEdit(text, this);
        field->setObjectName(name);
        field->setMaxLength(8);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(u"00:00:000"_s) + 16);
        runOnEnter(field);
        return field;
    };
    // The defaults cover the whole day, from 00:00:00 to 23:59:59.
    m_fromTime = timeField(u"Edit2"_s, u"00:00:00"_s);
    m_toTime = timeField(u"Edit3"_s, u"23:59:59"_s);
    m_branch = branchList(this, u"ComboBox2"_s, db(), u"invoice"_s);
    m_partyItems = new QButtonGroup(this);
    m_searchItems = new QButtonGroup(this);
    m_orderItems = new QButtonGroup(this);
    // Two party items, three search items and seven order items; their ids are compared with the
    // SalesParty, PartySearch and SalesListingOrder values in this file.
    QGroupBox* partyGroup = radioGroup(this, u"RadioGroup2"_s, 2, m_partyItems, 1);
    QGroupBox* searchGroup = radioGroup(this, u"RadioGroup1"_s, 3, m_searchItems, 3);
    QGroupBox* orderGroup = radioGroup(this, u"RadioGroup3"_s, 7, m_orderItems, 4);
    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(u"Label5"_s);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(u"Edit1"_s);
    runOnEnter(m_searchField);
    m_totals = new HistoryTotalsBar(kScreenTotals, kTotalsPattern, this);

    auto label = [this](const QString& name) {
        auto* text = new QLabel(this);
        text->setObjectName(name);
        return text;
    };
    // The period row holds the dates, times and branch. Below it sit the party group, the search
    // group over its text field, and the order group with twice the stretch.
    auto* period = new QHBoxLayout;
    for (QWidget* widget : QList<QWidget*> {label(u"Label1"_s), m_from, label(u"Label3"_s), m_fromTime,
             label(u"Label2"_s), m_to, label(u"Label4"_s), m_toTime, label(u"Label6"_s), m_branch})
        period->addWidget(widget);
    period->addStretch(1);
    auto* search = new QVBoxLayout;
    search->addWidget(searchGroup);
    auto* searchText = new QHBoxLayout;
    searchText->addWidget(m_searchLabel);
    searchText->addWidget(m_searchField, 1);
    search->addLayout(searchText);
    search->addStretch(1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(partyGroup);
    choices->addLayout(search, 1);
    choices->addWidget(orderGroup, 2);
    criteriaArea()->addLayout(period);
    criteriaArea()->addLayout(choices);
    belowGrid()->addWidget(m_totals);

    QList<GridColumn> columns;
    for (const ListingColumn& column : listingColumns())
        columns << column.grid;
    setGridColumns(columns);
    // listingColumns is rebuilt on each pass; the flag at i belongs to column i because both lists
    // come from it in the same order.
    for (int i = 0; i < columns.size(); ++i)
        grid()->setColumnHidden(i, listingColumns()[i].hidden);

    // Only a click on a party item retitles the window; programmatic checks call showPartyCaptions
    // directly.
    connect(m_partyItems, &QButtonGroup::idClicked, this, [this] { showPartyCaptions(); });
    connect(m_searchItems, &QButtonGroup::idClicked, this, &Trbuy_sale_name::chooseSearch);
    // A click on a row copies its party code or name into the search field when a code or name
    // search is chosen.
    connect(grid(), &QTableView::clicked, this, &Trbuy_sale_name::copyRowToSearch);
    // The English title here differs from kSalespersonCaptions until showPartyCaptions first runs.
    applyCaptions(
        this, {
                  // Until the search type is changed.
                  {u"Trbuy_sale_name"_s, {kSalespersonCaptions.title.th, u"Product out stock by Date/Time and Sale"_s,
                                             kSalespersonCaptions.title.lo}},
                  {u"Label1"_s, {u"ตั้งแต่วันที่"_s, u"From"_s, u"ແຕ່ວັນທີ"_s}},
                  {u"Label2"_s, {u"ถึงวันที่"_s, u"To"_s, u"ເຖິງວັນທີ"_s}},
                  {u"Label3"_s, {u"เวลา"_s, u"Time"_s, u"ເວລາ"_s}},
                  {u"Label4"_s, {u"เวลา"_s, u"Time"_s, u"ເວລາ"_s}},
                  {u"Label5"_s, {u"ที่ต้องการค้นหา"_s, u"Search for..."_s, u"ຄົ້ນຫາ"_s}},
                  {u"Label6"_s, {u" สำนักงาน  "_s, u" Office "_s, u" ສຳນັກງານ "_s}},
                  {u"RadioGroup2"_s, {u"  ประเภทค้นหา     "_s, u" Type Search "_s, u"ການຄ້ນຫາ"_s}},
                  {u"RadioGroup2_1"_s, {u"พนักงาน"_s, u"Sale"_s, u"ພະນັກງານ"_s}},
                  {u"RadioGroup2_2"_s, {u"ลูกค้า"_s, u"Customer"_s, u"ລຼກຄ້າ"_s}},
                  {u"RadioGroup1"_s, {u"  กำหนดพนักงานโดย   "_s, u" Search sales by "_s, u" ກຳຫນົດພະນັການໂດຍ "_s}},
                  {u"RadioGroup1_1"_s, {u"รหัส"_s, u"Code"_s, u"ລະຫັດ"_s}},
                  {u"RadioGroup1_2"_s, {u"ชื่อ"_s, u"Name"_s, u"ຊື່"_s}},
                  {u"RadioGroup1_3"_s, {u"ทั้งหมด"_s, u"All"_s, u"ທັ້ງຫມົດ"_s}},
                  {u"RadioGroup3"_s, {u"จัดเรียงโดย  "_s, u" Order By "_s, u" ຈັດລຽງໂດຍ "_s}},
                  {u"RadioGroup3_1"_s, {u"ใบสำคัญ"_s, u"Bill No."_s, u"ເລກບຶນ"_s}},
                  {u"RadioGroup3_2"_s, {u"วันที่"_s, u"Date"_s, u"ວັນທີ່"_s}},
                  {u"RadioGroup3_3"_s, {u"เวลา"_s, u"Time"_s, u"ເວລາ"_s}},
                  {u"RadioGroup3_4"_s, {u"พนักงาน"_s, u"Sale"_s, u"ພະນັກງານ"_s}},
                  {u"RadioGroup3_5"_s, {u"ลูกค้า"_s, u"Customer"_s, u"ລູກຄ້າ"_s}},
                  {u"RadioGroup3_6"_s, {u"รหัสสินค้า"_s, u"Product Id."_s, u"ລະຫັດສິນຄ້າ"_s}},
                  {u"RadioGroup3_7"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, u"ຊື່ສິນຄ້າ"_s}},
                  {u"SpeedButton3"_s, {u"&ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
                  {u"SpeedButton4"_s, {u"รายงาน 1"_s, u"Report &1"_s, u"ລາຍງານ &1"_s}},
                  {u"Button_CSV"_s, {u"Export  CSV"_s, u"Export CSV"_s, u"Export CSV"_s}},
                  {u"SpeedButton2"_s, {u"เ&ลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
              });
}

void Trbuy_sale_name::firstActivation()
{
    // setChecked does not emit idClicked, so chooseSearch is called directly to hide the search
    // field for All.
    m_searchItems->button(int(PartySearch::All))->setChecked(true);
    chooseSearch(int(PartySearch::All));
    // The order starts at product name; Thai screens also switch the party to customer and retitle
    // at once.
    m_orderItems->button(int(SalesListingOrder::ProductName))->setChecked(true);
    // Thai screens start with the customers, the others with the salespeople.
    if (screenLang() == Lang::Thai) {
        m_partyItems->button(int(SalesParty::Customer))->setChecked(true);
        showPartyCaptions();
    }
}

SalesParty Trbuy_sale_name::party() const
{
    // Any id other than 1 counts as the salesperson, including -1 when nothing is checked.
    return m_partyItems->checkedId() == 1 ? SalesParty::Customer : SalesParty::Salesperson;
}

void Trbuy_sale_name::showPartyCaptions()
{
    // printLayout reuses the window title set here, so the printed title follows the checked
    // party.
    const PartyCaptions& captions = party() == SalesParty::Customer ? kCustomerCaptions : kSalespersonCaptions;
    setWindowTitle(caption(captions.title));
    findChild<QGroupBox*>(u"RadioGroup1"_s)->setTitle(caption(captions.searchBy));
}

void Trbuy_sale_name::chooseSearch(int item)
{
    // The label and field are hidden for All. For code or name, the field is emptied and focused
    // each time.
    const bool all = item == int(PartySearch::All);
    m_searchLabel->setVisible(!all);
    m_searchField->setVisible(!all);
    if (!all) {
        m_searchField->clear();
        m_searchField->setFocus();
    }
}

void Trbuy_sale_name::copyRowToSearch(const QModelIndex& index)
{
    const int search = m_searchItems->checkedId();
    // Nothing is copied for an invalid index or for the All search.
    if (!index.isValid() || search == int(PartySearch::All))
        return;
    // Example: Customer with Code reads CUST_NO of the clicked row, a column the grid starts with
    // hidden.
    const bool code = search == int(PartySearch::Code);
    const QString column = party() == SalesParty::Salesperson ? (code ? u"SALE_NO"_s : u"SALE_NAME"_s)
                                                              : (code ? u"CUST_NO"_s : u"CUST_NAME"_s);
    m_searchField->setText(rows().value(index.row(), column).toString());
}

std::optional<ReportQuery> Trbuy_sale_name::criteriaQuery()
{
    if (!checkPeriod(m_from, m_to))
        return std::nullopt;
    // Both times must parse through listingTime. The first bad one gets a message, focus and
    // selected text, and no query runs.
    for (QLineEdit* field : {m_fromTime, m_toTime}) {
        if (!listingTime(field->text())) {
            inform(Tr {u"กรุณาระบุเวลาเป็น ชั่วโมง:นาที:วินาที เช่น 09:00:00"_s,
                u"Please type the time as hours:minutes:seconds, such as 09:00:00."_s,
                u"ກະລຸນາໃສ່ເວລາເປັນ ຊົ່ວໂມງ:ນາທີ:ວິນາທີ ເຊັ່ນ 09:00:00"_s});
            field->setFocus();
            field->selectAll();
            return std::nullopt;
        }
    }
    SalesListingCriteria criteria;
    criteria.from = m_from->date();
    criteria.to = m_to->date();
    // Both texts passed listingTime in the loop above, so these optionals hold values.
    criteria.fromTime = *listingTime(m_fromTime->text());
    criteria.toTime = *listingTime(m_toTime->text());
    criteria.branch = branchOf(m_branch);
    criteria.party = party();
    // qBound keeps each id inside its enum's range; -1 from a group with nothing checked becomes
    // 0.
    criteria.search = static_cast<PartySearch>(qBound(0, m_searchItems->checkedId(), 2));
    // The text is passed whatever the search kind is.
    criteria.text = m_searchField->text();
    criteria.order = static_cast<SalesListingOrder>(qBound(0, m_orderItems->checkedId(), 6));
    criteria.tax = {appState().have_vat, appState().type_vat};
    // Kept so that afterRun's discount lookup and the printed period describe this run.
    m_criteria = criteria;
    return salesListingQuery(criteria);
}

void Trbuy_sale_name::afterRun()
{
    Money discount;
    // The discount comes from its own lookup with the last criteria, only when rows were returned;
    // a failure shows the error and leaves it zero.
    if (rows().table().isFilled()) {
        QString error;
        const std::optional<Money> found = salesListingDiscount(db(), m_criteria, &error);
        if (!found)
            showError(error);
        discount = found.value_or(Money());
    }
    m_totals->showTotals(historyTotals(rows().table(), discount));
}

const HistoryTotals& Trbuy_sale_name::totals() const
{
    return m_totals->totals();
}

QString Trbuy_sale_name::csvPath() const
{
    // Thai file name when langque is "0" or the screen language is Other; otherwise English. No
    // separator is inserted after data_folder.
    const bool thai = appState().langque == u"0"_s || screenLang() == Lang::Other;
    return appState().data_folder + u"CSV/"_s
           + (thai ? u"สรุปการขายตามวันที่-เวลา และพนักงาน.csv"_s : u"Product_out_stock_by_Date_Time_Sale.csv"_s);
}

DataRow Trbuy_sale_name::printHeader() const
{
    // The print header is the row of totals on the bar, those of the last afterRun.
    return historyTotalsRow(totals());
}

ReportLayout Trbuy_sale_name::printLayout() const
{
    const QString n = gridNumberPattern(screenLang());
    // Dates are dd/MM/yyyy, each followed by the time kept in the criteria.
    const QString period = m_criteria.from.toString(u"dd/MM/yyyy"_s) + u' ' + m_criteria.fromTime + u" - "_s
                           + m_criteria.to.toString(u"dd/MM/yyyy"_s) + u' ' + m_criteria.toTime;
    // Columns end at 718 (634+84), and the totals at 614, 104 wide, end there too.
    ReportLayout layout = listLayout(objectName(), windowTitle().trimmed() + u"  "_s + period,
        {
            {{u"ใบสำคัญ"_s, u"INV_NO"_s, u"ເລກບິນ"_s}, u"INV_NO"_s, 0, 84},
            {{u"วันที่"_s, u"Date"_s, u"ວັນທີ່"_s}, u"INV_DATE"_s, 86, 68},
            {{u"เวลา"_s, u"Time"_s, u"ເວລາ"_s}, u"INV_TIME"_s, 156, 52},
            {{u"พนง."_s, u"Sale"_s, u"ພນງ."_s}, u"SALE_NAME"_s, 210, 100, {}, true},
            {{u"รายการ"_s, u"Item"_s, u"ລາຍການ"_s}, u"PRO_NAME"_s, 312, 200, {}, true},
            {{u"จำนวน"_s, u"QTY"_s, u"ຈຳນວນ"_s}, u"PRO_QTY"_s, 514, 60, n},
            {{u"หน่วยนับ"_s, u"Unit"_s, u"ຫົວໜ່ວຍ"_s}, u"PRO_UNIT"_s, 580, 52},
            {{u"ราคา"_s, u"Amount"_s, u"ລາຄາ"_s}, u"PRICE"_s, 634, 84, n},
        },
        historyListTotals(kPrintedTotals, 614, 104, kTotalsPattern, kTotalsPattern));
    // The title is fitted with the same window-title text, without the period.
    fitListingTitle(layout, windowTitle().trimmed());
    return layout;
}

}  // namespace korvel
