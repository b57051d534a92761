// The sales-document screen driven as a clerk would: lot prices by level,
// a picked lot, the deposit and net payable, and the rules of an edited line.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/common_routines.h"
#include "core/app/money.h"
#include "core/db/connection.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/backoffice/cmobile.h"
#include "ui/registry/pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace korvel;
using korvel::test::ScriptedDialogs;
using korvel::test::storedValues;
using korvel::test::TempDataFolder;

namespace {

// Parses a literal amount for comparisons. The optional is dereferenced without a check, so only
// well-formed literals may be passed.
Money m(const char* text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// Product LOT counts stock and was received twice: lot L1 (10 at 120/110/100/90/80)
// and lot L2 (20 at 130/120/110/100/90), L2 its default lot; the shop's
// thresholds are 1/6/12/24/48. Customer C1 has grade B and 5 % discount.
struct Fixture {
    // With `registryPickers` the screen opens the registry's own pickers
    // (scripted through the picker hook) and the real set picker.
    explicit Fixture(bool registryPickers = false)
    {
        // A fixed clock keeps document dates the same on every run.
        setClockForTesting([] { return QDateTime(QDate(2024, 5, 2), QTime(14, 0)); });
        // The seed's thresholds are deleted so that only 1/6/12/24/48 apply. A quantity of 6 to 11
        // takes a lot's second price, and 12 to 23 its third.
        folder.exec(u"delete from scale"_s);
        folder.exec(u"insert into scale (scale1, scale2, scale3, scale4, scale5) values (1, 6, 12, 24, 48)"_s);
        folder.exec(u"insert into customer (cust_no, cust_name, cust_cre, cust_disc, cust_group) "
                    u"values ('C1', 'Credit Buyer', '30 ว.', 5, 'B')"_s);
        folder.exec(u"insert into sale (sale_no, sale_name) values ('E1', 'Somchai')"_s);
        // The product's own selling prices are all 1, so any other price the screen shows must
        // come from a lot row. Its purchase price of 70 likewise differs from the lots' costs of
        // 60 and 65.
        folder.exec(
            u"insert into product (pro_no, pro_name, pro_total, cut_stock, lot_default, type_price, pro_bprice, "
            u"pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, tax_rate, pro_unit, warn_term) values "
            u"('LOT', 'Lot product', 0, '1', 'L2', '0', 70, 1, 1, 1, 1, 1, 7, 'pc', '')"_s);
        // Two received lines of R1 make up the lots. unit_price holds each lot's cost, pro_sprice
        // to pro_sp5 hold its five level prices, and pro_qty its stock, 10 and 20.
        folder.exec(u"insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, discount, stk_post, pro_sprice, "
                    u"pro_sp2, pro_sp3, pro_sp4, pro_sp5) values "
                    u"('R1', 'LOT', 'L1', 10, 60, 0, 2, 120, 110, 100, 90, 80), "
                    u"('R1', 'LOT', 'L2', 20, 65, 0, 2, 130, 120, 110, 100, 90)"_s);
        // Granted from the start, so editLineButton goes straight to the line without the
        // authorisation prompt.
        appState().edit_granted = 1;
        appState().new_doc_pickers = u"1"_s;
        DocumentPickers pickers;
        pickers.party = [](QWidget*) { return std::optional<QString>(u"C1"_s); };
        pickers.staff = [](QWidget*) { return std::optional<QString>(u"Somchai"_s); };
        // The scripted constructor takes an empty SetPicker. Only registry mode uses the real set
        // picker, which registryPickersAndAProductSet drives.
        window =
            registryPickers ? std::make_unique<Tmobile>() : std::make_unique<Tmobile>(pickers, Tmobile::SetPicker {});
        window->show();
    }
    ~Fixture()
    {
        // The window is destroyed while the fixed clock is still set, then the clock is cleared
        // for the next test.
        window.reset();
        setClockForTesting({});
    }

    // Looks a widget up by object name. A missing name stops the run with qFatal naming it.
    template <typename T> T* child(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no %s", qPrintable(name));
        return found;
    }
    QLineEdit* box(const QString& name) const { return child<QLineEdit>(name); }
    void click(const QString& name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Focuses and clears the box, then sends real key clicks so the screen's per-key handlers run.
    void type(const QString& name, const QString& text) const
    {
        QLineEdit* b = box(name);
        b->setFocus();
        b->clear();
        QTest::keyClicks(b, text);
    }
    void enter(const QString& name) const { QTest::keyClick(box(name), Qt::Key_Return); }
    // Reads through the separate reader connection, so assertions see what the screen wrote.
    QVariant value(const QString& sql) const { return reader.scalar(sql); }

    TempDataFolder folder {TempDataFolder::Content::Seed};
    ScriptedDialogs dialogs;
    std::unique_ptr<Tmobile> window;
    // Declared mutable so the const value() can query through it.
    mutable Db reader {u"test reader"_s};
};

}  // namespace

class TestMobile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lotPricesByLevel();
    void depositAndNetPayable();
    void editedLineKeepsItsProductAndPrice();
    void registryPickersAndAProductSet();
};

void TestMobile::registryPickersAndAProductSet()
{
    QStringList opened;
    // Records which table each registry picker opened on. It returns C1 for customer and E1 for
    // anything else.
    setPickerHook([&opened](const QString& table) -> std::optional<QString> {
        opened << table;
        return table == u"customer"_s ? u"C1"_s : u"E1"_s;
    });
    {
        // The inner block destroys the fixture before the hook is cleared.
        Fixture f(true);
        // Set BIG asks for 100 of LOT when its two lots hold only 10 + 20 = 30; set TWO asks for
        // 2.
        f.folder.exec(u"insert into suit (suit_no, suit_name) values ('BIG', 'Too many'), ('TWO', 'Two lots')"_s);
        f.folder.exec(u"insert into suit1 (suit_no, pro_no, pro_name, pro_qty, unit_price, tax_rate, cut_stock, "
                      u"stk_post) values ('BIG', 'LOT', 'Lot product', 100, 50, 0, '1', 1), "
                      u"('TWO', 'LOT', 'Lot product', 2, 50, 0, '1', 1)"_s);
        f.click(u"addDocumentButton"_s);
        f.click(u"postDocumentButton"_s);
        // The customer picker opens first, then the staff picker.
        QCOMPARE(opened, (QStringList {u"customer"_s, u"sale"_s}));
        QCOMPARE(f.value(u"select cust_no || ' ' || sale_no from invoice"_s).toString(), u"C1 E1"_s);

        // The set asking more than the stock writes nothing; the other goes in whole.
        QTimer::singleShot(0, [] {
            // The zero-delay timer fires once addSetButton's picker is running its own event loop.
            // It then drives the visible Tfsuit window from inside that loop, choosing and
            // confirming BIG, then TWO.
            QWidget* picker = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == u"Tfsuit"_s && widget->isVisible())
                    picker = widget;
            }
            QVERIFY(picker);
            auto* codes = picker->findChild<QComboBox*>(u"ComboSetCode"_s);
            auto* confirm = picker->findChild<QPushButton*>(u"BitBtnConfirm"_s);
            codes->setCurrentText(u"BIG"_s);
            confirm->click();
            codes->setCurrentText(u"TWO"_s);
            confirm->click();
        });
        // This click returns only after the picker has closed.
        f.click(u"addSetButton"_s);
        // Only set TWO's line is written, with quantity 2.
        QCOMPARE(f.value(u"select count(*) from invoice1"_s).toInt(), 1);
        QCOMPARE(Money::fromVariant(f.value(u"select pro_qty from invoice1"_s)), m("2"));
        // The header total matches the sum of the line totals.
        QCOMPARE(Money::fromVariant(f.value(u"select sum_total from invoice"_s)),
            Money::fromVariant(f.value(u"select sum(total) from invoice1"_s)));
    }
    // Cleared after the fixture is gone, so later tests are not answered by the hook.
    setPickerHook({});
}

void TestMobile::lotPricesByLevel()
{
    Fixture f;
    f.click(u"addDocumentButton"_s);
    f.click(u"postDocumentButton"_s);
    QCOMPARE(f.value(u"select count(*) from invoice"_s).toInt(), 1);

    f.click(u"addLineButton"_s);
    // The open line panel still fits a screen 768 pixels high.
    QVERIFY(f.window->minimumSizeHint().height() <= 768);
    f.type(u"productBox"_s, u"LOT"_s);
    f.enter(u"productBox"_s);
    // The default lot L2 is loaded, at 130, its first-level price.
    QCOMPARE(f.box(u"lotBox"_s)->text(), u"L2"_s);
    QCOMPARE(f.box(u"unitPriceBox"_s)->text(), u"130"_s);
    // The customer's 5 % discount fills the line discount.
    QCOMPARE(f.box(u"lineDiscountBox"_s)->text(), u"5"_s);
    f.type(u"qtyBox"_s, u"12"_s);
    f.enter(u"qtyBox"_s);
    // 12 reaches the third threshold, where L2's price is 110.
    QCOMPARE(f.box(u"unitPriceBox"_s)->text(), u"110"_s);

    // Picking L1 gives its own price for the quantity typed, its cost and no discount.
    f.click(u"lotListButton"_s);
    auto* lots = f.child<QListWidget>(u"lotList"_s);
    // Both lots are listed; row 0 is L1.
    QCOMPARE(lots->count(), 2);
    lots->setCurrentRow(0);
    QTest::keyClick(lots, Qt::Key_Return);
    QCOMPARE(f.box(u"lotBox"_s)->text(), u"L1"_s);
    // For 12, L1's third price is 100. The buy price of 60 is L1's cost from its received line.
    QCOMPARE(f.box(u"unitPriceBox"_s)->text(), u"100"_s);
    QCOMPARE(f.box(u"lineDiscountBox"_s)->text(), u"0"_s);
    QCOMPARE(f.box(u"buyPriceBox"_s)->text(), u"60"_s);
    // The balance shows L1's 10 units.
    QCOMPARE(f.child<QLabel>(u"balanceLabel"_s)->text(), u"คงเหลือ : 10"_s);
    // Twelve of a lot holding ten is refused and nothing is written.
    f.click(u"confirmLineButton"_s);
    QVERIFY(f.dialogs.sawText(u"จำนวนไม่พอ..."_s));
    QCOMPARE(f.value(u"select count(*) from invoice1"_s).toInt(), 0);

    // Ten of L1 reach its second level.
    f.type(u"qtyBox"_s, u"10"_s);
    f.enter(u"qtyBox"_s);
    // 10 falls between 6 and 11, so L1's second price of 110 applies; 10 × 110 = 1100.
    f.click(u"confirmLineButton"_s);
    // storedValues pairs each value with its storage type, so the 110 must be stored as a real,
    // not as text.
    QCOMPARE(storedValues(u"invoice1"_s, {u"attrib"_s, u"pro_qty"_s, u"unit_price"_s, u"s_price"_s}),
        (QStringList {u"L1:text"_s, u"10:real"_s, u"110:real"_s, u"60:real"_s}));
    QCOMPARE(Money::fromVariant(f.value(u"select sum_total from invoice"_s)), m("1100"));
    // Confirming a new line returns the panel to Normal mode.
    QCOMPARE(f.window->lineMode(), DocumentWindow::Mode::Normal);
}

void TestMobile::depositAndNetPayable()
{
    Fixture f;
    f.click(u"addDocumentButton"_s);
    // The deposit is typed before the header is first posted.
    f.type(u"depositBox"_s, u"500"_s);
    f.click(u"postDocumentButton"_s);
    f.click(u"addLineButton"_s);
    f.type(u"productBox"_s, u"LOT"_s);
    f.enter(u"productBox"_s);
    f.type(u"qtyBox"_s, u"10"_s);
    f.enter(u"qtyBox"_s);
    // The discount is cleared and the price set to 120, so the line total is 10 × 120 = 1200.
    f.type(u"lineDiscountBox"_s, u"0"_s);
    f.type(u"unitPriceBox"_s, u"120"_s);
    f.click(u"confirmLineButton"_s);
    QCOMPARE(Money::fromVariant(f.value(u"select sum_total from invoice"_s)), m("1200"));
    // earn holds the deposit, while after_discount keeps the full 1200.
    QCOMPARE(Money::fromVariant(f.value(u"select earn from invoice"_s)), m("500"));
    QCOMPARE(Money::fromVariant(f.value(u"select after_discount from invoice"_s)), m("1200"));
    // Net payable is 1200 − 500 = 700.00.
    QCOMPARE(f.child<QLabel>(u"netPayableValue"_s)->text(), u"700.00"_s);
    // The amount in words is for the 1200.00 total, not the net payable.
    QCOMPARE(f.child<QLabel>(u"amountInWords"_s)->text(), AmountInWordsThai(u"1200.00"_s));

    // A negative deposit becomes 0.00; one above the grand total leaves a negative net payable.
    f.click(u"editDocumentButton"_s);
    f.type(u"depositBox"_s, u"-5"_s);
    f.enter(u"depositBox"_s);
    // Return replaces the negative deposit with 0.00.
    QCOMPARE(f.box(u"depositBox"_s)->text(), u"0.00"_s);
    f.type(u"depositBox"_s, u"1500"_s);
    f.click(u"postDocumentButton"_s);
    // 1500 is stored as typed, even though it exceeds the total.
    QCOMPARE(Money::fromVariant(f.value(u"select earn from invoice"_s)), m("1500"));
    // 1200 − 1500 gives a net payable of −300.00.
    QCOMPARE(f.child<QLabel>(u"netPayableValue"_s)->text(), u"-300.00"_s);
}

void TestMobile::editedLineKeepsItsProductAndPrice()
{
    Fixture f;
    f.click(u"addDocumentButton"_s);
    f.click(u"postDocumentButton"_s);
    f.click(u"addLineButton"_s);
    f.type(u"productBox"_s, u"LOT"_s);
    f.enter(u"productBox"_s);
    // A price typed over the level price; the quantity is left as loaded.
    f.type(u"unitPriceBox"_s, u"125"_s);
    f.click(u"confirmLineButton"_s);
    // OTHER is added only after the line is saved, so the edit below tries to switch to a product
    // that exists.
    f.folder.exec(u"insert into product (pro_no, pro_name, cut_stock) values ('OTHER', 'Other', '0')"_s);

    auto* grid = f.child<QTableView>(u"lineGrid"_s);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    f.click(u"editLineButton"_s);
    f.type(u"productBox"_s, u"OTHER"_s);
    f.enter(u"productBox"_s);
    QVERIFY(f.dialogs.sawText(u"การแก้ไข ไม่สามารถเปลี่ยนเป็นสินค้าอื่นได้...\nถ้าต้องการเปลี่ยน ต้องลบรายการนี้ก่อน แล้วเพิ่มใหม่"_s));
    // The switch is refused with a message, and the product box goes back to LOT.
    QCOMPARE(f.box(u"productBox"_s)->text(), u"LOT"_s);
    // The quantity unchanged, the line keeps the price it was given.
    f.type(u"detailBox"_s, u"gift wrap"_s);
    // Only the detail changes and the quantity stays the same.
    f.click(u"confirmLineButton"_s);
    // unit_price stays at the 125 typed earlier instead of being recomputed from the lot levels,
    // and the detail is stored in attrib2.
    QCOMPARE(storedValues(u"invoice1"_s, {u"pro_no"_s, u"unit_price"_s, u"attrib2"_s}),
        (QStringList {u"LOT:text"_s, u"125:real"_s, u"gift wrap:text"_s}));
}

QTEST_MAIN(TestMobile)
#include "tst_mobile.moc"
