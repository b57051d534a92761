// The salesperson prompt of the till: exact matching, the three-failure
// rule, and the current salesperson it leaves behind.
#include "core/app/app_state.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/users/cpassword_pos.h"
#include "users_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using korvel::appState;
using korvel::Tpassword_pos;
using korvel::test::addAccount;
using korvel::test::flagsOf;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// The message texts ScriptedDialogs records: kNotFound after each failed attempt, and kRefused
// once after the third failure.
const QString kNotFound = u"...ไม่ถูกต้อง..."_s;
const QString kRefused = u"รหัสไม่ถูกต้อง เกิน 3 ครั้งแล้ว... ปรึกษา ADMIN ระบบ"_s;

using Attempt = std::pair<QString, QString>;  // user name, password

// One attempt as the cashier makes it: name, Enter, password, Enter (to the
// button), Enter on the button.
void attempt(Tpassword_pos& prompt, const Attempt& typed)
{
    auto* name = prompt.findChild<QLineEdit*>(u"Edit1"_s);
    auto* password = prompt.findChild<QLineEdit*>(u"Edit2"_s);
    auto* button = prompt.findChild<QPushButton*>(u"Button1"_s);
    // QTest::keyClicks sends keys straight to the given field whatever has focus, so typing the
    // password first still fills both fields.
    QTest::keyClicks(password, typed.second);
    QTest::keyClicks(name, typed.first);
    // Return in the password field has to move focus to the button, which the next line checks,
    // before Return on the button submits.
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(prompt.focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
}

}  // namespace

class TestSalespersonPrompt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void attempts_data();
    void attempts();
    void enterInNameFieldAttempts();
    void closingWithoutAttemptRefuses();
    void askSalespersonReportsAcceptance();
};

// staffNo is an empty QString when no salesperson should remain after the attempts.
void TestSalespersonPrompt::attempts_data()
{
    QTest::addColumn<QList<Attempt>>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("staffNo");  // the salesperson afterwards

    const Attempt right {u"suda"_s, u"Suda-99"_s};
    const Attempt wrong {u"suda"_s, u"Suda-98"_s};
    QTest::newRow("match") << QList<Attempt> {right} << true << QStringList {} << u"002"_s;
    QTest::newRow("blanks around the name are trimmed")
        << QList<Attempt> {{u"  suda "_s, u"Suda-99"_s}} << true << QStringList {} << u"002"_s;
    // kanya has flag 6 but not flag 15 and is still accepted, so the prompt does not check the
    // point-of-sale flag.
    QTest::newRow("account without the point-of-sale flag")
        << QList<Attempt> {{u"kanya"_s, u"Kanya-55"_s}} << true << QStringList {} << u"003"_s;
    // Matching is case-sensitive for both the name and the password. Only blanks around the name
    // are forgiven.
    QTest::newRow("name in other case") << QList<Attempt> {{u"SUDA"_s, u"Suda-99"_s}} << false
                                        << QStringList {kNotFound} << QString();
    QTest::newRow("password in other case")
        << QList<Attempt> {{u"suda"_s, u"suda-99"_s}} << false << QStringList {kNotFound} << QString();
    QTest::newRow("match after two failures")
        << QList<Attempt> {wrong, wrong, right} << true << QStringList {kNotFound, kNotFound} << u"002"_s;
    // Three failures give three kNotFound texts and then kRefused, four texts in all, and the
    // prompt closes unaccepted.
    QTest::newRow("third failure closes") << QList<Attempt> {wrong, wrong, wrong} << false
                                          << QStringList {kNotFound, kNotFound, kNotFound, kRefused} << QString();
}

void TestSalespersonPrompt::attempts()
{
    QFETCH(QList<Attempt>, typed);
    QFETCH(bool, accepted);
    QFETCH(QStringList, texts);
    QFETCH(QString, staffNo);
    TempDataFolder folder;
    addAccount(folder, u"suda"_s, u"Suda-99"_s, u"002"_s, u"Suda"_s, u"2"_s, flagsOf({15}));
    addAccount(folder, u"kanya"_s, u"Kanya-55"_s, u"003"_s, u"Kanya"_s, u"2"_s, flagsOf({6}));
    ScriptedDialogs dialogs;
    // A previous salesperson is set so the final checks can tell a replaced or cleared value from
    // one left untouched.
    appState().sale_person_no = u"001"_s;
    appState().sale_person_name = u"before"_s;

    Tpassword_pos prompt;
    QCOMPARE(prompt.windowTitle(), u" พนักงานขาย"_s);
    prompt.open();
    for (const Attempt& one : typed) {
        QVERIFY(prompt.isVisible());
        attempt(prompt, one);
    }
    QCOMPARE(dialogs.texts(), texts);
    // The prompt stays open only after failures short of the third. Two failures give two texts
    // and it stays visible; three give four texts and it closes; an accepted attempt closes it
    // too.
    QCOMPARE(prompt.isVisible(), !accepted && texts.size() < 4);
    QCOMPARE(prompt.accepted(), accepted);
    // A failed prompt clears sale_person_no to empty instead of keeping the earlier "001".
    QCOMPARE(appState().sale_person_no, staffNo);
    // The name is the account's own.
    QCOMPARE(appState().sale_person_name, staffNo == u"002"_s   ? u"Suda"_s
                                          : staffNo == u"003"_s ? u"Kanya"_s
                                                                : QString());
    if (prompt.isVisible()) {
        // A failed attempt empties both fields and starts again from the name.
        QVERIFY(prompt.findChild<QLineEdit*>(u"Edit1"_s)->text().isEmpty());
        QVERIFY(prompt.findChild<QLineEdit*>(u"Edit2"_s)->text().isEmpty());
        QCOMPARE(prompt.focusWidget(), prompt.findChild<QLineEdit*>(u"Edit1"_s));
    }
}

// With both fields filled, Return in the name field submits at once without passing through the
// button, and no message appears.
void TestSalespersonPrompt::enterInNameFieldAttempts()
{
    TempDataFolder folder;
    addAccount(folder, u"suda"_s, u"Suda-99"_s, u"002"_s, u"Suda"_s, u"2"_s, flagsOf({15}));
    ScriptedDialogs dialogs;
    Tpassword_pos prompt;
    prompt.open();
    auto* name = prompt.findChild<QLineEdit*>(u"Edit1"_s);
    QTest::keyClicks(prompt.findChild<QLineEdit*>(u"Edit2"_s), u"Suda-99"_s);
    QTest::keyClicks(name, u"suda"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(prompt.accepted());
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(appState().sale_person_no, u"002"_s);
}

// Escape closes the prompt without an attempt. Unlike failures, this leaves the previous
// salesperson "001" in place and shows no message.
void TestSalespersonPrompt::closingWithoutAttemptRefuses()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    appState().sale_person_no = u"001"_s;
    Tpassword_pos prompt;
    prompt.open();
    QTest::keyClick(&prompt, Qt::Key_Escape);
    QVERIFY(!prompt.isVisible());
    QVERIFY(!prompt.accepted());
    QCOMPARE(appState().sale_person_no, u"001"_s);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestSalespersonPrompt::askSalespersonReportsAcceptance()
{
    TempDataFolder folder;
    addAccount(folder, u"suda"_s, u"Suda-99"_s, u"002"_s, u"Suda"_s, u"2"_s, flagsOf({15}));
    ScriptedDialogs dialogs;
    // The till's call blocks: type into the prompt once it is up.
    QTimer::singleShot(0, this, [] {
        auto* prompt = qobject_cast<Tpassword_pos*>(QApplication::activeModalWidget());
        QVERIFY(prompt);
        attempt(*prompt, {u"suda"_s, u"Suda-99"_s});
        // If the typed attempt failed, rejecting ends the modal loop so askSalesperson returns and
        // the test cannot hang.
        if (prompt->isVisible())
            prompt->reject();  // never leave the test waiting
    });
    // askSalesperson returns whether the prompt was accepted, and on success the account's name is
    // left in appState.
    QVERIFY(Tpassword_pos::askSalesperson(nullptr));
    QCOMPARE(appState().sale_person_name, u"Suda"_s);
}

QTEST_MAIN(TestSalespersonPrompt)
#include "tst_salesperson_prompt.moc"
