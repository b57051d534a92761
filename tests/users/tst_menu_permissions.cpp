// The permission flags on the main menu: which commands each flag reaches,
// sub-menus that hide their commands, the point-of-sale flag that closes its
// menu alone, and the commands no flag ever opens.
#include "core/app/app_state.h"
#include "core/users/menu_permissions.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/shell/cmain.h"
#include "ui/shell/cmain_menu.h"
#include "ui/users/menu_access.h"
#include "users_fixture.h"

#include <QAction>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::AccountFlags;
using korvel::Tmain;
using korvel::test::flagsOf;
using korvel::test::reachable;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// Two commands that the restricted list holds but no flag lists, so no set of flags may ever
// enable them; every row of flagsReachCommands checks that they stay disabled.
const QSet<QString> kNeverEnabled = {u"mmrep_ana_in"_s, u"mmrep_ana_out"_s};

// Collects the commands of flags 1 through kFlagCount into one set, so a command listed under two
// flags counts once.
QSet<QString> governedCommands()
{
    QSet<QString> governed;
    for (int flag = 1; flag <= korvel::kFlagCount; ++flag) {
        for (const QString& command : korvel::commandsOfFlag(flag))
            governed.insert(command);
    }
    return governed;
}

}  // namespace

class TestMenuPermissions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyNamedCommandIsInTheMenu();
    void restrictedCommandsAreGovernedButTwo();
    void flagsReachCommands_data();
    void flagsReachCommands();
    void posFlagClosesOnlyItsMenu();
};

// Any name on a flag list or on the restricted list that matches no main-menu entry fails here,
// and the failure message prints that name.
void TestMenuPermissions::everyNamedCommandIsInTheMenu()
{
    QSet<QString> menu;
    for (const korvel::MenuEntry& entry : korvel::mainMenuEntries())
        menu.insert(entry.name);
    for (const QString& command : governedCommands())
        QVERIFY2(menu.contains(command), qPrintable(command));
    for (const QString& command : korvel::restrictedCommands())
        QVERIFY2(menu.contains(command), qPrintable(command));
}

void TestMenuPermissions::restrictedCommandsAreGovernedButTwo()
{
    const QSet<QString> governed = governedCommands();
    // The inequality makes each restricted command belong to exactly one side: governed by a flag,
    // or never enabled. For mmrep_ana_in, governed is false and kNeverEnabled is true, so it
    // passes. A restricted command that is both, or neither, fails.
    for (const QString& command : korvel::restrictedCommands())
        QVERIFY2(governed.contains(command) != kNeverEnabled.contains(command), qPrintable(command));
    // Governed but not restricted: usable until the first login applies the flags.
    QVERIFY(governed.contains(u"mmpos"_s));
    QVERIFY(!korvel::restrictedCommands().contains(u"mmpos"_s));
}

// Each row gives the allowed flag numbers, the commands that must then be reachable, the commands
// that must not be, and the expected edit_granted value.
void TestMenuPermissions::flagsReachCommands_data()
{
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<QStringList>("reached");
    QTest::addColumn<QStringList>("unreached");
    QTest::addColumn<int>("editGranted");

    QTest::newRow("no flags") << QList<int> {} << QStringList {u"mmlogin1"_s, u"mmEXIT"_s, u"mmabout_about"_s}
                              << QStringList {u"mmCheck_Head"_s, u"mmpos"_s, u"mminstock"_s, u"mmrep_cust"_s} << 0;
    // Flag 25 alone reaches the product reports. The serial-number stock reports stay out of reach
    // because they need flag 26 as well, as the row with both flags shows.
    QTest::newRow("report product without buy-sale")
        << QList<int> {25} << QStringList {u"mmrep_product"_s, u"mmrep_pro"_s}
        << QStringList {u"mmrep_in_stock_sn"_s, u"mmrep_out_stock_sn"_s, u"mmrep_buy"_s} << 0;
    QTest::newRow("buy-sale without report product")
        << QList<int> {26} << QStringList {u"mmrep_buy"_s, u"mmrep_sale"_s, u"mmrep_out_stock_date"_s}
        << QStringList {u"mmrep_in_stock_sn"_s, u"mmrep_out_stock_sn"_s, u"mmrep_pro"_s} << 0;
    QTest::newRow("both report flags") << QList<int> {25, 26}
                                       << QStringList {u"mmrep_in_stock_sn"_s, u"mmrep_out_stock_sn"_s}
                                       << QStringList {u"mmrep_cust"_s} << 0;
    // Flag 9 opens none of the listed commands; its only checked effect is edit_granted becoming
    // 1.
    QTest::newRow("document editing only")
        << QList<int> {9} << QStringList {} << QStringList {u"mmoutstock"_s, u"mminstock"_s} << 1;
    QTest::newRow("cash drawer and settings")
        << QList<int> {7, 24} << QStringList {u"mmcash"_s, u"mmref_sys"_s, u"mmref_exc_mon"_s}
        << QStringList {u"mmref_office"_s} << 0;
    // mmcashdrawer also needs flag 15, the point-of-sale flag, while mmcash needs flag 7 alone.
    QTest::newRow("cash drawer without the point-of-sale menu")
        << QList<int> {7} << QStringList {u"mmcash"_s} << QStringList {u"mmcashdrawer"_s} << 0;
    QTest::newRow("cash drawer in the point-of-sale menu")
        << QList<int> {7, 15} << QStringList {u"mmcashdrawer"_s, u"mmpos_quick"_s} << QStringList {} << 0;
}

// The test checks reachability rather than isEnabled, so a command that is enabled but sits under
// a disabled sub-menu still counts as closed.
void TestMenuPermissions::flagsReachCommands()
{
    QFETCH(QList<int>, allowed);
    QFETCH(QStringList, reached);
    QFETCH(QStringList, unreached);
    QFETCH(int, editGranted);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    Tmain window;
    // A previous account with every flag, so that each command must be switched off too.
    AccountFlags all;
    all.fill(true);
    korvel::applyAccountFlags(all);
    // Applying the row's flags over the all-true set proves that flags left out switch their
    // commands off. Applied once to a fresh window, they could pass only because those commands
    // started disabled.
    korvel::applyAccountFlags(flagsOf(allowed));
    for (const QString& command : reached)
        QVERIFY2(reachable(window, command), qPrintable(command));
    for (const QString& command : unreached)
        QVERIFY2(!reachable(window, command), qPrintable(command));
    // edit_granted is global application state, so it is read from appState rather than from the
    // window.
    QCOMPARE(korvel::appState().edit_granted, editGranted);
    // These commands stay disabled even though all flags were allowed moments before.
    for (const QString& command : kNeverEnabled)
        QVERIFY2(!window.command(command)->isEnabled(), qPrintable(command));
}

void TestMenuPermissions::posFlagClosesOnlyItsMenu()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    Tmain window;
    // With flag 15 the quick command is reachable, which means both it and its menu are enabled.
    korvel::applyAccountFlags(flagsOf({15}));
    QVERIFY(reachable(window, u"mmpos_quick"_s));

    korvel::applyAccountFlags(flagsOf({}));
    // Without flag 15 only the menu's own command is switched off. An isEnabled check on the quick
    // command would therefore still pass, so reachability is what shows it closed.
    QVERIFY(!window.command(u"mmpos"_s)->isEnabled());
    QVERIFY(window.command(u"mmpos_quick"_s)->isEnabled());  // left as it was ...
    QVERIFY(!reachable(window, u"mmpos_quick"_s));           // ... but out of reach
}

QTEST_MAIN(TestMenuPermissions)
#include "tst_menu_permissions.moc"
