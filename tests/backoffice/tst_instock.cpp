// The goods-received screen driven as a clerk would: a document from picked
// supplier and staff, lines with lots, an edit behind the authorisation
// prompt, a deletion, and the refusals that must write nothing.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/money.h"
#include "core/db/connection.h"
#include "core/users/password_hash.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/backoffice/cInstock.h"
#include "ui/registry/pickers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace korvel;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// Parses a literal amount for comparisons. The optional is dereferenced without a check, so only
// well-formed literals may be passed.
Money m(const char* text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// Each test builds its own Fixture: a seeded temporary data folder with one supplier, one staff
// member and two stock-counting products, plus a fixed clock and an open Tinstock window. Members
// are initialised in declaration order, so the folder exists before the constructor body inserts
// rows, and pickedSupplier is set before the party picker can read it.
struct Fixture {
    // With `registryPickers` the screen opens the registry's own pickers,
    // whose choice the picker hook scripts.
    explicit Fixture(bool registryPickers = false)
    {
        // A fixed leap day keeps every derived date exact. With the supplier's 30 days of credit,
        // the due date checked in receiveEditDelete is 29/02/2024 + 30 days = 30/03/2024.
        setClockForTesting([] { return QDateTime(QDate(2024, 2, 29), QTime(9, 30)); });
        folder.exec(u"insert into supply (cust_no, cust_name, cust_cre, cust_disc, cust_add1, cust_attn) "
                    u"values ('S001', 'Supplier One', '30 ว.', 0, 'Road 1', 'สาขา 00001')"_s);
        folder.exec(u"insert into sale (sale_no, sale_name) values ('E1', 'Somchai')"_s);
        folder.exec(
            u"insert into product (pro_no, pro_name, pro_total, cut_stock, lot_default, type_price, pro_bprice, "
            u"pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, tax_rate, pro_unit, warn_term) values "
            u"('RX100', 'Rice 5 kg', 0, '1', '', '0', 150, 200, 195, 190, 185, 180, 7, 'bag', '1 ป.'), "
            u"('RX200', 'Rice 10 kg', 0, '1', '', '0', 290, 380, 375, 370, 365, 360, 7, 'bag', '')"_s);
        // Starting without the grant means each test that edits a line must either set the grant
        // or pass the prompt.
        appState().edit_granted = 0;
        // With "1", adding a document asks the pickers for supplier and staff, as
        // registryPickersFillTheHeader records.
        appState().new_doc_pickers = u"1"_s;
        appState().user_staff_name = u"Somchai"_s;
        DocumentPickers pickers;
        // Captures this, so the picked code is read when the picker runs and a test can change
        // pickedSupplier before adding a document.
        pickers.party = [this](QWidget*) { return pickedSupplier; };
        pickers.staff = [](QWidget*) { return std::optional<QString>(u"Somchai"_s); };
        // The default constructor keeps the registry's pickers; the other takes the scripted ones
        // above.
        window = registryPickers ? std::make_unique<Tinstock>() : std::make_unique<Tinstock>(pickers);
        window->show();
    }
    ~Fixture()
    {
        // The window is destroyed while the fixed clock is still set. The clock is cleared
        // afterwards so it cannot leak into the next test.
        window.reset();
        setClockForTesting({});
    }

    // Looks a widget up by object name. A missing name stops the run with qFatal naming it,
    // instead of failing later on a null pointer.
    template <typename T> T* child(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no %s", qPrintable(name));
        return found;
    }
    QLineEdit* box(const QString& name) const { return child<QLineEdit>(name); }
    void click(const QString& name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void type(const QString& name, const QString& text) const
    {
        // Focuses and clears the box first, then sends real key clicks. The screen's per-key
        // handlers run as they would for a clerk, and earlier text never joins the new text.
        QLineEdit* b = box(name);
        b->setFocus();
        b->clear();
        QTest::keyClicks(b, text);
    }
    void enter(const QString& name) const { QTest::keyClick(box(name), Qt::Key_Return); }

    // A new document for the picked supplier, saved.
    void newDocument()
    {
        click(u"addDocumentButton"_s);
        click(u"postDocumentButton"_s);
    }
    // Fills one line in the order the panel expects: Return on the product code loads the product
    // before lot, expiry, quantity and price are typed. Any lot-default question this raises takes
    // its answer from dialogs.answers.
    void addLine(const QString& code, const QString& lot, const QString& qty, const QString& price)
    {
        type(u"productBox"_s, code);
        enter(u"productBox"_s);
        type(u"lotBox"_s, lot);
        type(u"expiryBox"_s, u"31/12/2025"_s);
        type(u"qtyBox"_s, qty);
        type(u"purchasePriceBox"_s, price);
        click(u"confirmLineButton"_s);
    }
    // Reads through a separate connection, so assertions see what the screen wrote to the data
    // folder rather than what the window shows.
    QVariant value(const QString& sql) const { return reader.scalar(sql); }

    TempDataFolder folder {TempDataFolder::Content::Seed};
    ScriptedDialogs dialogs;
    std::optional<QString> pickedSupplier = u"S001"_s;
    std::unique_ptr<Tinstock> window;
    // Declared mutable so the const value() can query through it.
    mutable Db reader {u"test reader"_s};
};

}  // namespace

class TestInstock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void receiveEditDelete();
    void registryPickersFillTheHeader();
    void productCodeMatchingNothingLoadsNothing();
    void promptGuardsLineChanges();
    void saveRefusals_data();
    void saveRefusals();
};

void TestInstock::receiveEditDelete()
{
    Fixture f;
    f.newDocument();
    QCOMPARE(f.value(u"select count(*) from order0"_s).toInt(), 1);
    // The invoice date comes from the fixed clock, the due date falls 30 days later, and E1 is the
    // code of the staff member "Somchai" returned by the staff picker.
    QCOMPARE(f.value(u"select inv_date || ' ' || due_date || ' ' || sale_no from order0"_s).toString(),
        u"29/02/2024 30/03/2024 E1"_s);
    // Posting the header shows a hint message, which ScriptedDialogs records.
    QVERIFY(f.dialogs.sawText(u"กดปุ่มเพิ่มสินค้า (ด้านขวา)  หากต้องการเพิ่มสินค้าให้กับบิลใบนี้..."_s));

    f.click(u"addLineButton"_s);
    // Three answers are queued before any line is added and are used in order, one per lot
    // question.
    f.dialogs.answers << Answer::Yes << Answer::No << Answer::No;  // lot defaults: L1 yes, L2 and L3 no
    f.addLine(u"RX100"_s, u"L1"_s, u"10"_s, u"140"_s);
    f.addLine(u"RX100"_s, u"L2"_s, u"5"_s, u"145"_s);
    f.addLine(u"RX200"_s, u"L3"_s, u"2"_s, u"280"_s);
    QCOMPARE(f.value(u"select count(*) from order1 where stk_post = 2"_s).toInt(), 3);
    // Only the accepted question changes the default lot, so it stays L1 even though L2 was
    // received later.
    QCOMPARE(f.value(u"select lot_default from product where pro_no = 'RX100'"_s).toString(), u"L1"_s);
    // The product's purchase price follows the last price received for it: 150 as seeded, 140
    // after L1, then 145 after L2.
    QCOMPARE(Money::fromVariant(f.value(u"select pro_bprice from product where pro_no = 'RX100'"_s)), m("145"));
    // The warranty date is derived from the fixed clock and RX100's warranty term. Its year is
    // written in the Buddhist era (2568 = 2025 + 543), and 29 February has no counterpart in 2025.
    QCOMPARE(f.value(u"select warn_date from order1 where attrib = 'L1'"_s).toString(), u"28/02/2568"_s);
    // 10 × 140 + 5 × 145 + 2 × 280 = 1400 + 725 + 560 = 2685.
    QCOMPARE(Money::fromVariant(f.value(u"select sum_total from order0"_s)), m("2685"));
    f.click(u"closePanelButton"_s);

    // Editing needs the grant; with it the line's quantity changes and its warranty stays.
    appState().edit_granted = 1;
    auto* grid = f.child<QTableView>(u"lineGrid"_s);
    // Row 0 is the L1 line, as the lot box check below confirms.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    f.click(u"editLineButton"_s);
    QCOMPARE(f.box(u"lotBox"_s)->text(), u"L1"_s);
    f.type(u"qtyBox"_s, u"12"_s);
    f.click(u"confirmLineButton"_s);
    QCOMPARE(Money::fromVariant(f.value(u"select pro_qty from order1 where attrib = 'L1'"_s)), m("12"));
    // Saving the line again with a new quantity leaves its warranty date as it was.
    QCOMPARE(f.value(u"select warn_date from order1 where attrib = 'L1'"_s).toString(), u"28/02/2568"_s);
    // The total rises by 2 × 140: 2685 + 280 = 2965.
    QCOMPARE(Money::fromVariant(f.value(u"select sum_total from order0"_s)), m("2965"));

    // Row 2 is the RX200 line; the queued Yes answers the delete confirmation.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    f.dialogs.answers << Answer::Yes;
    f.click(u"deleteLineButton"_s);
    QCOMPARE(f.value(u"select count(*) from order1"_s).toInt(), 2);
    // 2965 − 560 = 2405, so exactly the 2 × 280 line was removed.
    QCOMPARE(Money::fromVariant(f.value(u"select sum_total from order0"_s)), m("2405"));
    // The grid is refreshed as well as the tables.
    QCOMPARE(grid->model()->rowCount(), 2);
}

void TestInstock::registryPickersFillTheHeader()
{
    QStringList opened;
    // The hook answers every registry picker. It records the table each picker was opened on and
    // returns S001 for supply and E1 for anything else.
    setPickerHook([&opened](const QString& table) -> std::optional<QString> {
        opened << table;
        return table == u"supply"_s ? u"S001"_s : u"E1"_s;
    });
    {
        // The inner block destroys the fixture before the hook is cleared, so the window never
        // runs without the hook.
        Fixture f(true);
        f.newDocument();
        // The supplier picker opens first and the staff picker second, each once.
        QCOMPARE(opened, (QStringList {u"supply"_s, u"sale"_s}));
        QCOMPARE(f.value(u"select cust_no || ' ' || cust_name || ' ' || sale_no from order0"_s).toString(),
            u"S001 Supplier One E1"_s);
        // The branch box is filled from the supplier's cust_attn.
        QCOMPARE(f.box(u"partyBranchBox"_s)->text(), u"สาขา 00001"_s);
    }
    // Cleared so that later tests in this run are not answered by the hook.
    setPickerHook({});
}

void TestInstock::productCodeMatchingNothingLoadsNothing()
{
    Fixture f;
    f.newDocument();
    f.click(u"addLineButton"_s);
    f.type(u"productBox"_s, u"ZZ"_s);
    f.enter(u"productBox"_s);
    QVERIFY(f.dialogs.sawText(u"ไม่พบสินค้านี้..."_s));
    // An unknown code leaves the unit box empty.
    QCOMPARE(f.box(u"unitBox"_s)->text(), u""_s);
    // Confirming with no product loaded is refused with a message instead of writing a line.
    f.click(u"confirmLineButton"_s);
    QVERIFY(f.dialogs.sawText(u"ยังไม่มีรายกา สินค้า ...."_s));
    // A prefix finds the first code that begins with it.
    f.type(u"productBox"_s, u"RX2"_s);
    f.enter(u"productBox"_s);
    QCOMPARE(f.box(u"productBox"_s)->text(), u"RX200"_s);
    // None of these attempts wrote a line.
    QCOMPARE(f.value(u"select count(*) from order1"_s).toInt(), 0);
    // RX100's purchase price stays at its seeded 150.
    QCOMPARE(Money::fromVariant(f.value(u"select pro_bprice from product where pro_no = 'RX100'"_s)), m("150"));
}

void TestInstock::promptGuardsLineChanges()
{
    Fixture f;
    // An authoriser with ac1 and ac9 set, whose password is stored only as its hash.
    f.folder.exec(
        u"insert into market (usrname, passwd, ac1, ac9) values ('boss', '"_s + hashPassword(u"pw"_s) + u"', 1, 1)"_s);
    f.newDocument();
    f.click(u"addLineButton"_s);
    // A line with an empty lot. edit_granted is still 0, so the edit below meets the prompt.
    f.addLine(u"RX100"_s, u""_s, u"1"_s, u"150"_s);
    f.click(u"closePanelButton"_s);
    auto* grid = f.child<QTableView>(u"lineGrid"_s);
    grid->setCurrentIndex(grid->model()->index(0, 0));

    f.click(u"editLineButton"_s);
    // Without the grant, Edit opens the prompt panel and the line mode stays Normal.
    QVERIFY(f.child<QWidget>(u"promptPanel"_s)->isVisible());
    QCOMPARE(f.window->lineMode(), DocumentWindow::Mode::Normal);
    // A name and password full of quote characters must match no user: the refusal message appears
    // and the grant stays at 0.
    f.type(u"promptNameBox"_s, u"boss' --"_s);
    f.type(u"promptPasswordBox"_s, u"' or ''='"_s);
    f.click(u"promptSubmitButton"_s);
    QVERIFY(f.dialogs.sawText(u"ไม่พบข้อมูลผู้มีอำนาจนี้..."_s));
    QCOMPARE(appState().edit_granted, 0);
    f.type(u"promptNameBox"_s, u"boss"_s);
    f.type(u"promptPasswordBox"_s, u"pw"_s);
    // Return in the password box submits the prompt just as the button does.
    QTest::keyClick(f.box(u"promptPasswordBox"_s), Qt::Key_Return);
    QCOMPARE(appState().edit_granted, 1);
    // With the grant, the same button now puts the line into Edit mode.
    f.click(u"editLineButton"_s);
    QCOMPARE(f.window->lineMode(), DocumentWindow::Mode::Edit);
    f.click(u"closePanelButton"_s);
    // Revoking sets the grant back to 0, so later edits prompt again.
    f.click(u"revokeGrantButton"_s);
    QCOMPARE(appState().edit_granted, 0);
}

void TestInstock::saveRefusals_data()
{
    // Each row gives a header field, the text put into it and the refusal message expected on
    // posting. 30/02/2024 is a day that does not exist, and an empty code leaves the header
    // without a supplier.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such day") << u"dateBox"_s << u"30/02/2024"_s << u"ข้อมูล วันที่ ไม่ถูกต้อง ..."_s;
    QTest::newRow("no supplier") << u"partyCodeBox"_s << u""_s << u"ขาดรายละเอียดผู้ขาย ไม่สามรถบันทึกได้ "_s;
}

void TestInstock::saveRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    Fixture f;
    f.click(u"addDocumentButton"_s);
    // setText skips the per-key handlers, so only the check made when posting decides the outcome.
    f.box(field)->setText(text);
    f.click(u"postDocumentButton"_s);
    QFETCH(QString, message);
    // On failure, every message seen is printed, joined by |.
    QVERIFY2(f.dialogs.sawText(message), qPrintable(f.dialogs.texts().join(u'|')));
    // A refused post writes no header row.
    QCOMPARE(f.value(u"select count(*) from order0"_s).toInt(), 0);
    // The window stays in Add mode so the clerk can correct the field.
    QCOMPARE(f.window->headerMode(), DocumentWindow::Mode::Add);
}

QTEST_MAIN(TestInstock)
#include "tst_instock.moc"
