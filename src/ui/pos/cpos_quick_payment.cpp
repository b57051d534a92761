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
    connect(m_ui.payButton, &QPushButton::clicked, this, &Tpos_quick::askToEndSale);
    connect(m_ui.currencyGroup, &QButtonGroup::idClicked, this, &Tpos_quick::chooseCurrency);
    connect(m_ui.acceptReceivedButton, &QPushButton::clicked, this, &Tpos_quick::acceptReceived);
    connect(m_ui.clearReceivedButton, &QPushButton::clicked, this, &Tpos_quick::clearReceived);
    connect(m_ui.finishSaleButton, &QPushButton::clicked, this, &Tpos_quick::finishSale);
    connect(m_ui.backToLinesButton, &QPushButton::clicked, this, &Tpos_quick::backToLines);
    for (int i = 0; i < int(moneyPictures().size()); ++i) {
        const Money value = moneyPictures()[i].value;
        connect(m_ui.moneyPictures[i], &QToolButton::clicked, this, [this, value] { moneyPictureClick(value); });
    }
    connect(m_ui.holdButton, &QPushButton::clicked, this, &Tpos_quick::holdBill);
    connect(m_ui.resumeHeldButton, &QPushButton::clicked, this, &Tpos_quick::resumeHeldBill);
    connect(m_ui.reprintButton, &QPushButton::clicked, this, &Tpos_quick::openReprintPage);
    connect(m_ui.billListGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &Tpos_quick::showStoredBillTerms);
    connect(m_ui.printBillButton, &QPushButton::clicked, this, &Tpos_quick::printSelectedBill);
    connect(m_ui.closeReprintButton, &QPushButton::clicked, this, &Tpos_quick::closeReprintPage);
    connect(m_ui.deleteBillButton, &QPushButton::clicked, this, &Tpos_quick::deleteOpenBill);

    // Tab from the received field reaches the currency list; its arrows then choose.
    setTabOrder(m_ui.receivedEdit, m_ui.currencyButtons[0]);
    setTabOrder(m_ui.currencyButtons[0], m_ui.currencyButtons[1]);
    setTabOrder(m_ui.currencyButtons[1], m_ui.currencyButtons[2]);
    setTabOrder(m_ui.currencyButtons[2], m_ui.finishSaleButton);
}

// ---- Ending a sale ----

void Tpos_quick::askToEndSale()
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
    showBill(m_ui.linesGrid->currentIndex().row());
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
    showPage(m_ui.cashPage);
    m_ui.quickTabs->setTabEnabled(0, false);
    m_payment = Payment {};
    m_ui.currencyBox->show();
    m_ui.currencyButtons[0]->setChecked(true);
    m_ui.cashHeadLabel->setText(caption(texts::amountsLabelOnOpening(), m_lang));
    m_ui.dueLabel->setText(amountText(m_bill->totals().sumTotal));
    m_ui.finishSaleButton->setEnabled(false);
    m_ui.changeLabel->clear();
    m_ui.codeEdit->clear();
    m_ui.receivedEdit->clear();
    m_ui.receivedEdit->setFocus();
}

void Tpos_quick::chooseCurrency(int index)
{
    m_ui.changeLabel->setText(u"0"_s);
    m_payment.amountDue = Money();
    m_ui.finishSaleButton->setEnabled(false);
    const Money grandTotal = m_bill->totals().sumTotal;
    const std::array<Currency, 3> currencies = currencyList(m_lang);
    m_ui.cashHeadLabel->setText(caption(texts::amountsLabels()[index], m_lang));
    if (const std::optional<ExchangeRule> rule = exchangeRule(currencies[0], currencies[index])) {
        const std::optional<Money> rate = readExchangeRate(*m_db, rule->monType);
        if (!rate) {
            // Without a rate no amount can be checked in that currency: back to the home currency.
            m_ui.dueLabel->setText(u"0.00"_s);
            inform(texts::rateMissing);
            m_ui.currencyButtons[0]->setChecked(true);
            chooseCurrency(0);
            return;
        }
        inform(sameInAll(caption(texts::rateMessages()[index], m_lang) + rate->toText()));
        m_payment.amountDue = convertedAmount(grandTotal, *rule, *rate);
        m_ui.dueLabel->setText(formatNumber(u"#,##0.00"_s, m_payment.amountDue));
    } else {
        m_payment.amountDue = grandTotal;
        m_ui.dueLabel->setText(formatNumber(u"###0.00"_s, grandTotal));
    }
    m_payment.currency = index;
    m_payment.secondAmount = m_payment.amountDue;
    m_payment.currencyMode = QString::number(index);
    m_payment.received = Money();
    m_ui.receivedEdit->clear();
    m_ui.receivedEdit->setFocus();
    // An arrow key in the list focuses the button it chose once this returns; the amount comes next.
    QTimer::singleShot(0, m_ui.receivedEdit, [this] { m_ui.receivedEdit->setFocus(); });
}

void Tpos_quick::receivedEntered()
{
    if (m_ui.receivedEdit->text().trimmed().isEmpty())
        return;
    acceptReceived();
}

void Tpos_quick::acceptReceived()
{
    openCashDrawer();
    m_payment.drawerOpened = true;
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
    m_ui.finishSaleButton->setEnabled(false);
    const QString typed = m_ui.receivedEdit->text();
    if (!IsNumberText(typed)) {
        m_ui.receivedEdit->clear();
        m_ui.receivedEdit->setFocus();
        return false;
    }
    if (m_payment.currency == 0)
        m_payment.amountDue = m_bill->totals().sumTotal;
    m_payment.received = *Money::fromText(typed);
    m_ui.receivedEdit->setText(m_payment.received.toText());
    m_payment.change = m_payment.received - m_payment.amountDue;
    if (m_payment.change.isNegative()) {
        inform(texts::cashNotEnough);
        m_payment.received = Money();
        m_payment.change = Money();
        m_ui.changeLabel->clear();
        m_ui.receivedEdit->clear();
        m_ui.receivedEdit->setFocus();
        return false;
    }
    m_ui.changeLabel->setText(formatNumber(kChangePattern, m_payment.change));
    m_ui.finishSaleButton->setEnabled(true);
    m_ui.finishSaleButton->setFocus();
    return true;
}

void Tpos_quick::clearReceived()
{
    m_payment.received = Money();
    m_ui.finishSaleButton->setEnabled(false);
    m_ui.receivedEdit->clear();
    m_ui.changeLabel->clear();
    m_ui.receivedEdit->setFocus();
}

void Tpos_quick::moneyPictureClick(Money value)
{
    // The banknote adds to the amount the field shows, typed or tapped.
    const std::optional<Money> shown = Money::fromText(m_ui.receivedEdit->text());
    m_payment.received = (shown ? *shown : Money()) + value;
    m_ui.receivedEdit->setText(m_payment.received.toText());
    m_ui.finishSaleButton->setEnabled(true);
}

void Tpos_quick::finishSale()
{
    if (!m_bill->isOpen() || m_ui.pages->currentWidget() != m_ui.cashPage)
        return;
    // The change is worked out again from the amount shown, so a tapped banknote or
    // a new currency is never paid on an earlier result.
    if (m_ui.receivedEdit->text().trimmed().isEmpty()) {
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
    // Paid with the banknote pictures alone: the payment is confirmed here,
    // and the drawer opens for it.
    if (!m_payment.drawerOpened)
        openCashDrawer();
    // The lines are those F12 read; the payment wrote only the header.
    if (!m_bill->lines().isEmpty() && m_settings.view1 != u"2"_s
        && ask(texts::printQuestion, Buttons::YesNo, texts::printTitle) == Answer::Yes) {
        const PaymentFigures taken {
            true, m_payment.received, m_payment.change, m_payment.secondAmount, m_payment.currencyMode};
        printTillReceipt(*m_db, number, taken);
    }
    setIdleState();
    m_ui.lineCounterLabel->hide();
}

void Tpos_quick::backToLines()
{
    // Back to the lines; the bill stays open, the pictures stay off until the next bill.
    showPage(m_ui.mainPage);
    m_ui.codeEdit->setFocus();
}

// ---- The held bill ----

void Tpos_quick::holdBill()
{
    if (!billListOpen() || !m_ui.holdButton->isEnabled())
        return;
    const QString number = m_bill->number();
    if (ask(texts::holdQuestion, Buttons::YesNo, texts::holdTitle) != Answer::Yes)
        return;
    // The bill stays stored with its lines and totals; the till only keeps its number.
    m_heldNumber = number;
    setIdleState();
}

void Tpos_quick::resumeHeldBill()
{
    if (!m_ui.resumeHeldButton->isEnabled() || m_heldNumber.isEmpty())
        return;
    // Another bill is open: it is held in the place of the one continued, or
    // nothing changes. It is never left unpaid and unheld.
    QString openNumber;
    if (m_bill->isOpen()) {
        if (m_ui.pages->currentWidget() != m_ui.mainPage)
            return;
        openNumber = m_bill->number();
        if (ask(texts::swapHeldQuestion(openNumber, m_heldNumber), Buttons::YesNo, texts::holdTitle) != Answer::Yes)
            return;
    }
    switch (m_bill->resume(m_heldNumber)) {
    case TillBill::ResumeResult::Resumed:
        if (!openNumber.isEmpty())
            m_heldNumber = openNumber;
        break;
    case TillBill::ResumeResult::NotFound:
        inform(texts::heldBillGone);
        forgetHeldBill();
        return;
    case TillBill::ResumeResult::ReadFailed: inform(texts::holdFailed); return;
    }
    const Customer& customer = m_bill->customer();
    hideDiscountPanels();
    showPage(m_ui.mainPage);
    m_ui.customerEdit->setText(customer.cust_no);
    m_ui.customerEdit->setReadOnly(true);
    showCustomer(customer);
    m_ui.lineDiscountEdit->setText(customer.cust_disc.toText());
    m_ui.cashDiscountEdit->setText(m_bill->cashDiscount().toText());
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
    m_ui.holdButton->setEnabled(m_bill->isOpen() && !held);
    m_ui.resumeHeldButton->setEnabled(held && m_bill->number() != m_heldNumber);
    m_ui.heldBillLabel->setText(held ? u"|| "_s + m_heldNumber : QString());
}

// ---- Reprint page ----

void Tpos_quick::openReprintPage()
{
    if (m_bill->isOpen() || m_ui.pages->currentWidget() != m_ui.mainPage || !m_ui.reprintButton->isEnabled())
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
    showPage(m_ui.reprintPage);
    if (!rows.isEmpty()) {
        const int last = int(rows.size()) - 1;
        m_ui.billListGrid->setCurrentIndex(m_billList->index(last, 0));
        m_ui.billListGrid->scrollTo(m_billList->index(last, 0));
    }
    m_ui.billListGrid->setFocus();
}

void Tpos_quick::showStoredBillTerms()
{
    const int row = m_ui.billListGrid->currentIndex().row();
    if (row < 0 || row >= m_storedBills.size())
        return;
    m_ui.dueDateLabel->setText(m_storedBills[row].due_date);
    m_ui.creditLabel->setText(m_storedBills[row].cust_cre);
}

void Tpos_quick::focusPrintButton()
{
    m_ui.printBillButton->setFocus();
}

void Tpos_quick::printSelectedBill()
{
    const int row = m_ui.billListGrid->currentIndex().row();
    if (row < 0 || row >= m_storedBills.size()) {
        inform(texts::reprintEmpty);
        return;
    }
    // A copy: the receipt leaves out what was taken and given back.
    m_ui.changeLabel->setText(u"0.00"_s);
    printTillReceipt(*m_db, m_storedBills[row].inv_no);
    m_ui.closeReprintButton->setFocus();
}

void Tpos_quick::closeReprintPage()
{
    m_billList->setRows({});
    m_storedBills.clear();
    setIdleState();
}

// ---- Deleting the bill ----

void Tpos_quick::deleteOpenBill()
{
    if (!m_bill->isOpen() || !m_ui.deleteBillButton->isEnabled())
        return;
    if (askBeforeDeleting(texts::deleteBillQuestion) != Answer::Yes)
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
