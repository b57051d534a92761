/*
 * Builds the report of products with their stock beside their reorder point, started by two
 * buttons instead of one. Both go through runList, which stores whether to keep only products at
 * their reorder point before running, because criteriaQuery reads that flag to build the query. A
 * run that returns rows opens the print preview at once.
 */
#include "ui/reports/cPoint.h"

#include "core/app/app_state.h"
#include "core/app/number_format.h"
#include "ui/reports/list_layout.h"
#include "ui/reports/report_criteria.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const Tr kTitle {u" รายงานสินค้าถึงจุดสั่งซื้อ"_s, u"Product lower limit"_s, u"ຈຳນວນຕ່ຳສູດທີ່ຕ້ອງສິ່ງໍື້"_s};

}  // namespace

TPoint::TPoint(QWidget* parent)
    : ReportScreen(u"TPoint"_s,
        Controls {u"Button1"_s, u"SpeedButton8"_s, u"Button_CSV"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent)
{
    m_orderItems = new QButtonGroup(this);
    QGroupBox* orderGroup = radioGroup(this, u"RadioGroup1"_s, 2, m_orderItems, 2);
    auto* row = new QHBoxLayout;
    row->addWidget(orderGroup);
    row->addStretch(1);
    criteriaArea()->addLayout(row);
    // The second run button goes right after the first in the button row; autoDefault is off so it
    // does not become the default button when it takes focus.
    m_reorderButton = new QPushButton(this);
    m_reorderButton->setObjectName(u"Button2"_s);
    m_reorderButton->setAutoDefault(false);
    buttonRow()->insertWidget(1, m_reorderButton);
    // The first button lists every product, the second only those at their reorder point.
    disconnect(processButton(), nullptr, this, nullptr);
    // With the process button's other connections to this screen dropped just above, its click
    // runs only runList(false), which also clears a reorder-only flag left by an earlier run.
    connect(processButton(), &QPushButton::clicked, this, [this] { runList(false); });
    connect(m_reorderButton, &QPushButton::clicked, this, [this] { runList(true); });

    const QString quantities = gridNumberPattern(screenLang());
    setGridColumns({
        {u"pro_no"_s, {u"รหัสสินค้า"_s, u"Product No."_s, {}}},
        {u"pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}},
        {u"mpro_rorder"_s, {u"จำนวนต่ำสุดที่ต้องสั่งซื้อ"_s, u"Reorder Point"_s, {}}, quantities},
        {u"mpro_total"_s, {u"จำนวนที่มี"_s, u"In Stock"_s, {}}, quantities},
    });
    applyCaptions(this, {
                            {u"TPoint"_s, kTitle},
                            {u"RadioGroup1"_s, {u" จัด เรียงโดย  "_s, u" Order By "_s, {}}},
                            {u"RadioGroup1_1"_s, {u"รหัสสินค้า"_s, u"Product No."_s, {}}},
                            {u"RadioGroup1_2"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}},
                            {u"Button1"_s, {u"&สินค้าทั้งหมด"_s, u"&All Products"_s, {}}},
                            {u"Button2"_s, {u"&เฉพาะที่ถึงจุดสั่งซื้อ"_s, u"At &Reorder Point"_s, {}}},
                            {u"SpeedButton8"_s, {u"รายงาน"_s, u"&Report"_s, {}}},
                            {u"Button_CSV"_s, {u"Export CSV"_s, u"Export CSV"_s, u"Export CSV"_s}},
                            {u"SpeedButton2"_s, {u"เลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
                        });
}

// The flag must be set before runReport, which asks criteriaQuery for the query. A failed run or
// an empty result opens no preview.
void TPoint::runList(bool atReorderPointOnly)
{
    m_atReorderPointOnly = atReorderPointOnly;
    if (runReport() && rows().count() > 0)
        previewReport();
}

std::optional<ReportQuery> TPoint::criteriaQuery()
{
    // Id 1 orders by name; any other id, including -1 when none is checked, orders by code. No
    // period or branch limits this report.
    return reorderQuery(m_atReorderPointOnly, m_orderItems->checkedId() == 1 ? ReorderOrder::Name : ReorderOrder::Code);
}

QString TPoint::csvPath() const
{
    const bool thai = appState().langque == u"0"_s;
    // A language setting of "0" gives the Thai file name, any other the English one; data_folder
    // must end with a separator, since nothing is added before "CSV/".
    return appState().data_folder + u"CSV/"_s + (thai ? u"รายงานสินค้าถึงจุดสั่งซื้อ.csv"_s : u"Report Product Point.csv"_s);
}

ReportLayout TPoint::printLayout() const
{
    const QString numbers = u"#,##0.00"_s;
    // No totals row is printed; the two numeric columns start at 450 and 585, each 130 wide.
    return listLayout(objectName(), caption(kTitle).trimmed(),
        {
            {{u"รหัสสินค้า"_s, u"Product No."_s, {}}, u"pro_no"_s, 0, 110},
            {{u"ชื่อสินค้า"_s, u"Product Name"_s, {}}, u"pro_name"_s, 115, 330},
            {{u"จำนวนต่ำสุดที่ต้องสั่งซื้อ"_s, u"Reorder Point"_s, {}}, u"mpro_rorder"_s, 450, 130, numbers},
            {{u"จำนวนที่มี"_s, u"In Stock"_s, {}}, u"mpro_total"_s, 585, 130, numbers},
        });
}

}  // namespace korvel
