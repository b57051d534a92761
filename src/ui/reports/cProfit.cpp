/*
 * Shows a window that adds up what was sold and bought over a period, of one branch or all, and
 * the difference. Unlike the list reports it is a plain window with its own database connection,
 * which must exist before the branch list that reads from it. process checks the period, asks
 * salesAndPurchases for the totals and writes them into three large labels; when it fails the
 * labels keep their previous figures.
 */
#include "ui/reports/cProfit.h"

#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/connection.h"
#include "ui/reports/report_criteria.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const QString kAmounts = u"###,###,##0.00"_s;

// The figure labels are right aligned, bold, four points larger than the default and at least 220
// wide; they start with kAmounts applied to an empty value.
QLabel* amountLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(formatNumber(kAmounts, {}), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    label->setFont(font);
    label->setMinimumWidth(220);
    return label;
}

}  // namespace

// Built once on first call; being static, the table can be read without creating the window.
const QList<Caption>& Tprofit::captions()
{
    static const QList<Caption> table = {
        {u"Tprofit"_s, {u"รายรับ - รายจ่าย"_s, u"Report Debit-Credit"_s, u"ລາຍໄດ້ - ການໃຊ້ຈ່າຍ"_s}},
        {u"Label1"_s, {u"ตั้งแต่วันที่"_s, u"From"_s, u"ແຕ່ວັນທີ"_s}},
        {u"Label2"_s, {u"ถึงวันที่"_s, u"To"_s, u"ເຖິງວັນທີ"_s}},
        {u"Label3"_s, {u" สำนักงาน  "_s, u" Office "_s, {}}},
        {u"Label9"_s, {u"รายการขายสินค้า"_s, u"Credit"_s, u"ລາຍໄດ້"_s}},
        {u"Label10"_s, {u"รายการซื้อสินค้า"_s, u"Debit"_s, u"ການໃຊ້ຈ່າຍ"_s}},
        {u"Label11"_s, {u"ส่วนต่าง"_s, u"Balance"_s, u"Balance"_s}},
        {u"SpeedButton3"_s, {u"&ประมวลผล"_s, u"&Process"_s, u"ປະມວນຜົນ"_s}},
        {u"SpeedButton2"_s, {u"เลิก"_s, u"E&xit"_s, u"ອອກ"_s}},
    };
    return table;
}

// The Qt::Window flag makes the screen a separate top-level window even when it has a parent.
Tprofit::Tprofit(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"Tprofit"_s);
    // The connection has to exist before branchList, which is given it to fill the list.
    m_db = std::make_unique<Db>(u"Tprofit"_s);
    m_from = dateField(this, u"DT_Picker1"_s);
    m_to = dateField(this, u"DT_Picker2"_s);
    m_branch = branchList(this, u"ComboBox2"_s, *m_db, u"invoice"_s);
    m_processButton = new QPushButton(this);
    m_processButton->setObjectName(u"SpeedButton3"_s);
    auto* exitButton = new QPushButton(this);
    exitButton->setObjectName(u"SpeedButton2"_s);
    m_sales = amountLabel(this, u"Label6"_s);
    m_purchases = amountLabel(this, u"Label7"_s);
    m_balance = amountLabel(this, u"Label8"_s);

    // Makes a named label with no text; its text comes from the caption table applied below.
    auto label = [this](const QString& name) {
        auto* text = new QLabel(this);
        text->setObjectName(name);
        return text;
    };
    auto* criteria = new QHBoxLayout;
    criteria->addWidget(label(u"Label1"_s));
    criteria->addWidget(m_from);
    criteria->addWidget(label(u"Label2"_s));
    criteria->addWidget(m_to);
    criteria->addWidget(label(u"Label3"_s));
    criteria->addWidget(m_branch);
    criteria->addWidget(m_processButton);
    criteria->addStretch(1);
    auto* figures = new QFormLayout;
    figures->addRow(label(u"Label9"_s), m_sales);
    figures->addRow(label(u"Label10"_s), m_purchases);
    figures->addRow(label(u"Label11"_s), m_balance);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(figures);
    layout->addStretch(1);
    layout->addLayout(buttons);
    applyCaptions(this, captions());

    connect(m_processButton, &QPushButton::clicked, this, [this] { process(); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where Db is a complete type, because the header only declares Db and unique_ptr
// needs the full type to delete it.
Tprofit::~Tprofit() = default;

bool Tprofit::process()
{
    if (!checkPeriod(m_from, m_to))
        return false;
    QString error;
    // A failed statement returns no totals and leaves its message in error, which is shown; the
    // three labels then stay as they were.
    const auto totals = salesAndPurchases(*m_db, m_from->date(), m_to->date(), branchOf(m_branch), &error);
    if (!totals) {
        showError(error);
        return false;
    }
    m_sales->setText(formatNumber(kAmounts, totals->sales));
    m_purchases->setText(formatNumber(kAmounts, totals->purchases));
    m_balance->setText(formatNumber(kAmounts, totals->balance()));
    return true;
}

}  // namespace korvel
