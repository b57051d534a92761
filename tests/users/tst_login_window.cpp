// The login window on a real main window: logging in and out, what the menu
// becomes, the account panel of administrators and its Save and Delete rules.
// After every case no password may be found in clear anywhere in the database.
#include "core/app/app_state.h"
#include "core/users/login_throttle.h"
#include "core/users/password_hash.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/shell/cmain.h"
#include "users_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using korvel::Answer;
using korvel::appState;
using korvel::Tmain;
using korvel::test::addAccount;
using korvel::test::flagsOf;
using korvel::test::reachable;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// The exact text the scripted dialogs must record when Delete is pressed on the sole type-1
// account; deleteRules compares it whole, so any change to the window's wording fails that case.
const QString kOnlyAdministrator = u"ไม่สามารถลบข้อมูลได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."_s;
// The confirmation asked before any allowed delete; deleteRules also checks that its default
// answer is No, so a stray Enter keeps the account.
const QString kDeleteQuestion = u"ต้องการลบข้อมูลนี้ ?"_s;
// Label1 greets the administrator as "Hello " followed by this name, read from the seed's staff
// register.
const QString kAdminName = u"ผู้ดูแลระบบ"_s;  // seed: the administrator's staff name

// Finds a control by object name anywhere under the window. A missing name stops the whole process
// with qFatal rather than returning null, so a renamed control fails at once instead of crashing
// later on a null pointer.
template <class T> T* child(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Shorthand for child<QLineEdit>, so lookups read as the kind of control the window uses.
QLineEdit* edit(QWidget* window, const QString& name)
{
    return child<QLineEdit>(window, name);
}

QPushButton* pushButton(QWidget* window, const QString& name)
{
    return child<QPushButton>(window, name);
}

// Check and radio boxes are pressed with Space: a click in the middle of a
// wide box can miss the box and its caption.
void press(QAbstractButton* box)
{
    QTest::keyClick(box, Qt::Key_Space);
}

// Clears first so the text replaces what the panel already shows (a browsed account's login name,
// say) rather than being appended. Key events instead of setText let the window's own key and
// text-change handling run as for a person typing.
void typeInto(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

// One row of market, read directly.
struct StoredAccount {
    // Stays false when no row has the staff code; deleteRules relies on this to tell that an
    // account is gone.
    bool found = false;
    QString usrname, passwd, name, per_no, type_user;
    QList<int> flags;  // the numbers of the allowed flags
};

// Opens its own named connection to the folder's database, apart from the application's, so the
// checks see what Save really wrote. Only the first row with that per_no is read. Columns ac1 to
// acN (N = kFlagCount) become flag numbers in ascending order when non-zero: ac6 = 1 and ac8 = 1
// give {6, 8}.
StoredAccount storedAccount(const TempDataFolder& folder, const QString& staffNo)
{
    StoredAccount account;
    const QString connection = u"read-account"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(folder.databasePath());
        db.open();
        QSqlQuery query(db);
        query.prepare(u"select * from market where per_no = :per_no"_s);
        query.bindValue(u":per_no"_s, staffNo);
        query.exec();
        if (query.next()) {
            account.found = true;
            account.usrname = query.value(u"usrname"_s).toString();
            account.passwd = query.value(u"passwd"_s).toString();
            account.name = query.value(u"name"_s).toString();
            account.per_no = query.value(u"per_no"_s).toString();
            account.type_user = query.value(u"type_user"_s).toString();
            for (int flag = 1; flag <= korvel::kFlagCount; ++flag) {
                if (query.value(u"ac"_s + QString::number(flag)).toInt() != 0)
                    account.flags << flag;
            }
        }
    }
    // Removing the named connection lets the next call add "read-account" again; adding an
    // existing name replaces the old connection with a warning.
    QSqlDatabase::removeDatabase(connection);
    return account;
}

// Counts every row of market through its own connection, as storedAccount does; the result stays
// -1 when the query gives no row.
int accountCount(const TempDataFolder& folder)
{
    const QString connection = u"count-accounts"_s;
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(folder.databasePath());
        db.open();
        QSqlQuery query(u"select count(*) from market"_s, db);
        if (query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(connection);
    return count;
}

}  // namespace

// Each case gets a fresh demo folder, a dialog recorder and a main window from init. Cases drive
// the login window through its controls by object name. cleanup then checks that no typed password
// appears in clear and that every stored hash is argon2id.
class TestLoginWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Order matters: the folder comes first because it points the shared values and KORVEL_HOME at
    // itself, and the main window built afterwards starts against it.
    void init();
    void cleanup();

    void loginMatchesNameInAnyCase_data();
    void loginMatchesNameInAnyCase();
    void missingStaffCodeStillLogsIn_data();
    void missingStaffCodeStillLogsIn();
    void accountPanelOnlyForAdministrators();
    void posFlagBetweenLogins();
    void logoutRestrictsEverything();
    void browsingKeepsTheMenu();
    void hintsShowOnlyTheUnchangedDefault();
    void saveInAddMode_data();
    void saveInAddMode();
    void editRefusals_data();
    void editRefusals();
    void editKeepsOrReplacesPassword();
    void deleteRules_data();
    void deleteRules();
    void newOrdinaryAccountSeesOnlyItsCommands();
    void newAccountAfterAnAdministratorIsOrdinary();
    void wrongPasswordsHoldOffTheNextTry();

private:
    QWidget* openLogin();
    // Types the name and password and presses Login, with Enter all the way.
    void login(QWidget* window, const QString& name, const QString& password);
    QWidget* loginAsAdmin();
    // Steps through the accounts until the one with this login name shows.
    void showAccount(QWidget* window, const QString& usrname);

    std::unique_ptr<TempDataFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<Tmain> m_main;
    QStringList m_secrets;  // passwords typed in this case
};

void TestLoginWindow::init()
{
    // The default content is the demo shop, whose staff register the cases below draw on (001,
    // 002, 003).
    m_folder = std::make_unique<TempDataFolder>();
    QVERIFY(m_folder->isValid());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_main = std::make_unique<Tmain>();
    m_secrets.clear();
    // The login throttle is shared across cases. wrongPasswordsHoldOffTheNextTry leaves five
    // failures recorded for "admin", which would otherwise make the next case's loginAsAdmin wait.
    korvel::loginThrottle().clear();
    // Staff 002 and 003 exist in the demo shop; 003 has an ordinary account.
    addAccount(*m_folder, u"kanya"_s, u"Kanya-55"_s, u"003"_s, u"Kanya"_s, u"2"_s, flagsOf({6, 8}));
    // m_secrets collects every clear password typed or stored in the case; cleanup searches the
    // whole database for each one.
    m_secrets << u"Kanya-55"_s;
}

// Windows and the main window are torn down before the database is scanned. The dialog recorder
// and the folder go last, since the folder's directory is removed with it.
void TestLoginWindow::cleanup()
{
    // openLoginWindow returns another window until none is open, so every login window left by the
    // case is deleted.
    while (QWidget* window = korvel::test::openLoginWindow())
        delete window;
    // Windows closed by GO, Logout or close() are deleted later; flushing DeferredDelete destroys
    // them now, inside this case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main.reset();
    // Each finding describes where a secret was found in clear; they are joined into the failure
    // message.
    const QStringList findings = korvel::test::clearTextFindings(*m_folder, m_secrets);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
    {
        // Every row, the seed administrator included, must hold an argon2id hash; the failure
        // message names the user whose passwd does not.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"hashes"_s);
        db.setDatabaseName(m_folder->databasePath());
        db.open();
        QSqlQuery query(u"select usrname, passwd from market"_s, db);
        while (query.next())
            QVERIFY2(query.value(1).toString().startsWith(u"$argon2id$"_s), qPrintable(query.value(0).toString()));
    }
    QSqlDatabase::removeDatabase(u"hashes"_s);
    m_dialogs.reset();
    m_folder.reset();
}

// Opens the window through its menu command, as a user would; qFatal because no case can go on
// without it.
QWidget* TestLoginWindow::openLogin()
{
    m_main->runCommand(u"mmlogin1"_s);
    QWidget* window = korvel::test::openLoginWindow();
    if (!window)
        qFatal("the login window did not open");
    return window;
}

// Asserts that focus moves name field, password field, Login button on each Return, so every login
// also checks the Enter chain. The last Return on Button1 submits.
void TestLoginWindow::login(QWidget* window, const QString& name, const QString& password)
{
    QLineEdit* nameField = edit(window, u"Edit1"_s);
    typeInto(nameField, name);
    QTest::keyClick(nameField, Qt::Key_Return);
    QCOMPARE(window->focusWidget(), edit(window, u"Edit2"_s));
    typeInto(edit(window, u"Edit2"_s), password);
    QTest::keyClick(edit(window, u"Edit2"_s), Qt::Key_Return);
    QCOMPARE(window->focusWidget(), pushButton(window, u"Button1"_s));
    QTest::keyClick(pushButton(window, u"Button1"_s), Qt::Key_Return);
}

// Logs in with the seed's admin/1234; user_type 1 means administrator. It stops the process
// otherwise, since the account panel cases depend on it.
QWidget* TestLoginWindow::loginAsAdmin()
{
    QWidget* window = openLogin();
    login(window, u"admin"_s, u"1234"_s);
    if (appState().user_type != 1)
        qFatal("the administrator could not log in");
    return window;
}

// nbFirst shows the first account, then up to ten nbNext clicks reach at most the eleventh. The
// final compare fails the case when the name is not among those.
void TestLoginWindow::showAccount(QWidget* window, const QString& usrname)
{
    QTest::mouseClick(child<QToolButton>(window, u"nbFirst"_s), Qt::LeftButton);
    for (int step = 0; step < 10 && edit(window, u"Edit4"_s)->text() != usrname; ++step)
        QTest::mouseClick(child<QToolButton>(window, u"nbNext"_s), Qt::LeftButton);
    QCOMPARE(edit(window, u"Edit4"_s)->text(), usrname);
}

// ---- logging in ----

void TestLoginWindow::loginMatchesNameInAnyCase_data()
{
    // userType 0 means refused. The rows show the name is matched in any letter case, while the
    // password must match exactly: "KANYA-55" or "1234 " with a trailing blank is refused.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("userType");  // 0: refused
    QTest::newRow("as stored") << u"admin"_s << u"1234"_s << 1;
    QTest::newRow("name in capitals") << u"ADMIN"_s << u"1234"_s << 1;
    QTest::newRow("ordinary, mixed case name") << u"KaNyA"_s << u"Kanya-55"_s << 2;
    QTest::newRow("password in other case") << u"kanya"_s << u"KANYA-55"_s << 0;
    QTest::newRow("wrong password") << u"admin"_s << u"4321"_s << 0;
    QTest::newRow("password with a blank") << u"admin"_s << u"1234 "_s << 0;
    QTest::newRow("another account's password") << u"admin"_s << u"Kanya-55"_s << 0;
    QTest::newRow("unknown name") << u"nobody"_s << u"1234"_s << 0;
}

void TestLoginWindow::loginMatchesNameInAnyCase()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, userType);
    QWidget* window = openLogin();
    // 204 is the narrow login window; 792 is the width with the administrator's account panel
    // open.
    QCOMPARE(window->width(), 204);
    login(window, name, password);

    // Neither outcome shows a dialog: a refusal is silent, with no hint whether the name or the
    // password was wrong.
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(u'\n')));
    QCOMPARE(appState().user_type, userType);
    // After a refusal the window is back to its start: no greeting, GO hidden, focus on the name
    // field, the menu still locked and no login name.
    if (userType == 0) {
        QVERIFY(child<QLabel>(window, u"Label1"_s)->text().isEmpty());
        QVERIFY(!pushButton(window, u"Button2"_s)->isVisibleTo(window));
        QCOMPARE(window->focusWidget(), edit(window, u"Edit1"_s));
        QCOMPARE(window->width(), 204);
        QVERIFY(!m_main->command(u"mminstock"_s)->isEnabled());
        QVERIFY(appState().login_name.isEmpty());
        return;
    }
    const bool admin = userType == 1;
    // login_name keeps the name as typed, "ADMIN" for instance, not as stored.
    QCOMPARE(appState().login_name, name);  // as typed
    // 001 is the seed administrator's staff code; 003 is Kanya's, added in init.
    QCOMPARE(appState().user_staff_no, admin ? u"001"_s : u"003"_s);
    // A login also makes the logged-in staff member the current sale person.
    QCOMPARE(appState().sale_person_no, appState().user_staff_no);
    QCOMPARE(appState().sale_person_name, appState().user_staff_name);
    QCOMPARE(child<QLabel>(window, u"Label1"_s)->text(), u"Hello "_s + (admin ? kAdminName : u"Kanya"_s));
    QCOMPARE(
        child<QLabel>(window, u"Label2"_s)->text(), appState().user_staff_no + u" : "_s + appState().user_staff_name);
    QVERIFY(pushButton(window, u"Button2"_s)->isVisibleTo(window));
    QCOMPARE(window->focusWidget(), pushButton(window, u"Button2"_s));
    QCOMPARE(window->width(), admin ? 792 : 204);
    // mmCheck_Head is reachable only for an administrator; mminstock for both accounts here.
    QCOMPARE(reachable(*m_main, u"mmCheck_Head"_s), admin);
    QVERIFY(reachable(*m_main, u"mminstock"_s));

    // GO closes the window; the login outlives it.
    QPointer<QWidget> guard = window;
    QTest::mouseClick(pushButton(window, u"Button2"_s), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // The login state and the menu stay after GO closes the window.
    QCOMPARE(appState().user_type, userType);
    QVERIFY(reachable(*m_main, u"mminstock"_s));
}

void TestLoginWindow::missingStaffCodeStillLogsIn_data()
{
    // langque "0" gives the Thai text and "1" the English one; the "2" row expects the same text
    // as "0".
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("message");
    QTest::newRow("thai") << u"0"_s
                          << u"ไม่มีพนักงาน 099  ใน ทะเบียนอ้างอิง พนักงาน... เลือกพนักงานคนอื่น หรือต้องไปเพิ่มข้อมูลก่อน..."_s;
    QTest::newRow("english") << u"1"_s << u"Not define user..."_s;
    QTest::newRow("lao shows thai")
        << u"2"_s << u"ไม่มีพนักงาน 099  ใน ทะเบียนอ้างอิง พนักงาน... เลือกพนักงานคนอื่น หรือต้องไปเพิ่มข้อมูลก่อน..."_s;
}

// A staff code missing from the staff register brings exactly one message, yet the login goes
// through as type 2 with an empty staff name, and the greeting labels and GO stay hidden.
void TestLoginWindow::missingStaffCodeStillLogsIn()
{
    QFETCH(QString, langque);
    QFETCH(QString, message);
    m_folder->setSetting(u"langque"_s, langque);
    addAccount(*m_folder, u"ghost"_s, u"Ghost-12"_s, u"099"_s, u"Ghost"_s, u"2"_s, flagsOf({6, 9}));
    m_secrets << u"Ghost-12"_s;
    // Preset values, so the checks below show the login overwrote them with 099 and an empty name.
    appState().sale_person_no = u"001"_s;
    appState().sale_person_name = u"before"_s;
    QWidget* window = openLogin();
    login(window, u"ghost"_s, u"Ghost-12"_s);

    QCOMPARE(m_dialogs->texts(), QStringList {message});
    QCOMPARE(appState().user_type, 2);
    QCOMPARE(appState().user_staff_no, u"099"_s);
    QCOMPARE(appState().user_staff_name, QString());
    QCOMPARE(appState().sale_person_no, u"099"_s);
    QCOMPARE(appState().sale_person_name, QString());
    QCOMPARE(appState().edit_granted, 1);
    // Flags 6 and 9 for this account: mminstock is reachable and mmoutstock is not.
    QVERIFY(reachable(*m_main, u"mminstock"_s));
    QVERIFY(!reachable(*m_main, u"mmoutstock"_s));
    QVERIFY(child<QLabel>(window, u"Label1"_s)->text().isEmpty());
    QVERIFY(child<QLabel>(window, u"Label2"_s)->text().isEmpty());
    QVERIFY(!pushButton(window, u"Button2"_s)->isVisibleTo(window));
    QCOMPARE(window->width(), 204);
}

// One window serves several logins in a row without being closed, as when people take turns at one
// keyboard.
void TestLoginWindow::accountPanelOnlyForAdministrators()
{
    QWidget* window = openLogin();
    // Fetched before any login, so the same panel object is checked after each one.
    QWidget* panel = child<QWidget>(window, u"Panel2"_s);
    login(window, u"kanya"_s, u"Kanya-55"_s);
    QCOMPARE(window->width(), 204);
    QVERIFY(!panel->isVisibleTo(window));

    login(window, u"admin"_s, u"1234"_s);
    QCOMPARE(window->width(), 792);
    QVERIFY(panel->isVisibleTo(window));
    QVERIFY(!child<QWidget>(window, u"Panel3"_s)->isVisibleTo(window));  // the staff picker
    QVERIFY(pushButton(window, u"Button5"_s)->isEnabled());              // Edit
    QVERIFY(!pushButton(window, u"Button6"_s)->isEnabled());             // Save
    QVERIFY(!pushButton(window, u"Button7"_s)->isEnabled());             // Cancel

    // The next person at the keyboard fails: the panel closes, the menu stays as last applied.
    login(window, u"kanya"_s, u"wrong-1"_s);
    QCOMPARE(appState().user_type, 0);
    QCOMPARE(window->width(), 204);
    QVERIFY(!panel->isVisibleTo(window));
    // The failed login leaves the administrator's menu in place; only Kanya's successful login
    // below replaces it.
    QVERIFY(reachable(*m_main, u"mmCheck_Head"_s));

    login(window, u"kanya"_s, u"Kanya-55"_s);
    QCOMPARE(window->width(), 204);
    QVERIFY(!reachable(*m_main, u"mmCheck_Head"_s));
    QVERIFY(m_dialogs->shown.isEmpty());
}

// Flag 15 alone makes mmpos_quick reachable but not mmcashdrawer.
void TestLoginWindow::posFlagBetweenLogins()
{
    addAccount(*m_folder, u"till"_s, u"Till-31"_s, u"002"_s, u"Till"_s, u"2"_s, flagsOf({15}));
    m_secrets << u"Till-31"_s;
    QWidget* window = openLogin();
    login(window, u"till"_s, u"Till-31"_s);
    QVERIFY(reachable(*m_main, u"mmpos_quick"_s));
    QVERIFY(reachable(*m_main, u"mmcashdrawer"_s) == false);  // the drawer needs its own flag

    QPointer<QWidget> guard = window;
    // Closed with close() instead of GO; the guard waits until it is deleted before the next
    // window opens.
    window->close();
    QTRY_VERIFY(!guard);
    window = openLogin();
    login(window, u"kanya"_s, u"Kanya-55"_s);  // no point-of-sale flag
    // For Kanya, mmpos_quick stays enabled while reachable reports false, so these checks use
    // reachable rather than the enabled state.
    QVERIFY(!m_main->command(u"mmpos"_s)->isEnabled());
    QVERIFY(m_main->command(u"mmpos_quick"_s)->isEnabled());
    QVERIFY(!reachable(*m_main, u"mmpos_quick"_s));
}

void TestLoginWindow::logoutRestrictsEverything()
{
    // With the administrator logged in, every visible restricted command is enabled except the two
    // analysis reports, which stay disabled even for type 1.
    QWidget* window = loginAsAdmin();
    for (const QString& command : korvel::restrictedCommands()) {
        QAction* action = m_main->command(command);
        if (!action->isVisible())
            continue;  // a hidden command is never enabled, whatever its flag
        const bool never = command == u"mmrep_ana_in"_s || command == u"mmrep_ana_out"_s;
        QVERIFY2(action->isEnabled() != never, qPrintable(command));
    }
    QCOMPARE(appState().edit_granted, 1);

    QPointer<QWidget> guard = window;
    // Button3 logs out and closes the window; afterwards every restricted command is disabled,
    // hidden ones included.
    QTest::mouseClick(pushButton(window, u"Button3"_s), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    for (const QString& command : korvel::restrictedCommands())
        QVERIFY2(!m_main->command(command)->isEnabled(), qPrintable(command));
    QCOMPARE(appState().user_type, 0);
    QCOMPARE(appState().edit_granted, 0);
    // Only the login command stays reachable, so someone can log in again.
    QVERIFY(reachable(*m_main, u"mmlogin1"_s));
    QVERIFY(m_dialogs->shown.isEmpty());
}

// Showing another account in the panel fills its fields from the row but does not apply its flags
// to the menu or change who is logged in.
void TestLoginWindow::browsingKeepsTheMenu()
{
    QWidget* window = loginAsAdmin();
    showAccount(window, u"kanya"_s);
    QCOMPARE(edit(window, u"Edit7"_s)->text(), u"003"_s);
    // Kanya's flags {6, 8} show as CheckBox6 checked and CheckBox1 clear; ComboBox1 index 1 is the
    // type stored as "2".
    QVERIFY(child<QCheckBox>(window, u"CheckBox6"_s)->isChecked());
    QVERIFY(!child<QCheckBox>(window, u"CheckBox1"_s)->isChecked());
    QCOMPARE(child<QComboBox>(window, u"ComboBox1"_s)->currentIndex(), 1);
    // The password field stays empty while browsing; the stored hash is never shown.
    QVERIFY(edit(window, u"Edit5"_s)->text().isEmpty());
    // The administrator's menu stays.
    QVERIFY(reachable(*m_main, u"mmCheck_Head"_s));
    QCOMPARE(appState().edit_granted, 1);
    QCOMPARE(appState().user_staff_no, u"001"_s);
}

// Label3 and Label4 show the default admin/1234 while that password is unchanged. After it changes
// both are hidden.
void TestLoginWindow::hintsShowOnlyTheUnchangedDefault()
{
    QWidget* window = openLogin();
    QCOMPARE(child<QLabel>(window, u"Label3"_s)->text(), u"admin"_s);
    QCOMPARE(child<QLabel>(window, u"Label4"_s)->text(), u"1234"_s);
    QVERIFY(child<QLabel>(window, u"Label4"_s)->isVisibleTo(window));
    delete window;

    // Once the administrator has another password, no hint gives the old one away.
    window = loginAsAdmin();
    showAccount(window, u"admin"_s);
    // Button5 is Edit, Edit5 and Edit6 hold the password and its repeat, and Button6 is Save.
    QTest::mouseClick(pushButton(window, u"Button5"_s), Qt::LeftButton);
    typeInto(edit(window, u"Edit5"_s), u"Boss-9090"_s);
    typeInto(edit(window, u"Edit6"_s), u"Boss-9090"_s);
    m_secrets << u"Boss-9090"_s;
    QTest::mouseClick(pushButton(window, u"Button6"_s), Qt::LeftButton);
    // The new password is checked against the stored hash, proving the Save reached the database.
    QVERIFY(korvel::verifyPassword(u"Boss-9090"_s, storedAccount(*m_folder, u"001"_s).passwd));
    delete window;
    window = openLogin();
    QVERIFY(!child<QLabel>(window, u"Label3"_s)->isVisibleTo(window));
    QVERIFY(!child<QLabel>(window, u"Label4"_s)->isVisibleTo(window));
}

// ---- the account panel ----

void TestLoginWindow::saveInAddMode_data()
{
    // An empty message means no dialog at all. The rows mark the limits: 16 characters at most
    // ("abcdefghijklmnop" plus "q" is 17; "Suda-1234567890ab" is 17) and 4 at least ("S-1" is
    // refused, "S-12" saved).
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("staffNo");
    QTest::addColumn<QString>("usrname");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");  // empty: none
    QTest::addColumn<bool>("saved");

    const QString sixteen = u"abcdefghijklmnop"_s;
    QTest::newRow("empty login name") << u"0"_s << u"002"_s << QString() << u"Suda-11"_s << u"Suda-11"_s << QString()
                                      << false;
    QTest::newRow("unknown staff") << u"0"_s << u"777"_s << u"suda"_s << u"Suda-11"_s << u"Suda-11"_s
                                   << u"ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน..."_s << false;
    QTest::newRow("unknown staff, english")
        << u"1"_s << u"777"_s << u"suda"_s << u"Suda-11"_s << u"Suda-11"_s << u"Cannot find data..."_s << false;
    QTest::newRow("staff already has an account") << u"0"_s << u"001"_s << u"suda"_s << u"Suda-11"_s << u"Suda-11"_s
                                                  << u"รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว..."_s << false;
    QTest::newRow("passwords differ") << u"0"_s << u"002"_s << u"suda"_s << u"Suda-11"_s << u"Suda-12"_s
                                      << u"รหัสไม่เหมือนกัน ลองอีกครั้ง"_s << false;
    QTest::newRow("passwords differ, english")
        << u"1"_s << u"002"_s << u"suda"_s << u"Suda-11"_s << u"Suda-12"_s << u"Password Not Match..."_s << false;
    // Login names are unique in any case: "KANYA" clashes with the stored "kanya".
    QTest::newRow("login name of another account in other case")
        << u"1"_s << u"002"_s << u"KANYA"_s << u"Suda-11"_s << u"Suda-11"_s << u"User name already in use..."_s
        << false;
    QTest::newRow("login name too long") << u"1"_s << u"002"_s << sixteen + u"q"_s << u"Suda-11"_s << u"Suda-11"_s
                                         << u"User name and password: 16 characters at most..."_s << false;
    QTest::newRow("password too long") << u"1"_s << u"002"_s << u"suda"_s << u"Suda-1234567890ab"_s
                                       << u"Suda-1234567890ab"_s
                                       << u"User name and password: 16 characters at most..."_s << false;
    QTest::newRow("password of three characters")
        << u"0"_s << u"002"_s << u"suda"_s << u"S-1"_s << u"S-1"_s << u"รหัสผ่านต้องยาวอย่างน้อย 4 ตัวอักษร..."_s << false;
    QTest::newRow("password of three characters, Lao")
        << u"2"_s << u"002"_s << u"suda"_s << u"S-1"_s << u"S-1"_s << u"ລະຫັດຜ່ານຕ້ອງຍາວຢ່າງໜ້ອຍ 4 ຕົວອັກສອນ..."_s << false;
    QTest::newRow("password of four characters")
        << u"1"_s << u"002"_s << u"suda"_s << u"S-12"_s << u"S-12"_s << QString() << true;
    QTest::newRow("sixteen characters each")
        << u"0"_s << u"002"_s << sixteen << u"Suda-1234567890a"_s << u"Suda-1234567890a"_s << QString() << true;
}

// Each row fills the add form after Add (Button4) and presses Save, then checks the dialog text,
// the row count and the mode the panel is left in.
void TestLoginWindow::saveInAddMode()
{
    QFETCH(QString, langque);
    QFETCH(QString, staffNo);
    QFETCH(QString, usrname);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, message);
    QFETCH(bool, saved);
    m_folder->setSetting(u"langque"_s, langque);
    // Both typings count as secrets even when refused, so cleanup shows a refused Save wrote
    // neither.
    m_secrets << password << again;
    // Counted before logging in, so any row Save adds shows as before + 1.
    const int before = accountCount(*m_folder);
    QWidget* window = loginAsAdmin();

    QTest::mouseClick(pushButton(window, u"Button4"_s), Qt::LeftButton);
    QCOMPARE(window->focusWidget(), edit(window, u"Edit7"_s));
    typeInto(edit(window, u"Edit7"_s), staffNo);
    // Set directly because Thai text cannot be typed as key events.
    edit(window, u"Edit9"_s)->setText(u"นางสาวสุดา ขายเก่ง"_s);
    typeInto(edit(window, u"Edit4"_s), usrname);
    typeInto(edit(window, u"Edit5"_s), password);
    typeInto(edit(window, u"Edit6"_s), again);
    QTest::mouseClick(pushButton(window, u"Button6"_s), Qt::LeftButton);

    QCOMPARE(m_dialogs->texts(), message.isEmpty() ? QStringList {} : QStringList {message});
    QCOMPARE(accountCount(*m_folder), before + (saved ? 1 : 0));
    // A refused Save stays in add mode with the fields as typed.
    QCOMPARE(pushButton(window, u"Button6"_s)->isEnabled(), !saved);
    // Add is enabled again only after a successful Save.
    QCOMPARE(pushButton(window, u"Button4"_s)->isEnabled(), saved);
    if (!saved) {
        QCOMPARE(edit(window, u"Edit4"_s)->text(), usrname);
        return;
    }
    const StoredAccount account = storedAccount(*m_folder, staffNo);
    QCOMPARE(account.usrname, usrname);
    QVERIFY(korvel::verifyPassword(password, account.passwd));
    QCOMPARE(edit(window, u"Edit4"_s)->text(), usrname);  // the panel shows the new account
    // After a successful Save the password field is emptied, even though the panel shows the new
    // account.
    QVERIFY(edit(window, u"Edit5"_s)->text().isEmpty());
}

void TestLoginWindow::editRefusals_data()
{
    // "001" is the administrator's staff code and "Admin" clashes with "admin" in any case.
    // ComboBox1 index 1 is the ordinary type, refused for the sole administrator. An empty login
    // name is refused without a message.
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("staff code of another account")
        << u"kanya"_s << u"Edit7"_s << u"001"_s << u"รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว..."_s;
    QTest::newRow("login name of another account")
        << u"kanya"_s << u"Edit4"_s << u"Admin"_s << u"ชื่อผู้ใช้นี้มีอยู่ใน ทะเบียน Login แล้ว..."_s;
    QTest::newRow("empty login name") << u"kanya"_s << u"Edit4"_s << QString() << QString();
    QTest::newRow("only administrator made ordinary")
        << u"admin"_s << u"ComboBox1"_s << u"1"_s
        << u"ไม่สามารถเปลี่ยนระดับได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."_s;
}

// After each refusal the stored login name, type and hash are unchanged, and the panel stays in
// edit mode with Save enabled.
void TestLoginWindow::editRefusals()
{
    QFETCH(QString, account);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QWidget* window = loginAsAdmin();
    // Maps the account's login name to its staff code in the demo data plus init.
    const QString staffNo = account == u"admin"_s ? u"001"_s : u"003"_s;
    const StoredAccount before = storedAccount(*m_folder, staffNo);
    showAccount(window, account);
    QTest::mouseClick(pushButton(window, u"Button5"_s), Qt::LeftButton);
    if (field == u"ComboBox1"_s)
        child<QComboBox>(window, field)->setCurrentIndex(value.toInt());
    else
        typeInto(edit(window, field), value);
    QTest::mouseClick(pushButton(window, u"Button6"_s), Qt::LeftButton);

    QCOMPARE(m_dialogs->texts(), message.isEmpty() ? QStringList {} : QStringList {message});
    QVERIFY(pushButton(window, u"Button6"_s)->isEnabled());  // still in edit mode
    const StoredAccount after = storedAccount(*m_folder, staffNo);
    QCOMPARE(after.usrname, before.usrname);
    QCOMPARE(after.type_user, before.type_user);
    QCOMPARE(after.passwd, before.passwd);
}

// An Edit that leaves the password fields empty keeps the stored hash string exactly. Pressing
// CheckBox7 adds flag 7, so {6, 8} becomes {6, 7, 8}. A second Edit with a typed password replaces
// the hash.
void TestLoginWindow::editKeepsOrReplacesPassword()
{
    QWidget* window = loginAsAdmin();
    const QString hashBefore = storedAccount(*m_folder, u"003"_s).passwd;
    showAccount(window, u"kanya"_s);
    QTest::mouseClick(pushButton(window, u"Button5"_s), Qt::LeftButton);
    QVERIFY(edit(window, u"Edit5"_s)->text().isEmpty());
    // The login name is editable only in edit mode; Save makes it read-only again.
    QVERIFY(!edit(window, u"Edit4"_s)->isReadOnly());
    typeInto(edit(window, u"Edit4"_s), u"kanya2"_s);
    press(child<QCheckBox>(window, u"CheckBox7"_s));
    QTest::mouseClick(pushButton(window, u"Button6"_s), Qt::LeftButton);
    QVERIFY(m_dialogs->shown.isEmpty());
    StoredAccount stored = storedAccount(*m_folder, u"003"_s);
    QCOMPARE(stored.usrname, u"kanya2"_s);
    QCOMPARE(stored.passwd, hashBefore);
    QCOMPARE(stored.flags, (QList<int> {6, 7, 8}));
    QCOMPARE(edit(window, u"Edit4"_s)->text(), u"kanya2"_s);
    QVERIFY(edit(window, u"Edit4"_s)->isReadOnly());
    // Someone else's account: the administrator's menu stays as it was.
    QVERIFY(reachable(*m_main, u"mmCheck_Head"_s));

    QTest::mouseClick(pushButton(window, u"Button5"_s), Qt::LeftButton);
    typeInto(edit(window, u"Edit5"_s), u"Kanya-77"_s);
    typeInto(edit(window, u"Edit6"_s), u"Kanya-77"_s);
    m_secrets << u"Kanya-77"_s;
    QTest::mouseClick(pushButton(window, u"Button6"_s), Qt::LeftButton);
    stored = storedAccount(*m_folder, u"003"_s);
    QVERIFY(korvel::verifyPassword(u"Kanya-77"_s, stored.passwd));
    QVERIFY(!korvel::verifyPassword(u"Kanya-55"_s, stored.passwd));
}

void TestLoginWindow::deleteRules_data()
{
    // With a second administrator (boss, staff 002, type 1) either administrator can be deleted
    // after the question. The sole administrator is refused without one, and an ordinary account
    // goes only on Yes.
    QTest::addColumn<bool>("secondAdministrator");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("only administrator") << false << u"admin"_s << true << QStringList {kOnlyAdministrator} << false;
    QTest::newRow("one of two administrators") << true << u"admin"_s << true << QStringList {kDeleteQuestion} << true;
    QTest::newRow("the other administrator") << true << u"boss"_s << true << QStringList {kDeleteQuestion} << true;
    QTest::newRow("ordinary, answered no") << false << u"kanya"_s << false << QStringList {kDeleteQuestion} << false;
    QTest::newRow("ordinary, answered yes") << false << u"kanya"_s << true << QStringList {kDeleteQuestion} << true;
}

void TestLoginWindow::deleteRules()
{
    QFETCH(bool, secondAdministrator);
    QFETCH(QString, account);
    QFETCH(bool, yes);
    QFETCH(QStringList, texts);
    QFETCH(bool, deleted);
    if (secondAdministrator) {
        addAccount(*m_folder, u"boss"_s, u"Boss-77"_s, u"002"_s, u"Boss"_s, u"1"_s, flagsOf({1}));
        m_secrets << u"Boss-77"_s;
    }
    const QString staffNo = account == u"admin"_s ? u"001"_s : account == u"boss"_s ? u"002"_s : u"003"_s;
    QWidget* window = loginAsAdmin();
    showAccount(window, account);
    // The answer is queued before the click; in the sole-administrator row no question is asked
    // and it goes unused.
    m_dialogs->answers.enqueue(yes ? Answer::Yes : Answer::No);
    QTest::mouseClick(pushButton(window, u"Button8"_s), Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), texts);
    // The question defaults to No, so a stray Enter keeps the account.
    if (texts.first() == kDeleteQuestion)
        QCOMPARE(m_dialogs->shown.first().defaultAnswer, Answer::No);
    QCOMPARE(storedAccount(*m_folder, staffNo).found, !deleted);
    // After a delete the panel no longer shows the removed name; after a refusal or a No it still
    // shows some account.
    QVERIFY(edit(window, u"Edit4"_s)->text() != (deleted ? account : QString()));
}

// The whole round: the administrator grants a new ordinary account a few
// flags through the panel; that person then logs in and reaches only those.
void TestLoginWindow::newOrdinaryAccountSeesOnlyItsCommands()
{
    QWidget* window = loginAsAdmin();
    showAccount(window, u"kanya"_s);  // the type choice shows "2 USER", which Add keeps
    QTest::mouseClick(pushButton(window, u"Button4"_s), Qt::LeftButton);
    // Add clears the flag boxes even though Kanya's were checked.
    QVERIFY(!child<QCheckBox>(window, u"CheckBox6"_s)->isChecked());

    // The staff picker: by name, then Back copies the staff row.
    QTest::mouseClick(pushButton(window, u"Button10"_s), Qt::LeftButton);
    QVERIFY(child<QWidget>(window, u"Panel3"_s)->isVisibleTo(window));
    QCOMPARE(window->focusWidget(), edit(window, u"Edit8"_s));
    // "00" is typed first only to show that choosing the name search (RadioButton2) empties the
    // search field.
    edit(window, u"Edit8"_s)->setText(u"00"_s);
    press(child<QRadioButton>(window, u"RadioButton2"_s));
    QVERIFY(edit(window, u"Edit8"_s)->text().isEmpty());
    edit(window, u"Edit8"_s)->setText(u"นางสาว"_s);  // Thai cannot be typed as key events
    QTest::keyClick(edit(window, u"Edit8"_s), Qt::Key_Return);
    // Return in the search field runs it and moves focus to the result grid; Button11 is Back.
    QCOMPARE(window->focusWidget(), child<QTableView>(window, u"DBGrid1"_s));
    QTest::mouseClick(pushButton(window, u"Button11"_s), Qt::LeftButton);
    QVERIFY(!child<QWidget>(window, u"Panel3"_s)->isVisibleTo(window));
    // 002 is the demo staff member found by that name search.
    QCOMPARE(edit(window, u"Edit7"_s)->text(), u"002"_s);
    QCOMPARE(edit(window, u"Edit9"_s)->text(), u"นางสาวสุดา ขายเก่ง"_s);

    typeInto(edit(window, u"Edit4"_s), u"suda"_s);
    typeInto(edit(window, u"Edit5"_s), u"Suda-2024"_s);
    typeInto(edit(window, u"Edit6"_s), u"Suda-2024"_s);
    m_secrets << u"Suda-2024"_s;

    // Select all, then none again, then three flags by hand.
    QPushButton* toggle = pushButton(window, u"ToggleBox1"_s);
    // The toggle's caption switches between its two texts on each click, and the first click
    // checks all kFlagCount boxes.
    QCOMPARE(toggle->text(), u"เลือกทั้งหมด"_s);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), u"ไม่เลือกทั้งหมด"_s);
    for (int flag = 1; flag <= korvel::kFlagCount; ++flag)
        QVERIFY(child<QCheckBox>(window, u"CheckBox"_s + QString::number(flag))->isChecked());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), u"เลือกทั้งหมด"_s);
    // Flags 6, 15 and 25 after the second click cleared them all.
    for (int flag : {6, 15, 25})
        press(child<QCheckBox>(window, u"CheckBox"_s + QString::number(flag)));

    // Return in the repeat field moves focus to Save, and Return there saves, the same Enter chain
    // as at login.
    QTest::keyClick(edit(window, u"Edit6"_s), Qt::Key_Return);
    QCOMPARE(window->focusWidget(), pushButton(window, u"Button6"_s));
    QTest::keyClick(pushButton(window, u"Button6"_s), Qt::Key_Return);
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(u'\n')));

    const StoredAccount stored = storedAccount(*m_folder, u"002"_s);
    QCOMPARE(stored.usrname, u"suda"_s);
    QCOMPARE(stored.name, u"นางสาวสุดา ขายเก่ง"_s);
    QCOMPARE(stored.type_user, u"2"_s);
    QCOMPARE(stored.flags, (QList<int> {6, 15, 25}));
    QVERIFY(korvel::verifyPassword(u"Suda-2024"_s, stored.passwd));
    // Adding an account does not replace the administrator's menu.
    QVERIFY(reachable(*m_main, u"mmCheck_Head"_s));  // still the administrator's menu

    QPointer<QWidget> guard = window;
    // Logout (Button3), then the new account logs in at the narrow width with its staff line.
    QTest::mouseClick(pushButton(window, u"Button3"_s), Qt::LeftButton);
    QTRY_VERIFY(!guard);
    window = openLogin();
    login(window, u"suda"_s, u"Suda-2024"_s);
    QCOMPARE(window->width(), 204);
    QCOMPARE(child<QLabel>(window, u"Label2"_s)->text(), u"002 : นางสาวสุดา ขายเก่ง"_s);
    // Reachable with flags 6, 15 and 25.
    for (const QString& command : {u"mminstock"_s, u"mmpos_quick"_s, u"mmrep_product"_s, u"mmrep_best_sale"_s})
        QVERIFY2(reachable(*m_main, command), qPrintable(command));
    // Commands this account's flags do not cover, and the administrator's command.
    for (const QString& command : {u"mmCheck_Head"_s, u"mmoutstock"_s, u"mmcashdrawer"_s, u"mmref_product"_s,
             u"mmrep_in_stock_sn"_s, u"mmrep_cust"_s, u"mmref_sys"_s})
        QVERIFY2(!reachable(*m_main, command), qPrintable(command));
    QCOMPARE(appState().edit_granted, 0);
}

// Add while an administrator is shown starts an ordinary account; after Save
// the focus is on a harmless command, so two more Enters delete nothing.
void TestLoginWindow::newAccountAfterAnAdministratorIsOrdinary()
{
    QWidget* window = loginAsAdmin();
    showAccount(window, u"admin"_s);
    QTest::mouseClick(pushButton(window, u"Button4"_s), Qt::LeftButton);
    // Add while the administrator is shown still starts at index 1, the ordinary type, saved as
    // "2".
    QCOMPARE(child<QComboBox>(window, u"ComboBox1"_s)->currentIndex(), 1);
    typeInto(edit(window, u"Edit7"_s), u"002"_s);
    typeInto(edit(window, u"Edit4"_s), u"suda"_s);
    typeInto(edit(window, u"Edit5"_s), u"Suda-2024"_s);
    typeInto(edit(window, u"Edit6"_s), u"Suda-2024"_s);
    m_secrets << u"Suda-2024"_s;
    QTest::keyClick(edit(window, u"Edit6"_s), Qt::Key_Return);
    QTest::keyClick(pushButton(window, u"Button6"_s), Qt::Key_Return);
    QCOMPARE(storedAccount(*m_folder, u"002"_s).type_user, u"2"_s);

    // After Save the focus is not on Delete (Button8), so the next Enters cannot start a delete.
    QVERIFY(window->focusWidget() != pushButton(window, u"Button8"_s));
    // nullopt answers any question as Enter would, with its default; one answer is queued for each
    // of the two presses.
    m_dialogs->answers.enqueue(std::nullopt);  // Enter on any question
    m_dialogs->answers.enqueue(std::nullopt);
    for (int press = 0; press < 2; ++press)
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);

    QVERIFY(storedAccount(*m_folder, u"002"_s).found);
}

// After five wrong passwords for a name the login rests a while, saying
// nothing; then the right password logs in.
void TestLoginWindow::wrongPasswordsHoldOffTheNextTry()
{
    QWidget* window = openLogin();
    QLineEdit* name = edit(window, u"Edit1"_s);
    QLineEdit* password = edit(window, u"Edit2"_s);
    QPushButton* login = pushButton(window, u"Button1"_s);
    // Five failures for the name; per LoginThrottle the fifth brings a wait of 1000 ms, during
    // which the window disables its fields and Login.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        QVERIFY2(login->isEnabled() && name->isEnabled(), qPrintable(QString::number(attempt)));
        // "ADMIN" counts against the stored "admin", since the throttle ignores case.
        name->setText(u"ADMIN"_s);  // any letter case counts for the name
        password->setText(u"wrong"_s);
        QTest::mouseClick(login, Qt::LeftButton);
        QCOMPARE(appState().user_type, 0);
    }
    QVERIFY(!login->isEnabled());
    QVERIFY(!name->isEnabled());
    QVERIFY(!password->isEnabled());
    // The wait is silent: no dialog tells that the login is held off.
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(u'|')));

    // Allows up to 5000 ms for the controls to come back, well over the 1000 ms wait after five
    // failures.
    QTRY_VERIFY_WITH_TIMEOUT(login->isEnabled(), 5000);
    QVERIFY(name->isEnabled());
    name->setText(u"admin"_s);
    password->setText(u"1234"_s);
    QTest::mouseClick(login, Qt::LeftButton);
    QCOMPARE(appState().user_type, 1);
}

// QTEST_MAIN builds the application object and runs every private slot as a case, with init and
// cleanup around each one.
QTEST_MAIN(TestLoginWindow)
#include "tst_login_window.moc"
