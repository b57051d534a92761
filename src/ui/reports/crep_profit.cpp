/*
 * Builds the profit screen from a period, a branch, an optional product name and lot, and an
 * order, which criteriaQuery turns into a gross profit query whose rows fill the grid. After a
 * run, afterRun subtracts the purchase total from the sale total over all rows and shows the
 * result under the grid. Clicking a grid row copies its product name and lot into the criteria
 * fields, ready for a narrower run. The CSV file name follows the language, and the printed layout
 * holds only a title band.
 */
#include "ui/reports/crep_profit.h"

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
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const Tr kTitle {u" รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )"_s, u" Report Profit ( before VAT )"_s, {}};

// The number pattern follows the screen language and goes only to the figure columns, from
// quantity to balance. The code, name, lot, bill, date, customer and salesperson columns carry
// none.
QList<GridColumn> profitColumns()
{
    const QString q = gridNumberPattern(screenLang());
    return {
        {u"pro_no"_s, {u"รหัสสินค้า"_s, u"Product No"_s, {}}},
        {u"pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}},
        {u"attrib"_s, {u"Lot - S/N"_s, u"Lot No.-S/N"_s, {}}},
        {u"pro_qty"_s, {u"จำนวนขาย"_s, u"QTY"_s, {}}, q},
        {u"min_price"_s, {u"ราคาซื้อ/หน่วย"_s, u"Buy Per Unit"_s, {}}, q},
        {u"munit_price"_s, {u" ราคาขาย/หน่วย"_s, u"Sale Per Unit"_s, {}}, q},
        {u"msum_aver_price_in"_s, {u"รวมเงินซื้อ"_s, u"Price Buy"_s, {}}, q},
        {u"msum_total"_s, {u"รวมเงินขาย"_s, u"Price Sale"_s, {}}, q},
        {u"mbalance"_s, {u"ส่วนต่าง"_s, u"Balance"_s, {}}, q},
        {u"h_inv_no"_s, {u"เลขใบสำคัญ"_s, u"Bill No"_s, {}}},
        {u"h_inv_date"_s, {u"วันที่"_s, u"Bill Date"_s, {}}},
        {u"h_cust_no"_s, {u"ลูกค้า"_s, u"Customer"_s, {}}},
        {u"h_sale_no"_s, {u"พนักงาน"_s, u"Salesperson"_s, {}}},
    };
}

}  // namespace

// The control names tie the base screen's buttons and grid to the captions applied at the end by
// object name.
Trep_profit::Trep_profit(QWidget* parent)
    : ReportScreen(u"Trep_profit"_s,
        Controls {u"SpeedButton3"_s, u"SpeedButton8"_s, u"Button2"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent)
{
    // The report has no printed layout.
    printButton()->hide();
    m_from = dateField(this, u"picker1"_s);
    m_to = dateField(this, u"picker2"_s);
    m_branch = branchList(this, u"ComboBox2"_s, db(), u"invoice"_s);
    m_productItems = new QButtonGroup(this);
    m_lotItems = new QButtonGroup(this);
    m_orderItems = new QButtonGroup(this);
    // Each group holds two radio buttons with ids 0 and 1 in two columns. radioGroup checks id 0,
    // so the product and lot groups start on all.
    QGroupBox* productGroup = radioGroup(this, u"RadioGroup1"_s, 2, m_productItems, 2);
    QGroupBox* lotGroup = radioGroup(this, u"RadioGroup2"_s, 2, m_lotItems, 2);
    QGroupBox* orderGroup = radioGroup(this, u"RadioGroup3"_s, 2, m_orderItems, 2);
    // Id 1 of the order group is the product order, so the report opens sorted by product rather
    // than by bill.
    m_orderItems->button(1)->setChecked(true);
    m_product = new QLineEdit(this);
    m_product->setObjectName(u"Edit1"_s);
    // The product field starts disabled to match the product group's first item. The idClicked
    // handler below enables it only for id 1.
    m_product->setEnabled(false);
    m_lot = new QLineEdit(this);
    m_lot->setObjectName(u"Edit2"_s);
    // A default-constructed Money fills the total until the first run.
    m_total = new QLabel(formatNumber(u"###,###,##0.00"_s, {}), this);
    m_total->setObjectName(u"Label8"_s);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totalCaption = new QLabel(this);
    totalCaption->setObjectName(u"Label9"_s);

    auto* dates = new QHBoxLayout;
    for (QWidget* widget : QList<QWidget*> {m_from, m_to, m_branch})
        dates->addWidget(widget);
    dates->addStretch(1);
    auto* choices = new QHBoxLayout;
    auto* product = new QVBoxLayout;
    product->addWidget(productGroup);
    product->addWidget(m_product);
    auto* lot = new QVBoxLayout;
    lot->addWidget(lotGroup);
    lot->addWidget(m_lot);
    choices->addLayout(product);
    choices->addLayout(lot);
    choices->addWidget(orderGroup);
    criteriaArea()->addLayout(dates);
    criteriaArea()->addLayout(choices);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(totalCaption);
    total->addWidget(m_total);
    belowGrid()->addLayout(total);

    // Enabling follows the clicked id, so going back to all greys out the field but keeps its
    // text. criteriaQuery ignores that text unless id 1 is checked.
    connect(m_productItems, &QButtonGroup::idClicked, this, [this](int id) { m_product->setEnabled(id == 1); });
    connect(grid(), &QTableView::clicked, this, &Trep_profit::copyRowToCriteria);
    runOnEnter(m_product);
    setGridColumns(profitColumns());
    // The keys follow radioGroup's naming of group name, underscore and a one-based index, so
    // RadioGroup3_2 is the order group's id 1, the product order.
    applyCaptions(this, {
                            {u"Trep_profit"_s, kTitle},
                            {u"RadioGroup1"_s, {u" สินค้า "_s, u" Product "_s, {}}},
                            {u"RadioGroup1_1"_s, {u"สินค้าทั้งหมด"_s, u"All"_s, {}}},
                            {u"RadioGroup1_2"_s, {u"ที่กำหนด"_s, u"List"_s, {}}},
                            {u"RadioGroup2"_s, {u" Lot - S/N "_s, u" Lot - S/N "_s, {}}},
                            {u"RadioGroup2_1"_s, {u"ทั้งหมด"_s, u"All"_s, {}}},
                            {u"RadioGroup2_2"_s, {u"ที่กำหนด"_s, u"List"_s, {}}},
                            {u"RadioGroup3"_s, {u" เรียงตาม "_s, u" Order by "_s, {}}},
                            {u"RadioGroup3_1"_s, {u"ใบสำคัญ"_s, u"Bill"_s, {}}},
                            {u"RadioGroup3_2"_s, {u"สินค้า"_s, u"Product"_s, {}}},
                            {u"Label9"_s, {u"ส่วนต่าง"_s, u"Balance"_s, {}}},
                            {u"SpeedButton3"_s, {u"&ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
                            {u"Button2"_s, {u"Export CSV"_s, u"Export CSV"_s, u"Export CSV"_s}},
                            {u"SpeedButton2"_s, {u"เลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
                        });
}

std::optional<ReportQuery> Trep_profit::criteriaQuery()
{
    // A start date after the end date yields no query, and checkPeriod has already told the user.
    if (!checkPeriod(m_from, m_to))
        return std::nullopt;
    GrossProfitCriteria criteria;
    criteria.from = m_from->date();
    criteria.to = m_to->date();
    criteria.branch = branchOf(m_branch);
    // A name or lot enters the criteria only when its group's id 1, the given list, is checked.
    // Otherwise the criteria keep their default for it.
    if (m_productItems->checkedId() == 1)
        criteria.productName = textValue(m_product->text());
    if (m_lotItems->checkedId() == 1)
        criteria.lot = textValue(m_lot->text());
    // Id 0 orders by document. Any other id, including -1 when nothing is checked, orders by
    // product.
    criteria.order = m_orderItems->checkedId() == 0 ? GrossProfitOrder::Document : GrossProfitOrder::Product;
    return grossProfitQuery(criteria);
}

void Trep_profit::afterRun()
{
    // The balance is the sale total minus the purchase total over all rows. For example, sales of
    // 1,500.00 against a cost of 1,200.00 show 300.00.
    const Money total = rows().total(u"msum_total"_s) - rows().total(u"msum_aver_price_in"_s);
    m_total->setText(formatNumber(u"###,###,##0.00"_s, total));
}

void Trep_profit::copyRowToCriteria(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The text is copied even while the product field is disabled. It only narrows the next run
    // once the product group is on its second item.
    m_product->setText(rows().value(index.row(), u"pro_name"_s).toString());
    m_lot->setText(rows().value(index.row(), u"attrib"_s).toString());
}

QString Trep_profit::csvPath() const
{
    // The Thai file name is chosen when langque is "0" or the screen language is Lang::Other, and
    // the English one otherwise.
    const bool thai = appState().langque == u"0"_s || screenLang() == Lang::Other;
    return appState().data_folder + u"CSV/"_s + (thai ? u"รายการกำไร-ขาดทุน.csv"_s : u"Report Profit.csv"_s);
}

ReportLayout Trep_profit::printLayout() const
{
    // No columns are passed, so the layout prints the title and page number but no column headings
    // and no detail fields.
    return listLayout(objectName(), caption(kTitle).trimmed(), {});
}

}  // namespace korvel
