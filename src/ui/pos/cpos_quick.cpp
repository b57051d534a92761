/*
 * Runs a quick-sale till screen. A customer code, or walk-in 0, starts a bill; typed codes, quick
 * buttons and search results add lines; discounts then adjust it. TillBill holds and stores the
 * bill, and this class keeps the widgets in step with it, with showBill redrawing lines, totals
 * and line commands after each change. Every key, and in touch mode every press on an entry field,
 * passes through eventFilter, which maps Enter and function keys to actions by the page shown and
 * the control that received them. Setup is split in two: the constructor builds the widgets and
 * reads the price thresholds, while the settings are read and the bill rebuilt only on the first
 * show, behind a loading cover, and m_ready keeps keys unhandled until then.
 */
#include "ui/pos/cpos_quick.h"

#include "core/app/app_state.h"
#include "core/app/common_routines.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/connection.h"
#include "ui/app/captions.h"
#include "ui/pos/cpos_quick_texts.h"
#include "ui/pos/cv_keyboard.h"
#include "ui/pos/fitted_label.h"
#include "ui/pos/till_models.h"
#include "ui/users/cpassword_pos.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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

// Quantities above this are a typing slip (a barcode scanned into the quantity field).
const Money kMaxQuantity = Money::fromUnits(99999);
// The upper bound that checkedPercent allows for any percent.
const Money kHundred = Money::fromUnits(100);

// A typed number, or nullopt once IsNumberText has said it is none.
std::optional<Money> typedNumber(const QString& text)
{
    // A text that is not a number returns without a message of its own here, so callers only
    // reselect the field.
    if (!IsNumberText(text))
        return std::nullopt;
    return Money::fromText(text);
}

}  // namespace

Tpos_quick::Tpos_quick(QWidget* parent) : QWidget(parent, Qt::Window), m_lang(screenLang())
{
    m_db = std::make_unique<Db>(u"Tpos_quick"_s);
    createLayout();
    applyStyle();
    createModel();
    // The shop's price-level thresholds are read once, when the till is created.
    m_thresholds = readScaleThresholds(*m_db);
    // m_bill must exist before the first show, since handlers and setIdleState dereference it. It
    // is built here from the still-default settings and replaced in prepareScreen.
    m_bill = std::make_unique<TillBill>(*m_db, m_settings, m_thresholds);
    loadQuickButtons();
    loadMoneyPictures();
    // If neither picture loads, paintEvent fills the window with a plain dark colour instead.
    if (!m_background.load(appState().data_folder + u"black.jpg"_s))
        m_background.load(appState().data_folder + u"picture/temp.jpg"_s);
    configureWidgets();
}

Tpos_quick::~Tpos_quick() = default;

void Tpos_quick::configureWidgets()
{
    connect(m_ui.walkInButton, &QPushButton::clicked, this, &Tpos_quick::startWalkInBill);
    connect(m_ui.customerSearchButton, &QPushButton::clicked, this, &Tpos_quick::openCustomerSearch);
    connect(m_ui.productSearchButton, &QPushButton::clicked, this, &Tpos_quick::openProductSearch);
    connect(m_ui.productListButton, &QToolButton::clicked, this, &Tpos_quick::openProductList);
    connect(m_ui.cashDiscountButton, &QPushButton::clicked, this, &Tpos_quick::openCashDiscount);
    connect(m_ui.percentToAllButton, &QPushButton::clicked, this, &Tpos_quick::openPercentToAll);
    connect(m_ui.deleteLineButton, &QPushButton::clicked, this, &Tpos_quick::deleteCurrentLine);
    connect(m_ui.lineUpButton, &QToolButton::clicked, this, [this] { moveInGrid(m_ui.linesGrid, -1); });
    connect(m_ui.lineDownButton, &QToolButton::clicked, this, [this] { moveInGrid(m_ui.linesGrid, 1); });
    // Slots are 0-based; quickButtonClick turns them into the 1-based, three-digit number stored
    // in declare_product.
    for (int slot = 0; slot < int(m_ui.quickButtons.size()); ++slot)
        connect(m_ui.quickButtons[slot], &QToolButton::clicked, this, [this, slot] { quickButtonClick(slot); });

    // toggled fires for the radio turned off as well as the one turned on; reacting only to on
    // runs the change once.
    connect(m_ui.productByCode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            productSearchByChanged();
    });
    connect(m_ui.productByName, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            productSearchByChanged();
    });
    connect(m_ui.productSearchEdit, &QLineEdit::textEdited, this, &Tpos_quick::productSearchTextChanged);
    connect(m_ui.productGrid, &QTableView::clicked, this, &Tpos_quick::productRowClicked);
    connect(m_ui.sellFoundProductButton, &QPushButton::clicked, this, &Tpos_quick::sellFoundProduct);
    connect(m_ui.cancelProductSearchButton, &QPushButton::clicked, this, &Tpos_quick::cancelProductSearch);
    connect(m_ui.refreshProductsButton, &QPushButton::clicked, this, &Tpos_quick::loadProductList);

    for (QRadioButton* radio : {m_ui.customerByCode, m_ui.customerByName, m_ui.customerByPhone}) {
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                customerSearchByChanged();
        });
    }
    connect(m_ui.customerSearchEdit, &QLineEdit::textEdited, this, &Tpos_quick::customerSearchTextChanged);
    connect(m_ui.customerGrid, &QTableView::clicked, this, &Tpos_quick::customerRowClicked);
    connect(m_ui.useFoundCustomerButton, &QPushButton::clicked, this, &Tpos_quick::useFoundCustomer);
    connect(m_ui.cancelCustomerSearchButton, &QPushButton::clicked, this, &Tpos_quick::cancelCustomerSearch);
    configurePaymentWidgets();

    // The screen sees every key before its controls do.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
    installEventFilter(this);
}

// ---- Opening ----

void Tpos_quick::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent runs on every show, and this flag limits the setup to the first one.
    if (m_activated)
        return;
    m_activated = true;
    m_ui.loadingCover->setGeometry(rect());
    m_ui.loadingCover->raise();
    m_ui.loadingCover->show();
    // The cover paints first; the settings are read once the window is up.
    QTimer::singleShot(0, this, &Tpos_quick::prepareScreen);
}

void Tpos_quick::prepareScreen()
{
    applyCaptions(this, texts::captions(), m_lang);
    // The bill from the constructor was built with default settings, so it is rebuilt here with
    // the settings just read.
    m_settings = readTillSettings(*m_db);
    m_bill = std::make_unique<TillBill>(*m_db, m_settings, m_thresholds);
    // The caption, shop name and two address lines are joined by spaces; trimmed drops the
    // trailing space left by an empty last address line.
    setWindowTitle(QStringList {
        caption(texts::title(m_settings.kind()), m_lang), m_settings.of_name, m_settings.of_add1, m_settings.of_add2}
                       .join(u' ')
                       .trimmed());
    m_ui.salespersonEdit->setText(appState().sale_person_name);

    // A VAT bill takes no discount on its total.
    const bool lumpSum = m_settings.kind() == 1;
    // The button, its caption and the amount are hidden together; openCashDiscount checks the same
    // kind, so F3 does nothing either.
    m_ui.cashDiscountButton->setVisible(lumpSum);
    m_ui.discountCaption->setVisible(lumpSum);
    m_ui.discountLabel->setVisible(lumpSum);

    setIdleState();
    m_ui.loadingCover->hide();
    // Set last, so that key presses arriving during preparation pass through unhandled.
    m_ready = true;
}

void Tpos_quick::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x11, 0x15, 0x1a));
    else
        painter.drawPixmap(rect(), m_background);
    // The base class paints after the background, so children draw on top of it.
    QWidget::paintEvent(event);
}

// The question is asked only when a close text exists for the screen language, and any answer but
// Yes keeps the window open.
void Tpos_quick::closeEvent(QCloseEvent* event)
{
    // Thai and Lao ask before the till closes; an open bill stays stored as it is.
    if (messageText(texts::closeQuestion, m_lang) && ask(texts::closeQuestion) != Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---- States ----

void Tpos_quick::setIdleState()
{
    // The bill is closed before the fields are reset, so later checks of isOpen see the idle
    // state.
    m_bill->close();
    m_temporaryNumber.clear();
    showPage(m_ui.mainPage);
    hideDiscountPanels();

    m_ui.customerEdit->setReadOnly(false);
    m_ui.customerEdit->setText(u"0"_s);
    for (QLineEdit* edit : {m_ui.customerNameEdit, m_ui.customerAddressEdit, m_ui.customerContactEdit})
        edit->clear();
    // The entry fields are emptied to defaults and disabled until a bill opens.
    lockEntryFields();
    m_ui.cashDiscountEdit->setText(u"0"_s);
    m_ui.percentToAllEdit->setText(u"0"_s);
    m_ui.customerSearchButton->setEnabled(true);
    m_ui.walkInButton->setEnabled(true);
    m_ui.productSearchButton->setEnabled(false);
    // Tab 0 of the quick tabs stays disabled while no bill is open.
    m_ui.quickTabs->setTabEnabled(0, false);
    m_ui.reprintButton->setEnabled(true);
    m_ui.payButton->setEnabled(false);
    m_ui.deleteBillButton->setEnabled(false);
    updateHoldCommands();

    m_ui.billNumberLabel->clear();
    m_ui.dueDateLabel->clear();
    m_ui.creditLabel->clear();
    showBill();
    // The customer field holds "0", selected, so typing replaces it and a plain Enter starts a
    // walk-in bill.
    m_ui.customerEdit->setFocus();
    m_ui.customerEdit->selectAll();
}

void Tpos_quick::lockEntryFields()
{
    m_ui.codeEdit->clear();
    m_ui.quantityEdit->setText(u"1"_s);
    m_ui.lineDiscountEdit->setText(u"0"_s);
    for (QLineEdit* edit : {m_ui.codeEdit, m_ui.quantityEdit, m_ui.lineDiscountEdit})
        edit->setEnabled(false);
    // The read-only flags survive setBillOpenState, which only enables the fields; only
    // quantityEntry, discountEntry or a refused value in enterLine unlock them.
    m_ui.quantityEdit->setReadOnly(true);
    m_ui.lineDiscountEdit->setReadOnly(true);
}

void Tpos_quick::setBillOpenState()
{
    // A bill may start while the reprint page is shown (the walk-in button); its lines are on the main page.
    showPage(m_ui.mainPage);
    // The bill now has its issued number, so the temporary one is dropped.
    m_temporaryNumber.clear();
    m_ui.billNumberLabel->setText(m_bill->number());
    m_ui.dueDateLabel->setText(m_bill->dueDate());
    m_ui.creditLabel->setText(m_bill->customer().cust_cre);
    m_ui.customerEdit->setReadOnly(true);
    m_ui.customerSearchButton->setEnabled(false);
    m_ui.walkInButton->setEnabled(false);
    for (QLineEdit* edit : {m_ui.codeEdit, m_ui.quantityEdit, m_ui.lineDiscountEdit})
        edit->setEnabled(true);
    m_ui.codeEdit->clear();
    m_ui.productSearchButton->setEnabled(true);
    m_ui.quickTabs->setTabEnabled(0, true);
    m_ui.reprintButton->setEnabled(false);
    m_ui.payButton->setEnabled(true);
    m_ui.deleteBillButton->setEnabled(true);
    m_ui.lineCounterLabel->show();
    updateHoldCommands();
    showBill();
    m_ui.codeEdit->setFocus();
    // In touch mode the product keyboard opens as soon as the bill does.
    if (m_settings.touchMode())
        openKeyboard(u"lo_product"_s);
}

void Tpos_quick::showBill(int currentRow)
{
    const QList<BillLine>& lines = m_bill->lines();
    m_lines->setLines(lines);
    if (!lines.isEmpty()) {
        // A negative or too-large row selects the last line: with 3 lines, -1 or 5 gives row 2. An
        // empty bill selects nothing.
        const int row = currentRow < 0 || currentRow >= lines.size() ? int(lines.size()) - 1 : currentRow;
        m_ui.linesGrid->selectRow(row);
        m_ui.linesGrid->scrollTo(m_lines->index(row, 0));
    }
    m_ui.lineCounterLabel->setText(u"# "_s + QString::number(m_bill->lineCounter()));
    showTotals();
    updateLineCommands();
}

void Tpos_quick::showTotals()
{
    const BillTotals& totals = m_bill->totals();
    m_ui.grandTotalLabel->setText(amountText(totals.sumTotal));
    m_ui.bottomTotalLabel->setText(amountText(totals.sumTotal));
    m_ui.taxLabel->setText(amountText(totals.tax));
    m_ui.discountLabel->setText(amountText(totals.discount));
}

QString Tpos_quick::amountText(Money value) const
{
    return formatNumber(u"##,###,##0.00"_s, value);
}

void Tpos_quick::updateLineCommands()
{
    // Enabling does not show the cash discount button that prepareScreen hid for other bill kinds.
    const bool hasLines = m_bill->isOpen() && !m_bill->lines().isEmpty();
    for (QWidget* command : std::initializer_list<QWidget*> {m_ui.cashDiscountButton, m_ui.percentToAllButton,
             m_ui.deleteLineButton, m_ui.lineUpButton, m_ui.lineDownButton})
        command->setEnabled(hasLines);
}

void Tpos_quick::showCustomer(const Customer& customer)
{
    m_ui.customerNameEdit->setText(customer.cust_name);
    // Both address lines are trimmed and joined by one space.
    m_ui.customerAddressEdit->setText(customer.cust_add1.trimmed() + u' ' + customer.cust_add2.trimmed());
    QString contact = customer.cust_add4.trimmed();
    if (!customer.cust_tel.trimmed().isEmpty())
        contact += u" Tel "_s + customer.cust_tel;
    if (!customer.cust_fax.trimmed().isEmpty())
        contact += u" fax "_s + customer.cust_fax;
    m_ui.customerContactEdit->setText(contact);
}

bool Tpos_quick::billListOpen() const
{
    // Function keys act on the bill only through this check: an open bill and the main page shown.
    return m_bill->isOpen() && m_ui.pages->currentWidget() == m_ui.mainPage;
}

// ---- Keys ----

bool Tpos_quick::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the key, so a handled key never reaches the focused control.
    if (event->type() == QEvent::KeyPress)
        return screenKeyPressed(watched, static_cast<QKeyEvent*>(event));
    // The press that opened a keyboard is spent: it does not reach the field afterwards.
    if (event->type() == QEvent::MouseButtonPress && m_ready && m_settings.touchMode() && touchClicked(watched))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool Tpos_quick::screenKeyPressed(QObject* watched, QKeyEvent* event)
{
    // Until prepareScreen has run, every key reaches its control unchanged.
    if (!m_ready)
        return false;
    const int key = event->key();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    QWidget* page = m_ui.pages->currentWidget();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return enterPressed(watched);
    // Ctrl+F1 holds the bill and plain F1 opens the product list; both are swallowed.
    case Qt::Key_F1: control ? holdBill() : openProductList(); return true;
    case Qt::Key_F2:
        // Plain F2 is swallowed without an action.
        if (control)
            resumeHeldBill();
        return true;
    case Qt::Key_F3:
        if (billListOpen())
            openCashDiscount();
        return true;
    case Qt::Key_F4:
        if (billListOpen())
            openPercentToAll();
        return true;
    case Qt::Key_F5:
        if (m_ui.customerSearchButton->isEnabled())
            openCustomerSearch();
        return true;
    case Qt::Key_F6:
        if (billListOpen())
            m_ui.quickTabs->setCurrentWidget(m_ui.quickPage);
        return true;
    case Qt::Key_F8:
        if (m_ui.productSearchButton->isEnabled())
            openProductSearch();
        return true;
    case Qt::Key_F9:
        if (billListOpen())
            quantityEntry();
        return true;
    case Qt::Key_F11:
        if (billListOpen())
            discountEntry();
        return true;
    case Qt::Key_F12:
        if (billListOpen())
            askToEndSale();
        return true;
    case Qt::Key_Print: openReprintPage(); return true;
    // The checks run from the innermost state outward, so one Esc closes only the topmost thing
    // shown. It reaches deleteOpenBill only on the main page with no discount panel open.
    case Qt::Key_Escape:
        if (page == m_ui.customerSearchPage)
            cancelCustomerSearch();
        else if (page == m_ui.productSearchPage)
            cancelProductSearch();
        else if (page == m_ui.cashPage)
            backToLines();
        else if (page == m_ui.reprintPage)
            closeReprintPage();
        else if (m_ui.cashDiscountPanel->isVisible() || m_ui.percentToAllPanel->isVisible())
            hideDiscountPanels();
        else
            deleteOpenBill();
        return true;
    case Qt::Key_Delete:
        // Outside the bill list Delete passes through, so text fields still delete characters.
        if (!billListOpen())
            return false;
        deleteCurrentLine();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In a search field the arrows walk the list below it.
        if (watched == m_ui.productSearchEdit || watched == m_ui.customerSearchEdit) {
            moveInGrid(
                watched == m_ui.productSearchEdit ? m_ui.productGrid : m_ui.customerGrid, key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // In the customer grid the arrows keep their own behaviour. Elsewhere on the main page
        // they move the bill's line grid, whichever control has focus.
        if (!billListOpen() || watched == m_ui.customerGrid)
            return false;
        moveInGrid(m_ui.linesGrid, key == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Asterisk:
        // Only the keypad keys are taken, so * and - typed on the main keyboard still reach the
        // field.
        if (!keypad || !billListOpen())
            return false;
        quantityEntry();
        return true;
    case Qt::Key_Minus:
        if (!keypad || !billListOpen())
            return false;
        discountEntry();
        return true;
    default: return false;
    }
}

bool Tpos_quick::enterPressed(QObject* watched)
{
    // Each control is matched by the object that received the key. Enter on any control not listed
    // passes through unhandled.
    const std::initializer_list<std::pair<QObject*, void (Tpos_quick::*)()>> actions = {
        {m_ui.customerEdit, &Tpos_quick::customerEntered},
        {m_ui.codeEdit, &Tpos_quick::codeEntered},
        {m_ui.quantityEdit, &Tpos_quick::quantityEntered},
        {m_ui.lineDiscountEdit, &Tpos_quick::lineDiscountEntered},
        {m_ui.cashDiscountEdit, &Tpos_quick::cashDiscountEntered},
        {m_ui.percentToAllEdit, &Tpos_quick::percentToAllEntered},
        {m_ui.productSearchEdit, &Tpos_quick::productSearchEntered},
        {m_ui.productGrid, &Tpos_quick::productRowEntered},
        {m_ui.customerSearchEdit, &Tpos_quick::customerSearchEntered},
        {m_ui.customerGrid, &Tpos_quick::useFoundCustomer},
        {m_ui.receivedEdit, &Tpos_quick::receivedEntered},
        {m_ui.finishSaleButton, &Tpos_quick::finishSale},
        {m_ui.billListGrid, &Tpos_quick::focusPrintButton},
        {m_ui.printBillButton, &Tpos_quick::printSelectedBill},
        {m_ui.closeReprintButton, &Tpos_quick::closeReprintPage},
    };
    for (const auto& [control, action] : actions) {
        if (watched == control) {
            (this->*action)();
            return true;
        }
    }
    return false;
}

bool Tpos_quick::touchClicked(QObject* watched)
{
    QString target;
    // Read-only or disabled entry fields open no keyboard. The two bill-wide discount fields
    // always do.
    if (watched == m_ui.customerEdit && !m_ui.customerEdit->isReadOnly())
        target = u"lo_cust"_s;
    else if (watched == m_ui.codeEdit && m_ui.codeEdit->isEnabled())
        target = u"lo_product"_s;
    else if (watched == m_ui.quantityEdit && m_ui.quantityEdit->isEnabled())
        target = u"lo_qty"_s;
    else if (watched == m_ui.lineDiscountEdit && m_ui.lineDiscountEdit->isEnabled())
        target = u"lo_discount_per"_s;
    else if (watched == m_ui.cashDiscountEdit)
        target = u"lo_discount_bath_all"_s;
    else if (watched == m_ui.percentToAllEdit)
        target = u"lo_discount_percent_all"_s;
    if (target.isEmpty())
        return false;
    // True swallows the press, so the field under it does not receive it as well.
    openKeyboard(target);
    return true;
}

// The single way the till opens the on-screen keyboard. In touch mode the
// keyboards that follow (product after product) open until the cashier
// presses Esc.
void Tpos_quick::openKeyboard(const QString& target)
{
    // The signal goes out even for a name keyboardTargetFromName does not know; only known names
    // open a keyboard.
    Q_EMIT keyboardRequested(target);
    const std::optional<KeyboardTarget> keyboardTarget = keyboardTargetFromName(target);
    if (!keyboardTarget)
        return;
    // The cashier watches the lines being entered: the keyboard stays off the sale grid.
    const KeyboardHost host {[this](KeyboardTarget field, const QString& text) { keyboardEnter(field, text); },
        [this] { hideDiscountPanels(); }, m_settings.touchMode(),
        [this] { return QRect(m_ui.linesGrid->mapToGlobal(QPoint(0, 0)), m_ui.linesGrid->size()); }};
    // The rectangle is computed when the lambda is called, so it follows the grid if the window
    // has moved.
    Tv_keyboard::run(*keyboardTarget, host, this);
}

// Enter on the keyboard: its text goes into the field, then the field's own
// Enter action runs and checks it.
void Tpos_quick::keyboardEnter(KeyboardTarget target, const QString& text)
{
    // Each case fills the field and then runs that field's own Enter handling, or, for quantity
    // and line discount, returns focus to the code field.
    switch (target) {
    case KeyboardTarget::Customer:
        m_ui.customerEdit->setText(text);
        customerEntered();
        break;
    case KeyboardTarget::Product:
        // A lone "-" stands for no product.
        m_ui.codeEdit->setText(text.trimmed() == u"-"_s ? QString() : text);
        codeEntered();
        // Each product keyed on the keyboard starts from the customer's discount.
        if (m_bill->isOpen())
            m_ui.lineDiscountEdit->setText(m_bill->customer().cust_disc.toText());
        break;
    case KeyboardTarget::Quantity:
        m_ui.quantityEdit->setText(text);
        // The quantity is not checked here; enterLine checks it when the next product is entered.
        m_ui.codeEdit->setFocus();
        break;
    case KeyboardTarget::LineDiscount:
        m_ui.lineDiscountEdit->setText(text);
        m_ui.codeEdit->setFocus();
        break;
    case KeyboardTarget::PercentForAllLines:
        m_ui.percentToAllEdit->setText(text);
        m_ui.percentToAllEdit->setFocus();
        // The panel is hidden before the percent is applied, and it stays hidden even if the value
        // is refused.
        m_ui.percentToAllPanel->hide();
        applyPercentToAll();
        break;
    case KeyboardTarget::CashDiscount:
        m_ui.cashDiscountEdit->setText(text);
        m_ui.cashDiscountEdit->setFocus();
        m_ui.cashDiscountPanel->hide();
        cashDiscountEntered();
        break;
    }
}

// ---- The customer and the start of a bill ----

void Tpos_quick::customerEntered()
{
    // A read-only field means a bill is already open; blank text is ignored.
    if (m_ui.customerEdit->isReadOnly() || m_ui.customerEdit->text().trimmed().isEmpty())
        return;
    startBill(m_ui.customerEdit->text(), false);
}

void Tpos_quick::startWalkInBill()
{
    if (m_bill->isOpen())
        return;
    m_ui.customerEdit->setText(u"0"_s);
    startBill(u"0"_s, false);
}

void Tpos_quick::startBill(const QString& customerText, bool fromSearchPage)
{
    if (m_bill->isOpen())
        return;
    // Text from the search page goes to findCustomer. Typed text may be a customer code or a phone
    // number.
    const std::optional<Customer> customer =
        fromSearchPage ? findCustomer(*m_db, customerText) : findCustomerByCodeOrTel(*m_db, customerText);
    if (!customer) {
        inform(fromSearchPage ? texts::customerNotFoundFromSearch : texts::customerNotFound);
        m_ui.customerEdit->clear();
        m_ui.customerEdit->setFocus();
        return;
    }
    // Until its number is issued the bill goes by a temporary name.
    m_temporaryNumber = temporaryNumber();
    m_ui.billNumberLabel->setText(m_temporaryNumber);
    showCustomer(*customer);
    m_ui.customerEdit->setText(customer->cust_no);
    m_ui.customerEdit->setReadOnly(true);
    m_ui.lineDiscountEdit->setText(customer->cust_disc.toText());
    m_ui.creditLabel->setText(customer->cust_cre);
    m_ui.customerSearchButton->setEnabled(false);

    // Refusing the salesperson drops back to idle before anything is stored; the bill has not been
    // started yet.
    if (m_settings.asksSalesperson() && !askSalesperson()) {
        backToCustomerField();
        return;
    }
    switch (m_bill->start(*customer)) {
    case TillBill::StartResult::Started: setBillOpenState(); return;
    case TillBill::StartResult::WriteFailed: inform(m_db->lastWriteMessage(texts::saveFailed)); break;
    // NumberRefused shows no message here and falls through to the reset below.
    case TillBill::StartResult::NumberRefused: break;
    }
    // Nothing was written: back to the customer field, ready to try again.
    setIdleState();
    // setIdleState put "0" in the field, so the customer text is restored for another Enter.
    m_ui.customerEdit->setText(customerText);
    m_ui.customerEdit->selectAll();
}

void Tpos_quick::backToCustomerField()
{
    setIdleState();
    m_ui.customerEdit->clear();
}

bool Tpos_quick::askSalesperson()
{
    if (!Tpassword_pos::askSalesperson(this))
        return false;
    // The name is read back from appState after the dialog succeeds.
    m_ui.salespersonEdit->setText(appState().sale_person_name);
    return true;
}

// ---- Lines ----

void Tpos_quick::codeEntered()
{
    const QString code = m_ui.codeEdit->text();
    // A blank code leaves the field and the bill unchanged.
    if (code.trimmed().isEmpty())
        return;
    enterLine(code, CodeSource::Typed);
}

void Tpos_quick::quantityEntered()
{
    // Only the value is checked; it stays in the field for the next enterLine, and the code field
    // is cleared for the next scan.
    if (!checkedQuantity(m_ui.quantityEdit->text())) {
        m_ui.quantityEdit->setFocus();
        m_ui.quantityEdit->selectAll();
        return;
    }
    m_ui.codeEdit->clear();
    m_ui.codeEdit->setFocus();
}

void Tpos_quick::lineDiscountEntered()
{
    if (!checkedPercent(m_ui.lineDiscountEdit->text())) {
        m_ui.lineDiscountEdit->setFocus();
        m_ui.lineDiscountEdit->selectAll();
        return;
    }
    m_ui.codeEdit->clear();
    m_ui.codeEdit->setFocus();
}

void Tpos_quick::quantityEntry()
{
    if (m_settings.touchMode()) {
        openKeyboard(u"lo_qty"_s);
        return;
    }
    // Outside touch mode the quantity restarts at 1. Both the quantity and the discount field are
    // unlocked and stay unlocked for the rest of the bill.
    m_ui.codeEdit->clear();
    m_ui.quantityEdit->setText(u"1"_s);
    m_ui.quantityEdit->setReadOnly(false);
    m_ui.lineDiscountEdit->setReadOnly(false);
    m_ui.quantityEdit->setFocus();
    m_ui.quantityEdit->selectAll();
}

void Tpos_quick::discountEntry()
{
    if (m_settings.touchMode()) {
        openKeyboard(u"lo_discount_per"_s);
        return;
    }
    m_ui.lineDiscountEdit->setReadOnly(false);
    m_ui.lineDiscountEdit->setFocus();
    m_ui.lineDiscountEdit->selectAll();
}

std::optional<Money> Tpos_quick::checkedQuantity(const QString& text)
{
    const std::optional<Money> quantity = typedNumber(text);
    if (!quantity)
        return std::nullopt;
    // The allowed range is greater than 0 up to 99999: 0 and 100000 are refused with a message,
    // 99999 is accepted.
    if (*quantity <= Money() || *quantity > kMaxQuantity) {
        inform(texts::badQuantity);
        return std::nullopt;
    }
    return quantity;
}

std::optional<Money> Tpos_quick::checkedPercent(const QString& text)
{
    const std::optional<Money> percent = typedNumber(text);
    if (!percent)
        return std::nullopt;
    // The allowed range is 0 to 100, both ends included.
    if (percent->isNegative() || *percent > kHundred) {
        inform(texts::badPercent);
        return std::nullopt;
    }
    return percent;
}

void Tpos_quick::enterLine(const QString& code, CodeSource source)
{
    if (!m_bill->isOpen())
        return;
    // Both values are checked again for every line, so a bad value left in either field stops the
    // line and unlocks that field.
    const std::optional<Money> quantity = checkedQuantity(m_ui.quantityEdit->text());
    if (!quantity) {
        m_ui.quantityEdit->setReadOnly(false);
        m_ui.quantityEdit->setFocus();
        m_ui.quantityEdit->selectAll();
        return;
    }
    const std::optional<Money> discount = checkedPercent(m_ui.lineDiscountEdit->text());
    if (!discount) {
        m_ui.lineDiscountEdit->setReadOnly(false);
        m_ui.lineDiscountEdit->setFocus();
        m_ui.lineDiscountEdit->selectAll();
        return;
    }
    // Recorded before the line is entered, so reportLoweredDiscount can tell if entering the line
    // lowered the cash discount.
    const Money discountBefore = m_bill->cashDiscount();
    const TillBill::LineResult result = m_bill->enterLine(code, *quantity, *discount);
    switch (result.status) {
    case TillBill::LineStatus::NotFound:
        inform(source == CodeSource::QuickButton ? texts::quickButtonNotFound : texts::productNotFound);
        // After a product is not found, the quantity that was typed is discarded.
        m_ui.quantityEdit->setText(u"1"_s);
        m_ui.codeEdit->clear();
        m_ui.codeEdit->setFocus();
        return;
    case TillBill::LineStatus::NotEnoughStock:
        m_ui.quantityEdit->setText(u"1"_s);
        inform(texts::notEnoughStock(result.available.toText()));
        // After too little stock, the code stays selected so another code replaces it.
        m_ui.codeEdit->setFocus();
        m_ui.codeEdit->selectAll();
        return;
    case TillBill::LineStatus::WriteFailed:
        inform(m_db->lastWriteMessage(texts::saveFailed));
        // After a failed write the bill is reloaded so that the screen shows what was actually
        // stored.
        m_bill->reload();
        showBill();
        m_ui.codeEdit->setFocus();
        m_ui.codeEdit->selectAll();
        return;
    case TillBill::LineStatus::Entered: break;
    }
    // Repricing runs only after a successful line, for the mix group the bill returned.
    runMixRepricing(result.mixGroup);
    showBill();
    reportLoweredDiscount(discountBefore);
    m_ui.quantityEdit->setText(u"1"_s);
    // A code from the search page stays in the field; other sources clear it for the next entry.
    if (source == CodeSource::SearchPage)
        m_ui.codeEdit->setText(code);
    else
        m_ui.codeEdit->clear();
    m_ui.codeEdit->setFocus();
}

void Tpos_quick::runMixRepricing(const QString& group)
{
    // Only a failed write is reported; any other repricing result is silent.
    if (m_bill->repriceMixGroup(group) == TillBill::RepriceResult::WriteFailed)
        inform(texts::repriceFailed);
}

void Tpos_quick::quickButtonClick(int slot)
{
    if (!m_bill->isOpen())
        return;
    // Slot 0 gives "001" and slot 11 gives "012".
    const QString number = QString::number(slot + 1).rightJustified(3, u'0');
    const QString code =
        m_db->scalar(u"select de_pro_no from declare_product where de_no = :de_no"_s, {{u":de_no"_s, number}})
            .toString()
            .trimmed();
    // An empty button sells nothing.
    if (code.isEmpty())
        return;
    m_ui.codeEdit->setText(code);
    enterLine(code, CodeSource::QuickButton);
}

void Tpos_quick::deleteCurrentLine()
{
    if (!m_bill->isOpen() || m_bill->lines().isEmpty())
        return;
    int row = m_ui.linesGrid->currentIndex().row();
    // With no valid current row, the last line is the one deleted.
    if (!m_lines->lineAt(row))
        row = int(m_bill->lines().size()) - 1;
    // The line is identified by its autoId, taken before the question is asked.
    const qint64 autoId = m_lines->lineAt(row)->autoId;
    switch (askBeforeDeleting(texts::deleteLineQuestion, Buttons::YesNoCancel, texts::deleteLineTitle)) {
    case Answer::Yes: {
        const Money discountBefore = m_bill->cashDiscount();
        QString group;
        if (m_bill->deleteLine(autoId, &group))
            runMixRepricing(group);
        else
            inform(m_db->lastWriteMessage(texts::saveFailed));
        // The same row stays selected, clamped to the new end. Deleting row 4 of 5 lines selects
        // row 3 of the 4 left; an emptied bill selects nothing.
        showBill(std::min(row, int(m_bill->lines().size()) - 1));
        reportLoweredDiscount(discountBefore);
        break;
    }
    case Answer::No:
        inform(texts::deleteLineCancelled);
        showBill(row);
        break;
    case Answer::Cancel: break;
    }
    // Every answer, Cancel included, ends with an empty code field holding the focus.
    m_ui.codeEdit->clear();
    m_ui.codeEdit->setFocus();
}

void Tpos_quick::moveInGrid(QTableView* grid, int step)
{
    const int count = grid->model()->rowCount();
    if (count == 0)
        return;
    // With no current row the move starts from the last row. With 5 rows, step -1 selects row 3;
    // step +1 on row 4 stays on row 4.
    const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : count - 1;
    const int row = std::clamp(current + step, 0, count - 1);
    grid->selectRow(row);
    grid->scrollTo(grid->model()->index(row, 0));
}

// ---- Discounts ----

void Tpos_quick::openCashDiscount()
{
    if (m_settings.kind() != 1 || !m_bill->isOpen())
        return;
    // With no lines the panel is hidden rather than shown.
    if (m_bill->lines().isEmpty()) {
        m_ui.cashDiscountPanel->hide();
        return;
    }
    // Only one discount panel is shown at a time.
    m_ui.percentToAllPanel->hide();
    m_ui.cashDiscountPanel->show();
    m_ui.cashDiscountEdit->setFocus();
    m_ui.cashDiscountEdit->selectAll();
    if (m_settings.touchMode())
        openKeyboard(u"lo_discount_bath_all"_s);
}

void Tpos_quick::cashDiscountEntered()
{
    const std::optional<Money> amount = typedNumber(m_ui.cashDiscountEdit->text());
    if (!amount) {
        m_ui.cashDiscountEdit->selectAll();
        return;
    }
    // The amount must lie between 0 and the bill total: with a total of 500, 600 is refused.
    if (amount->isNegative() || *amount > m_bill->totals().total) {
        inform(texts::badCashDiscount);
        m_ui.cashDiscountEdit->selectAll();
        return;
    }
    m_ui.cashDiscountPanel->hide();
    if (!m_bill->setCashDiscount(*amount)) {
        inform(m_db->lastWriteMessage(texts::saveFailed));
        // After a failed write the field shows the discount the bill still holds.
        m_ui.cashDiscountEdit->setText(m_bill->cashDiscount().toText());
    }
    showBill(m_ui.linesGrid->currentIndex().row());
    m_ui.codeEdit->setFocus();
}

void Tpos_quick::openPercentToAll()
{
    if (!m_bill->isOpen() || m_bill->lines().isEmpty())
        return;
    if (m_settings.touchMode()) {
        openKeyboard(u"lo_discount_percent_all"_s);
        return;
    }
    // Pressing F4 again while the panel is open applies the typed percent.
    if (m_ui.percentToAllPanel->isVisible()) {
        applyPercentToAll();
        return;
    }
    m_ui.cashDiscountPanel->hide();
    m_ui.percentToAllPanel->show();
    m_ui.percentToAllEdit->setFocus();
    m_ui.percentToAllEdit->selectAll();
}

void Tpos_quick::percentToAllEntered()
{
    applyPercentToAll();
}

void Tpos_quick::applyPercentToAll()
{
    const std::optional<Money> percent = checkedPercent(m_ui.percentToAllEdit->text());
    if (!percent) {
        m_ui.percentToAllEdit->setFocus();
        m_ui.percentToAllEdit->selectAll();
        return;
    }
    const Money discountBefore = m_bill->cashDiscount();
    // With no lines nothing is applied, but the panel still closes.
    if (!m_bill->lines().isEmpty() && !m_bill->applyPercentToAllLines(*percent))
        inform(texts::percentFailed);
    m_ui.percentToAllPanel->hide();
    showBill(m_ui.linesGrid->currentIndex().row());
    reportLoweredDiscount(discountBefore);
    m_ui.codeEdit->setFocus();
}

void Tpos_quick::reportLoweredDiscount(Money before)
{
    const Money now = m_bill->cashDiscount();
    // Only a decrease is reported. If it was 50 and is now 30, the field shows 30 and the cashier
    // is told.
    if (now >= before)
        return;
    m_ui.cashDiscountEdit->setText(now.toText());
    inform(texts::cashDiscountLowered(formatNumber(u"#,##0.00"_s, now)));
}

void Tpos_quick::hideDiscountPanels()
{
    m_ui.cashDiscountPanel->hide();
    m_ui.percentToAllPanel->hide();
    // Focus returns to the code field only while it is enabled, that is, while a bill is open.
    if (m_ui.codeEdit->isEnabled())
        m_ui.codeEdit->setFocus();
}

}  // namespace korvel
