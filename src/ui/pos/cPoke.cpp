#include "ui/pos/cPoke.h"

#include "core/app/dialog_service.h"
#include "ui/app/captions.h"
#include "ui/pos/cash_drawer.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The window drives ports 1 to 9, one more than the till.
constexpr int kHighestPort = 9;

const QList<Caption>& captions()
{
    static const QList<Caption> table = {
        {u"Tpoke"_s, {u"เปิดลิ้นชักเก็บเงิน"_s, u"Open CashDrawer"_s, u"ເປຶດລຶ້ນໍິກເກ໊ບເງຶນ"_s}},
    };
    return table;
}

const Tr kNoDrawer {u"ไม่ใช้ลิ้นชักเก็บเงิน"_s, u"Not use CashDrawer"_s, u"ໄມ່ໃໍ້ລຶ້ນໍິກເກ໊ບເງຶນ"_s};

}  // namespace

Tpoke::Tpoke(QWidget* parent) : QWidget(parent, Qt::Window)
{
    createLayout();
    configureWidgets();
    applyCaptions(this, captions());
}

void Tpoke::createLayout()
{
    setObjectName(u"Tpoke"_s);
    setWindowTitle(u"เปิดลิ้นชักเก็บเงิน"_s);
    auto* layout = new QVBoxLayout(this);
    m_button = new QPushButton(u"Open Cashdrawer"_s, this);
    m_button->setObjectName(u"Button1"_s);
    m_button->setMinimumSize(280, 140);
    QFont big = m_button->font();
    big.setPointSize(18);
    big.setBold(true);
    m_button->setFont(big);
    layout->addWidget(m_button);
}

void Tpoke::configureWidgets()
{
    connect(m_button, &QPushButton::clicked, this, &Tpoke::Button1Click);
}

void Tpoke::Button1Click()
{
    const DrawerResult result = OpenCashDrawer(kHighestPort);
    if (result.outcome == DrawerOutcome::NoDrawer)
        inform(kNoDrawer);
    else if (result.outcome == DrawerOutcome::Opened)
        informText(QString::number(result.port));
}

}  // namespace korvel
