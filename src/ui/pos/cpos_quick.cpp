#include "ui/pos/cpos_quick.h"

#include "core/app/app_state.h"
#include "core/app/common_routines.h"
#include "core/app/dialog_service.h"
#include "core/app/number_format.h"
#include "core/db/connection.h"
#include "ui/app/captions.h"
#include "ui/pos/cpos_quick_texts.h"
#include "ui/pos/cv_keyboard.h"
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
const Money kHundred = Money::fromUnits(100);

// A typed number, or nullopt once IsNumberText has said it is none.
std::optional<Money> typedNumber(const QString& text)
{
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
    m_bill = std::make_unique<TillBill>(*m_db, m_settings, m_thresholds);
    loadQuickButtons();
    loadMoneyPictures();
    if (!m_background.load(appState().data_folder + u"black.jpg"_s))
        m_background.load(appState().data_folder + u"picture/temp.jpg"_s);
    configureWidgets();
}

Tpos_quick::~Tpos_quick() = default;

void Tpos_quick::configureWidgets()
{
    connect(m_ui.Button22, &QPushButton::clicked, this, &Tpos_quick::Button22Click);
    connect(m_ui.Button4, &QPushButton::clicked, this, &Tpos_quick::Button4Click);
    connect(m_ui.Button8, &QPushButton::clicked, this, &Tpos_quick::Button8Click);
    connect(m_ui.Image22, &QToolButton::clicked, this, &Tpos_quick::openProductList);
    connect(m_ui.Button7, &QPushButton::clicked, this, &Tpos_quick::Button7Click);
    connect(m_ui.Button15, &QPushButton::clicked, this, &Tpos_quick::Button15Click);
    connect(m_ui.Button16, &QPushButton::clicked, this, &Tpos_quick::deleteCurrentLine);
    connect(m_ui.Image23, &QToolButton::clicked, this, [this] { moveInGrid(m_ui.DBGrid1, -1); });
    connect(m_ui.Image24, &QToolButton::clicked, this, [this] { moveInGrid(m_ui.DBGrid1, 1); });
    for (int slot = 0; slot < int(m_ui.quickButtons.size()); ++slot)
        connect(m_ui.quickButtons[slot], &QToolButton::clicked, this, [this, slot] { quickButtonClick(slot); });

    connect(m_ui.RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioGroup1Click();
    });
    connect(m_ui.RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioGroup1Click();
    });
    connect(m_ui.MaskEdit1, &QLineEdit::textEdited, this, &Tpos_quick::MaskEdit1Change);
    connect(m_ui.DBGrid5, &QTableView::clicked, this, &Tpos_quick::DBGrid5CellClick);
    connect(m_ui.Button5, &QPushButton::clicked, this, &Tpos_quick::Button5Click);
    connect(m_ui.Button6, &QPushButton::clicked, this, &Tpos_quick::Button6Click);
    connect(m_ui.Button13, &QPushButton::clicked, this, &Tpos_quick::loadProductList);

    for (QRadioButton* radio : {m_ui.RadioButton3, m_ui.RadioButton4, m_ui.RadioButton5}) {
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioGroup2Click();
        });
    }
    connect(m_ui.Edit10, &QLineEdit::textEdited, this, &Tpos_quick::Edit10Change);
    connect(m_ui.DBGrid3, &QTableView::clicked, this, &Tpos_quick::DBGrid3CellClick);
    connect(m_ui.Button9, &QPushButton::clicked, this, &Tpos_quick::Button9Click);
    connect(m_ui.Button17, &QPushButton::clicked, this, &Tpos_quick::Button17Click);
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
    if (m_activated)
        return;
    m_activated = true;
    m_ui.Panel5->setGeometry(rect());
    m_ui.Panel5->raise();
    m_ui.Panel5->show();
    // The cover paints first; the settings are read once the window is up.
    QTimer::singleShot(0, this, &Tpos_quick::FormActivate);
}

void Tpos_quick::FormActivate()
{
    applyCaptions(this, texts::captions(), m_lang);
    m_settings = readTillSettings(*m_db);
    m_bill = std::make_unique<TillBill>(*m_db, m_settings, m_thresholds);
    setWindowTitle(QStringList {
        caption(texts::title(m_settings.kind()), m_lang), m_settings.of_name, m_settings.of_add1, m_settings.of_add2}
                       .join(u' ')
                       .trimmed());
    m_ui.Edit9->setText(appState().sale_person_name);

    // A VAT bill takes no discount on its total.
    const bool lumpSum = m_settings.kind() == 1;
    m_ui.Button7->setVisible(lumpSum);
    m_ui.Label10->setVisible(lumpSum);
    m_ui.Label11->setVisible(lumpSum);

    setIdleState();
    m_ui.Panel5->hide();
    m_ready = true;
}

void Tpos_quick::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x11, 0x15, 0x1a));
    else
        painter.drawPixmap(rect(), m_background);
    QWidget::paintEvent(event);
}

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
    m_bill->close();
    m_temporaryNumber.clear();
    showPage(m_ui.main);
    hideDiscountPanels();

    m_ui.Edit1->setReadOnly(false);
    m_ui.Edit1->setText(u"0"_s);
    for (QLineEdit* edit : {m_ui.Edit2, m_ui.Edit3, m_ui.Edit8})
        edit->clear();
    lockEntryFields();
    m_ui.DBEdit1->setText(u"0"_s);
    m_ui.Edit11->setText(u"0"_s);
    m_ui.Button4->setEnabled(true);
    m_ui.Button22->setEnabled(true);
    m_ui.Button8->setEnabled(false);
    m_ui.PageControl2->setTabEnabled(0, false);
    m_ui.Button1->setEnabled(true);
    m_ui.Button10->setEnabled(false);
    m_ui.Button14->setEnabled(false);
    updateHoldCommands();

    m_ui.Label23->clear();
    m_ui.Label37->clear();
    m_ui.Label39->clear();
    showBill();
    m_ui.Edit1->setFocus();
    m_ui.Edit1->selectAll();
}

void Tpos_quick::lockEntryFields()
{
    m_ui.Edit4->clear();
    m_ui.Edit5->setText(u"1"_s);
    m_ui.Edit7->setText(u"0"_s);
    for (QLineEdit* edit : {m_ui.Edit4, m_ui.Edit5, m_ui.Edit7})
        edit->setEnabled(false);
    m_ui.Edit5->setReadOnly(true);
    m_ui.Edit7->setReadOnly(true);
}

void Tpos_quick::setBillOpenState()
{
    // A bill may start while the reprint page is shown (the walk-in button); its lines are on the main page.
    showPage(m_ui.main);
    m_temporaryNumber.clear();
    m_ui.Label23->setText(m_bill->number());
    m_ui.Label37->setText(m_bill->dueDate());
    m_ui.Label39->setText(m_bill->customer().cust_cre);
    m_ui.Edit1->setReadOnly(true);
    m_ui.Button4->setEnabled(false);
    m_ui.Button22->setEnabled(false);
    for (QLineEdit* edit : {m_ui.Edit4, m_ui.Edit5, m_ui.Edit7})
        edit->setEnabled(true);
    m_ui.Edit4->clear();
    m_ui.Button8->setEnabled(true);
    m_ui.PageControl2->setTabEnabled(0, true);
    m_ui.Button1->setEnabled(false);
    m_ui.Button10->setEnabled(true);
    m_ui.Button14->setEnabled(true);
    m_ui.Label17->show();
    updateHoldCommands();
    showBill();
    m_ui.Edit4->setFocus();
    if (m_settings.touchMode())
        openKeyboard(u"lo_product"_s);
}

void Tpos_quick::showBill(int currentRow)
{
    const QList<BillLine>& lines = m_bill->lines();
    m_lines->setLines(lines);
    if (!lines.isEmpty()) {
        const int row = currentRow < 0 || currentRow >= lines.size() ? int(lines.size()) - 1 : currentRow;
        m_ui.DBGrid1->selectRow(row);
        m_ui.DBGrid1->scrollTo(m_lines->index(row, 0));
    }
    m_ui.Label17->setText(u"# "_s + QString::number(m_bill->lineCounter()));
    showTotals();
    updateLineCommands();
}

void Tpos_quick::showTotals()
{
    const BillTotals& totals = m_bill->totals();
    m_ui.Label1->setText(amountText(totals.sumTotal));
    m_ui.Label15->setText(amountText(totals.sumTotal));
    m_ui.Label14->setText(amountText(totals.tax));
    m_ui.Label11->setText(amountText(totals.discount));
}

QString Tpos_quick::amountText(Money value) const
{
    return formatNumber(u"##,###,##0.00"_s, value);
}

void Tpos_quick::updateLineCommands()
{
    const bool hasLines = m_bill->isOpen() && !m_bill->lines().isEmpty();
    for (QWidget* command :
        std::initializer_list<QWidget*> {m_ui.Button7, m_ui.Button15, m_ui.Button16, m_ui.Image23, m_ui.Image24})
        command->setEnabled(hasLines);
}

void Tpos_quick::showCustomer(const Customer& customer)
{
    m_ui.Edit2->setText(customer.cust_name);
    m_ui.Edit3->setText(customer.cust_add1.trimmed() + u' ' + customer.cust_add2.trimmed());
    QString contact = customer.cust_add4.trimmed();
    if (!customer.cust_tel.trimmed().isEmpty())
        contact += u" Tel "_s + customer.cust_tel;
    if (!customer.cust_fax.trimmed().isEmpty())
        contact += u" fax "_s + customer.cust_fax;
    m_ui.Edit8->setText(contact);
}

bool Tpos_quick::billListOpen() const
{
    return m_bill->isOpen() && m_ui.PageControl1->currentWidget() == m_ui.main;
}

// ---- Keys ----

bool Tpos_quick::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return FormKeyDown(watched, static_cast<QKeyEvent*>(event));
    // The press that opened a keyboard is spent: it does not reach the field afterwards.
    if (event->type() == QEvent::MouseButtonPress && m_ready && m_settings.touchMode() && touchClicked(watched))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool Tpos_quick::FormKeyDown(QObject* watched, QKeyEvent* event)
{
    if (!m_ready)
        return false;
    const int key = event->key();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    QWidget* page = m_ui.PageControl1->currentWidget();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return enterPressed(watched);
    case Qt::Key_F1: control ? Button18Click() : openProductList(); return true;
    case Qt::Key_F2:
        if (control)
            Button19Click();
        return true;
    case Qt::Key_F3:
        if (billListOpen())
            Button7Click();
        return true;
    case Qt::Key_F4:
        if (billListOpen())
            Button15Click();
        return true;
    case Qt::Key_F5:
        if (m_ui.Button4->isEnabled())
            Button4Click();
        return true;
    case Qt::Key_F6:
        if (billListOpen())
            m_ui.PageControl2->setCurrentWidget(m_ui.TabSheet1);
        return true;
    case Qt::Key_F8:
        if (m_ui.Button8->isEnabled())
            Button8Click();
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
            Button10Click();
        return true;
    case Qt::Key_Print: Button1Click(); return true;
    case Qt::Key_Escape:
        if (page == m_ui.find_cust)
            Button17Click();
        else if (page == m_ui.find_product)
            Button6Click();
        else if (page == m_ui.cash)
            Button11Click();
        else if (page == m_ui.print)
            Button3Click();
        else if (m_ui.Panel6->isVisible() || m_ui.Panel2->isVisible())
            hideDiscountPanels();
        else
            Button14Click();
        return true;
    case Qt::Key_Delete:
        if (!billListOpen())
            return false;
        deleteCurrentLine();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In a search field the arrows walk the list below it.
        if (watched == m_ui.MaskEdit1 || watched == m_ui.Edit10) {
            moveInGrid(watched == m_ui.MaskEdit1 ? m_ui.DBGrid5 : m_ui.DBGrid3, key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (!billListOpen() || watched == m_ui.DBGrid3)
            return false;
        moveInGrid(m_ui.DBGrid1, key == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Asterisk:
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
    const std::initializer_list<std::pair<QObject*, void (Tpos_quick::*)()>> actions = {
        {m_ui.Edit1, &Tpos_quick::Edit1KeyPress},
        {m_ui.Edit4, &Tpos_quick::Edit4KeyPress},
        {m_ui.Edit5, &Tpos_quick::Edit5KeyPress},
        {m_ui.Edit7, &Tpos_quick::Edit7KeyPress},
        {m_ui.DBEdit1, &Tpos_quick::DBEdit1KeyPress},
        {m_ui.Edit11, &Tpos_quick::Edit11KeyPress},
        {m_ui.MaskEdit1, &Tpos_quick::MaskEdit1KeyPress},
        {m_ui.DBGrid5, &Tpos_quick::DBGrid5KeyPress},
        {m_ui.Edit10, &Tpos_quick::Edit10KeyPress},
        {m_ui.DBGrid3, &Tpos_quick::Button9Click},
        {m_ui.Edit6, &Tpos_quick::Edit6KeyPress},
        {m_ui.Button12, &Tpos_quick::Button12Click},
        {m_ui.DBGrid2, &Tpos_quick::focusPrintButton},
        {m_ui.Button2, &Tpos_quick::Button2Click},
        {m_ui.Button3, &Tpos_quick::Button3Click},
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
    if (watched == m_ui.Edit1 && !m_ui.Edit1->isReadOnly())
        target = u"lo_cust"_s;
    else if (watched == m_ui.Edit4 && m_ui.Edit4->isEnabled())
        target = u"lo_product"_s;
    else if (watched == m_ui.Edit5 && m_ui.Edit5->isEnabled())
        target = u"lo_qty"_s;
    else if (watched == m_ui.Edit7 && m_ui.Edit7->isEnabled())
        target = u"lo_discount_per"_s;
    else if (watched == m_ui.DBEdit1)
        target = u"lo_discount_bath_all"_s;
    else if (watched == m_ui.Edit11)
        target = u"lo_discount_percent_all"_s;
    if (target.isEmpty())
        return false;
    openKeyboard(target);
    return true;
}

// The single way the till opens the on-screen keyboard. In touch mode the
// keyboards that follow (product after product) open until the cashier
// presses Esc.
void Tpos_quick::openKeyboard(const QString& target)
{
    Q_EMIT keyboardRequested(target);
    const std::optional<KeyboardTarget> keyboardTarget = keyboardTargetFromName(target);
    if (!keyboardTarget)
        return;
    const KeyboardHost host {[this](KeyboardTarget field, const QString& text) { keyboardEnter(field, text); },
        [this] { hideDiscountPanels(); }, m_settings.touchMode()};
    Tv_keyboard::run(*keyboardTarget, host, this);
}

// Enter on the keyboard: its text goes into the field, then the field's own
// Enter action runs and checks it.
void Tpos_quick::keyboardEnter(KeyboardTarget target, const QString& text)
{
    switch (target) {
    case KeyboardTarget::Customer:
        m_ui.Edit1->setText(text);
        Edit1KeyPress();
        break;
    case KeyboardTarget::Product:
        // A lone "-" stands for no product.
        m_ui.Edit4->setText(text.trimmed() == u"-"_s ? QString() : text);
        Edit4KeyPress();
        // Each product keyed on the keyboard starts from the customer's discount.
        if (m_bill->isOpen())
            m_ui.Edit7->setText(m_bill->customer().cust_disc.toText());
        break;
    case KeyboardTarget::Quantity:
        m_ui.Edit5->setText(text);
        m_ui.Edit4->setFocus();
        break;
    case KeyboardTarget::LineDiscount:
        m_ui.Edit7->setText(text);
        m_ui.Edit4->setFocus();
        break;
    case KeyboardTarget::PercentForAllLines:
        m_ui.Edit11->setText(text);
        m_ui.Edit11->setFocus();
        m_ui.Panel2->hide();
        applyPercentToAll();
        break;
    case KeyboardTarget::CashDiscount:
        m_ui.DBEdit1->setText(text);
        m_ui.DBEdit1->setFocus();
        m_ui.Panel6->hide();
        DBEdit1KeyPress();
        break;
    }
}

// ---- The customer and the start of a bill ----

void Tpos_quick::Edit1KeyPress()
{
    if (m_ui.Edit1->isReadOnly() || m_ui.Edit1->text().trimmed().isEmpty())
        return;
    startBill(m_ui.Edit1->text(), false);
}

void Tpos_quick::Button22Click()
{
    if (m_bill->isOpen())
        return;
    m_ui.Edit1->setText(u"0"_s);
    startBill(u"0"_s, false);
}

void Tpos_quick::startBill(const QString& customerText, bool fromSearchPage)
{
    if (m_bill->isOpen())
        return;
    const std::optional<Customer> customer =
        fromSearchPage ? findCustomer(*m_db, customerText) : findCustomerByCodeOrTel(*m_db, customerText);
    if (!customer) {
        inform(fromSearchPage ? texts::customerNotFoundFromSearch : texts::customerNotFound);
        m_ui.Edit1->clear();
        m_ui.Edit1->setFocus();
        return;
    }
    // Until its number is issued the bill goes by a temporary name.
    m_temporaryNumber = temporaryNumber();
    m_ui.Label23->setText(m_temporaryNumber);
    showCustomer(*customer);
    m_ui.Edit1->setText(customer->cust_no);
    m_ui.Edit1->setReadOnly(true);
    m_ui.Edit7->setText(customer->cust_disc.toText());
    m_ui.Label39->setText(customer->cust_cre);
    m_ui.Button4->setEnabled(false);

    if (m_settings.asksSalesperson() && !askSalesperson()) {
        backToCustomerField();
        return;
    }
    switch (m_bill->start(*customer)) {
    case TillBill::StartResult::Started: setBillOpenState(); return;
    case TillBill::StartResult::WriteFailed: inform(texts::saveFailed); break;
    case TillBill::StartResult::NumberRefused: break;
    }
    // Nothing was written: back to the customer field, ready to try again.
    setIdleState();
    m_ui.Edit1->setText(customerText);
    m_ui.Edit1->selectAll();
}

void Tpos_quick::backToCustomerField()
{
    setIdleState();
    m_ui.Edit1->clear();
}

bool Tpos_quick::askSalesperson()
{
    if (!Tpassword_pos::askSalesperson(this))
        return false;
    m_ui.Edit9->setText(appState().sale_person_name);
    return true;
}

// ---- Lines ----

void Tpos_quick::Edit4KeyPress()
{
    const QString code = m_ui.Edit4->text();
    if (code.trimmed().isEmpty())
        return;
    enterLine(code, CodeSource::Typed);
}

void Tpos_quick::Edit5KeyPress()
{
    if (!checkedQuantity(m_ui.Edit5->text())) {
        m_ui.Edit5->setFocus();
        m_ui.Edit5->selectAll();
        return;
    }
    m_ui.Edit4->clear();
    m_ui.Edit4->setFocus();
}

void Tpos_quick::Edit7KeyPress()
{
    if (!checkedPercent(m_ui.Edit7->text())) {
        m_ui.Edit7->setFocus();
        m_ui.Edit7->selectAll();
        return;
    }
    m_ui.Edit4->clear();
    m_ui.Edit4->setFocus();
}

void Tpos_quick::quantityEntry()
{
    if (m_settings.touchMode()) {
        openKeyboard(u"lo_qty"_s);
        return;
    }
    m_ui.Edit4->clear();
    m_ui.Edit5->setText(u"1"_s);
    m_ui.Edit5->setReadOnly(false);
    m_ui.Edit7->setReadOnly(false);
    m_ui.Edit5->setFocus();
    m_ui.Edit5->selectAll();
}

void Tpos_quick::discountEntry()
{
    if (m_settings.touchMode()) {
        openKeyboard(u"lo_discount_per"_s);
        return;
    }
    m_ui.Edit7->setReadOnly(false);
    m_ui.Edit7->setFocus();
    m_ui.Edit7->selectAll();
}

std::optional<Money> Tpos_quick::checkedQuantity(const QString& text)
{
    const std::optional<Money> quantity = typedNumber(text);
    if (!quantity)
        return std::nullopt;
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
    const std::optional<Money> quantity = checkedQuantity(m_ui.Edit5->text());
    if (!quantity) {
        m_ui.Edit5->setReadOnly(false);
        m_ui.Edit5->setFocus();
        m_ui.Edit5->selectAll();
        return;
    }
    const std::optional<Money> discount = checkedPercent(m_ui.Edit7->text());
    if (!discount) {
        m_ui.Edit7->setReadOnly(false);
        m_ui.Edit7->setFocus();
        m_ui.Edit7->selectAll();
        return;
    }
    const TillBill::LineResult result = m_bill->enterLine(code, *quantity, *discount);
    switch (result.status) {
    case TillBill::LineStatus::NotFound:
        inform(source == CodeSource::QuickButton ? texts::quickButtonNotFound : texts::productNotFound);
        m_ui.Edit5->setText(u"1"_s);
        m_ui.Edit4->clear();
        m_ui.Edit4->setFocus();
        return;
    case TillBill::LineStatus::NotEnoughStock:
        m_ui.Edit5->setText(u"1"_s);
        inform(texts::notEnoughStock(result.available.toText()));
        m_ui.Edit4->setFocus();
        m_ui.Edit4->selectAll();
        return;
    case TillBill::LineStatus::WriteFailed:
        inform(texts::saveFailed);
        m_bill->reload();
        showBill();
        m_ui.Edit4->setFocus();
        m_ui.Edit4->selectAll();
        return;
    case TillBill::LineStatus::Entered: break;
    }
    runMixRepricing(result.mixGroup);
    showBill();
    m_ui.Edit5->setText(u"1"_s);
    if (source == CodeSource::SearchPage)
        m_ui.Edit4->setText(code);
    else
        m_ui.Edit4->clear();
    m_ui.Edit4->setFocus();
}

void Tpos_quick::runMixRepricing(const QString& group)
{
    if (m_bill->repriceMixGroup(group) == TillBill::RepriceResult::WriteFailed)
        inform(texts::repriceFailed);
}

void Tpos_quick::quickButtonClick(int slot)
{
    if (!m_bill->isOpen())
        return;
    const QString number = QString::number(slot + 1).rightJustified(3, u'0');
    const QString code =
        m_db->scalar(u"select de_pro_no from declare_product where de_no = :de_no"_s, {{u":de_no"_s, number}})
            .toString()
            .trimmed();
    m_ui.Edit4->setText(code);
    enterLine(code, CodeSource::QuickButton);
}

void Tpos_quick::deleteCurrentLine()
{
    if (!m_bill->isOpen() || m_bill->lines().isEmpty())
        return;
    int row = m_ui.DBGrid1->currentIndex().row();
    if (!m_lines->lineAt(row))
        row = int(m_bill->lines().size()) - 1;
    const qint64 autoId = m_lines->lineAt(row)->autoId;
    switch (ask(texts::deleteLineQuestion, Buttons::YesNoCancel, texts::deleteLineTitle)) {
    case Answer::Yes: {
        QString group;
        if (m_bill->deleteLine(autoId, &group))
            runMixRepricing(group);
        else
            inform(texts::saveFailed);
        showBill(std::min(row, int(m_bill->lines().size()) - 1));
        break;
    }
    case Answer::No:
        inform(texts::deleteLineCancelled);
        showBill(row);
        break;
    case Answer::Cancel: break;
    }
    m_ui.Edit4->clear();
    m_ui.Edit4->setFocus();
}

void Tpos_quick::moveInGrid(QTableView* grid, int step)
{
    const int count = grid->model()->rowCount();
    if (count == 0)
        return;
    const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : count - 1;
    const int row = std::clamp(current + step, 0, count - 1);
    grid->selectRow(row);
    grid->scrollTo(grid->model()->index(row, 0));
}

// ---- Discounts ----

void Tpos_quick::Button7Click()
{
    if (m_settings.kind() != 1 || !m_bill->isOpen())
        return;
    if (m_bill->lines().isEmpty()) {
        m_ui.Panel6->hide();
        return;
    }
    m_ui.Panel2->hide();
    m_ui.Panel6->show();
    m_ui.DBEdit1->setFocus();
    m_ui.DBEdit1->selectAll();
    if (m_settings.touchMode())
        openKeyboard(u"lo_discount_bath_all"_s);
}

void Tpos_quick::DBEdit1KeyPress()
{
    const std::optional<Money> amount = typedNumber(m_ui.DBEdit1->text());
    if (!amount) {
        m_ui.DBEdit1->selectAll();
        return;
    }
    if (amount->isNegative() || *amount > m_bill->totals().total) {
        inform(texts::badCashDiscount);
        m_ui.DBEdit1->selectAll();
        return;
    }
    m_ui.Panel6->hide();
    if (!m_bill->setCashDiscount(*amount)) {
        inform(texts::saveFailed);
        m_ui.DBEdit1->setText(m_bill->cashDiscount().toText());
    }
    showBill(m_ui.DBGrid1->currentIndex().row());
    m_ui.Edit4->setFocus();
}

void Tpos_quick::Button15Click()
{
    if (!m_bill->isOpen() || m_bill->lines().isEmpty())
        return;
    if (m_settings.touchMode()) {
        openKeyboard(u"lo_discount_percent_all"_s);
        return;
    }
    if (m_ui.Panel2->isVisible()) {
        applyPercentToAll();
        return;
    }
    m_ui.Panel6->hide();
    m_ui.Panel2->show();
    m_ui.Edit11->setFocus();
    m_ui.Edit11->selectAll();
}

void Tpos_quick::Edit11KeyPress()
{
    applyPercentToAll();
}

void Tpos_quick::applyPercentToAll()
{
    const std::optional<Money> percent = checkedPercent(m_ui.Edit11->text());
    if (!percent) {
        m_ui.Edit11->setFocus();
        m_ui.Edit11->selectAll();
        return;
    }
    if (!m_bill->lines().isEmpty() && !m_bill->applyPercentToAllLines(*percent))
        inform(texts::percentFailed);
    m_ui.Panel2->hide();
    showBill(m_ui.DBGrid1->currentIndex().row());
    m_ui.Edit4->setFocus();
}

void Tpos_quick::hideDiscountPanels()
{
    m_ui.Panel6->hide();
    m_ui.Panel2->hide();
    if (m_ui.Edit4->isEnabled())
        m_ui.Edit4->setFocus();
}

}  // namespace korvel
