// The end of a sale at the till: the cash page, the held bill, the reprint
// page and deleting the open bill.
#include "core/app/common_routines.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/connection.h"
#include "core/db/document_kinds.h"
#include "core/pos/till_payment.h"
#include "ui/backoffice/document_print.h"
#include "ui/pos/cash_drawer.h"
#include "ui/pos/cpos_quick.h"
#include "ui/pos/cpos_quick_texts.h"
#include "ui/pos/till_models.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace korvel {

namespace texts = pos_quick_texts;

namespace {

// The till drives drawers on ports 1 to 8.
constexpr int kTillPorts = 8;

const QString kChangePattern = u"#,##0.00"_s;

}  // namespace

void Tpos_quick::configurePaymentWidgets()
{
    connect(m_ui.Button10, &QPushButton::clicked, this, &Tpos_quick::Button10Click);
    connect(m_ui.currencyGroup, &QButtonGroup::idClicked, this, &Tpos_quick::RadioGroup3Click);
    connect(m_ui.Button20, &QPushButton::clicked, this, &Tpos_quick::Button20Click);
    connect(m_ui.Button21, &QPushButton::clicked, this, &Tpos_quick::Button21Click);
    connect(m_ui.Button12, &QPushButton::clicked, this, &Tpos_quick::Button12Click);
    connect(m_ui.Button11, &QPushButton::clicked, this, &Tpos_quick::Button11Click);
    for (int i = 0; i < int(moneyPictures().size()); ++i) {
        const Money value = moneyPictures()[i].value;
        connect(m_ui.moneyPictures[i], &QToolButton::clicked, this, [this, value] { moneyPictureClick(value); });
    }
    connect(m_ui.Button18, &QPushButton::clicked, this, &Tpos_quick::Button18Click);
    connect(m_ui.Button19, &QPushButton::clicked, this, &Tpos_quick::Button19Click);
    connect(m_ui.Button1, &QPushButton::clicked, this, &Tpos_quick::Button1Click);
    connect(
        m_ui.DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tpos_quick::DBGrid2RowChanged);
    connect(m_ui.Button2, &QPushButton::clicked, this, &Tpos_quick::Button2Click);
    connect(m_ui.Button3, &QPushButton::clicked, this, &Tpos_quick::Button3Click);
    connect(m_ui.Button14, &QPushButton::clicked, this, &Tpos_quick::Button14Click);

    // Tab from the received field reaches the currency list; its arrows then choose.
    setTabOrder(m_ui.Edit6, m_ui.currencyButtons[0]);
    setTabOrder(m_ui.currencyButtons[0], m_ui.currencyButtons[1]);
    setTabOrder(m_ui.currencyButtons[1], m_ui.currencyButtons[2]);
    setTabOrder(m_ui.currencyButtons[2], m_ui.Button12);
}

// ---- Ending a sale ----

void Tpos_quick::Button10Click()
{
    if (!billListOpen())
        return;
    m_payment.currencyMode = u"0"_s;
    if (ask(texts::endSaleQuestion, Buttons::YesNo, texts::endSaleTitle) != Answer::Yes)
        return;
    // The customer pays what is stored, not what was last shown.
    if (!m_bill->reload()) {
        inform(texts::endSaleFailed);
        return;
    }
    showBill(m_ui.DBGrid1->currentIndex().row());
    // Ending a sale ends the held bill's turn: it stays stored, unpaid, and is no longer offered.
    forgetHeldBill();
    if (m_bill->lines().isEmpty()) {
        // An empty bill is left as its empty header; there is nothing to take or print.
        setIdleState();
        return;
    }
    openCashPage();
}

void Tpos_quick::openCashPage()
{
    hideDiscountPanels();
    showPage(m_ui.cash);
    m_ui.PageControl2->setTabEnabled(0, false);
    m_payment = Payment {};
    m_ui.RadioGroup3->show();
    m_ui.currencyButtons[0]->setChecked(true);
    m_ui.Label26->setText(caption(texts::amountsLabelOnOpening(), m_lang));
    m_ui.Label30->setText(amountText(m_bill->totals().sumTotal));
    m_ui.Button12->setEnabled(false);
    m_ui.Label33->clear();
    m_ui.Edit4->clear();
    m_ui.Edit6->clear();
    m_ui.Edit6->setFocus();
}

void Tpos_quick::RadioGroup3Click(int index)
{
    m_ui.Label33->setText(u"0"_s);
    m_payment.amountDue = Money();
    m_ui.Button12->setEnabled(false);
    const Money grandTotal = m_bill->totals().sumTotal;
    const std::array<Currency, 3> currencies = currencyList(m_lang);
    m_ui.Label26->setText(caption(texts::amountsLabels()[index], m_lang));
    if (const std::optional<ExchangeRule> rule = exchangeRule(currencies[0], currencies[index])) {
        const std::optional<Money> rate = readExchangeRate(*m_db, rule->monType);
        if (!rate) {
            // Without a rate no amount can be checked in that currency: back to the home currency.
            m_ui.Label30->setText(u"0.00"_s);
            inform(texts::rateMissing);
            m_ui.currencyButtons[0]->setChecked(true);
            RadioGroup3Click(0);
            return;
        }
        inform(sameInAll(caption(texts::rateMessages()[index], m_lang) + rate->toText()));
        m_payment.amountDue = convertedAmount(grandTotal, *rule, *rate);
        m_ui.Label30->setText(formatNumber(u"#,##0.00"_s, m_payment.amountDue));
    } else {
        m_payment.amountDue = grandTotal;
        m_ui.Label30->setText(formatNumber(u"###0.00"_s, grandTotal));
    }
    m_payment.currency = index;
    m_payment.secondAmount = m_payment.amountDue;
    m_payment.currencyMode = QString::number(index);
    m_payment.received = Money();
    m_ui.Edit6->clear();
    m_ui.Edit6->setFocus();
    // An arrow key in the list focuses the button it chose once this returns; the amount comes next.
    QTimer::singleShot(0, m_ui.Edit6, [this] { m_ui.Edit6->setFocus(); });
}

void Tpos_quick::Edit6KeyPress()
{
    if (m_ui.Edit6->text().trimmed().isEmpty())
        return;
    Button20Click();
}

void Tpos_quick::Button20Click()
{
    openCashDrawer();
    computeChange();
}

void Tpos_quick::openCashDrawer()
{
    // A drawer that fails has already said so; the money is still taken.
    if (OpenCashDrawer(kTillPorts).outcome == DrawerOutcome::NoDrawer)
        inform(texts::noDrawer);
}

bool Tpos_quick::computeChange()
{
    m_payment.received = Money();
    m_payment.change = Money();
    m_ui.Button12->setEnabled(false);
    const QString typed = m_ui.Edit6->text();
    if (!IsNumberText(typed)) {
        m_ui.Edit6->clear();
        m_ui.Edit6->setFocus();
        return false;
    }
    if (m_payment.currency == 0)
        m_payment.amountDue = m_bill->totals().sumTotal;
    m_payment.received = *Money::fromText(typed);
    m_ui.Edit6->setText(m_payment.received.toText());
    m_payment.change = m_payment.received - m_payment.amountDue;
    if (m_payment.change.isNegative()) {
        inform(texts::cashNotEnough);
        m_payment.received = Money();
        m_payment.change = Money();
        m_ui.Label33->clear();
        m_ui.Edit6->clear();
        m_ui.Edit6->setFocus();
        return false;
    }
    m_ui.Label33->setText(formatNumber(kChangePattern, m_payment.change));
    m_ui.Button12->setEnabled(true);
    m_ui.Button12->setFocus();
    return true;
}

void Tpos_quick::Button21Click()
{
    m_payment.received = Money();
    m_ui.Button12->setEnabled(false);
    m_ui.Edit6->clear();
    m_ui.Label33->clear();
    m_ui.Edit6->setFocus();
}

void Tpos_quick::moneyPictureClick(Money value)
{
    // The banknote adds to the amount the field shows, typed or tapped.
    const std::optional<Money> shown = Money::fromText(m_ui.Edit6->text());
    m_payment.received = (shown ? *shown : Money()) + value;
    m_ui.Edit6->setText(m_payment.received.toText());
    m_ui.Button12->setEnabled(true);
}

void Tpos_quick::Button12Click()
{
    if (!m_bill->isOpen() || m_ui.PageControl1->currentWidget() != m_ui.cash)
        return;
    // The change is worked out again from the amount shown, so a tapped banknote or
    // a new currency is never paid on an earlier result.
    if (m_ui.Edit6->text().trimmed().isEmpty()) {
        inform(texts::cashError);
        return;
    }
    if (!computeChange())
        return;
    const QString number = m_bill->number();
    if (!m_bill->recordPayment(m_payment.received, m_payment.currency, m_payment.amountDue)) {
        // Nothing was recorded: the cash page stays for another try.
        inform(texts::endSaleFailed);
        return;
    }
    // The lines are those F12 read; the payment wrote only the header.
    if (!m_bill->lines().isEmpty() && m_settings.view1 != u"2"_s
        && ask(texts::printQuestion, Buttons::YesNo, texts::printTitle) == Answer::Yes) {
        const PaymentFigures taken {
            true, m_payment.received, m_payment.change, m_payment.secondAmount, m_payment.currencyMode};
        printTillReceipt(*m_db, number, taken);
    }
    setIdleState();
    m_ui.Label17->hide();
}

void Tpos_quick::Button11Click()
{
    // Back to the lines; the bill stays open, the pictures stay off until the next bill.
    showPage(m_ui.main);
    m_ui.Edit4->setFocus();
}

// ---- The held bill ----

void Tpos_quick::Button18Click()
{
    if (!billListOpen() || !m_ui.Button18->isEnabled())
        return;
    const QString number = m_bill->number();
    if (ask(texts::holdQuestion, Buttons::YesNo, texts::holdTitle) != Answer::Yes)
        return;
    // The bill stays stored with its lines and totals; the till only keeps its number.
    m_heldNumber = number;
    setIdleState();
}

void Tpos_quick::Button19Click()
{
    if (!m_ui.Button19->isEnabled() || m_heldNumber.isEmpty())
        return;
    switch (m_bill->resume(m_heldNumber)) {
    case TillBill::ResumeResult::Resumed: break;
    case TillBill::ResumeResult::NotFound:
        inform(texts::heldBillGone);
        forgetHeldBill();
        return;
    case TillBill::ResumeResult::ReadFailed: inform(texts::holdFailed); return;
    }
    const Customer& customer = m_bill->customer();
    hideDiscountPanels();
    showPage(m_ui.main);
    m_ui.Edit1->setText(customer.cust_no);
    m_ui.Edit1->setReadOnly(true);
    showCustomer(customer);
    m_ui.Edit7->setText(customer.cust_disc.toText());
    m_ui.DBEdit1->setText(m_bill->cashDiscount().toText());
    setBillOpenState();
}

void Tpos_quick::forgetHeldBill()
{
    m_heldNumber.clear();
    updateHoldCommands();
}

void Tpos_quick::updateHoldCommands()
{
    const bool held = !m_heldNumber.isEmpty();
    m_ui.Button18->setEnabled(m_bill->isOpen() && !held);
    m_ui.Button19->setEnabled(held && m_bill->number() != m_heldNumber);
    m_ui.Label25->setText(held ? u"|| "_s + m_heldNumber : QString());
}

// ---- Reprint page ----

void Tpos_quick::Button1Click()
{
    if (m_bill->isOpen() || m_ui.PageControl1->currentWidget() != m_ui.main || !m_ui.Button1->isEnabled())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_storedBills = billsOfHead(*m_db, documentHead(*m_db, m_settings.kind()));
    QList<QStringList> rows;
    rows.reserve(m_storedBills.size());
    const QString pattern = gridNumberPattern(m_lang);
    for (const StoredBill& bill : std::as_const(m_storedBills))
        rows.append({bill.inv_no, bill.inv_date, bill.cust_name, formatNumber(pattern, bill.sum_total)});
    m_billList->setRows(rows);
    QGuiApplication::restoreOverrideCursor();
    showPage(m_ui.print);
    if (!rows.isEmpty()) {
        const int last = int(rows.size()) - 1;
        m_ui.DBGrid2->setCurrentIndex(m_billList->index(last, 0));
        m_ui.DBGrid2->scrollTo(m_billList->index(last, 0));
    }
    m_ui.DBGrid2->setFocus();
}

void Tpos_quick::DBGrid2RowChanged()
{
    const int row = m_ui.DBGrid2->currentIndex().row();
    if (row < 0 || row >= m_storedBills.size())
        return;
    m_ui.Label37->setText(m_storedBills[row].due_date);
    m_ui.Label39->setText(m_storedBills[row].cust_cre);
}

void Tpos_quick::focusPrintButton()
{
    m_ui.Button2->setFocus();
}

void Tpos_quick::Button2Click()
{
    const int row = m_ui.DBGrid2->currentIndex().row();
    if (row < 0 || row >= m_storedBills.size()) {
        inform(texts::reprintEmpty);
        return;
    }
    // A copy: the receipt leaves out what was taken and given back.
    m_ui.Label33->setText(u"0.00"_s);
    printTillReceipt(*m_db, m_storedBills[row].inv_no);
    m_ui.Button3->setFocus();
}

void Tpos_quick::Button3Click()
{
    m_billList->setRows({});
    m_storedBills.clear();
    setIdleState();
}

// ---- Deleting the bill ----

void Tpos_quick::Button14Click()
{
    if (!m_bill->isOpen() || !m_ui.Button14->isEnabled())
        return;
    if (ask(texts::deleteBillQuestion) != Answer::Yes)
        return;
    const QString number = m_bill->number();
    switch (m_bill->deleteBill()) {
    case TillBill::DeleteResult::Failed:
        inform(texts::deleteBillFailed);
        m_bill->reload();
        showBill();
        return;
    case TillBill::DeleteResult::DeletedCountersKept: inform(texts::resyncFailed); break;
    case TillBill::DeleteResult::Deleted: break;
    }
    // A held bill that is deleted can no longer be continued.
    if (number == m_heldNumber)
        m_heldNumber.clear();
    inform(texts::billDeleted);
    setIdleState();
}

}  // namespace korvel
