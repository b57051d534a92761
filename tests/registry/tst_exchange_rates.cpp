// The exchange-rate screen: a rate is typed as a plain number, stored as a
// number in the row of its currency only, and the till converts with it.
#include "core/registry/exchange_rates.h"
#include "settings_fixture.h"
#include "till_driver.h"
#include "ui/registry/cref_exc_mon.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace korvel::test;
using korvel::Answer;
using korvel::Tref_exc_mon;

namespace {

// Every rate row as "type|name|rate:storage class".
QStringList ratesDump()
{
    // Opens its own connection and lists money_ext by mon_type, so the third entry is the row of
    // type 3 that the tests edit. The storage class of mon_local in each row tells a stored number
    // from stored text.
    korvel::Db db(u"check"_s);
    QSqlQuery query =
        db.select(u"select mon_type, mon_name, mon_local, "_s + korvel::storageClassOf(db.engine(), u"mon_local"_s)
                  + u" from money_ext order by mon_type"_s);
    QStringList rows;
    while (query.next()) {
        rows << query.value(0).toString() + u'|' + query.value(1).toString() + u'|' + query.value(2).toString() + u':'
                    + query.value(3).toString();
    }
    return rows;
}

void chooseRow(Tref_exc_mon& screen, int row)
{
    auto* grid = child<QTableView>(screen, u"DBGrid1"_s);
    // Moving the current index is what makes the screen show that row in its fields.
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

// A cell as the grid shows it.
QString gridText(Tref_exc_mon& screen, int row, int column)
{
    auto* grid = child<QTableView>(screen, u"DBGrid1"_s);
    const QVariant value = grid->model()->index(row, column).data();
    // The column's styled delegate formats the value as the grid paints it, for example 21500.5 as
    // 21,500.50. A column without one shows the value's plain string.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(column));
    return delegate ? delegate->displayText(value, QLocale()) : value.toString();
}

}  // namespace

class TestExchangeRates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsTheRatesReadOnly();
    void rates_data();
    void rates();
    void tillConvertsWithTheSavedRate();
    void failedSaveKeepsTheEdit_data();
    void failedSaveKeepsTheEdit();
    void cancelShowsTheStoredRate();
    void captions_data();
    void captions();
};

void TestExchangeRates::listsTheRatesReadOnly()
{
    TempDataFolder folder;
    // Type 2 gets a rate with decimals, so the grid's grouped form and the field's plain form can
    // be told apart.
    folder.exec(u"update money_ext set mon_local = 21500.5 where mon_type = '2'"_s);
    ScriptedDialogs dialogs;
    Tref_exc_mon screen;
    screen.show();
    QCOMPARE(child<QTableView>(screen, u"DBGrid1"_s)->model()->rowCount(), 3);
    QCOMPARE(gridText(screen, 1, 0), u"กีบ / ดอลลาร์"_s);
    QCOMPARE(gridText(screen, 1, 1), u"21,500.50"_s);
    // The first row shows in the fields, the rate as a plain number.
    QCOMPARE(child<QLineEdit>(screen, u"EditMonName"_s)->text(), u"กีบ / บาท"_s);
    QCOMPARE(child<QLineEdit>(screen, u"EditMonLocal"_s)->text(), u"640"_s);
    chooseRow(screen, 1);
    QCOMPARE(child<QLineEdit>(screen, u"EditMonLocal"_s)->text(), u"21500.5"_s);
    // Until Edit is clicked, the field cannot be typed into and neither Save nor Cancel is
    // available.
    QVERIFY(child<QLineEdit>(screen, u"EditMonLocal"_s)->isReadOnly());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnSave"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(screen, u"BitBtnCancel"_s)->isEnabled());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestExchangeRates::rates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("stored");   // the row of type 3 afterwards; empty: unchanged
    QTest::addColumn<QString>("refusal");  // the message shown; empty: none
    const QString badRate = u"อัตราแลกเปลี่ยนต้องเป็นตัวเลขมากกว่า 0"_s;
    QTest::newRow("dollar rate") << u"บาท / ดอลลาร์"_s << u"36.25"_s << u"3|บาท / ดอลลาร์|36.25:real"_s << QString();
    // Blanks around the number are dropped, and 35 is stored as a real.
    QTest::newRow("blanks around") << u"USD"_s << u" 35 "_s << u"3|USD|35:real"_s << QString();
    QTest::newRow("zero") << u"USD"_s << u"0"_s << QString() << badRate;
    QTest::newRow("negative") << u"USD"_s << u"-34"_s << QString() << badRate;
    // Grouped input is refused even though the grid shows rates grouped: the field takes only a
    // plain number.
    QTest::newRow("grouped") << u"USD"_s << u"21,500"_s << QString() << badRate;
    QTest::newRow("grouped with decimals") << u"USD"_s << u"21,500.00"_s << QString() << badRate;
    QTest::newRow("text") << u"USD"_s << u"abc"_s << QString() << badRate;
    // An empty rate, or a name of blanks only, gives a message different from the one for an
    // unusable rate.
    QTest::newRow("no rate") << u"USD"_s << u""_s << QString() << u"ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"_s;
    QTest::newRow("no name") << u" "_s << u"35"_s << QString() << u"ข้อมูลไม่ครบ ไม่สามารถบันทึกได้"_s;
}

void TestExchangeRates::rates()
{
    QFETCH(QString, name);
    QFETCH(QString, rate);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    TempDataFolder folder;
    // The dump is taken before the screen opens, so every row but the edited one must come out as
    // it was.
    QStringList expected = ratesDump();
    ScriptedDialogs dialogs;
    Tref_exc_mon screen;
    screen.show();
    chooseRow(screen, 2);
    click(screen, u"BitBtnEdit"_s);
    // During an edit the grid cannot be used to change rows.
    QVERIFY(!child<QTableView>(screen, u"DBGrid1"_s)->isEnabled());
    typeInto(screen, u"EditMonName"_s, name);
    typeInto(screen, u"EditMonLocal"_s, rate);
    click(screen, u"BitBtnSave"_s);

    if (!stored.isEmpty())
        expected[2] = stored;
    // Only the row of the edited currency changes.
    QCOMPARE(ratesDump(), expected);
    // This expects exactly one message when a save is refused and none otherwise: a list equals
    // the list of its own last text only when it holds one entry.
    QCOMPARE(dialogs.texts(), refusal.isEmpty() ? QStringList() : QStringList {dialogs.lastText()});
    if (!refusal.isEmpty()) {
        // Only the start of the message is compared, since the text shown may go on past it.
        QVERIFY2(dialogs.lastText().startsWith(refusal), qPrintable(dialogs.lastText()));
        // A refused save leaves the screen editing, so the entry can be corrected.
        QVERIFY(screen.isEditing());
        return;
    }
    QVERIFY(!screen.isEditing());
    // The list is read again and stays on the saved row.
    QCOMPARE(gridText(screen, 2, 0), name);
    QCOMPARE(child<QLineEdit>(screen, u"EditMonName"_s)->text(), name);
}

void TestExchangeRates::tillConvertsWithTheSavedRate()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P725"_s, u"725"_s);
    ScriptedDialogs dialogs;
    {
        Tref_exc_mon screen;
        screen.show();
        chooseRow(screen, 2);
        click(screen, u"BitBtnEdit"_s);
        typeInto(screen, u"EditMonLocal"_s, u"36.25"_s);
        click(screen, u"BitBtnSave"_s);
        QVERIFY(dialogs.shown.isEmpty());
    }
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P725"_s);
    // Yes is queued before F12, so the question F12 raises is answered.
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F12);
    dialogs.clear();
    // The Thai till offers baht, US dollar, kip.
    till.click(u"RadioButton7"_s);
    QVERIFY(till.get<QRadioButton>(u"RadioButton7"_s)->isChecked());
    // 20.00 is 725 / 36.25, the amount converted at the saved dollar rate.
    QCOMPARE(till.text(u"Label30"_s), u"20.00"_s);
}

void TestExchangeRates::failedSaveKeepsTheEdit_data()
{
    // A write the database refuses (another workstation's lock), or a statement run first.
    QTest::addColumn<QString>("refusedWrite");
    QTest::addColumn<QString>("setup");
    QTest::newRow("locked") << u"before update on money_ext"_s << QString();
    QTest::newRow("the currency removed meanwhile") << QString() << u"delete from money_ext where mon_type = '3'"_s;
}

void TestExchangeRates::failedSaveKeepsTheEdit()
{
    QFETCH(QString, refusedWrite);
    QFETCH(QString, setup);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    Tref_exc_mon screen;
    screen.show();
    chooseRow(screen, 2);
    click(screen, u"BitBtnEdit"_s);
    // The refusal is set up after Edit, so entering the edit works and only the save meets it.
    if (!refusedWrite.isEmpty())
        folder.refuseWrites(u"refuse"_s, refusedWrite);
    if (!setup.isEmpty())
        folder.exec(setup);
    // The dump is taken after the setup, so a removed currency is part of what must stay
    // unchanged.
    const QStringList before = ratesDump();
    typeInto(screen, u"EditMonLocal"_s, u"33"_s);
    click(screen, u"BitBtnSave"_s);
    // Both failures give the same message. The table stays untouched, the screen stays editing and
    // the typed 33 is kept for another try.
    QCOMPARE(dialogs.texts(), QStringList {u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s});
    QCOMPARE(ratesDump(), before);
    QVERIFY(screen.isEditing());
    QCOMPARE(child<QLineEdit>(screen, u"EditMonLocal"_s)->text(), u"33"_s);
}

void TestExchangeRates::cancelShowsTheStoredRate()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    Tref_exc_mon screen;
    screen.show();
    chooseRow(screen, 1);
    click(screen, u"BitBtnEdit"_s);
    typeInto(screen, u"EditMonLocal"_s, u"1"_s);
    click(screen, u"BitBtnCancel"_s);
    QVERIFY(!screen.isEditing());
    // Cancel puts back the rate stored for row 1, which is 21500 in the fresh data, and the grid
    // stays on that row.
    QCOMPARE(child<QLineEdit>(screen, u"EditMonLocal"_s)->text(), u"21500"_s);
    QCOMPARE(child<QTableView>(screen, u"DBGrid1"_s)->currentIndex().row(), 1);
}

void TestExchangeRates::captions_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("nameLabel");
    QTest::addColumn<QString>("nameHeading");
    // langque 0, 1 and 2 pick Thai, English and Lao. Texts are compared exactly as the screen sets
    // them, blanks and spelling included.
    QTest::newRow("Thai") << u"0"_s << u"  อัตราแลกเปลื่ยนเงิน  "_s << u"เงินประเทศ"_s << u"เงินประเทศ"_s;
    QTest::newRow("English") << u"1"_s << u" Exchance Money "_s << u"Contry"_s << u"Contry"_s;
    QTest::newRow("Lao") << u"2"_s << u"ອັດຕາແລກປ່ຽນເງິນ"_s << u"ປະເທດ"_s << u"ສະກຸນເງິນ"_s;
}

void TestExchangeRates::captions()
{
    QFETCH(QString, langque);
    QFETCH(QString, title);
    QFETCH(QString, nameLabel);
    QFETCH(QString, nameHeading);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    // The screen is never shown: its captions are already set when it is built, from the language
    // setting stored just before.
    Tref_exc_mon screen;
    QCOMPARE(screen.windowTitle(), title);
    QCOMPARE(child<QLabel>(screen, u"LabelMonName"_s)->text(), nameLabel);
    // In Lao the label and the grid heading differ, so both are checked.
    QCOMPARE(child<QTableView>(screen, u"DBGrid1"_s)->model()->headerData(0, Qt::Horizontal).toString(), nameHeading);
}

QTEST_MAIN(TestExchangeRates)
#include "tst_exchange_rates.moc"
