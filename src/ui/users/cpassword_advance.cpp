/*
 * Logs a user in against the stored accounts and, for an administrator, opens a second panel to
 * browse, add, edit, delete and print accounts. The constructor builds the layout, then the staff
 * model, then the initial widget state, then the signal connections; connectHandlers relies on
 * this order because it finds the navigator buttons by the object names that createAccountPage
 * gives them. logIn reads the accounts, checks the login throttle, fills the shared appState
 * fields and widens the window only for user_type 1. The account panel is a stacked pair of the
 * account page and a staff picker. m_mode (Normal, Add, Edit), m_edited and the index m_current
 * into m_accounts are shared by browsing, saving and deleting, and they decide which of these may
 * run.
 */
#include "ui/users/cpassword_advance.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/db/data_folder_setup.h"
#include "core/users/login_throttle.h"
#include "ui/users/cpassword_advance_texts.h"
#include "ui/users/menu_access.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// A fixed height used for both the narrow and the wide size in showAccountPanel.
constexpr int kWindowHeight = 600;
// Upper width of the help pictures; qMin means a smaller image is never enlarged.
constexpr int kPictureWidth = 180;

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton* button(const QString& name, QWidget* parent)
{
    auto* result = new QPushButton(parent);
    result->setObjectName(name);
    // Enter on a focused button presses it, as on the design's forms.
    result->setAutoDefault(true);
    return result;
}

QLabel* label(const QString& name, QWidget* parent)
{
    auto* result = new QLabel(parent);
    result->setObjectName(name);
    return result;
}

// Loads pict_help.jpg from the data folder. A missing or unreadable file leaves the label empty.
// For example, a 400 px wide image is scaled to 180 px, while a 120 px image keeps 120 px.
QLabel* picture(const QString& name, QWidget* parent)
{
    QLabel* result = label(name, parent);
    result->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap(appState().data_folder + u"pict_help.jpg"_s);
    if (!pixmap.isNull())
        result->setPixmap(pixmap.scaledToWidth(qMin(kPictureWidth, pixmap.width()), Qt::SmoothTransformation));
    return result;
}

// The account register the Print command prints: every account with its
// staff, type and granted flags; never a password.
QString accountRegisterHtml(const QList<Account>& accounts)
{
    // The ac column lists the granted flags by 1-based number, for example "1, 3" when the first
    // and third flags are set. Every text cell is HTML-escaped; the flag list holds only digits.
    QString html = u"<h3>Login -- Logout</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"_s
                   u"<tr><th>per_no</th><th>name</th><th>usrname</th><th>type_user</th><th>ac</th></tr>"_s;
    for (const Account& account : accounts) {
        QStringList granted;
        // The flags array is 0-based, but the printed numbers are 1-based to match the CheckBox
        // names.
        for (int flag = 1; flag <= kFlagCount; ++flag) {
            if (account.flags[static_cast<size_t>(flag - 1)])
                granted << QString::number(flag);
        }
        html += u"<tr><td>"_s + account.per_no.toHtmlEscaped() + u"</td><td>"_s + account.name.toHtmlEscaped()
                + u"</td><td>"_s + account.usrname.toHtmlEscaped() + u"</td><td>"_s + account.type_user.toHtmlEscaped()
                + u"</td><td>"_s + granted.join(u", "_s) + u"</td></tr>"_s;
    }
    return html + u"</table>"_s;
}

}  // namespace

// Qt::Window makes this a top-level window even when it has a parent. WA_DeleteOnClose destroys it
// on every close, so goToMenu and logOut end the object. m_db must exist before configureWidgets,
// which queries it.
Tpassword_advance::Tpassword_advance(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"Tpassword_advance"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    m_db = std::make_unique<Db>(u"Tpassword_advance"_s);
    createLayout();
    createModel();
    configureWidgets();
    connectHandlers();
}

Tpassword_advance::~Tpassword_advance() = default;

// ---- building the window ----

void Tpassword_advance::createLayout()
{
    // Zero margins and spacing let the fixed panel widths add up exactly: the narrow size shows
    // only the login panel, the wide size shows both.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createLoginPanel());
    m_accountPanel = createAccountPanel();
    layout->addWidget(m_accountPanel);
}

QWidget* Tpassword_advance::createLoginPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    panel->setFixedWidth(kNarrowWidth);
    auto* layout = new QVBoxLayout(panel);
    m_picture1 = picture(u"Image1"_s, panel);
    m_loginName = lineEdit(u"Edit1"_s, panel);
    m_loginPassword = lineEdit(u"Edit2"_s, panel);
    m_loginPassword->setEchoMode(QLineEdit::Password);
    m_loginPassword->setStyleSheet(u"lineedit-password-character: 120"_s);  // an "x" per character
    m_login = button(u"Button1"_s, panel);
    m_logout = button(u"Button3"_s, panel);
    m_greeting = label(u"Label1"_s, panel);
    m_salesperson = label(u"Label2"_s, panel);
    m_greeting->setWordWrap(true);
    m_salesperson->setWordWrap(true);
    m_go = button(u"Button2"_s, panel);
    m_hintName = label(u"Label3"_s, panel);
    m_hintPassword = label(u"Label4"_s, panel);
    m_picture2 = picture(u"Image2"_s, panel);

    layout->addWidget(m_picture1);
    layout->addWidget(label(u"Label5"_s, panel));
    layout->addWidget(m_loginName);
    layout->addWidget(label(u"Label6"_s, panel));
    layout->addWidget(m_loginPassword);
    layout->addWidget(m_login);
    layout->addWidget(m_logout);
    layout->addWidget(m_greeting);
    layout->addWidget(m_salesperson);
    layout->addWidget(m_go);
    layout->addStretch();
    layout->addWidget(m_hintName);
    layout->addWidget(m_hintPassword);
    layout->addWidget(m_picture2);
    return panel;
}

QWidget* Tpassword_advance::createAccountPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"Panel2"_s);
    // Takes the rest of the wide size, so the two panels together fill kWideWidth.
    panel->setFixedWidth(kWideWidth - kNarrowWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(panel);
    m_accountPage = createAccountPage();
    m_picker = createPicker();
    // The pages are switched by widget rather than index, so their order here does not matter to
    // the rest of the code.
    m_pages->addWidget(m_accountPage);
    m_pages->addWidget(m_picker);
    layout->addWidget(m_pages);
    return panel;
}

QWidget* Tpassword_advance::createAccountPage()
{
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);

    auto* fields = new QGridLayout;
    m_staffNo = lineEdit(u"Edit7"_s, page);
    m_staffName = lineEdit(u"Edit9"_s, page);
    m_userName = lineEdit(u"Edit4"_s, page);
    m_password = lineEdit(u"Edit5"_s, page);  // typed in clear, never filled from the database
    m_passwordAgain = lineEdit(u"Edit6"_s, page);
    m_userType = new QComboBox(page);
    m_userType->setObjectName(u"ComboBox1"_s);
    m_search = button(u"Button10"_s, page);
    const QList<std::pair<QString, QWidget*>> rows = {
        {u"Label7"_s, m_staffNo},
        {u"Label8"_s, m_staffName},
        {u"Label9"_s, m_userName},
        {u"Label10"_s, m_password},
        {u"Label11"_s, m_passwordAgain},
        {u"Label12"_s, m_userType},
    };
    for (int row = 0; row < rows.size(); ++row) {
        fields->addWidget(label(rows[row].first, page), row, 0);
        fields->addWidget(rows[row].second, row, 1);
    }
    fields->addWidget(m_search, 0, 2);
    layout->addLayout(fields);

    auto* grant = new QGroupBox(page);
    grant->setObjectName(u"GroupBox1"_s);
    auto* boxes = new QGridLayout(grant);
    boxes->setVerticalSpacing(2);
    // Boxes fill column by column. Flag f goes to row (f-1) % kRows and column (f-1) / kRows; with
    // 20 flags, for example, kRows is 10 and flag 11 lands at row 0, column 1.
    constexpr int kRows = kFlagCount / 2;
    for (int flag = 1; flag <= kFlagCount; ++flag) {
        auto* box = new QCheckBox(grant);
        box->setObjectName(u"CheckBox"_s + QString::number(flag));
        boxes->addWidget(box, (flag - 1) % kRows, (flag - 1) / kRows);
        m_flagBoxes[static_cast<size_t>(flag - 1)] = box;
    }
    m_selectAll = button(u"ToggleBox1"_s, grant);
    // The select-all button sits in the row under the boxes.
    boxes->addWidget(m_selectAll, kRows, 0);
    layout->addWidget(grant);

    auto* commands = new QHBoxLayout;
    m_navigator = new QWidget(page);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    auto* navigation = new QHBoxLayout(m_navigator);
    navigation->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QString, QString>> steps = {
        {u"nbFirst"_s, u"|<"_s}, {u"nbPrior"_s, u"<"_s}, {u"nbNext"_s, u">"_s}, {u"nbLast"_s, u">|"_s}};
    // These object names are what connectHandlers looks up with findChild. Renaming one here
    // leaves that step button unconnected.
    for (const auto& [name, text] : steps) {
        auto* step = new QToolButton(m_navigator);
        step->setObjectName(name);
        step->setText(text);
        navigation->addWidget(step);
    }
    commands->addWidget(m_navigator);
    m_add = button(u"Button4"_s, page);
    m_edit = button(u"Button5"_s, page);
    m_save = button(u"Button6"_s, page);
    m_cancel = button(u"Button7"_s, page);
    m_delete = button(u"Button8"_s, page);
    m_print = button(u"Button9"_s, page);
    for (QPushButton* command : {m_add, m_edit, m_save, m_cancel, m_delete, m_print})
        commands->addWidget(command);
    layout->addLayout(commands);
    return page;
}

QWidget* Tpassword_advance::createPicker()
{
    auto* picker = new QWidget(m_pages);
    picker->setObjectName(u"Panel3"_s);
    auto* layout = new QVBoxLayout(picker);
    auto* choice = new QGroupBox(picker);
    choice->setObjectName(u"RadioGroup1"_s);
    auto* choices = new QHBoxLayout(choice);
    m_byCode = new QRadioButton(choice);
    m_byCode->setObjectName(u"RadioButton1"_s);
    m_byName = new QRadioButton(choice);
    m_byName->setObjectName(u"RadioButton2"_s);
    choices->addWidget(m_byCode);
    choices->addWidget(m_byName);
    m_pickerSearch = lineEdit(u"Edit8"_s, picker);
    m_staffGrid = new QTableView(picker);
    m_staffGrid->setObjectName(u"DBGrid1"_s);
    m_back = button(u"Button11"_s, picker);
    layout->addWidget(choice);
    layout->addWidget(m_pickerSearch);
    layout->addWidget(m_staffGrid);
    layout->addWidget(m_back, 0, Qt::AlignLeft);
    return picker;
}

void Tpassword_advance::createModel()
{
    const PasswordAdvanceTexts& texts = passwordAdvanceTexts();
    // Two columns, staff code and staff name, filled by fillPicker each time the picker opens.
    m_staffModel = new QStandardItemModel(0, 2, this);
    m_staffModel->setHorizontalHeaderLabels({texts.staffCodeColumn, texts.staffNameColumn});
    m_staffGrid->setModel(m_staffModel);
    // Single read-only row selection; closeStaffPicker takes the staff from the grid's current
    // index.
    m_staffGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_staffGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_staffGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_staffGrid->horizontalHeader()->setStretchLastSection(true);
    m_staffGrid->verticalHeader()->hide();
}

void Tpassword_advance::configureWidgets()
{
    const PasswordAdvanceTexts& texts = passwordAdvanceTexts();
    applyCaptions(this, passwordAdvanceCaptions());
    // Item order matters: index 0 is the administrator and index 1 the user. typedAccount stores
    // index + 1, so an administrator is type 1, the only type that opens the account panel.
    m_userType->addItems({caption(texts.adminType), caption(texts.userType)});
    m_userType->setCurrentIndex(1);
    for (int flag = 1; flag <= kFlagCount; ++flag)
        m_flagBoxes[static_cast<size_t>(flag - 1)]->setText(caption(flagCaption(flag)));
    m_byCode->setChecked(true);

    // The default account of a new data file, only while it still has its password.
    const bool defaultAdmin = hasDefaultAdminPassword(*m_db);
    m_hintName->setText(u"admin"_s);
    m_hintPassword->setText(DataFolderOptions::defaultAdminPassword());
    m_hintName->setVisible(defaultAdmin);
    m_hintPassword->setVisible(defaultAdmin);

    m_mode = Mode::Normal;
    armSelectAll(true);
    setEditing(false);
    m_greeting->clear();
    m_salesperson->clear();
    m_go->hide();
    // Starts in the narrow size with the account panel hidden until an administrator logs in.
    showAccountPanel(false);
}

void Tpassword_advance::connectHandlers()
{
    connect(m_login, &QPushButton::clicked, this, &Tpassword_advance::logIn);
    connect(m_go, &QPushButton::clicked, this, &Tpassword_advance::goToMenu);
    connect(m_logout, &QPushButton::clicked, this, &Tpassword_advance::logOut);
    connect(m_add, &QPushButton::clicked, this, &Tpassword_advance::addAccount);
    connect(m_edit, &QPushButton::clicked, this, &Tpassword_advance::editAccount);
    connect(m_save, &QPushButton::clicked, this, &Tpassword_advance::saveTypedAccount);
    connect(m_cancel, &QPushButton::clicked, this, &Tpassword_advance::cancelEditing);
    connect(m_delete, &QPushButton::clicked, this, &Tpassword_advance::deleteShownAccount);
    connect(m_print, &QPushButton::clicked, this, &Tpassword_advance::printAccounts);
    connect(m_search, &QPushButton::clicked, this, &Tpassword_advance::openStaffPicker);
    connect(m_back, &QPushButton::clicked, this, &Tpassword_advance::closeStaffPicker);
    connect(m_selectAll, &QPushButton::clicked, this, &Tpassword_advance::toggleAllFlags);
    connect(m_byCode, &QRadioButton::clicked, this, &Tpassword_advance::pickerSearchByChanged);
    connect(m_byName, &QRadioButton::clicked, this, &Tpassword_advance::pickerSearchByChanged);
    connect(m_pickerSearch, &QLineEdit::returnPressed, this, &Tpassword_advance::findTypedStaff);

    // Enter moves the focus along the fields.
    const auto enterMoves = [this](QLineEdit* from, QWidget* to) {
        connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
    };
    enterMoves(m_loginName, m_loginPassword);
    enterMoves(m_loginPassword, m_login);
    enterMoves(m_staffNo, m_staffName);
    enterMoves(m_staffName, m_userName);
    enterMoves(m_userName, m_password);
    enterMoves(m_password, m_passwordAgain);
    // The last password field moves focus to Save only while adding or editing; in Normal mode
    // Save is disabled.
    connect(m_passwordAgain, &QLineEdit::returnPressed, this, [this] {
        if (m_mode != Mode::Normal)
            m_save->setFocus();
    });

    // Each target is computed at click time from the current m_current or list size. moveTo clamps
    // it, so Prior on the first account and Next on the last stay where they are.
    const QList<std::pair<QString, std::function<qsizetype()>>> steps = {
        {u"nbFirst"_s, [] { return qsizetype(0); }},
        {u"nbPrior"_s, [this] { return m_current - 1; }},
        {u"nbNext"_s, [this] { return m_current + 1; }},
        {u"nbLast"_s, [this] { return m_accounts.size() - 1; }},
    };
    for (const auto& [name, target] : steps) {
        auto* step = m_navigator->findChild<QToolButton*>(name);
        connect(step, &QToolButton::clicked, this, [this, target] { moveTo(target()); });
    }
}

void Tpassword_advance::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is placed only on the first show, not again after the window is hidden and shown.
    if (!m_activated) {
        m_activated = true;
        prepareLogin();
    }
}

void Tpassword_advance::prepareLogin()
{
    m_loginName->setFocus();
}

void Tpassword_advance::closeEvent(QCloseEvent* event)
{
    // Closing clears the login name and every typed password, so none of them remains in a widget.
    for (QLineEdit* edit : {m_loginName, m_loginPassword, m_password, m_passwordAgain})
        edit->clear();
    QWidget::closeEvent(event);
}

// ---- login and logout ----

void Tpassword_advance::logIn()
{
    AppState& state = appState();
    // Reset before any check, so a throttled or failed attempt leaves no earlier user type in
    // force.
    state.user_type = 0;
    const QString typedName = m_loginName->text();
    // A name that has had too many wrong passwords waits before the next try.
    LoginThrottle& throttle = loginThrottle();
    // A throttled name is stopped before the accounts are read, and the attempt is neither checked
    // nor recorded.
    if (throttle.waitBefore(typedName).count() > 0) {
        holdOffLogin(typedName);
        return;
    }
    m_accounts = readAccounts(*m_db);
    const std::optional<qsizetype> found = findLogin(m_accounts, typedName, m_loginPassword->text());
    // Success or failure is recorded against the typed name. holdOffLogin then asks the throttle
    // whether this failure now calls for a wait.
    if (found)
        throttle.recordSuccess(typedName);
    else
        throttle.recordFailure(typedName);
    if (!found) {
        // Only an administrator's login opens the account panel.
        showAccountPanel(false);
        m_current = -1;
        m_greeting->clear();
        m_loginName->setFocus();
        holdOffLogin(typedName);
        return;
    }
    m_current = *found;
    const Account account = m_accounts[m_current];
    // Remembers the login account's name so editingOwnAccount can recognise a later edit of this
    // same account.
    m_loginKey = account.usrname;
    const std::optional<QString> staff = staffName(*m_db, account.per_no);
    state.login_name = typedName;
    // A type that is not a number converts to 0, which never opens the account panel.
    state.user_type = account.type_user.trimmed().toInt();
    state.user_staff_no = account.per_no;
    state.user_staff_name = staff.value_or(QString());
    // The salesperson defaults to the staff member who logged in.
    state.sale_person_no = state.user_staff_no;
    state.sale_person_name = state.user_staff_name;

    m_mode = Mode::Normal;
    m_edited.reset();
    m_byCode->setChecked(true);
    showCurrentAccount();
    applyAccountFlags(account.flags);

    const PasswordAdvanceTexts& texts = passwordAdvanceTexts();
    // With no staff record the login still sets appState, but the window shows no greeting and no
    // Go button, only a message.
    if (staff) {
        m_salesperson->setText(account.per_no + texts.staffSeparator + *staff);
        m_logout->setEnabled(true);
        m_go->show();
        m_greeting->setText(texts.greeting + account.name);
        m_go->setFocus();
    } else {
        m_greeting->clear();
        m_salesperson->clear();
        m_go->hide();
        inform(noStaffMessage(account.per_no));
    }
    setEditing(false);
    // Widens the window for an administrator, type 1, and narrows it for anyone else.
    showAccountPanel(state.user_type == 1);
}

void Tpassword_advance::holdOffLogin(const QString& name)
{
    const std::chrono::milliseconds wait = loginThrottle().waitBefore(name);
    // A zero or negative wait means the throttle imposes none yet, for example after a first wrong
    // password.
    if (wait.count() <= 0)
        return;
    // The login fields rest until the wait is over; nothing else is said.
    for (QWidget* widget :
        {static_cast<QWidget*>(m_loginName), static_cast<QWidget*>(m_loginPassword), static_cast<QWidget*>(m_login)})
        widget->setEnabled(false);
    m_loginPassword->clear();
    // The timer uses this as its context, so the callback does not run if the window is destroyed
    // before the wait ends.
    QTimer::singleShot(wait, this, [this] {
        for (QWidget* widget : {static_cast<QWidget*>(m_loginName), static_cast<QWidget*>(m_loginPassword),
                 static_cast<QWidget*>(m_login)})
            widget->setEnabled(true);
        m_loginName->setFocus();
    });
}

void Tpassword_advance::goToMenu()
{
    // The login stays in appState; closing only destroys the window.
    close();
}

void Tpassword_advance::logOut()
{
    showAccountPanel(false);
    logoutFromMenu();
    close();
}

void Tpassword_advance::showAccountPanel(bool shown)
{
    // Always returns to the account page, so the picker is never what shows when the panel next
    // opens.
    m_pages->setCurrentWidget(m_accountPage);
    m_accountPanel->setVisible(shown);
    setFixedSize(shown ? kWideWidth : kNarrowWidth, kWindowHeight);
}

// ---- the account panel ----

void Tpassword_advance::setEditing(bool editing)
{
    // The browse commands and the edit controls are opposite groups: exactly one of them is
    // enabled at a time.
    for (QWidget* widget : {static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_edit),
             static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_print), m_navigator})
        widget->setEnabled(!editing);
    for (QWidget* widget : {m_save, m_cancel, m_search, m_selectAll})
        widget->setEnabled(editing);
    for (QLineEdit* edit : {m_staffNo, m_staffName, m_userName, m_password, m_passwordAgain})
        edit->setReadOnly(!editing);
    m_userType->setEnabled(editing);
    for (QCheckBox* box : m_flagBoxes)
        box->setEnabled(editing);
}

void Tpassword_advance::showCurrentAccount()
{
    // An out-of-range m_current, such as -1 after a failed login, shows a default Account: blank
    // fields, its flags, and the combo left as it was.
    const bool valid = m_current >= 0 && m_current < m_accounts.size();
    const Account account = valid ? m_accounts[m_current] : Account {};
    m_staffNo->setText(account.per_no);
    m_staffName->setText(account.name);
    m_userName->setText(account.usrname);
    // The stored value is a hash: the password fields stay empty.
    m_password->clear();
    m_passwordAgain->clear();
    if (valid)
        m_userType->setCurrentIndex(account.isAdministrator() ? 0 : 1);
    setFlagBoxes(account.flags);
}

void Tpassword_advance::setFlagBoxes(const AccountFlags& flags)
{
    for (int i = 0; i < kFlagCount; ++i)
        m_flagBoxes[static_cast<size_t>(i)]->setChecked(flags[static_cast<size_t>(i)]);
}

void Tpassword_advance::setAllFlagBoxes(bool checked)
{
    for (QCheckBox* box : m_flagBoxes)
        box->setChecked(checked);
}

void Tpassword_advance::armSelectAll(bool checkAll)
{
    m_checkAllArmed = checkAll;
    const PasswordAdvanceTexts& texts = passwordAdvanceTexts();
    m_selectAll->setText(caption(checkAll ? texts.selectAll : texts.unselectAll));
}

void Tpassword_advance::moveTo(qsizetype index)
{
    // Browsing is blocked while adding or editing. An empty list returns here too, because qBound
    // would otherwise get an upper bound of -1.
    if (m_mode != Mode::Normal || m_accounts.isEmpty())
        return;
    // Browsing shows an account; the menu stays with the account that logged in.
    m_current = qBound(qsizetype(0), index, m_accounts.size() - 1);
    showCurrentAccount();
}

void Tpassword_advance::reloadAccounts(const QString& staffNo)
{
    m_accounts = readAccounts(*m_db);
    // Defaults to the last account. A matching staff number selects that account instead, and a
    // later match wins over an earlier one. An empty staffNo always leaves the last account.
    m_current = m_accounts.size() - 1;
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        if (!staffNo.isEmpty() && m_accounts[i].per_no == staffNo)
            m_current = i;
    }
    showCurrentAccount();
}

void Tpassword_advance::addAccount()
{
    m_mode = Mode::Add;
    // Adding has no original account, so checkSave and saveAccount receive an empty optional.
    m_edited.reset();
    setEditing(true);
    setAllFlagBoxes(false);
    armSelectAll(true);
    for (QLineEdit* edit : {m_staffNo, m_staffName, m_userName, m_password, m_passwordAgain})
        edit->clear();
    // A new account is an ordinary user; an administrator is chosen on purpose.
    m_userType->setCurrentIndex(1);
    m_staffNo->setFocus();
}

void Tpassword_advance::editAccount()
{
    if (m_current < 0 || m_current >= m_accounts.size())
        return;
    const Account& account = m_accounts[m_current];
    m_mode = Mode::Edit;
    // Keeps the original login name and administrator status, so a save can still find the row
    // after the name is changed, and checkSave can test for the last administrator.
    m_edited = EditedAccount {account.usrname, account.isAdministrator()};
    setEditing(true);
    m_staffName->setText(account.name);
    m_userName->setText(account.usrname);
    // An empty password on Save keeps the stored one.
    m_password->clear();
    m_passwordAgain->clear();
    m_staffNo->setFocus();
}

AccountInput Tpassword_advance::typedAccount() const
{
    AccountInput input;
    input.per_no = m_staffNo->text();
    input.name = m_staffName->text();
    input.usrname = m_userName->text();
    input.password = m_password->text();
    input.passwordAgain = m_passwordAgain->text();
    input.type_user = m_userType->currentIndex() + 1;
    for (int i = 0; i < kFlagCount; ++i)
        input.flags[static_cast<size_t>(i)] = m_flagBoxes[static_cast<size_t>(i)]->isChecked();
    return input;
}

void Tpassword_advance::reportSaveProblem(SaveProblem problem)
{
    const PasswordAdvanceTexts& texts = passwordAdvanceTexts();
    switch (problem) {
    case SaveProblem::None: return;
    case SaveProblem::UnknownStaff:
        inform(texts.unknownStaff);
        m_staffNo->setFocus();
        return;
    case SaveProblem::StaffHasAccount:
        inform(texts.staffHasAccount);
        m_staffNo->setFocus();
        return;
    // An empty login name gets focus only, with no message.
    case SaveProblem::EmptyLoginName: m_userName->setFocus(); return;
    case SaveProblem::TooLong:
        inform(texts.tooLong);
        (m_userName->text().size() > kMaxLoginLength ? m_userName : m_password)->setFocus();
        return;
    case SaveProblem::PasswordTooShort:
        inform(texts.tooShort);
        m_password->setFocus();
        return;
    case SaveProblem::PasswordsDiffer:
        inform(texts.passwordsDiffer);
        m_password->setFocus();
        return;
    case SaveProblem::LoginNameTaken:
        inform(texts.loginNameTaken);
        m_userName->setFocus();
        return;
    case SaveProblem::LastAdministrator:
        inform(texts.lastAdministrator);
        m_userType->setFocus();
        return;
    }
}

bool Tpassword_advance::editingOwnAccount() const
{
    // True only while editing an existing account whose original login name matches the one that
    // logged in.
    return m_edited && !m_loginKey.isEmpty() && m_edited->usrname == m_loginKey;
}

void Tpassword_advance::saveTypedAccount()
{
    if (m_mode == Mode::Normal)
        return;
    const AccountInput input = typedAccount();
    // Nothing is written until checkSave passes. If saveAccount then fails, the method returns
    // still in edit mode, so the typed values stay for another try.
    const SaveProblem problem = checkSave(*m_db, input, m_edited);
    if (problem != SaveProblem::None) {
        reportSaveProblem(problem);
        return;
    }
    if (!saveAccount(*m_db, input, m_edited, passwordAdvanceTexts().cannotProcess))
        return;
    // Must be read before m_edited is reset below, because editingOwnAccount depends on it.
    const bool ownAccount = editingOwnAccount();
    m_mode = Mode::Normal;
    m_edited.reset();
    setEditing(false);
    // Enter goes on to a harmless command, never to Delete.
    m_add->setFocus();
    // Show the account just saved.
    reloadAccounts(input.per_no);
    if (ownAccount) {
        // The menu follows the account that logged in, as it is now saved.
        m_loginKey = input.usrname;
        appState().user_type = input.type_user;
        applyAccountFlags(input.flags);
        // An administrator who demotes their own account loses the account panel at once.
        if (input.type_user != 1)
            showAccountPanel(false);
    }
}

void Tpassword_advance::cancelEditing()
{
    m_mode = Mode::Normal;
    m_edited.reset();
    // Cancel also leaves the staff picker if it is open.
    m_pages->setCurrentWidget(m_accountPage);
    setEditing(false);
    m_add->setFocus();
    showCurrentAccount();
}

void Tpassword_advance::deleteShownAccount()
{
    if (m_mode != Mode::Normal || m_current < 0 || m_current >= m_accounts.size())
        return;
    const PasswordAdvanceTexts& texts = passwordAdvanceTexts();
    const Account shown = m_accounts[m_current];
    // The administrator count comes from the database, not from m_accounts, so the last
    // administrator cannot be deleted.
    if (shown.isAdministrator() && administratorCount(*m_db) <= 1) {
        inform(texts.onlyAdministrator);
        return;
    }
    if (askBeforeDeleting(texts.deleteQuestion) != Answer::Yes)
        return;
    if (!deleteAccount(*m_db, shown.per_no, texts.cannotProcess))
        return;
    // With an empty staff number the list then shows its last account.
    reloadAccounts({});
}

void Tpassword_advance::printAccounts()
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    // The HTML is built once from a fresh read. paintRequested can fire more than once while the
    // preview is open, and each time it lays out the same text.
    const QString html = accountRegisterHtml(readAccounts(*m_db));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [html](QPrinter* target) {
        QTextDocument document;
        document.setHtml(html);
        document.print(target);
    });
    preview.exec();
}

void Tpassword_advance::toggleAllFlags()
{
    // When armed, every box is checked and the button then offers to uncheck them all; the next
    // click does the reverse.
    setAllFlagBoxes(m_checkAllArmed);
    armSelectAll(!m_checkAllArmed);
}

// ---- the staff picker ----

void Tpassword_advance::fillPicker()
{
    m_staffModel->removeRows(0, m_staffModel->rowCount());
    // Staff are read from the sale table, ordered by sale_no.
    QSqlQuery query = m_db->select(u"select sale_no, sale_name from sale order by sale_no"_s);
    while (query.next()) {
        auto* code = new QStandardItem(query.value(0).toString());
        auto* name = new QStandardItem(query.value(1).toString());
        m_staffModel->appendRow({code, name});
    }
}

void Tpassword_advance::openStaffPicker()
{
    m_pages->setCurrentWidget(m_picker);
    m_pickerSearch->clear();
    fillPicker();
    const QString staffNo = m_staffNo->text();
    for (int row = 0; row < m_staffModel->rowCount(); ++row) {
        // Preselects the row whose code exactly matches the typed staff number, if there is one.
        if (m_staffModel->item(row, 0)->text() == staffNo) {
            m_staffGrid->selectRow(row);
            break;
        }
    }
    m_pickerSearch->setFocus();
}

void Tpassword_advance::findTypedStaff()
{
    const int column = m_byCode->isChecked() ? 0 : 1;
    const QString typed = m_pickerSearch->text();
    for (int row = 0; row < m_staffModel->rowCount(); ++row) {
        // Selects the first row whose chosen column starts with the typed text, matched
        // case-sensitively. Empty text matches the first row.
        if (m_staffModel->item(row, column)->text().startsWith(typed, Qt::CaseSensitive)) {
            m_staffGrid->selectRow(row);
            break;
        }
    }
    m_staffGrid->setFocus();
}

void Tpassword_advance::pickerSearchByChanged()
{
    m_pickerSearch->clear();
    m_pickerSearch->setFocus();
}

void Tpassword_advance::closeStaffPicker()
{
    m_pages->setCurrentWidget(m_accountPage);
    const QModelIndex current = m_staffGrid->currentIndex();
    // With no current row, the account page returns with its fields unchanged.
    if (!current.isValid())
        return;
    m_staffNo->setText(m_staffModel->item(current.row(), 0)->text());
    m_staffName->setText(m_staffModel->item(current.row(), 1)->text());
    m_userName->setFocus();
}

}  // namespace korvel
