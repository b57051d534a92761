// The main window: start-up, the menu and its captions, opening screens, and
// the backup when it closes.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/db/connection.h"
#include "core/users/menu_permissions.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/shell/cmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Tmain;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// Menus are found among the window's QMenu children by object name and give their title. Any other
// name is taken as a command and gives its action text, so one table row can check either kind.
QString captionOf(Tmain& window, const QString& name)
{
    if (auto* menu = window.findChild<QMenu*>(name))
        return menu->title();
    return window.command(name)->text();
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and restores the default clock, so a fixed time set by a
    // closing test can't reach the next test.
    void cleanup() { korvel::setClockForTesting({}); }
    void menuRestrictedAfterStartup();
    void captionsFollowLanguage_data();
    void captionsFollowLanguage();
    void hiddenCommandsStayHidden();
    void secondQuickSaleRefused();
    void closingBacksUpTheDatabaseInUse();
    void closingWithUnknownLanguageGivesNoAdvice();
    void closingOnADamagedDatabaseKeepsTheGoodBackup();
    void missingProviderStillOpens();
};

void TestMainWindow::menuRestrictedAfterStartup()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    Tmain window;
    QVERIFY(window.startupError().isEmpty());
    // Right after start-up, every restricted command must exist but stay disabled. Login, exit,
    // about and the sale heading must stay usable, and a normal start must show no box.
    for (const QString& name : korvel::restrictedCommands()) {
        QVERIFY2(window.command(name), qPrintable(name));
        QVERIFY2(!window.command(name)->isEnabled(), qPrintable(name));
    }
    for (const QString& name : {u"mmlogin1"_s, u"mmEXIT"_s, u"mmabout_about"_s, u"mmpos"_s, u"mmlogin"_s})
        QVERIFY2(window.command(name)->isEnabled(), qPrintable(name));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestMainWindow::captionsFollowLanguage_data()
{
    // Each row gives a langque value stored before start-up, a command or menu name, and the
    // caption expected for it. Rows named "keeps design" expect the designed caption rather than a
    // translated one.
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::newRow("lao heading") << u"2"_s << u"mmpos"_s << u"ຂາຍຫນ້າຮ້ານ P.O.S"_s;
    QTest::newRow("lao keeps login") << u"2"_s << u"mmlogin1"_s << u"Login / Logout"_s;
    QTest::newRow("thai quick sale") << u"0"_s << u"mmpos_quick"_s << u"P.O.S ง่าย"_s;
    QTest::newRow("thai start") << u"0"_s << u"mmlogin"_s << u"เริ่ม-เลิก"_s;
    QTest::newRow("english quick sale") << u"1"_s << u"mmpos_quick"_s << u"P.O.S quick"_s;
    QTest::newRow("english exit") << u"1"_s << u"mmEXIT"_s << u"Exit"_s;
    QTest::newRow("english help keeps design") << u"1"_s << u"mmabout"_s << u"Help"_s;
    QTest::newRow("unknown keeps design") << u"5"_s << u"mmpos_quick"_s << u"POS แบบง่าย"_s;
    QTest::newRow("unknown keeps design heading") << u"5"_s << u"mmlogin"_s << u"เริ่ม - เลิก"_s;
}

void TestMainWindow::captionsFollowLanguage()
{
    QFETCH(QString, langque);
    QFETCH(QString, command);
    QFETCH(QString, caption);
    TempDataFolder folder;
    // The setting goes into both the database and AppState before the window is built, because
    // captions are compared right after construction. The next check confirms that start-up keeps
    // the same value.
    folder.setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    Tmain window;
    QCOMPARE(korvel::appState().langque, langque);
    QCOMPARE(captionOf(window, command), caption);
}

void TestMainWindow::hiddenCommandsStayHidden()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    Tmain window;
    for (const QString& name :
        {u"mmrep_stockcard"_s, u"mmrep_profit"_s, u"mmpos_sql"_s, u"mmexport"_s, u"mmtools"_s, u"mmcredit_note"_s})
        QVERIFY2(!window.command(name)->isVisible(), qPrintable(name));
    QVERIFY(window.command(u"mmpos_quick"_s)->isVisible());
}

void TestMainWindow::secondQuickSaleRefused()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    Tmain window;
    int created = 0;
    // The factory counts its calls, so the test can tell whether a later run built a new screen or
    // refused.
    window.setScreenCommand(u"mmpos_quick"_s, {[&] {
                                                   ++created;
                                                   auto* screen = new QWidget;
                                                   screen->setObjectName(u"Tpos_quick"_s);
                                                   return screen;
                                               },
                                                  true});
    window.runCommand(u"mmpos_quick"_s);
    QPointer<QWidget> first = window.openScreen(u"mmpos_quick"_s);
    QVERIFY(first);
    QVERIFY(dialogs.shown.isEmpty());

    // A second run while the first screen is open must not call the factory. It must show exactly
    // one message and leave the same screen registered.
    window.runCommand(u"mmpos_quick"_s);
    QCOMPARE(created, 1);
    QCOMPARE(dialogs.texts(), QStringList {u"มีหน้านี้เปิดอยู่ ต้องปิดก่อน...."_s});
    QCOMPARE(window.openScreen(u"mmpos_quick"_s), first.data());

    // Once closed, the command opens a new one.
    first->close();
    // Closing is expected to destroy the screen, possibly deferred, so QTRY_VERIFY keeps
    // processing events until the QPointer clears.
    QTRY_VERIFY(!first);
    window.runCommand(u"mmpos_quick"_s);
    QCOMPARE(created, 2);
    delete window.openScreen(u"mmpos_quick"_s);
}

void TestMainWindow::closingBacksUpTheDatabaseInUse()
{
    TempDataFolder folder;
    // The program uses another file than data.s3db: that file is copied.
    QVERIFY(QFile::copy(folder.databasePath(), folder.path() + u"shop2.s3db"_s));
    QFile provider(folder.path() + u"APP_PROVIDER.txt"_s);
    QVERIFY(provider.open(QIODevice::WriteOnly | QIODevice::Truncate));
    provider.write((folder.path() + u"shop2.s3db"_s).toUtf8());
    provider.close();
    // A fixed clock makes the backup name predictable: the expected data0304 holds the clock's day
    // followed by its month.
    korvel::setClockForTesting([] { return QDateTime(QDate(2026, 4, 3), QTime(18, 0)); });

    ScriptedDialogs dialogs;
    {
        Tmain window;
        QCOMPARE(korvel::appState().db_path, folder.path() + u"shop2.s3db"_s);
        QSignalSpy finished(&window, &Tmain::finished);
        window.close();
        QCOMPARE(finished.count(), 1);
    }
    const QString backup = folder.path() + u"backup/data0304.s3db"_s;
    QVERIFY(QFile::exists(backup));
    // Two boxes are expected: the copy result naming the backup file, then the backup advice.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY2(dialogs.shown[0].text.startsWith(u"Copy Susceed..... to "_s), qPrintable(dialogs.shown[0].text));
    QVERIFY(dialogs.shown[0].text.endsWith(u"data0304.s3db"_s));
    // The advice names the program's own copy and the database in use, not a fixed drive.
    const QString advice = dialogs.shown[1].text;
    QVERIFY2(advice.startsWith(u"*** การ Backup ข้อมูล\n"_s), qPrintable(advice));
    // Paths are compared in native form because the advice shows them that way.
    QVERIFY2(advice.contains(QDir::toNativeSeparators(backup)), qPrintable(advice));
    QVERIFY2(advice.contains(QDir::toNativeSeparators(folder.path() + u"shop2.s3db"_s)), qPrintable(advice));
    QVERIFY2(!advice.contains(u"Drive C"_s), qPrintable(advice));
}

void TestMainWindow::closingWithUnknownLanguageGivesNoAdvice()
{
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, u"7"_s);
    ScriptedDialogs dialogs;
    {
        Tmain window;
        window.close();
    }
    QCOMPARE(dialogs.shown.size(), 1);  // the copy message only
    QVERIFY(dialogs.shown[0].text.startsWith(u"Copy Susceed"_s));
}

// Damage in a table's pages passes start-up; at closing the copy fails its
// check, the day's good backup stays, and the box says what to do instead of
// advising to copy the damaged file.
void TestMainWindow::closingOnADamagedDatabaseKeepsTheGoodBackup()
{
    TempDataFolder folder;
    korvel::setClockForTesting([] { return QDateTime(QDate(2026, 4, 3), QTime(18, 0)); });
    const QString backup = folder.path() + u"backup/data0304.s3db"_s;
    // The first run creates the day's good backup. It then reads the product table's root page
    // number from sqlite_master inside the scope, so that connection is closed before the file is
    // edited.
    int productPage = 0;
    {
        ScriptedDialogs dialogs;
        Tmain window;
        window.close();
        korvel::Db db(u"root"_s, folder.databasePath());
        productPage = db.scalar(u"select rootpage from sqlite_master where name = 'product'"_s).toInt();
    }
    QFile good(backup);
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray goodCopy = good.readAll();
    good.close();
    QFile database(folder.databasePath());
    QVERIFY(database.open(QIODevice::ReadWrite));
    // SQLite page numbers start at 1, so with 4096-byte pages root page 3 begins at byte 8192.
    // That whole page is overwritten with filler, while page 1 and its schema are left intact.
    QVERIFY(database.seek(qint64(productPage - 1) * 4096));
    database.write(QByteArray(4096, '\x5a'));
    database.close();

    ScriptedDialogs dialogs;
    {
        Tmain window;
        // Start-up must not notice the damage, since the copy is only checked at closing.
        QVERIFY(window.startupError().isEmpty());
        window.close();
    }
    // A single error box is expected, naming the kept backup. The backup's bytes must still equal
    // those saved before the damage.
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, ScriptedDialogs::Kind::Error);
    QVERIFY2(
        dialogs.shown[0].text.contains(u"เสียหาย"_s) && dialogs.shown[0].text.contains(QDir::toNativeSeparators(backup)),
        qPrintable(dialogs.shown[0].text));
    QVERIFY(good.open(QIODevice::ReadOnly));
    QCOMPARE(good.readAll(), goodCopy);
}

void TestMainWindow::missingProviderStillOpens()
{
    TempDataFolder folder;
    QVERIFY(QFile::remove(folder.path() + u"APP_PROVIDER.txt"_s));
    ScriptedDialogs dialogs;
    Tmain window;
    window.show();
    QVERIFY(window.isVisible());
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, ScriptedDialogs::Kind::Error);
    QVERIFY(dialogs.shown[0].text.contains(u"APP_PROVIDER.txt"_s));
    QVERIFY(dialogs.shown[0].text.contains(u"korvel-setup"_s));
    // Sale commands stay disabled while login stays enabled.
    QVERIFY(!window.command(u"mmpos_quick"_s)->isEnabled());
    QVERIFY(window.command(u"mmlogin1"_s)->isEnabled());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
