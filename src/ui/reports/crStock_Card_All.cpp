/*
 * Builds the stock card of one product over a period: each movement in the grid, with the balance
 * brought forward into the period and the balance at its end. criteriaQuery refuses a bad period,
 * clears both balances, fetches the brought-forward figure and keeps it in m_forward, then builds
 * the card query from it. afterRun reads that stored figure, shows both balances and enables the
 * View button only when rows came back. The print button is hidden and printLayout gives no
 * columns.
 */
#include "ui/reports/crStock_Card_All.h"

#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "ui/reports/list_layout.h"
#include "ui/reports/report_criteria.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const QString kBalance = u"##,###,##0.00"_s;

QList<GridColumn> cardColumns()
{
    // The quantity pattern follows the screen language at the moment the columns are built and is
    // shared by the five number columns.
    const QString q = gridNumberPattern(screenLang());
    return {
        {u"inv_no"_s, {u"เลขใบสำคัญ"_s, u"Doc. No"_s, {}}},
        {u"inv_date"_s, {u"วันที่"_s, u"Date"_s, {}}},
        {u"inv_time"_s, {u"เวลา"_s, u"Time"_s, {}}},
        {u"due_date"_s, {u"วันครบชำระ"_s, u"Due Date"_s, {}}},
        {u"cust_no"_s, {u"ลูกค้า"_s, u"Customer"_s, {}}},
        {u"cust_name"_s, {u"ชื่อ"_s, u"Name"_s, {}}},
        {u"pro_no"_s, {u"รหัสสินค้า"_s, u"Product No"_s, {}}},
        {u"pro_name"_s, {u"ชื่อสินค้า"_s, u"Product Name"_s, {}}},
        {u"pro_qty"_s, {u"จำนวน"_s, u"QTY"_s, {}}, q},
        {u"min"_s, {u"เข้า"_s, u"In"_s, {}}, q},
        {u"mout"_s, {u"ออก"_s, u"Out"_s, {}}, q},
        {u"mbalance"_s, {u"คงเหลือ"_s, u"Balance"_s, {}}, q},
        {u"price"_s, {u"เป็นเงิน"_s, u"Amount"_s, {}}, q},
    };
}

}  // namespace

TrStock_Card_All::TrStock_Card_All(QWidget* parent)
    : ReportScreen(u"TrStock_Card_All"_s,
        Controls {u"SpeedButton1"_s, u"SpeedButton8"_s, u"Button_CSV"_s, u"SpeedButton2"_s, u"DBGrid1"_s}, parent)
{
    printButton()->hide();
    m_product = new QComboBox(this);
    m_product->setObjectName(u"ComboBox1"_s);
    // The product number is typed into the editable box and trimmed before the query.
    m_product->setEditable(true);
    m_product->setMinimumWidth(180);
    m_from = dateField(this, u"picker1"_s);
    // The period starts by default on the first of January of the current year.
    m_from->setDate(QDate(today().year(), 1, 1));
    m_to = dateField(this, u"picker2"_s);
    m_broughtForward = new QLabel(formatNumber(kBalance, {}), this);
    m_broughtForward->setObjectName(u"Label7"_s);
    m_endBalance = new QLabel(formatNumber(kBalance, {}), this);
    m_endBalance->setObjectName(u"Label4"_s);
    m_viewButton = new QPushButton(this);
    m_viewButton->setObjectName(u"SpeedButton4"_s);
    m_viewButton->setAutoDefault(false);
    // Stays off until a run returns rows.
    m_viewButton->setEnabled(false);
    buttonRow()->insertWidget(1, m_viewButton);

    auto label = [this](const QString& name) {
        auto* text = new QLabel(this);
        text->setObjectName(name);
        return text;
    };
    auto* row = new QHBoxLayout;
    for (QWidget* widget : QList<QWidget*> {label(u"Label1"_s), m_product, label(u"Label2"_s), m_from,
             label(u"Label3"_s), m_to, label(u"Label5"_s), m_broughtForward, label(u"Label6"_s), m_endBalance})
        row->addWidget(widget);
    row->addStretch(1);
    criteriaArea()->addLayout(row);
    // lineEdit exists only for an editable combo box, so this call must come after
    // setEditable(true).
    runOnEnter(m_product->lineEdit());
    // The count message uses fixed Thai text whatever the language setting.
    connect(m_viewButton, &QPushButton::clicked, this,
        [this] { informText(u"มีข้อมูล  : "_s + QString::number(rows().count())); });

    setGridColumns(cardColumns());
    applyCaptions(
        this, {
                  {u"TrStock_Card_All"_s, {u"วิเคราะห์สินค้าและวัตถุดิบคงเหลือ (Stock Card)"_s, u"Report Stock Card"_s, {}}},
                  {u"Label1"_s, {u"เลือกสินค้า..."_s, u"Choose Product..."_s, {}}},
                  {u"Label2"_s, {u"ตั้งแต่วันที่"_s, u"Begin Date"_s, {}}},
                  {u"Label3"_s, {u"ถึงวันที่"_s, u"End Date"_s, {}}},
                  {u"Label5"_s, {u"ยอดยกมา"_s, u"Incoming Balance"_s, {}}},
                  {u"Label6"_s, {u"ยอดคงเหลือ"_s, u"Balance"_s, {}}},
                  {u"SpeedButton1"_s, {u"ประมวลผล"_s, u"Pr&ocess"_s, u"ປະມວນຜົນ"_s}},
                  {u"SpeedButton4"_s, {u"ดู"_s, u"&View"_s, {}}},
                  {u"Button_CSV"_s, {u"Export CSV"_s, u"&Export CSV"_s, u"Export CSV"_s}},
                  {u"SpeedButton2"_s, {u"เลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
              });
}

std::optional<ReportQuery> TrStock_Card_All::criteriaQuery()
{
    if (!checkPeriod(m_from, m_to))
        return std::nullopt;
    // Both balances are reset before the fetch, so a failed fetch does not leave figures from an
    // earlier product or period on screen.
    m_broughtForward->setText(formatNumber(kBalance, {}));
    m_endBalance->setText(formatNumber(kBalance, {}));
    StockCardCriteria criteria;
    criteria.proNo = m_product->currentText().trimmed();
    criteria.from = m_from->date();
    criteria.to = m_to->date();
    criteria.haveVat = appState().have_vat;
    criteria.typeVat = appState().type_vat;
    QString error;
    const auto forward = stockBroughtForward(db(), criteria, &error);
    if (!forward) {
        showError(error);
        return std::nullopt;
    }
    // Kept for afterRun, which works only from the rows, and also handed to stockCardQuery.
    m_forward = *forward;
    return stockCardQuery(criteria, m_forward);
}

void TrStock_Card_All::afterRun()
{
    const bool any = rows().count() > 0;
    m_viewButton->setEnabled(any);
    m_broughtForward->setText(formatNumber(kBalance, m_forward));
    // The end balance is the brought-forward figure plus all In minus all Out in the grid: 100
    // brought forward, 30 in and 45 out give 85.
    const Money end = m_forward + rows().total(u"min"_s) - rows().total(u"mout"_s);
    m_endBalance->setText(formatNumber(kBalance, end));
}

QString TrStock_Card_All::csvPath() const
{
    // The Thai file name is used when the setting is "0" or the screen language is Other;
    // otherwise the English one.
    const bool thai = appState().langque == u"0"_s || screenLang() == Lang::Other;
    return appState().data_folder + u"CSV/"_s
           + (thai ? u"รายงานสินค้าและวัตถุดิบคงเหลือ แสดงมูลค่า.csv"_s : u"Report_Stock_Card.csv"_s);
}

ReportLayout TrStock_Card_All::printLayout() const
{
    // No columns are given; the layout carries only the window's title.
    return listLayout(objectName(), windowTitle(), {});
}

}  // namespace korvel
