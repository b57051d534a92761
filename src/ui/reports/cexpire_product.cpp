/*
 * Builds the report of received lots whose expiry date has come by a chosen date, with what is
 * left of each, of one branch or all. One column table feeds both the grid and the printed list,
 * so both show the same columns in the same order. criteriaQuery gathers the date, the search
 * choice and text, the order and the branch and hands them with the database engine to
 * expiryQuery. Pressing Enter in the search field starts a run.
 */
#include "ui/reports/cexpire_product.h"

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

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const Tr kTitle {u" สินค้าหมดอายุ"_s, u"Product Expire"_s, u"ສິນຄ້າຫມົດອາຍຸ"_s};

struct Column {
    QString column;
    Tr title;
};

// Built once on first call. printLayout pairs each entry by position with one of its seven print
// places, so adding, removing or moving a column needs the same change there.
const QList<Column>& columns()
{
    static const QList<Column> list = {
        {u"inv_no"_s, {u"ใบสำคัญ"_s, u"Bill No."_s, u"ເລກບິນ"_s}},
        {u"pro_no"_s, {u"รหัสสินค้า"_s, u"Product Id."_s, u"ລະຫັດສິນຄ້າ"_s}},
        {u"pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, u"ຊື່ສິນຄ້າ"_s}},
        {u"attrib"_s, {u"Lot No - S/N"_s, u"Lot No - S/N"_s, {}}},
        {u"mtotal"_s, {u"จำนวนคงเหลือ"_s, u"Balance"_s, {}}},
        {u"pro_unit"_s, {u"หน่วยนับ"_s, u"Unit"_s, u"ຫັວຫນ່ວຍ"_s}},
        {u"exp_date"_s, {u"วันหมดอายุ"_s, u"Expire Date"_s, u"ວັນຫມົດອາຍຸ"_s}},
    };
    return list;
}

}  // namespace

Texpire_product::Texpire_product(QWidget* parent)
    : ReportScreen(u"Texpire_product"_s,
        Controls {u"Button3"_s, u"SpeedButton8"_s, u"Button1"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent)
{
    m_until = dateField(this, u"picker1"_s);
    // Branches come from the order0 table.
    m_branch = branchList(this, u"ComboBox2"_s, db(), u"order0"_s);
    m_searchItems = new QButtonGroup(this);
    m_orderItems = new QButtonGroup(this);
    QGroupBox* searchGroup = radioGroup(this, u"RadioGroup1"_s, 4, m_searchItems, 2);
    QGroupBox* orderGroup = radioGroup(this, u"RadioGroup2"_s, 3, m_orderItems, 1);
    // A search choice is checked from the start, so a run before the user picks one still has a
    // button id.
    m_searchItems->button(3)->setChecked(true);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(u"Edit1"_s);
    auto* untilLabel = new QLabel(this);
    untilLabel->setObjectName(u"Label1"_s);
    auto* branchLabel = new QLabel(this);
    branchLabel->setObjectName(u"Label2"_s);
    auto* fields = new QVBoxLayout;
    for (QWidget* widget : QList<QWidget*> {untilLabel, m_until, branchLabel, m_branch})
        fields->addWidget(widget);
    auto* search = new QVBoxLayout;
    search->addWidget(searchGroup);
    search->addWidget(m_searchField);
    auto* row = new QHBoxLayout;
    row->addLayout(fields);
    // The search column takes the spare width of the row.
    row->addLayout(search, 1);
    row->addWidget(orderGroup);
    criteriaArea()->addLayout(row);
    runOnEnter(m_searchField);

    QList<GridColumn> grid;
    // Only the remaining-balance column gets a number pattern; the others show as they come.
    for (const Column& column : columns())
        grid.append(
            {column.column, column.title, column.column == u"mtotal"_s ? gridNumberPattern(screenLang()) : QString()});
    setGridColumns(grid);
    applyCaptions(this, {
                            {u"Texpire_product"_s, kTitle},
                            {u"Label1"_s, {u"กำหนดวันที่หมดอายุ (ตั้งแต่)"_s, u"Expire Date"_s, {}}},
                            {u"Label2"_s, {u" สำนักงาน  "_s, u" Office "_s, {}}},
                            {u"RadioGroup1"_s, {u"ค้นหาโดย"_s, u" Search By "_s, {}}},
                            {u"RadioGroup1_1"_s, {u"1. ชื่อ"_s, u"Name"_s, {}}},
                            {u"RadioGroup1_2"_s, {u"2. รหัส"_s, u"No"_s, {}}},
                            {u"RadioGroup1_3"_s, {u"3.วันหมดอายุ"_s, u"Expire Date"_s, {}}},
                            {u"RadioGroup1_4"_s, {u". ทั้งหมด"_s, u"All"_s, {}}},
                            {u"RadioGroup2"_s, {u" จัด เรียงโดย  "_s, u" Order by "_s, {}}},
                            {u"RadioGroup2_1"_s, {u"1.ชื่อ"_s, u"Name"_s, {}}},
                            {u"RadioGroup2_2"_s, {u"2.รหัส"_s, u"No"_s, {}}},
                            {u"RadioGroup2_3"_s, {u"3.วันหมดอายุ"_s, u"Expire Date"_s, {}}},
                            {u"Button3"_s, {u"ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
                            {u"SpeedButton8"_s, {u"รายงาน"_s, u"&Report"_s, {}}},
                            {u"Button1"_s, {u"Export CSV"_s, u"Export CSV"_s, u"Export CSV"_s}},
                            {u"SpeedButton2"_s, {u"เลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
                        });
}

// Only the one date bounds the report, so there is no period check. Both ids are clamped to their
// enum's range: -1 when no button is checked becomes 0, and a search id above 3 or an order id
// above 2 becomes the largest value.
std::optional<ReportQuery> Texpire_product::criteriaQuery()
{
    ExpiryCriteria criteria;
    criteria.until = m_until->date();
    criteria.search = static_cast<ExpirySearch>(qBound(0, m_searchItems->checkedId(), 3));
    criteria.text = m_searchField->text();
    criteria.order = static_cast<ExpiryOrder>(qBound(0, m_orderItems->checkedId(), 2));
    criteria.branch = branchOf(m_branch);
    return expiryQuery(db().engine(), criteria);
}

QString Texpire_product::csvPath() const
{
    // The Thai file name is used when the setting is "0" or when the screen language is Other;
    // otherwise the English one.
    const bool thai = appState().langque == u"0"_s || screenLang() == Lang::Other;
    return appState().data_folder + u"CSV/"_s + (thai ? u"รายงานสินค้าที่หมดอายุ.csv"_s : u"Report Product Expire.csv"_s);
}

ReportLayout Texpire_product::printLayout() const
{
    // Each pair is a left position and a width, in column order: the product name starts at 185
    // and is 200 wide, and the expiry date starts at 635 and ends at 718.
    static const QList<std::pair<qreal, qreal>> places = {
        {0, 90}, {95, 85}, {185, 200}, {390, 95}, {490, 80}, {575, 55}, {635, 83}};
    QList<ListColumn> printed;
    for (int i = 0; i < columns().size(); ++i) {
        const Column& column = columns()[i];
        printed.append({column.title, column.column, places[i].first, places[i].second,
            column.column == u"mtotal"_s ? u"#,##0.00"_s : QString()});
    }
    // The print title ends with the chosen date as dd/MM/yyyy.
    return listLayout(
        objectName(), caption(kTitle).trimmed() + u"  "_s + m_until->date().toString(u"dd/MM/yyyy"_s), printed);
}

}  // namespace korvel
