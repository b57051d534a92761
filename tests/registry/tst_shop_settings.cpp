// The business-details and system-settings screens: what a save writes, what
// it refuses without writing anything, the drawer port file, and that a save
// ends the program only after the user agreed and the row was written.
#include "core/app/app_state.h"
#include "core/app/drawer_port.h"
#include "core/db/connection.h"
#include "core/registry/shop_settings.h"
#include "settings_fixture.h"
#include "ui/pos/cash_drawer.h"
#include "ui/registry/cRef_Office_Sql.h"
#include "ui/registry/cRef_Sys_Sql.h"
#include "ui/shell/cmain.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace korvel::test;
using korvel::Answer;
using korvel::TRef_Office_Sql;
using korvel::TRef_Sys_Sql;

namespace {

// Parts of dialog texts. The closing question and the prefix refusal are matched with `contains`.
// The counter reminder is compared whole. The stock-check warning is matched as the start of the
// first dialog.
const QString kCloseQuestionTh = u"โปรแกรมนี้จะปิดตัวเองทันที"_s;
const QString kBadPrefix = u"ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก"_s;
const QString kReminder = u"มีการเปลี่ยนหมวด ต้องกำหนดเลขที่ใบสำคัญใหม่ที่ เมนู / เริ่ม-เลิก/กำหนดเลขที่ใบสำคัญ / ปรับปัจจุบัน ... "_s;
const QString kNoStockCheck = u"เลือกไม่ตรวจนับสินค้าก่อนการขาย"_s;

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A `QVERIFY` failure here records the failure but returns only from this helper.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file reads as empty, so it never compares equal to a port digit
    // such as "0".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList portFiles(const TempDataFolder& folder)
{
    // Lists the `.txt` files in the data folder whose names contain "cash" in any letter case.
    // Used to prove that a save leaves exactly one drawer port file.
    return QDir(folder.path()).entryList({u"*.txt"_s}, QDir::Files).filter(u"cash"_s, Qt::CaseInsensitive);
}

// True when any dialog shown so far contains the given part.
bool sawTextContaining(const ScriptedDialogs& dialogs, const QString& part)
{
    for (const QString& text : dialogs.texts()) {
        if (text.contains(part))
            return true;
    }
    return false;
}

}  // namespace

class TestShopSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemOpensReadOnlyWithTheStoredSettings();
    void systemSaveWritesEveryChoiceAsDigits();
    void prefixes_data();
    void prefixes();
    void counterReminder_data();
    void counterReminder();
    void noStockCheckWarnsAndSaves();
    void groupWithoutChoiceKeepsItsValue();
    void declinedQuestionWritesNothing();
    void drawerPortShown_data();
    void drawerPortShown();
    void drawerPortWrittenWhereTheDrawerReadsIt();
    void drawerPortPutBackWhenTheCommitFails();
    void failedSaveKeepsTheEdit_data();
    void failedSaveKeepsTheEdit();
    void systemCaptions_data();
    void systemCaptions();

    void officeSaveWritesTheDetailsAndTheBranchInForce();
    void officeRefusals_data();
    void officeRefusals();
    void officeWithoutSettingsRow();
    void currentBranch_data();
    void currentBranch();
    void officeCaptions_data();
    void officeCaptions();

    void menuOpensTheScreens();
};

// ---- System settings ----

void TestShopSettings::systemOpensReadOnlyWithTheStoredSettings()
{
    TempDataFolder folder;
    // Stored values the screen must show on opening. Each stored choice checks the radio named
    // "<group>_<value>".
    folder.exec(u"update velmsys set prefix1 = 'INV1', prefix5 = 'PO', prefix7 = 'QT', have_vat = '1', "_s
                u"type_vat = '1', langque = '0', lang_bill = '2', touch = '1', skin_business = '4'"_s);
    // Records every dialog shown and answers questions from its queue. Nothing should be shown
    // just by opening the screen.
    ScriptedDialogs dialogs;
    TRef_Sys_Sql screen;
    screen.show();

    QCOMPARE(child<QLineEdit>(screen, u"EditPrefix1"_s)->text(), u"INV1"_s);
    QCOMPARE(child<QLineEdit>(screen, u"EditPrefix5"_s)->text(), u"PO"_s);
    QCOMPARE(child<QLineEdit>(screen, u"EditPrefix7"_s)->text(), u"QT"_s);
    // The pattern labels show each series' numbering for prefixes 1 and 7.
    QCOMPARE(child<QLabel>(screen, u"LabelPattern1"_s)->text(), u"-1-000001"_s);
    QCOMPARE(child<QLabel>(screen, u"LabelPattern7"_s)->text(), u"-7-000001"_s);
    // Com port 0 is checked because the folder's drawer port file holds "0" (see
    // `drawerPortShown`).
    for (const QString& name :
        {u"RadioGroupHaveVat_1"_s, u"RadioGroupTypeVat_1"_s, u"RadioGroupLangque_0"_s, u"RadioGroupLangBill_2"_s,
            u"RadioGroupTouch_1"_s, u"RadioGroupSkinBusiness_4"_s, u"RadioGroupComPort_0"_s})
        QVERIFY2(isChecked(screen, name), qPrintable(name));
    // Opening is read-only: fields are read-only, groups and Save are disabled, and only Edit is
    // enabled.
    QVERIFY(!screen.isEditing());
    QVERIFY(child<QLineEdit>(screen, u"EditPrefix1"_s)->isReadOnly());
    QVERIFY(!child<QGroupBox>(screen, u"RadioGroupHaveVat"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnSave"_s)->isEnabled());
    QVERIFY(child<QPushButton>(screen, u"BitBtnEdit"_s)->isEnabled());
    QVERIFY(dialogs.shown.isEmpty());

    // Edit unlocks fields and groups and disables Exit until the edit ends.
    click(screen, u"BitBtnEdit"_s);
    QVERIFY(!child<QLineEdit>(screen, u"EditPrefix1"_s)->isReadOnly());
    QVERIFY(child<QGroupBox>(screen, u"RadioGroupHaveVat"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnExit"_s)->isEnabled());
    // Cancel shows the stored settings again.
    typeInto(screen, u"EditPrefix1"_s, u"ZZZZ"_s);
    click(screen, u"RadioGroupHaveVat_0"_s);
    // Cancel undoes both the typed prefix and the radio choice. The stored `prefix1` was never
    // touched.
    click(screen, u"BitBtnCancel"_s);
    QCOMPARE(child<QLineEdit>(screen, u"EditPrefix1"_s)->text(), u"INV1"_s);
    QVERIFY(isChecked(screen, u"RadioGroupHaveVat_1"_s));
    QVERIFY(!screen.isEditing());
    QCOMPARE(setting(u"prefix1"_s), u"INV1"_s);
}

void TestShopSettings::systemSaveWritesEveryChoiceAsDigits()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Sys_Sql screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    // Prefixes 6 and 8 have no fields of their own. The save writes prefix 5's text into prefix 6
    // and prefix 7's into prefix 8, as the read-back below shows (P5, P5, Q, Q).
    typeInto(screen, u"EditPrefix1"_s, u"SAL1"_s);
    typeInto(screen, u"EditPrefix2"_s, u"TAX-"_s);
    typeInto(screen, u"EditPrefix3"_s, u"R#03"_s);
    typeInto(screen, u"EditPrefix4"_s, u"RV04"_s);
    typeInto(screen, u"EditPrefix5"_s, u"P5"_s);
    typeInto(screen, u"EditPrefix7"_s, u"Q"_s);
    // Each group is set away from its stored choice so that every column's write can be seen.
    for (const QString& name : {u"RadioGroupHaveVat_1"_s, u"RadioGroupTypeVat_1"_s, u"RadioGroupLangque_2"_s,
             u"RadioGroupLangBill_1"_s, u"RadioGroupFgStock_1"_s, u"RadioGroupComPort_7"_s, u"RadioGroupPosChkStk_1"_s,
             u"RadioGroupSkinBusiness_3"_s, u"RadioGroupPosPass_1"_s, u"RadioGroupAutoMix_1"_s, u"RadioGroupTouch_1"_s,
             u"RadioGroupSkinRent_1"_s})
        click(screen, name);
    // The first number of a series shows with the typed prefix.
    QCOMPARE(child<QLabel>(screen, u"LabelFirstNumber2"_s)->text(), u"→ TAX-2000001"_s);
    // One "Yes" answers the closing question. No other question is expected.
    dialogs.answers.enqueue(Answer::Yes);
    click(screen, u"BitBtnSave"_s);

    // Asked first, reminded of the counters after the save, then the program ends.
    QCOMPARE(dialogs.shown.size(), 2);
    // Question first, then the counter reminder, whole and exact. The program ends once, after
    // both.
    QCOMPARE(dialogs.shown[0].kind, ScriptedDialogs::Kind::Question);
    QVERIFY(dialogs.shown[0].text.contains(kCloseQuestionTh));
    QCOMPARE(dialogs.shown[1].text, kReminder);
    QCOMPARE(ends.count, 1);

    korvel::Db db(u"check"_s);
    QSqlQuery query = db.select(
        u"select prefix1, prefix2, prefix3, prefix4, prefix5, prefix6, prefix7, prefix8, have_vat, type_vat, "
        u"langque, lang_bill, fg_stock, com_port, pos_chk_stk, skin_business, pos_pass, auto_mix, touch, skin_rent "
        u"from velmsys"_s);
    QVERIFY(query.next());
    QStringList values;
    // The 20 columns are read in the order of the select above.
    for (int i = 0; i < 20; ++i)
        values << query.value(i).toString();
    QCOMPARE(values, (QStringList {u"SAL1"_s, u"TAX-"_s, u"R#03"_s, u"RV04"_s, u"P5"_s, u"P5"_s, u"Q"_s, u"Q"_s, u"1"_s,
                         u"1"_s, u"2"_s, u"1"_s, u"1"_s, u"7"_s, u"1"_s, u"3"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
    // The count is 1 only if the single settings row stores `com_port`, `touch` and `have_vat` as
    // text digits, not as integers.
    const auto storage = [&](const QString& column) { return korvel::storageClassOf(db.engine(), column); };
    QCOMPARE(db.scalar(u"select count(*) from velmsys where "_s + storage(u"com_port"_s) + u" = 'text' and "_s
                       + storage(u"touch"_s) + u" = 'text' and "_s + storage(u"have_vat"_s) + u" = 'text'"_s)
                 .toInt(),
        1);
    // The chosen drawer port is also written, as a bare digit, to the port file.
    QCOMPARE(readFile(korvel::drawerPortFilePath(folder.path())), QByteArray("7"));
}

void TestShopSettings::prefixes_data()
{
    // The first four series need exactly four characters with no blank; four Thai letters are
    // refused too. Series 5 and 7 may be empty or short but are refused with a blank or with Thai,
    // and their message names the document. "A-1/" shows that signs and digits count as
    // characters.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // a part of the message; empty: saved
    QTest::newRow("three characters") << u"EditPrefix1"_s << u"BIL"_s << kBadPrefix;
    QTest::newRow("four Thai letters") << u"EditPrefix2"_s << u"กขคง"_s << kBadPrefix;
    QTest::newRow("a blank inside") << u"EditPrefix3"_s << u"BI L"_s << kBadPrefix;
    QTest::newRow("empty first four") << u"EditPrefix4"_s << u""_s << kBadPrefix;
    QTest::newRow("purchase order with a blank") << u"EditPrefix5"_s << u"P O"_s << u"ใบสั่งซื้อ"_s;
    QTest::newRow("quotation in Thai") << u"EditPrefix7"_s << u"ใบ"_s << u"ใบเสนอราคา"_s;
    QTest::newRow("four signs and digits") << u"EditPrefix1"_s << u"A-1/"_s << QString();
    QTest::newRow("purchase order empty") << u"EditPrefix5"_s << u""_s << QString();
    QTest::newRow("quotation of two") << u"EditPrefix7"_s << u"QT"_s << QString();
}

void TestShopSettings::prefixes()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TempDataFolder folder;
    const QStringList before = settingsDump();
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Sys_Sql screen;
    screen.show();
    // Makes the screen the active window so the focused field can be checked after a refusal.
    QApplication::setActiveWindow(&screen);
    click(screen, u"BitBtnEdit"_s);
    typeInto(screen, field, typed);
    dialogs.answers.enqueue(Answer::Yes);
    click(screen, u"BitBtnSave"_s);

    if (refusal.isEmpty()) {
        QCOMPARE(ends.count, 1);
        // Derives the saved column from the field name: "EditPrefix5" gives "prefix5". Fields 5
        // and 7 also fill the next column: "5" becomes 5 + 1, so "prefix6".
        QStringList columns = {u"prefix"_s + field.right(1)};
        if (field == u"EditPrefix5"_s || field == u"EditPrefix7"_s)
            columns << u"prefix"_s + QString::number(field.right(1).toInt() + 1);
        for (const QString& column : columns)
            QCOMPARE(setting(column), typed);
        return;
    }
    // Refused before the question: nothing written, the program runs on.
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY2(dialogs.lastText().contains(refusal), qPrintable(dialogs.lastText()));
    QCOMPARE(settingsDump(), before);
    QCOMPARE(ends.count, 0);
    QVERIFY(screen.isEditing());
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(screen, field));
}

void TestShopSettings::counterReminder_data()
{
    // The change is typed when its name starts with "Edit", clicked when it names a radio, and
    // skipped when empty. `reminded` says whether the counter reminder appears.
    QTest::addColumn<QString>("change");  // a field to type into, or a button to click
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reminded");
    QTest::newRow("nothing changed") << QString() << QString() << false;
    // A changed prefix or tax system brings the reminder. Touch screen alone, or no change at all,
    // does not.
    QTest::newRow("only the quotation prefix") << u"EditPrefix7"_s << u"QUO2"_s << true;
    QTest::newRow("the tax system") << u"RadioGroupHaveVat_1"_s << QString() << true;
    QTest::newRow("only the touch screen") << u"RadioGroupTouch_1"_s << QString() << false;
}

void TestShopSettings::counterReminder()
{
    QFETCH(QString, change);
    QFETCH(QString, typed);
    QFETCH(bool, reminded);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Sys_Sql screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    if (change.startsWith(u"Edit"_s))
        typeInto(screen, change, typed);
    else if (!change.isEmpty())
        click(screen, change);
    dialogs.answers.enqueue(Answer::Yes);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(dialogs.sawText(kReminder), reminded);
    // The program ends after every agreed save, even one that changed nothing.
    QCOMPARE(ends.count, 1);
}

void TestShopSettings::noStockCheckWarnsAndSaves()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Sys_Sql screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    click(screen, u"RadioGroupPosChkStk_0"_s);
    dialogs.answers.enqueue(Answer::Yes);
    click(screen, u"BitBtnSave"_s);
    // Turning off the stock check warns first, then asks the closing question, and the 0 is still
    // saved.
    QVERIFY(dialogs.shown[0].text.startsWith(kNoStockCheck));
    QCOMPARE(dialogs.shown[1].kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(setting(u"pos_chk_stk"_s), u"0"_s);
    QCOMPARE(ends.count, 1);
}

void TestShopSettings::groupWithoutChoiceKeepsItsValue()
{
    TempDataFolder folder;
    // Stored values that no radio offers: 'x', '7' and null.
    folder.exec(u"update velmsys set touch = 'x', skin_business = '7', auto_mix = null"_s);
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Sys_Sql screen;
    screen.show();
    // No button in these groups is checked, since none matches the stored value.
    for (const QString& group : {u"RadioGroupTouch"_s, u"RadioGroupSkinBusiness"_s, u"RadioGroupAutoMix"_s}) {
        for (QAbstractButton* item : child<QGroupBox>(screen, group)->findChildren<QAbstractButton*>())
            QVERIFY2(!item->isChecked(), qPrintable(item->objectName()));
    }
    click(screen, u"BitBtnEdit"_s);
    // An unrelated change so that the save has something to write.
    click(screen, u"RadioGroupPosPass_1"_s);
    dialogs.answers.enqueue(Answer::Yes);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(ends.count, 1);
    // The unmatched values are written back as they were, the null included, while the unrelated
    // change saves.
    QCOMPARE(setting(u"touch"_s), u"x"_s);
    QCOMPARE(setting(u"skin_business"_s), u"7"_s);
    korvel::Db db(u"check"_s);
    QVERIFY(db.scalar(u"select auto_mix from velmsys"_s).isNull());
    QCOMPARE(setting(u"pos_pass"_s), u"1"_s);
}

void TestShopSettings::declinedQuestionWritesNothing()
{
    TempDataFolder folder;
    const QStringList before = settingsDump();
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Sys_Sql screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    typeInto(screen, u"EditPrefix1"_s, u"NEW1"_s);
    click(screen, u"RadioGroupComPort_4"_s);
    // "No" to the closing question writes neither the settings nor the port file, even though port
    // 4 was chosen. The screen stays in edit mode.
    dialogs.answers.enqueue(Answer::No);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(settingsDump(), before);
    QCOMPARE(readFile(korvel::drawerPortFilePath(folder.path())), QByteArray("0"));
    QCOMPARE(ends.count, 0);
    QVERIFY(screen.isEditing());
}

void TestShopSettings::drawerPortShown_data()
{
    // The file wins over `com_port` when it holds a digit 0 to 8. Blanks and line ends around the
    // digit are ignored. With no file, text that is not a digit, or 9, the screen falls back to
    // `com_port`. With neither usable, no radio is checked (-1 matches no port).
    QTest::addColumn<QByteArray>("file");  // null: no port file
    QTest::addColumn<QString>("comPort");
    QTest::addColumn<int>("shown");  // -1: none
    QTest::newRow("the file decides") << QByteArray("5") << u"2"_s << 5;
    QTest::newRow("the file with blanks") << QByteArray(" 3\r\n") << u"2"_s << 3;
    QTest::newRow("no file: com_port") << QByteArray() << u"2"_s << 2;
    QTest::newRow("not a port: com_port") << QByteArray("com3") << u"6"_s << 6;
    QTest::newRow("port 9 is not offered") << QByteArray("9") << u"1"_s << 1;
    QTest::newRow("neither") << QByteArray() << u"x"_s << -1;
}

void TestShopSettings::drawerPortShown()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, comPort);
    QFETCH(int, shown);
    TempDataFolder folder;
    folder.setSetting(u"com_port"_s, comPort);
    const QString path = korvel::drawerPortFilePath(folder.path());
    // A null array means no port file. The remove must succeed, so the folder is expected to start
    // with one.
    if (file.isNull())
        QVERIFY(QFile::remove(path));
    else
        writeFile(path, file);
    ScriptedDialogs dialogs;
    TRef_Sys_Sql screen;
    screen.show();
    // Exactly one radio from 0 to 8 is checked, or none when `shown` is -1.
    for (int port = 0; port <= 8; ++port)
        QCOMPARE(isChecked(screen, u"RadioGroupComPort_"_s + QString::number(port)), port == shown);
}

void TestShopSettings::drawerPortWrittenWhereTheDrawerReadsIt()
{
    TempDataFolder folder;
    // An older installation's file in other letter case: kept, not doubled.
    QVERIFY(QFile::rename(folder.path() + u"APP_CASH.txt"_s, folder.path() + u"app_cash.txt"_s));
    // Maps port 3 to a device path that does not exist in this folder.
    writeFile(folder.path() + u"APP_PORTS.txt"_s, "3=" + (folder.path() + u"no-such-tty"_s).toUtf8());
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    {
        TRef_Sys_Sql screen;
        screen.show();
        click(screen, u"BitBtnEdit"_s);
        click(screen, u"RadioGroupComPort_3"_s);
        dialogs.answers.enqueue(Answer::Yes);
        click(screen, u"BitBtnSave"_s);
    }
    QCOMPARE(ends.count, 1);
    QCOMPARE(setting(u"com_port"_s), u"3"_s);
    QCOMPARE(portFiles(folder), QStringList {u"app_cash.txt"_s});
    QCOMPARE(readFile(folder.path() + u"app_cash.txt"_s), QByteArray("3"));

    // The drawer takes port 3: here a device that is missing, which it names.
    dialogs.clear();
    // The drawer takes its port from the file (3). Opening fails, and the message names the
    // missing device from the port map.
    const korvel::DrawerResult result = korvel::OpenCashDrawer(8);
    QCOMPARE(result.port, 3);
    QCOMPARE(int(result.outcome), int(korvel::DrawerOutcome::Failed));
    QVERIFY2(sawTextContaining(dialogs, u"no-such-tty"_s), qPrintable(dialogs.texts().join(u'\n')));
}

void TestShopSettings::drawerPortPutBackWhenTheCommitFails()
{
    TempDataFolder folder;
    const QStringList before = settingsDump();
    korvel::Db db(u"TRef_Sys_Sql"_s);
    // A deferred foreign key that the update breaks: the statements succeed
    // and the commit fails.
    QSqlQuery setup(db.handle());
    QVERIFY(setup.exec(u"create table velmsys_keys (of_id integer primary key)"_s));
    QVERIFY(setup.exec(u"create table port_guard (of_id integer references velmsys_keys(of_id) "_s
                       u"deferrable initially deferred)"_s));
    if (db.engine() == korvel::Engine::PostgreSQL) {
        QVERIFY(setup.exec(u"create function guard() returns trigger language plpgsql as "
                           u"$$ begin insert into port_guard values (42); return null; end $$"_s));
        QVERIFY(setup.exec(u"create trigger guard after update on velmsys for each row execute function guard()"_s));
    } else {
        QVERIFY(setup.exec(u"PRAGMA foreign_keys = ON"_s));
        QVERIFY(setup.exec(
            u"create trigger guard after update on velmsys begin insert into port_guard values (42); end"_s));
    }

    // Calls the save directly with six prefixes and drawer port 6, without the screen.
    korvel::SystemSettings settings;
    settings.prefixes = {u"BILL"_s, u"BILL"_s, u"RECV"_s, u"RECV"_s, u"PORD"_s, u"QUOT"_s};
    settings.choices = {{u"com_port"_s, 6}};
    const korvel::SystemSave save = korvel::saveSystemSettings(db, settings, folder.path());

    // The save reports it did not commit and carries the database's foreign key error. The port
    // file still holds "0", not 6, and the settings are unchanged.
    QVERIFY(!save.result.committed);
    QVERIFY2(save.result.error.contains(u"FOREIGN KEY"_s, Qt::CaseInsensitive), qPrintable(save.result.error));
    QCOMPARE(readFile(korvel::drawerPortFilePath(folder.path())), QByteArray("0"));
    QCOMPARE(settingsDump(), before);
}

void TestShopSettings::failedSaveKeepsTheEdit_data()
{
    // The lock is simulated with a trigger that refuses updates of `velmsys`. The other rows
    // remove the settings row, or leave only a row with `of_id` 2, which the save does not find.
    QTest::addColumn<bool>("locked");  // the database refuses the write, as another workstation's lock would
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("the row is locked") << true << QString() << u"ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง..."_s;
    QTest::newRow("no settings row") << false << u"delete from velmsys"_s << u"velmsys"_s;
    QTest::newRow("another settings row only") << false << u"update velmsys set of_id = 2"_s << u"velmsys"_s;
}

void TestShopSettings::failedSaveKeepsTheEdit()
{
    QFETCH(bool, locked);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Sys_Sql screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    // The row goes (or locks) while the screen is open.
    if (locked)
        folder.refuseWrites(u"refuse"_s, u"before update on velmsys"_s);
    else
        folder.exec(setup);
    // The snapshot is taken after the setup, so the comparison covers only the save.
    const QStringList before = settingsDump();
    typeInto(screen, u"EditPrefix1"_s, u"NEW1"_s);
    click(screen, u"RadioGroupComPort_2"_s);
    dialogs.answers.enqueue(Answer::Yes);
    click(screen, u"BitBtnSave"_s);

    // Whichever way the write fails, the message is shown and the program keeps running. Settings
    // and port file are unchanged, and the screen stays in edit mode with the typed prefix.
    QVERIFY2(dialogs.lastText().contains(message), qPrintable(dialogs.lastText()));
    QCOMPARE(ends.count, 0);
    QCOMPARE(settingsDump(), before);
    QCOMPARE(readFile(korvel::drawerPortFilePath(folder.path())), QByteArray("0"));
    QVERIFY(screen.isEditing());
    QCOMPARE(child<QLineEdit>(screen, u"EditPrefix1"_s)->text(), u"NEW1"_s);
}

void TestShopSettings::systemCaptions_data()
{
    // `langque` 0, 1 and 2 choose Thai, English and Lao captions. The stock source title stays
    // Thai in all three. The first business skin button reads "1" for value 0.
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prefix5");
    QTest::addColumn<QString>("screenLanguage");
    QTest::addColumn<QString>("stockSource");
    QTest::newRow("Thai") << u"0"_s << u" ข้อมูลอ้างอิงตั้งค่าระบบ"_s << u"ใบสั่งซื้อ"_s
                          << u"  ระบบภาษาหน้าจอ  / Screen Langquage "_s << u"  เบิก STOCK สินค้าจาก    "_s;
    QTest::newRow("English") << u"1"_s << u" Setup Korvel "_s << u"Temp Orde"_s
                             << u" Screen Langquage / ระบบภาษาหน้าจอ "_s << u"  เบิก STOCK สินค้าจาก    "_s;
    QTest::newRow("Lao") << u"2"_s << u"ຕິ້ງຄ່າການທຳງານ Korvel "_s << u"Temp Order"_s
                         << u" Screen Langquage / ແສດງພາສາຫນ້າຈອ "_s << u"  เบิก STOCK สินค้าจาก    "_s;
}

void TestShopSettings::systemCaptions()
{
    QFETCH(QString, langque);
    QFETCH(QString, title);
    QFETCH(QString, prefix5);
    QFETCH(QString, screenLanguage);
    QFETCH(QString, stockSource);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    // Captions are set when the screen is built; it is never shown here.
    TRef_Sys_Sql screen;
    QCOMPARE(screen.windowTitle(), title);
    QCOMPARE(child<QLabel>(screen, u"LabelPrefix5"_s)->text(), prefix5);
    QCOMPARE(child<QGroupBox>(screen, u"RadioGroupLangque"_s)->title(), screenLanguage);
    QCOMPARE(child<QGroupBox>(screen, u"RadioGroupFgStock"_s)->title(), stockSource);
    QCOMPARE(child<QAbstractButton>(screen, u"RadioGroupSkinBusiness_0"_s)->text(), u"1"_s);
}

// ---- Business details ----

void TestShopSettings::officeSaveWritesTheDetailsAndTheBranchInForce()
{
    TempDataFolder folder;
    // A stored branch number that differs from the branch in force.
    folder.exec(u"update velmsys set of_no = '005', of_branch = 'สาขา 5'"_s);
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Office_Sql screen;
    screen.show();
    // The read-only view shows the stored `of_no`, 005.
    QCOMPARE(child<QLineEdit>(screen, u"EditOfName"_s)->text(), u"ร้านโชห่วยสุขใจ"_s);
    QCOMPARE(child<QLineEdit>(screen, u"EditOfNo"_s)->text(), u"005"_s);
    QVERIFY(child<QLineEdit>(screen, u"EditOfName"_s)->isReadOnly());

    click(screen, u"BitBtnEdit"_s);
    // Edit shows the branch in force, which is what a save writes.
    QCOMPARE(child<QLineEdit>(screen, u"EditOfNo"_s)->text(), u"000"_s);
    typeInto(screen, u"EditOfName"_s, u"ร้าน O'Neil"_s);
    typeInto(screen, u"EditOfTaxid"_s, u"0105551234567"_s);
    typeInto(screen, u"EditOfZip"_s, u"10110"_s);
    typeInto(screen, u"EditOfEmail"_s, u"shop@example.com"_s);
    // Runs as each dialog appears. It checks that, while the question is up, `of_name` still holds
    // its old value.
    dialogs.onShow = [&](const ScriptedDialogs::Shown& shown) {
        // Asked before anything is written.
        if (shown.kind == ScriptedDialogs::Kind::Question)
            QCOMPARE(setting(u"of_name"_s), u"ร้านโชห่วยสุขใจ"_s);
    };
    dialogs.answers.enqueue(Answer::Yes);
    click(screen, u"BitBtnSave"_s);

    // Only the closing question is shown; this screen has no counter reminder.
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.shown[0].text.contains(kCloseQuestionTh));
    QCOMPARE(ends.count, 1);
    QCOMPARE(setting(u"of_name"_s), u"ร้าน O'Neil"_s);
    QCOMPARE(setting(u"of_taxid"_s), u"0105551234567"_s);
    QCOMPARE(setting(u"of_zip"_s), u"10110"_s);
    QCOMPARE(setting(u"of_email"_s), u"shop@example.com"_s);
    // A field left untouched keeps its stored value.
    QCOMPARE(setting(u"of_add4"_s), u"ขอนแก่น"_s);
    QCOMPARE(setting(u"of_no"_s), u"000"_s);
    QCOMPARE(setting(u"of_branch"_s), u"000"_s);
}

void TestShopSettings::officeRefusals_data()
{
    // Each row ends with a message and nothing written. Blank names are refused before any
    // question. A declined question leaves the question as the last message. A lock or a vanished
    // row each report their own message.
    QTest::addColumn<bool>("locked");    // the database refuses the write
    QTest::addColumn<QString>("setup");  // run while the screen is open
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("agree");       // the answer to the closing question
    QTest::addColumn<QString>("message");  // the last message shown
    QTest::newRow("empty name") << false << QString() << u"   "_s << true << u"ไม่มีข้อมูลรหัส ... "_s;
    QTest::newRow("question declined") << false << QString() << u"ร้านใหม่"_s << false << kCloseQuestionTh;
    QTest::newRow("locked") << true << QString() << u"ร้านใหม่"_s << true << u"ไม่สามารถบันทึกข้อมูลได้..."_s;
    QTest::newRow("settings row gone") << false << u"delete from velmsys"_s << u"ร้านใหม่"_s << true << u"velmsys"_s;
}

void TestShopSettings::officeRefusals()
{
    QFETCH(bool, locked);
    QFETCH(QString, setup);
    QFETCH(QString, name);
    QFETCH(bool, agree);
    QFETCH(QString, message);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Office_Sql screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    if (locked)
        folder.refuseWrites(u"refuse"_s, u"before update on velmsys"_s);
    if (!setup.isEmpty())
        folder.exec(setup);
    // Snapshot taken after the setup, so it shows the state the failed save must keep.
    const QStringList before = settingsDump();
    typeInto(screen, u"EditOfName"_s, name);
    dialogs.answers.enqueue(agree ? Answer::Yes : Answer::No);
    click(screen, u"BitBtnSave"_s);

    // In every row the settings are unchanged, the program keeps running, and the typed name stays
    // in edit mode to be saved again.
    QVERIFY2(dialogs.lastText().contains(message), qPrintable(dialogs.lastText()));
    QCOMPARE(settingsDump(), before);
    QCOMPARE(ends.count, 0);
    // The typed details stay, to be saved again.
    QVERIFY(screen.isEditing());
    QCOMPARE(child<QLineEdit>(screen, u"EditOfName"_s)->text(), name);
}

void TestShopSettings::officeWithoutSettingsRow()
{
    TempDataFolder folder;
    // The row is gone before the screen opens.
    folder.exec(u"delete from velmsys"_s);
    ScriptedDialogs dialogs;
    ProgramEnds ends;
    TRef_Office_Sql screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    typeInto(screen, u"EditOfName"_s, u"ร้านใหม่"_s);
    // No answer is queued because no question should be asked.
    click(screen, u"BitBtnSave"_s);
    // Told at once, without being asked to close the program.
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.lastText().contains(u"velmsys"_s));
    QCOMPARE(ends.count, 0);
}

void TestShopSettings::currentBranch_data()
{
    // The branch button writes `of_no` at once, and only when exactly three ASCII digits are
    // typed. Thai digits, letters and two digits are refused with one dialog, leaving 000.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // of_no after the click
    QTest::addColumn<bool>("refused");
    QTest::newRow("three digits") << u"001"_s << u"001"_s << false;
    QTest::newRow("the last branch") << u"999"_s << u"999"_s << false;
    QTest::newRow("two digits") << u"12"_s << u"000"_s << true;
    QTest::newRow("letters") << u"A01"_s << u"000"_s << true;
    QTest::newRow("Thai digits") << u"๐๐๑"_s << u"000"_s << true;
}

void TestShopSettings::currentBranch()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TRef_Office_Sql screen;
    screen.show();
    typeInto(screen, u"EditOfNo"_s, typed);
    // Used from the read-only view, with no Edit click.
    click(screen, u"BitBtnBranch"_s);
    QCOMPARE(setting(u"of_no"_s), stored);
    QCOMPARE(dialogs.shown.size(), refused ? 1 : 0);
    // On success the field shows the value now stored.
    if (!refused)
        QCOMPARE(child<QLineEdit>(screen, u"EditOfNo"_s)->text(), stored);
}

void TestShopSettings::officeCaptions_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // Lao falls back to the Thai captions. The note is hidden only in English.
    QTest::addColumn<bool>("noteShown");
    QTest::newRow("Thai") << u"0"_s << u" ข้อมูลอ้างอิง สถานประกอบการ"_s << u"ชื่อสถานประกอบการ"_s << true;
    QTest::newRow("English") << u"1"_s << u" OFFICE "_s << u"Office Name"_s << false;
    QTest::newRow("Lao keeps Thai") << u"2"_s << u" ข้อมูลอ้างอิง สถานประกอบการ"_s << u"ชื่อสถานประกอบการ"_s << true;
}

void TestShopSettings::officeCaptions()
{
    QFETCH(QString, langque);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(bool, noteShown);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    TRef_Office_Sql screen;
    screen.show();
    QCOMPARE(screen.windowTitle(), title);
    QCOMPARE(child<QLabel>(screen, u"LabelOfName"_s)->text(), name);
    QCOMPARE(child<QLabel>(screen, u"LabelNote"_s)->isVisible(), noteShown);
    // The hint names the logo of this data folder.
    QVERIFY(child<QLabel>(screen, u"LabelLogoHint"_s)->text().contains(QDir::toNativeSeparators(folder.path())));
    QVERIFY(!child<QLabel>(screen, u"ImageLogo"_s)->pixmap().isNull());
}

void TestShopSettings::menuOpensTheScreens()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    korvel::Tmain window;
    for (const QString& command : {u"mmref_office"_s, u"mmref_sys"_s, u"mmref_exc_mon"_s}) {
        // A screen is found by comparing top-level widgets before and after the command. A newly
        // visible one is what opened; if several open, the last one found is kept.
        const QWidgetList before = QApplication::topLevelWidgets();
        window.runCommand(command);
        QWidget* opened = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && widget->isVisible())
                opened = widget;
        }
        QVERIFY2(opened, qPrintable(command));
        // Closed before the next command so it is not counted as new again.
        opened->close();
    }
    // Opening the screens from the menu shows no dialog.
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestShopSettings)
#include "tst_shop_settings.moc"
