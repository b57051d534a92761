/*
 * Builds the screen that ranks the products most bought or best sold over a period and turns its
 * fields into a ranking query. The mode given at construction stays fixed and chooses the window
 * title, the table the branch list reads and the CSV file name. Each run goes through
 * criteriaQuery, which refuses a bad period before it collects the dates, branch, order and VAT
 * setting. printHeader sums the grid's quantity and amount into the fields that the totals row of
 * printLayout prints, so both must keep the same keys.
 */
#include "ui/reports/cBest_Buy.h"

#include "core/app/app_state.h"
#include "core/app/number_format.h"
#include "ui/reports/list_layout.h"
#include "ui/reports/report_criteria.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// One title per mode serves both the window caption and the print heading, where its leading space
// is trimmed.
Tr windowTitleOf(RankingMode mode)
{
    return mode == RankingMode::MostBought ? Tr {u" สินค้าที่ซื้อมาก"_s, u" Best buy"_s, u" ສິນຄ້າທີ່ຊື້ຫລາຍ"_s}
                                           : Tr {u" สินค้าที่ขายดี"_s, u" Best Sale"_s, u" ສິນຄ້າທີ່ຂາຍດີ"_s};
}

}  // namespace

TBest_Buy::TBest_Buy(RankingMode mode, QWidget* parent)
    : ReportScreen(u"TBest_Buy"_s,
        Controls {u"SpeedButton1"_s, u"SpeedButton8"_s, u"Button_CSV"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent),
      m_mode(mode)
{
    m_from = dateField(this, u"picker1"_s);
    m_to = dateField(this, u"picker2"_s);
    // Best sold takes its branches from the invoice table, most bought from order0.
    m_branch = branchList(this, u"ComboBox1"_s, db(), m_mode == RankingMode::BestSold ? u"invoice"_s : u"order0"_s);
    m_orderItems = new QButtonGroup(this);
    QGroupBox* orderGroup = radioGroup(this, u"RadioGroup1"_s, 2, m_orderItems, 2);
    auto* fromLabel = new QLabel(this);
    fromLabel->setObjectName(u"Label1"_s);
    auto* toLabel = new QLabel(this);
    toLabel->setObjectName(u"Label2"_s);
    auto* branchLabel = new QLabel(this);
    branchLabel->setObjectName(u"Label3"_s);
    auto* row = new QHBoxLayout;
    for (QWidget* widget : QList<QWidget*> {fromLabel, m_from, toLabel, m_to, branchLabel, m_branch, orderGroup})
        row->addWidget(widget);
    row->addStretch(1);
    criteriaArea()->addLayout(row);

    const QString quantities = gridNumberPattern(screenLang());
    setGridColumns({
        {u"pro_no"_s, {u"รหัสสินค้า"_s, u"Product Id."_s, u"ລະຫັດສິນຄ້າ"_s}},
        {u"pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, u"ຊື່ສິນຄ້າ"_s}},
        {u"msum_pro_qty"_s, {u"จำนวน"_s, u"QTY"_s, u"ຈຳນວນ"_s}, quantities},
        {u"msum_total"_s, {u"เป็นเงิน"_s, u"Amount"_s, u"ເປັນເງິນ"_s}, quantities},
    });
    applyCaptions(this, {
                            {u"TBest_Buy"_s, windowTitleOf(m_mode)},
                            {u"Label1"_s, {u"ตั้งแต่วันที่"_s, u"From"_s, u"ແຕ່ວັນທີ"_s}},
                            {u"Label2"_s, {u"ถึงวันที่"_s, u"To"_s, u"ເຖິງວັນທີ"_s}},
                            {u"Label3"_s, {u" สำนักงาน  "_s, u" Office "_s, {}}},
                            {u"RadioGroup1"_s, {u" จัด เรียงโดย  "_s, u" Order by "_s, {}}},
                            {u"RadioGroup1_1"_s, {u"จำนวน"_s, u"Quantity"_s, u"ຈຳນວນ"_s}},
                            {u"RadioGroup1_2"_s, {u"ราคา"_s, u"Amount"_s, u"ລາຄາ"_s}},
                            {u"SpeedButton1"_s, {u"ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
                            {u"SpeedButton8"_s, {u"พิมพ์"_s, u"&Print"_s, u"ພິມ"_s}},
                            {u"Button_CSV"_s, {u"Export CSV"_s, u"Export CSV"_s, u"Export CSV"_s}},
                            {u"SpeedButton2"_s, {u"เลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
                        });
}

// Returns no query when checkPeriod refuses the dates. The VAT flag is read from the application
// state at each run, so a changed setting applies to the next run.
std::optional<ReportQuery> TBest_Buy::criteriaQuery()
{
    if (!checkPeriod(m_from, m_to))
        return std::nullopt;
    RankingCriteria criteria;
    criteria.mode = m_mode;
    criteria.from = m_from->date();
    criteria.to = m_to->date();
    // Only id 1 orders by amount; every other id, including -1 when no button is checked, orders
    // by quantity.
    criteria.order = m_orderItems->checkedId() == 1 ? RankingOrder::Amount : RankingOrder::Quantity;
    criteria.haveVat = appState().have_vat;
    criteria.branch = branchOf(m_branch);
    return rankingQuery(criteria);
}

QString TBest_Buy::csvPath() const
{
    // Any language setting other than "0" gives the English file name. Nothing is added between
    // data_folder and "CSV/", so the folder path must end with a separator.
    const bool thai = appState().langque == u"0"_s;
    const bool bought = m_mode == RankingMode::MostBought;
    const QString name = thai ? (bought ? u"รายงานสินค้าที่ซื้อมาก.csv"_s : u"รายงานสินค้าที่ขายดี.csv"_s)
                              : (bought ? u"Report Best Buy.csv"_s : u"Report Best Sales.csv"_s);
    return appState().data_folder + u"CSV/"_s + name;
}

DataRow TBest_Buy::printHeader() const
{
    DataRow header;
    // The totals come from the rows now in the grid, converted to double; total_qty and
    // total_amount are the keys the totals row of printLayout reads.
    header.set(u"total_qty"_s, rows().total(u"msum_pro_qty"_s).toDouble());
    header.set(u"total_amount"_s, rows().total(u"msum_total"_s).toDouble());
    return header;
}

ReportLayout TBest_Buy::printLayout() const
{
    const QString numbers = u"#,##0.00"_s;
    const QString period = m_from->date().toString(u"dd/MM/yyyy"_s) + u" - "_s + m_to->date().toString(u"dd/MM/yyyy"_s);
    // Each column is caption, field, left position and width. The totals sit at 450 and 575 with
    // the widths of the quantity and amount columns, so they line up under them; the title ends
    // with the period as "dd/MM/yyyy - dd/MM/yyyy".
    return listLayout(objectName(), caption(windowTitleOf(m_mode)).trimmed() + u"  "_s + period,
        {
            {{u"รหัสสินค้า"_s, u"Product Id."_s, u"ລະຫັດສິນຄ້າ"_s}, u"pro_no"_s, 0, 110},
            {{u"ชื่อสินค้า"_s, u"Product Name"_s, u"ຊື່ສິນຄ້າ"_s}, u"pro_name"_s, 115, 330},
            {{u"จำนวน"_s, u"QTY"_s, u"ຈຳນວນ"_s}, u"msum_pro_qty"_s, 450, 120, numbers},
            {{u"เป็นเงิน"_s, u"Amount"_s, u"ເປັນເງິນ"_s}, u"msum_total"_s, 575, 140, numbers},
        },
        {{{u"รวม"_s, u"Total"_s, u"ລວມ"_s}, u"total_qty"_s, 450, 120}, {{}, u"total_amount"_s, 575, 140}});
}

}  // namespace korvel
