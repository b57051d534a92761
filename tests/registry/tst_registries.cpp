// The customer, supplier and staff screens driven as a user does: add, find,
// edit and delete in Thai and English, the code checks, a refused save that
// keeps the typed values, Add Auto, the walk-in customer, the staff codes of
// login accounts, and the pickers the documents open.
#include "core/db/connection.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/registry/cRef_Cust_Sql.h"
#include "ui/registry/cfsuit.h"
#include "ui/registry/pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::RegistryForm;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

using Fields = QList<std::pair<QString, QString>>;
using ScreenFactory = std::function<RegistryForm*()>;

template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// The check runs before the click. On a disabled button, QVERIFY2 records the failure with the
// button's name and returns without clicking.
void click(QWidget& window, const QString& button)
{
    auto* target = child<QPushButton>(window, button);
    QVERIFY2(target->isEnabled(), qPrintable(button));
    target->click();
}

void type(QWidget& window, const QString& column, const QString& text)
{
    QWidget* field = child<QWidget>(window, column);
    // setText does not emit editingFinished, so it is emitted by hand. This lets the screen's
    // leave-the-field checks run, such as the duplicate-code warning.
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        QVERIFY(!line->isReadOnly());
        line->setText(text);
        Q_EMIT line->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // Widgets that are not a line edit, combo box or plain text edit are left untouched
        // without notice.
        combo->setEditText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        memo->setPlainText(text);
    }
}

QString shown(QWidget& window, const QString& column)
{
    QWidget* field = child<QWidget>(window, column);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->currentText();
    // Anything other than a line edit or combo box is read as a plain text edit. child() aborts if
    // the control is not one.
    return child<QPlainTextEdit>(window, column)->toPlainText();
}

// The column list and the table and key column names are joined into the SQL, and only the key is
// bound. A NULL comes back as an empty string. A missing row gives an empty list, which the tests
// read as "not stored" or "deleted".
QStringList storedRow(const QString& table, const QString& keyColumn, const QString& key, const QStringList& columns)
{
    Db db(u"check"_s);
    auto query =
        db.trySelect(u"select "_s + columns.join(u", "_s) + u" from "_s + table + u" where "_s + keyColumn + u" = :k"_s,
            {{u":k"_s, key}});
    QStringList values;
    if (query && query->next()) {
        for (int c = 0; c < columns.size(); ++c)
            values << query->value(c).toString();
    }
    return values;
}

bool isEditing(QWidget& window)
{
    // Either the Save or the Cancel button being enabled counts as editing.
    return child<QPushButton>(window, u"BitBtnSave"_s)->isEnabled()
           || child<QPushButton>(window, u"BitBtnCancel"_s)->isEnabled();
}

// Runs `action` on the registry screen a picker opens, once it shows.
void whenPickerShows(const QString& screenName, std::function<void(RegistryForm&)> action)
{
    // A zero-delay timer fires from the next pass of the event loop. For a picker that runs its
    // own loop, that pass happens while it is open. If no visible top-level widget has the given
    // object name, the run aborts. A found widget is cast to RegistryForm without a check.
    QTimer::singleShot(0, qApp, [screenName, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == screenName && widget->isVisible()) {
                action(*static_cast<RegistryForm*>(widget));
                return;
            }
        }
        qFatal("the picker %s did not show", qPrintable(screenName));
    });
}

}  // namespace

class TestRegistries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void addFindEditDelete_data();
    void addFindEditDelete();
    void duplicateCodeLeftDisablesSave();
    void refusedSaveKeepsTheTypedValues();
    void cancelAfterAnotherTillDeletedTheRow();
    void addAutoAndTheWalkInCustomer();
    void supplierAddKeepsTheCreditShown();
    void staffCodeOfALoginAccountAsksFirst();
    void pickersHandOverTheRowShown();
    void setPickerEntersAllOrNothing();

private:
    std::unique_ptr<TempDataFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestRegistries::init()
{
    // Each test gets a fresh Seed folder, and a ScriptedDialogs that records dialogs and takes its
    // answers from a queue.
    m_folder = std::make_unique<TempDataFolder>(TempDataFolder::Content::Seed);
    QVERIFY(m_folder->isValid());
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestRegistries::cleanup()
{
    // The dialog script is dropped before the folder.
    m_dialogs.reset();
    m_folder.reset();
}

void TestRegistries::addFindEditDelete_data()
{
    // langque is the language setting: rows "0" are Thai and rows "1" English.
    QTest::addColumn<QString>("langque");
    QTest::addColumn<ScreenFactory>("factory");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("expected");  // the fields' columns as stored
    QTest::addColumn<QString>("nameColumn");

    const ScreenFactory customer = [] { return new korvel::TRef_Cust_Sql; };
    const ScreenFactory supplier = [] { return new korvel::TRef_Supply_Sql; };
    const ScreenFactory staff = [] { return new korvel::TRef_Sale_Sql; };
    // The code is typed with spaces around it and an apostrophe, and expected stored trimmed as
    // K'01. The name mixes Thai with an apostrophe.
    const Fields customerFields {{u"cust_no"_s, u" K'01 "_s}, {u"cust_name"_s, u"ร้าน O'Neil"_s},
        {u"cust_card"_s, u"1234567890123"_s}, {u"cust_cre"_s, u"30 d."_s}, {u"cust_disc"_s, u"5"_s},
        {u"cust_group"_s, u"C"_s}, {u"cust_favorite"_s, u"Green tea"_s}};
    QTest::newRow("customer, Thai") << u"0"_s << customer << u"customer"_s << customerFields
                                    << QStringList {u"K'01"_s, u"ร้าน O'Neil"_s, u"1234567890123"_s, u"30 d."_s, u"5"_s,
                                           u"C"_s, u"Green tea"_s}
                                    << u"cust_name"_s;
    QTest::newRow("customer, English") << u"1"_s << customer << u"customer"_s << customerFields
                                       << QStringList {u"K'01"_s, u"ร้าน O'Neil"_s, u"1234567890123"_s, u"30 d."_s,
                                              u"5"_s, u"C"_s, u"Green tea"_s}
                                       << u"cust_name"_s;
    const Fields supplierFields {{u"cust_no"_s, u"S01"_s}, {u"cust_name"_s, u"Joe's Supplies"_s},
        {u"cust_cre"_s, u"30 ว."_s}, {u"cust_disc"_s, u"250"_s}, {u"cust_group"_s, u"G1"_s}};
    QTest::newRow("supplier, Thai") << u"0"_s << supplier << u"supply"_s << supplierFields
                                    << QStringList {u"S01"_s, u"Joe's Supplies"_s, u"30 ว."_s, u"250"_s, u"G1"_s}
                                    << u"cust_name"_s;
    QTest::newRow("supplier, English, a Thai term")
        << u"1"_s << supplier << u"supply"_s << supplierFields
        << QStringList {u"S01"_s, u"Joe's Supplies"_s, u"30 ว."_s, u"250"_s, u"G1"_s} << u"cust_name"_s;
    // The salary is typed as 12500.50 and read back as 12500.5.
    const Fields staffFields {{u"sale_no"_s, u"E01"_s}, {u"sale_name"_s, u"Noi"_s}, {u"salary"_s, u"12500.50"_s},
        {u"sale_com"_s, u"3"_s}, {u"div_no"_s, u"D1"_s}};
    QTest::newRow("staff, Thai") << u"0"_s << staff << u"sale"_s << staffFields
                                 << QStringList {u"E01"_s, u"Noi"_s, u"12500.5"_s, u"3"_s, u"D1"_s} << u"sale_name"_s;
    QTest::newRow("staff, English") << u"1"_s << staff << u"sale"_s << staffFields
                                    << QStringList {u"E01"_s, u"Noi"_s, u"12500.5"_s, u"3"_s, u"D1"_s}
                                    << u"sale_name"_s;
}

void TestRegistries::addFindEditDelete()
{
    QFETCH(QString, langque);
    QFETCH(ScreenFactory, factory);
    QFETCH(QString, table);
    QFETCH(Fields, fields);
    QFETCH(QStringList, expected);
    QFETCH(QString, nameColumn);
    // The language must be set before the screen is built, since the screen reads it.
    m_folder->setSetting(u"langque"_s, langque);

    const QString keyColumn = fields.first().first;
    // A second record, A1, gives the screen somewhere to move to, so the search can be seen
    // bringing the new row back.
    m_folder->exec(
        u"INSERT INTO "_s + table + u" ("_s + keyColumn + u", "_s + nameColumn + u") VALUES ('A1', 'Zed')"_s);
    std::unique_ptr<RegistryForm> screen(factory());
    QStringList columns;
    for (const auto& [column, value] : fields)
        columns << column;

    click(*screen, u"BitBtnAdd"_s);
    QVERIFY(isEditing(*screen));
    for (const auto& [column, value] : fields)
        type(*screen, column, value);
    click(*screen, u"BitBtnSave"_s);
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->texts().join(u" | "_s)));
    QVERIFY(!isEditing(*screen));
    // The trimmed code is the key under which the row must be found.
    const QString key = expected.first();
    QCOMPARE(storedRow(table, keyColumn, key, columns), expected);
    QCOMPARE(screen->currentKey(), key);
    // After the save, the code is locked against editing.
    QVERIFY(child<QLineEdit>(*screen, keyColumn)->isReadOnly());

    // Found again through "?" by the first letters of the name.
    QVERIFY(screen->showKey(u"A1"_s));
    click(*screen, u"BitBtnSearch"_s);
    // The commands would act on the record behind the page: none while it is open.
    for (const QString& command : {u"BitBtnAdd"_s, u"BitBtnEdit"_s, u"BitBtnDelete"_s, u"BitBtnRefresh"_s})
        QVERIFY2(!child<QPushButton>(*screen, command)->isEnabled(), qPrintable(command));
    auto* search = child<QLineEdit>(*screen, u"EditSearch"_s);
    // The search uses the name's first four characters. For the supplier that is "Joe'", which
    // also tests quoting in the search.
    search->setText(fields[1].second.left(4));
    QTest::keyClick(search, Qt::Key_Return);
    // Return in the result grid takes the highlighted row back to the page.
    QTest::keyClick(child<QTableView>(*screen, u"DBGridSearch"_s), Qt::Key_Return);
    QCOMPARE(screen->currentKey(), key);
    QVERIFY(child<QPushButton>(*screen, u"BitBtnDelete"_s)->isEnabled());
    QCOMPARE(shown(*screen, nameColumn), fields[1].second);

    // Edited: a new name is stored under the same code.
    click(*screen, u"BitBtnEdit"_s);
    // The code stays the same, so storedRow can find the renamed row by it.
    type(*screen, nameColumn, u"Renamed"_s);
    click(*screen, u"BitBtnSave"_s);
    QCOMPARE(storedRow(table, keyColumn, key, {nameColumn}), QStringList {u"Renamed"_s});

    // Deleted after a Yes; a No keeps it.
    click(*screen, u"BitBtnDelete"_s);
    QCOMPARE(storedRow(table, keyColumn, key, {nameColumn}), QStringList {u"Renamed"_s});
    // Queues Yes for the next question only, so it applies to the second delete.
    m_dialogs->answers.enqueue(korvel::Answer::Yes);
    click(*screen, u"BitBtnDelete"_s);
    QVERIFY(storedRow(table, keyColumn, key, {nameColumn}).isEmpty());
    // The last dialog is the delete question, in the language of the data row.
    QCOMPARE(m_dialogs->shown.last().text, langque == u"1"_s ? u"Delete ?"_s : u"ต้องการลบข้อมูลนี้ ?"_s);
}

void TestRegistries::duplicateCodeLeftDisablesSave()
{
    m_folder->exec(u"INSERT INTO supply (cust_no, cust_name, cust_cre) VALUES ('S1', 'One', 'สด')"_s);
    korvel::TRef_Supply_Sql screen;
    click(screen, u"BitBtnAdd"_s);
    // The trailing space is trimmed before the lookup, so "S1 " clashes with the existing S1.
    type(screen, u"cust_no"_s, u"S1 "_s);
    QCOMPARE(m_dialogs->lastText(), u"รหัสข้อมูลซ้ำ ..."_s);
    QVERIFY(!child<QPushButton>(screen, u"BitBtnSave"_s)->isEnabled());
    // A fresh code must re-enable Save. Otherwise click() would fail its enabled check.
    type(screen, u"cust_no"_s, u"S2"_s);
    type(screen, u"cust_name"_s, u"Two"_s);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(storedRow(u"supply"_s, u"cust_no"_s, u"S2"_s, {u"cust_name"_s}), QStringList {u"Two"_s});
}

void TestRegistries::refusedSaveKeepsTheTypedValues()
{
    // Setting 2 selects Lao.
    m_folder->setSetting(u"langque"_s, u"2"_s);  // refusals show in Lao too
    korvel::TRef_Sale_Sql screen;
    // In Lao the code, name and address read in Lao, the rest in English.
    QCOMPARE(child<QLabel>(screen, u"Label_sale_name"_s)->text(), u"ຊື່ພະນັກງານ"_s);
    QCOMPARE(child<QLabel>(screen, u"Label_salary"_s)->text(), u"Salary"_s);
    QCOMPARE(child<QPushButton>(screen, u"BitBtnAdd"_s)->text(), u"Add"_s);
    click(screen, u"BitBtnAdd"_s);
    type(screen, u"sale_no"_s, u"E5"_s);
    type(screen, u"sale_name"_s, u"Five"_s);
    // The thousands comma is refused as a number. The screen stays in editing with both typed
    // values still shown, and nothing is stored.
    type(screen, u"salary"_s, u"1,000"_s);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(m_dialogs->lastText(), u"ตัวเลข...ไม่ถูกต้อง "_s);
    QVERIFY(isEditing(screen));
    QCOMPARE(shown(screen, u"sale_name"_s), u"Five"_s);
    QCOMPARE(shown(screen, u"salary"_s), u"1,000"_s);
    QVERIFY(storedRow(u"sale"_s, u"sale_no"_s, u"E5"_s, {u"sale_name"_s}).isEmpty());
    type(screen, u"salary"_s, u"1000"_s);
    click(screen, u"BitBtnSave"_s);
    // The corrected salary is stored once the comma is gone.
    QCOMPARE(storedRow(u"sale"_s, u"sale_no"_s, u"E5"_s, {u"salary"_s}), QStringList {u"1000"_s});
}

void TestRegistries::cancelAfterAnotherTillDeletedTheRow()
{
    m_folder->exec(u"INSERT INTO supply (cust_no, cust_name, cust_cre) VALUES ('S1', 'One', 'สด'), "
                   u"('S2', 'Two', 'สด')"_s);
    korvel::TRef_Supply_Sql screen;
    QVERIFY(screen.showKey(u"S2"_s));
    click(screen, u"BitBtnEdit"_s);
    // Deleted behind the screen's back while it is editing S2.
    m_folder->exec(u"DELETE FROM supply WHERE cust_no = 'S2'"_s);  // another till
    type(screen, u"cust_name"_s, u"Changed"_s);
    // The save finds no S2 to write, stores nothing, and leaves the screen still editing.
    click(screen, u"BitBtnSave"_s);
    QVERIFY(storedRow(u"supply"_s, u"cust_no"_s, u"S2"_s, {u"cust_name"_s}).isEmpty());
    QVERIFY(isEditing(screen));
    // Cancel shows a supplier that exists, not an empty record.
    click(screen, u"BitBtnCancel"_s);
    // Cancel moves to S1, the only supplier left, instead of showing the deleted S2.
    QCOMPARE(screen.currentKey(), u"S1"_s);
    QCOMPARE(shown(screen, u"cust_name"_s), u"One"_s);
}

void TestRegistries::addAutoAndTheWalkInCustomer()
{
    // The numeric code 41 leads Add Auto to propose 42, padded to eight digits. C9 does not change
    // the result.
    m_folder->exec(u"INSERT INTO customer (cust_no, cust_name) VALUES ('41', 'Forty-one'), ('C9', 'Nine')"_s);
    korvel::TRef_Cust_Sql screen;
    click(screen, u"BitBtnAddAuto"_s);
    QCOMPARE(shown(screen, u"cust_no"_s), u"00000042"_s);
    QCOMPARE(shown(screen, u"cust_attn"_s), u"สนง.ใหญ่"_s);
    QCOMPARE(shown(screen, u"cust_group"_s), u"A"_s);
    QCOMPARE(shown(screen, u"cust_cre"_s), u"สด"_s);
    type(screen, u"cust_name"_s, u"Auto"_s);
    click(screen, u"BitBtnSave"_s);
    // cust_disc was not typed, yet it is stored as 0.
    QCOMPARE(storedRow(u"customer"_s, u"cust_no"_s, u"00000042"_s, {u"cust_name"_s, u"cust_disc"_s}),
        (QStringList {u"Auto"_s, u"0"_s}));

    // The walk-in customer: other fields editable, the code not, and no delete.
    QVERIFY(screen.showKey(u"0"_s));
    click(screen, u"BitBtnEdit"_s);
    // Editing the walk-in customer "0" warns that its code cannot be changed, but still lets the
    // other fields be edited.
    QCOMPARE(m_dialogs->lastText(), u"รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้..."_s);
    QVERIFY(child<QLineEdit>(screen, u"cust_no"_s)->isReadOnly());
    type(screen, u"cust_tel"_s, u"021234567"_s);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(storedRow(u"customer"_s, u"cust_no"_s, u"0"_s, {u"cust_tel"_s}), QStringList {u"021234567"_s});
    click(screen, u"BitBtnDelete"_s);
    // Deleting customer "0" is refused with its own message, and the row remains.
    QCOMPARE(m_dialogs->lastText(), u"รหัส 0 ไม่สามารถลบได้..."_s);
    QCOMPARE(storedRow(u"customer"_s, u"cust_no"_s, u"0"_s, {u"cust_no"_s}), QStringList {u"0"_s});
}

void TestRegistries::supplierAddKeepsTheCreditShown()
{
    m_folder->exec(u"INSERT INTO supply (cust_no, cust_name, cust_cre, cust_disc) VALUES ('S1', 'One', '45 ว.', 5)"_s);
    korvel::TRef_Supply_Sql screen;
    QVERIFY(screen.showKey(u"S1"_s));
    // Adding while S1 is shown keeps S1's credit term in the form, so S2 is stored with 45 ว.
    // without it being typed.
    click(screen, u"BitBtnAdd"_s);
    type(screen, u"cust_no"_s, u"S2"_s);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(storedRow(u"supply"_s, u"cust_no"_s, u"S2"_s, {u"cust_cre"_s}), QStringList {u"45 ว."_s});
    // A discount edited from 5 to 10.
    QVERIFY(screen.showKey(u"S1"_s));
    click(screen, u"BitBtnEdit"_s);
    type(screen, u"cust_disc"_s, u"10"_s);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(storedRow(u"supply"_s, u"cust_no"_s, u"S1"_s, {u"cust_disc"_s}), QStringList {u"10"_s});
}

void TestRegistries::staffCodeOfALoginAccountAsksFirst()
{
    // Staff 001 is the one tied to the Seed login account "admin".
    korvel::TRef_Sale_Sql screen;
    QVERIFY(screen.showKey(u"001"_s));
    // A code change asks, naming the account; No keeps the edit open and the row as it was.
    click(screen, u"BitBtnEdit"_s);
    type(screen, u"sale_no"_s, u"002"_s);
    // Saving a changed code asks first, naming the account. With no Yes queued, nothing is written
    // and editing goes on.
    click(screen, u"BitBtnSave"_s);
    QVERIFY(m_dialogs->lastText().contains(u"admin"_s));
    QVERIFY(isEditing(screen));
    QCOMPARE(storedRow(u"sale"_s, u"sale_no"_s, u"001"_s, {u"sale_no"_s}), QStringList {u"001"_s});
    click(screen, u"BitBtnCancel"_s);
    // A delete asks the usual question, then names the account.
    QVERIFY(screen.showKey(u"001"_s));
    // Yes answers the usual delete question and No answers the account question that follows, so
    // the row survives.
    m_dialogs->answers.enqueue(korvel::Answer::Yes);
    m_dialogs->answers.enqueue(korvel::Answer::No);
    click(screen, u"BitBtnDelete"_s);
    QVERIFY(m_dialogs->lastText().contains(u"admin"_s));
    QCOMPARE(storedRow(u"sale"_s, u"sale_no"_s, u"001"_s, {u"sale_no"_s}), QStringList {u"001"_s});
}

void TestRegistries::pickersHandOverTheRowShown()
{
    m_folder->exec(u"INSERT INTO customer (cust_no, cust_name, cust_group, cust_disc, cust_cre) "
                   u"VALUES ('M7', 'Member Seven', 'B', 12.5, '30 ว.')"_s);
    m_folder->exec(u"INSERT INTO supply (cust_no, cust_name, cust_cre) VALUES ('S7', 'Supplier Seven', '7 ว.')"_s);

    // Browsed to and closed: the customer shown is handed over, typed.
    whenPickerShows(u"TRef_Cust_Sql"_s, [](RegistryForm& picker) {
        // Opened as a picker, the exit button carries a different caption from the registry
        // screen.
        QCOMPARE(child<QPushButton>(picker, u"BitBtnExit"_s)->text(), u"กลับใช้ข้อมูลนี้"_s);
        picker.showKey(u"M7"_s);
        picker.close();
    });
    const auto customer = korvel::pickCustomer(nullptr);
    QVERIFY(customer);
    QCOMPARE(customer->cust_name, u"Member Seven"_s);
    // Money's raw unit is a ten-thousandth, so the stored discount 12.5 is 12.5 × 10000 = 125000.
    QCOMPARE(customer->cust_disc, korvel::Money::fromRaw(125000));

    // A Cancel before closing hands nothing over.
    whenPickerShows(u"TRef_Supply_Sql"_s, [](RegistryForm& picker) {
        picker.showKey(u"S7"_s);
        child<QPushButton>(picker, u"BitBtnAdd"_s)->click();
        // Add then Cancel before closing means no row is handed over, even though S7 was shown
        // first.
        child<QPushButton>(picker, u"BitBtnCancel"_s)->click();
        picker.close();
    });
    QVERIFY(!korvel::pickSupplier(nullptr));
    whenPickerShows(u"TRef_Supply_Sql"_s, [](RegistryForm& picker) {
        picker.showKey(u"S7"_s);
        // The exit button hands over the row shown, just as closing does.
        child<QPushButton>(picker, u"BitBtnExit"_s)->click();
    });
    const auto supplier = korvel::pickSupplier(nullptr);
    QVERIFY(supplier);
    QCOMPARE(supplier->creditPosition(), 3);

    // The staff picker keeps its flag through a Cancel.
    whenPickerShows(u"TRef_Sale_Sql"_s, [](RegistryForm& picker) {
        // The flag set by the sales-document use reads "2" and must survive the Edit and Cancel
        // below.
        QCOMPARE(picker.pickerFlag(), u"2"_s);
        picker.showKey(u"001"_s);
        child<QPushButton>(picker, u"BitBtnEdit"_s)->click();
        child<QPushButton>(picker, u"BitBtnCancel"_s)->click();
        picker.showKey(u"001"_s);
        picker.close();
    });
    const auto member = korvel::pickStaffMember(nullptr, korvel::StaffPickerUse::SalesDocument);
    QVERIFY(member);
    QCOMPARE(member->sale_no, u"001"_s);

    // Opened from the registry menu, the screen hands nothing over.
    korvel::TRef_Cust_Sql registry;
    registry.show();
    registry.close();
    // Only a screen opened by a picker hands a key over.
    QVERIFY(!registry.handedKey());
}

namespace {

// A sales document as the set picker sees it.
class FakeDocument : public korvel::SetPickerHost {
public:
    korvel::SetTarget setTarget() const override
    {
        korvel::SetTarget target;
        target.kind = 1;
        target.number = u"T001"_s;
        target.customerCode = u"0"_s;
        return target;
    }
    void setEntryMode(const QString& mode) override { modes.append(mode); }
    korvel::DocumentTotals totalsFromLines(korvel::Tx& tx) override
    {
        QSqlQuery sum = tx.exec(u"select coalesce(sum(total), 0) from invoice1 where inv_no = 'T001'"_s);
        sum.next();
        const korvel::Money total = korvel::Money::fromVariant(sum.value(0));
        korvel::DocumentTotals totals;
        totals.total = total;
        totals.afterDiscount = total;
        totals.sumTotal = total;
        return totals;
    }
    void reloadLines() override { ++reloads; }

    QStringList modes;
    int reloads = 0;
};

}  // namespace

void TestRegistries::setPickerEntersAllOrNothing()
{
    // P1 is counted but has no receipts, so no quantity of it can pass the stock check.
    m_folder->exec(u"INSERT INTO product (pro_no, pro_name, cut_stock, lot_default) VALUES ('P1', 'Soap', '1', '')"_s);
    m_folder->exec(u"INSERT INTO invoice (inv_no, total, sum_total) VALUES ('T001', 0, 0)"_s);
    m_folder->exec(u"INSERT INTO suit (suit_no, suit_name) VALUES ('A', 'Short'), ('B', 'Service')"_s);
    // Set A needs 2 of the counted P1. Set B's line is marked uncounted (cut_stock '0'), so its 3
    // × 25 = 75 goes in without a check.
    m_folder->exec(u"INSERT INTO suit1 (suit_no, pro_no, pro_name, pro_qty, unit_price, tax_rate, cut_stock, stk_post) "
                   u"VALUES ('A', 'P1', 'Soap', 2, 10, 0, '1', 1), ('B', 'P1', 'Soap', 3, 25, 0, '0', 1)"_s);
    FakeDocument document;
    korvel::Tfsuit picker(document);
    auto* codes = child<QComboBox>(picker, u"ComboSetCode"_s);
    QCOMPARE(codes->currentText(), u"A"_s);
    QCOMPARE(child<QTableView>(picker, u"DBGridLines"_s)->model()->rowCount(), 1);

    // No soap in stock: nothing goes in, the picker stays, the document is back to normal.
    click(picker, u"BitBtnConfirm"_s);
    QCOMPARE(m_dialogs->lastText(), u"สินค้ารหัส  P1  มีจำนวนไม่พอ ..."_s);
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    // The document is switched to add mode for the attempt and back to normal after the refusal.
    // Lines are reloaded only when a set went in.
    QCOMPARE(document.modes, (QStringList {u"add"_s, u"normal"_s}));
    QCOMPARE(document.reloads, 0);

    codes->setCurrentText(u"B"_s);
    click(picker, u"BitBtnConfirm"_s);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(document.reloads, 1);
    Db db(u"check"_s);
    // The header total comes from FakeDocument::totalsFromLines: 3 × 25 = 75.
    QCOMPARE(db.scalar(u"select sum_total from invoice where inv_no = 'T001'"_s).toDouble(), 75.0);
}

QTEST_MAIN(TestRegistries)
#include "tst_registries.moc"
