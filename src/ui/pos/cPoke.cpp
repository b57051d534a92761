/*
 * Shows a window with one large button that opens the cash drawer on each click. Each click asks
 * OpenCashDrawer to drive ports up to 9. A port file holding 0 gets this window's own notice, and
 * a successful write shows the port number. OpenCashDrawer has already shown its own failures, and
 * an out-of-range port is dropped in silence.
 */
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
    // Built on the first call and kept for the life of the program.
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
    m_drawerButton = new QPushButton(u"Open Cashdrawer"_s, this);
    m_drawerButton->setObjectName(u"Button1"_s);
    m_drawerButton->setMinimumSize(280, 140);
    QFont big = m_drawerButton->font();
    big.setPointSize(18);
    big.setBold(true);
    m_drawerButton->setFont(big);
    layout->addWidget(m_drawerButton);
}

void Tpoke::configureWidgets()
{
    connect(m_drawerButton, &QPushButton::clicked, this, &Tpoke::openDrawer);
}

void Tpoke::openDrawer()
{
    // Only NoDrawer and Opened need a message here, because Failed was already shown inside
    // OpenCashDrawer and NoPort does nothing.
    const DrawerResult result = OpenCashDrawer(kHighestPort);
    if (result.outcome == DrawerOutcome::NoDrawer)
        inform(kNoDrawer);
    else if (result.outcome == DrawerOutcome::Opened)
        informText(QString::number(result.port));
}

}  // namespace korvel
