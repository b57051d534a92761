// The print settings screen TRef_Print: states, saving, refusals and captions.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/backoffice/cRef_Print.h"
#include "ui/shell/cmain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::TRef_Print;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

const QString kSaveFailed = u"ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง..."_s;

// The columns the screen writes, with their SQLite storage classes.
const QString kWritten = u"line1, line4, line5, line6, line2, view1, view2, prn_top, prn_left, prn_c_top, "_s
                         u"prn_c_left, pos_print, hide_date, fg_sn"_s;

QStringList settingsRow()
{
    korvel::Db db(u"check"_s);
    const QStringList columns = kWritten.split(u", "_s);
    QStringList selected;
    for (const QString& column : columns)
        selected << column << korvel::storageClassOf(db.engine(), column);
    QSqlQuery query = db.select(u"select "_s + selected.join(u", "_s) + u" from velmsys"_s);
    QStringList values;
    if (query.next()) {
        for (int i = 0; i < selected.size(); ++i)
            values << query.value(i).toString();
    }
    return values;
}

QString stored(const QString& column)
{
    korvel::Db db(u"check"_s);
    return db.scalar(u"select "_s + column + u" from velmsys"_s).toString();
}

template <typename T> T* child(QWidget& screen, const QString& name)
{
    T* found = screen.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

void click(QWidget& screen, const QString& name)
{
    QAbstractButton* button = child<QAbstractButton>(screen, name);
    // Radio buttons and check boxes take a click on their mark or text only.
    const QPoint mark(8, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->isCheckable() ? mark : QPoint());
}

void typeInto(QWidget& screen, const QString& name, const QString& text)
{
    QLineEdit* box = child<QLineEdit>(screen, name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

bool checked(QWidget& screen, const QString& name)
{
    return child<QAbstractButton>(screen, name)->isChecked();
}

}  // namespace

class TestRefPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensReadOnlyWithTheStoredSettings();
    void editAndSaveWritesEveryChoice();
    void savingTwiceWithoutChangesLeavesTheRow();
    void margins_data();
    void margins();
    void failedSaveRollsBack();
    void cancelRestoresTheStoredSettings();
    void captionsFollowTheScreenLanguage_data();
    void captionsFollowTheScreenLanguage();
    void menuCommandShowsTheOneWindow();
};

void TestRefPrint::opensReadOnlyWithTheStoredSettings()
{
    TempDataFolder folder;
    folder.exec(u"update velmsys set line5 = '1', line6 = '3', view1 = '1', line1 = '0', fg_sn = '1', "_s
                u"hide_date = '0', prn_top = 12.5, prn_left = 3"_s);
    ScriptedDialogs dialogs;
    TRef_Print screen;
    screen.show();

    for (const QString& name : {u"RadioGroupLine5_1"_s, u"RadioGroupLine6_3"_s, u"RadioGroupView1_1"_s,
             u"RadioGroupLine1_0"_s, u"RadioGroupLine2_1"_s, u"RadioGroupView2_1"_s, u"CheckBoxFgSn"_s})
        QVERIFY2(checked(screen, name), qPrintable(name));
    QVERIFY(!checked(screen, u"CheckBoxHideDate"_s));
    QCOMPARE(child<QLineEdit>(screen, u"EditPrnTop"_s)->text(), u"12.50"_s);
    QCOMPARE(child<QLineEdit>(screen, u"EditPrnLeft"_s)->text(), u"3.00"_s);

    QVERIFY(!screen.isEditing());
    QVERIFY(child<QLineEdit>(screen, u"EditPrnTop"_s)->isReadOnly());
    QVERIFY(child<QLineEdit>(screen, u"EditPrnLeft"_s)->isReadOnly());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnSave"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnCancel"_s)->isEnabled());
    QVERIFY(child<QPushButton>(screen, u"BitBtnEdit"_s)->isEnabled());
    QVERIFY(child<QPushButton>(screen, u"BitBtnExit"_s)->isEnabled());
    // The till's default document and the cheque margins are not offered.
    QVERIFY(!child<QGroupBox>(screen, u"RadioGroupPosPrint"_s)->isVisible());
    QVERIFY(!child<QGroupBox>(screen, u"GroupBoxCheque"_s)->isVisible());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestRefPrint::editAndSaveWritesEveryChoice()
{
    TempDataFolder folder;
    folder.exec(u"update velmsys set prn_c_top = 3.5, prn_c_left = 2, pos_print = 'x'"_s);
    ScriptedDialogs dialogs;
    TRef_Print screen;
    screen.show();

    click(screen, u"BitBtnEdit"_s);
    QVERIFY(screen.isEditing());
    QVERIFY(!child<QLineEdit>(screen, u"EditPrnTop"_s)->isReadOnly());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnExit"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnEdit"_s)->isEnabled());

    for (const QString& name : {u"RadioGroupLine5_3"_s, u"RadioGroupLine6_4"_s, u"RadioGroupLine1_0"_s,
             u"RadioGroupView1_2"_s, u"RadioGroupLine4_1"_s, u"RadioGroupView2_0"_s, u"RadioGroupLine2_0"_s,
             u"CheckBoxHideDate"_s, u"CheckBoxFgSn"_s})
        click(screen, name);
    typeInto(screen, u"EditPrnTop"_s, u"50"_s);
    typeInto(screen, u"EditPrnLeft"_s, u"7.25"_s);
    click(screen, u"BitBtnSave"_s);

    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(!screen.isEditing());
    QVERIFY(child<QLineEdit>(screen, u"EditPrnTop"_s)->isReadOnly());
    const QStringList expected = {u"0"_s, u"text"_s, u"1"_s, u"text"_s, u"3"_s, u"text"_s, u"4"_s, u"text"_s, u"0"_s,
        u"text"_s, u"2"_s, u"text"_s, u"0"_s, u"text"_s, u"50"_s, u"real"_s, u"7.25"_s, u"real"_s, u"3.5"_s, u"real"_s,
        u"2"_s, u"real"_s,
        // pos_print was not a number: "0".
        u"0"_s, u"text"_s, u"0"_s, u"text"_s, u"1"_s, u"text"_s};
    QCOMPARE(settingsRow(), expected);
    // The screen shows what was stored.
    QCOMPARE(child<QLineEdit>(screen, u"EditPrnTop"_s)->text(), u"50.00"_s);
}

void TestRefPrint::savingTwiceWithoutChangesLeavesTheRow()
{
    TempDataFolder folder;
    folder.exec(u"update velmsys set prn_top = 2.5, prn_c_top = 4, prn_c_left = 0.75"_s);
    const QStringList before = settingsRow();
    ScriptedDialogs dialogs;
    TRef_Print screen;
    screen.show();
    for (int round = 0; round < 2; ++round) {
        click(screen, u"BitBtnEdit"_s);
        click(screen, u"BitBtnSave"_s);
        QCOMPARE(settingsRow(), before);
    }
    QVERIFY(dialogs.shown.isEmpty());
}

void TestRefPrint::margins_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("refusedBox");  // empty: saved
    QTest::newRow("both at their limits") << u"50.00"_s << u"30"_s << QString();
    QTest::newRow("zero") << u"0"_s << u"0.00"_s << QString();
    QTest::newRow("top not a number") << u"abc"_s << u"5"_s << u"EditPrnTop"_s;
    QTest::newRow("top empty") << u""_s << u"5"_s << u"EditPrnTop"_s;
    QTest::newRow("top over 50") << u"50.01"_s << u"5"_s << u"EditPrnTop"_s;
    QTest::newRow("top negative") << u"-1"_s << u"5"_s << u"EditPrnTop"_s;
    QTest::newRow("left over 30") << u"5"_s << u"30.5"_s << u"EditPrnLeft"_s;
    QTest::newRow("left with a comma") << u"5"_s << u"1,5"_s << u"EditPrnLeft"_s;
}

void TestRefPrint::margins()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, refusedBox);
    TempDataFolder folder;
    const QStringList before = settingsRow();
    ScriptedDialogs dialogs;
    TRef_Print screen;
    screen.show();
    QApplication::setActiveWindow(&screen);
    click(screen, u"BitBtnEdit"_s);
    typeInto(screen, u"EditPrnTop"_s, top);
    typeInto(screen, u"EditPrnLeft"_s, left);
    click(screen, u"BitBtnSave"_s);

    if (refusedBox.isEmpty()) {
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(stored(u"prn_top"_s).toDouble(), top.toDouble());
        QCOMPARE(stored(u"prn_left"_s).toDouble(), left.toDouble());
        return;
    }
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY2(dialogs.lastText().contains(refusedBox == u"EditPrnTop"_s ? u"50.00"_s : u"30.00"_s),
        qPrintable(dialogs.lastText()));
    QCOMPARE(settingsRow(), before);
    QVERIFY(screen.isEditing());
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(screen, refusedBox));
}

void TestRefPrint::failedSaveRollsBack()
{
    TempDataFolder folder;
    folder.refuseWrites(u"refuse"_s, u"before update on velmsys"_s);
    const QStringList before = settingsRow();
    ScriptedDialogs dialogs;
    TRef_Print screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    click(screen, u"RadioGroupLine5_0"_s);
    typeInto(screen, u"EditPrnTop"_s, u"9"_s);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(dialogs.texts(), QStringList {kSaveFailed});
    QCOMPARE(settingsRow(), before);
    // The changes stay on the screen to be saved again.
    QVERIFY(screen.isEditing());
    QVERIFY(checked(screen, u"RadioGroupLine5_0"_s));
}

void TestRefPrint::cancelRestoresTheStoredSettings()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TRef_Print screen;
    screen.show();
    click(screen, u"BitBtnEdit"_s);
    click(screen, u"RadioGroupLine5_0"_s);
    click(screen, u"CheckBoxFgSn"_s);
    typeInto(screen, u"EditPrnLeft"_s, u"12"_s);
    click(screen, u"BitBtnCancel"_s);

    QVERIFY(!screen.isEditing());
    QVERIFY(checked(screen, u"RadioGroupLine5_2"_s));
    QVERIFY(!checked(screen, u"CheckBoxFgSn"_s));
    QCOMPARE(child<QLineEdit>(screen, u"EditPrnLeft"_s)->text(), u"0.00"_s);
    QCOMPARE(stored(u"line5"_s), u"2"_s);

    // Refresh shows what another workstation saved meanwhile.
    folder.exec(u"update velmsys set view1 = '2'"_s);
    click(screen, u"BitBtnRefresh"_s);
    QVERIFY(checked(screen, u"RadioGroupView1_2"_s));
}

void TestRefPrint::captionsFollowTheScreenLanguage_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("leftMargin");
    QTest::newRow("Thai") << u"0"_s << u" ตั้งค่าระบบการพิมพ์"_s << u"บัน&ทึก"_s << u"ตั้งระยะพิมพ์กั้นซ้าย ( 0.00-30.00 )"_s;
    QTest::newRow("English") << u"1"_s << u" Set Printing "_s << u"&Save"_s << u"Print Left 0.00-20.00"_s;
    QTest::newRow("Lao keeps Thai") << u"2"_s << u" ตั้งค่าระบบการพิมพ์"_s << u"บัน&ทึก"_s
                                    << u"ตั้งระยะพิมพ์กั้นซ้าย ( 0.00-30.00 )"_s;
}

void TestRefPrint::captionsFollowTheScreenLanguage()
{
    QFETCH(QString, langque);
    QFETCH(QString, title);
    QFETCH(QString, save);
    QFETCH(QString, leftMargin);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    TRef_Print screen;
    QCOMPARE(screen.windowTitle(), title);
    QCOMPARE(child<QPushButton>(screen, u"BitBtnSave"_s)->text(), save);
    QCOMPARE(child<QLabel>(screen, u"LabelPrnLeft"_s)->text(), leftMargin);
}

void TestRefPrint::menuCommandShowsTheOneWindow()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    korvel::Tmain window;
    window.runCommand(u"mmref_print"_s);
    QPointer<TRef_Print> first = TRef_Print::shared();
    QVERIFY(first->isVisible());
    first->hide();
    window.runCommand(u"mmref_print"_s);
    QCOMPARE(TRef_Print::shared(), first.data());
    QVERIFY(first->isVisible());
    QVERIFY(dialogs.shown.isEmpty());
    // Closed, it goes; the command makes a new one.
    click(*first, u"BitBtnExit"_s);
    QTRY_VERIFY(!first);
    window.runCommand(u"mmref_print"_s);
    QVERIFY(TRef_Print::shared()->isVisible());
    delete TRef_Print::shared();
}

QTEST_MAIN(TestRefPrint)
#include "tst_ref_print.moc"
