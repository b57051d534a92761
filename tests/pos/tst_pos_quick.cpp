// The quick sale screen driven from the keyboard: customers, lines, prices,
// promotions, discounts, totals, and what is stored after each step.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/number_format.h"
#include "core/pos/sale_pricing.h"
#include "till_driver.h"
#include "ui/pos/cv_keyboard.h"
#include "ui/users/cpassword_pos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace korvel::test;
using korvel::Money;

namespace {

// Tests of the keyboard-driven quick sale screen, each checking what the screen shows and what the
// database stores. Every test builds a fresh TempDataFolder database. A ScriptedDialogs records
// each message box and input box and answers them from the queued answers and inputs. A TillDriver
// types into named widgets, presses keys and clicks buttons. The test then reads the stored header
// with headerValue, the stored lines with storedLines and row counts with count, and compares them
// with the till's labels, grid and bill object. init fixes the clock before every test row and
// cleanup clears it. The helpers in the anonymous namespace recompute header totals through the
// same pricing functions the till uses.
const QString kFirstBill = u"BILL1000001"_s;
// The first number of the VAT series. setTaxSystem returns it when have_vat is "1", so VAT rows
// read their lines and header under this number rather than kFirstBill.
const QString kFirstVatBill = u"BILL2000001"_s;
// The message expected when a typed amount is not a number at all. The trailing space belongs to
// the compared text, so it must stay when the message is edited.
const QString kNotANumber = u"ตัวเลข...ไม่ถูกต้อง "_s;
// The message expected when a header or line write is refused, in most rows of
// failedWriteLeavesStoredAndShownAlike. The doubled and trailing spaces are part of the compared
// text.
const QString kLockMessage = u"ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "_s;

// The demo's instant noodles: promotion group M01 (6, 12 and 24 items), own price 7, group prices 6, 5.75, 5.5.
const QString kMamaTomYum = u"8850987110011"_s;
// The second product of the noodle group. The promotion counts it together with the other noodle
// code, so six noodles of either flavour reach the 6-item tier.
const QString kMamaPork = u"8850987110028"_s;
// A product outside the noodle group. deleteLine expects 30 for two of them, so its own price is
// 15. The promotion tests expect that price to stay at 15 while the noodles around it are
// repriced.
const QString kCoke = u"8851952350017"_s;

// Sets the shop's tax system and price mode; gives the number of the first bill it makes.
QString setTaxSystem(const TempDataFolder& folder, const QString& haveVat, const QString& typeVat)
{
    // have_vat chooses the bill series and whether tax is charged. type_vat chooses whether prices
    // include or exclude VAT, and lineAmounts expects it back in each line's v_status.
    folder.setSetting(u"have_vat"_s, haveVat);
    folder.setSetting(u"type_vat"_s, typeVat);
    // For example, setTaxSystem(folder, "1", "0") gives BILL2000001, a VAT-excluded bill. Any
    // have_vat other than "1" gives BILL1000001.
    return haveVat == u"1"_s ? kFirstVatBill : kFirstBill;
}

// The number of rows the main grid shows. Tests compare it with the stored line count so that
// screen and database are checked to agree.
int gridRows(TillDriver& till)
{
    return till.get<QTableView>(u"DBGrid1"_s)->model()->rowCount();
}

// An amount as the till's total labels show it.
QString shown(Money amount)
{
    // Uses the same pattern as the total labels, with thousands separators and two decimals. For
    // example, 12500000 becomes "12,500,000.00".
    return korvel::formatNumber(u"##,###,##0.00"_s, amount);
}

Money sumTotalOf(const QString& bill)
{
    // Reads the bill's stored grand total, after tax and cash discount, as Money.
    return Money::fromVariant(headerValue(bill, u"sum_total"_s));
}

// The totals the header should hold, recomputed from the stored lines.
korvel::BillTotals totalsOfStoredLines(const QString& bill, korvel::TaxMode mode, Money cashDiscount = {})
{
    // Builds one TotalsLine from each stored line's quantity, unit price, discount and tax rate,
    // then asks billTotals for the header figures. Because the expected values are recomputed from
    // whatever lines are stored, the check still holds after deletes, repricing or refused writes.
    QList<korvel::TotalsLine> lines;
    for (const StoredLine& line : storedLines(bill))
        lines.append({line.quantity, line.unitPrice, line.discount, line.taxRate});
    return korvel::billTotals(lines, mode, cashDiscount);
}

void verifyHeaderMatchesLines(const QString& bill, korvel::TaxMode mode, Money cashDiscount = {})
{
    // Checks the four header columns total, discount, tax and sum_total against that
    // recomputation. A header left stale by any path through the till fails here.
    const korvel::BillTotals expected = totalsOfStoredLines(bill, mode, cashDiscount);
    QCOMPARE(Money::fromVariant(headerValue(bill, u"total"_s)), expected.total);
    QCOMPARE(Money::fromVariant(headerValue(bill, u"discount"_s)), expected.discount);
    QCOMPARE(Money::fromVariant(headerValue(bill, u"tax"_s)), expected.tax);
    QCOMPARE(sumTotalOf(bill), expected.sumTotal);
}

}  // namespace

// A Qt Test object in which each private slot is one test. A slot ending in _data supplies the
// rows for the slot of the same name, and Qt runs init before and cleanup after every row.
class TestPosQuick : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void customerLookup_data();
    void customerLookup();
    void billHeader();
    void numberContinuesTheCounter();
    void stockCheck_data();
    void stockCheck();
    void priceLevel_data();
    void priceLevel();
    void lineAmounts_data();
    void lineAmounts();
    void costPerUnit_data();
    void costPerUnit();
    void billTotals_data();
    void billTotals();
    void percentOnAllLinesRewritesTaxAndTotal();
    void cashDiscountFollowsTheLines_data();
    void cashDiscountFollowsTheLines();
    void grandTotalShowsEveryDigit_data();
    void grandTotalShowsEveryDigit();
    void mixedItemPromotion_data();
    void mixedItemPromotion();
    void deletingALineRepricesItsGroup();
    void groupWithoutPromotionKeepsPrices();
    void repricingKeepsTheShopThresholds();
    void deleteLine_data();
    void deleteLine();
    void enterOnTheDeleteQuestionKeepsTheLine();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void unknownProductCode_data();
    void unknownProductCode();
    void quickSaleButtons_data();
    void quickSaleButtons();
    void failedWriteLeavesStoredAndShownAlike_data();
    void failedWriteLeavesStoredAndShownAlike();
    void databaseThatMayNotBeWritten();
    void twoHundredLines();
    void gridNumbersFollowLanguage_data();
    void gridNumbersFollowLanguage();
    void entryKeys();
    void gridArrows();
    void productSearchPage();
    void customerSearchPage();
    void salespersonPrompt_data();
    void salespersonPrompt();
    void closeQuestion_data();
    void closeQuestion();
    void touchModeOpensTheKeyboard_data();
    void touchModeOpensTheKeyboard();
};

void TestPosQuick::init()
{
    // Fixes the clock at one moment so that inv_date, inv_time and the due date derived from them
    // can be compared as exact strings in billHeader.
    korvel::setClockForTesting([] { return QDateTime(QDate(2026, 4, 3), QTime(10, 15, 30)); });
}

void TestPosQuick::cleanup()
{
    // Clears the test clock set in init, so every row starts and ends on the same terms.
    korvel::setClockForTesting({});
}

// ---- Customers and the start of a bill ----

void TestPosQuick::customerLookup_data()
{
    // A typed value is looked up either as a customer code or as a telephone number. The rows show
    // where the till draws the line: eight characters are taken as a code, while nine and ten are
    // taken as a telephone.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("customer");  // empty: not found
    QTest::newRow("code") << u"C001"_s << u"C001"_s;
    QTest::newRow("walk-in code") << u"0"_s << u"0"_s;
    QTest::newRow("ten-digit telephone") << u"0812345678"_s << u"C001"_s;
    // "12345678" is both the code of one customer and the telephone of TEL8. The till must pick
    // the customer whose code it is.
    QTest::newRow("eight characters are a code") << u"12345678"_s << u"12345678"_s;
    QTest::newRow("nine characters are a telephone") << u"123456789"_s << u"TEL9"_s;
    QTest::newRow("unknown code") << u"C999"_s << QString();
    QTest::newRow("telephone of nobody") << u"0999999999"_s << QString();
    // The quoted text is matched as an ordinary value, so it finds no customer and opens no bill.
    QTest::newRow("quoted code") << u"C001' or '1'='1"_s << QString();
}

void TestPosQuick::customerLookup()
{
    QFETCH(QString, typed);
    QFETCH(QString, customer);
    // Each row gets its own database, so customers inserted here never leak into another row.
    TempDataFolder folder;
    // "12345678" is one customer's code and another's telephone.
    folder.exec(u"insert into customer (cust_no, cust_name, cust_tel, cust_cre, cust_disc, cust_group) values "
                u"('12345678', 'by code', '0000', 'สด', 0, 'A'), ('TEL8', 'by telephone', '12345678', 'สด', 0, 'A'), "
                u"('TEL9', 'by telephone', '123456789', 'สด', 0, 'A')"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);

    till.type(u"Edit1"_s, typed);

    // Not found: one message, the field is emptied, no bill is opened and no invoice row is
    // written. The counter row still has an empty que_inv_n, so no bill number was used up.
    if (customer.isEmpty()) {
        QCOMPARE(dialogs.texts(), QStringList {u"ไม่พบข้อมูลนี้..."_s});
        QCOMPARE(till.text(u"Edit1"_s), QString());
        QVERIFY(!till.screen().bill().isOpen());
        QCOMPARE(count(u"select count(*) from invoice"_s), 0);
        QCOMPARE(count(u"select count(*) from que where que_inv_n = ''"_s), 1);
        return;
    }
    // Found: a bill opens under the first number, and Edit1 becomes read-only so the customer
    // cannot change while the bill is open.
    QVERIFY(till.screen().bill().isOpen());
    QCOMPARE(headerValue(kFirstBill, u"cust_no"_s).toString(), customer);
    QCOMPARE(till.text(u"Edit1"_s), customer);
    QVERIFY(till.get<QLineEdit>(u"Edit1"_s)->isReadOnly());
}

void TestPosQuick::billHeader()
{
    TempDataFolder folder;
    // The salesperson is set in appState before the till is built. The header's sale_no and
    // sale_name must copy it.
    korvel::appState().sale_person_no = u"002"_s;
    korvel::appState().sale_person_name = u"นางสาวสุดา ขายเก่ง"_s;
    ScriptedDialogs dialogs;
    // Answers the till's request for the first number of the series. "000500" makes the bill
    // BILL1000500, and the que row then holds that number.
    dialogs.inputs.enqueue(u"000500"_s);
    TillDriver till(dialogs);

    till.type(u"Edit1"_s, u"C002"_s);

    const QString bill = u"BILL1000500"_s;
    QCOMPARE(till.text(u"Label23"_s), bill);
    QCOMPARE(count(u"select count(*) from que where que_inv_n = 'BILL1000500'"_s), 1);
    // The string that both due_date and Label37 must hold. p_bill below takes its two-digit year
    // from characters 8 and 9 and its month from characters 3 and 4 of this dd/MM/yyyy text.
    const QString due = u"03/05/2026"_s;
    // Every header column the till writes when a bill opens, with its expected value. p_bill is
    // "0", then the due year and month, then "1", then the customer code.
    const QList<std::pair<QString, QVariant>> expected = {
        {u"of_no"_s, u"000"_s},
        {u"ret_no"_s, u""_s},
        {u"ref_bill"_s, u""_s},
        {u"p_bill"_s, u"0"_s + due.mid(8, 2) + due.mid(3, 2) + u"1C002"_s},
        {u"inv_type"_s, u"1"_s},
        {u"inv_date"_s, u"03/04/2026"_s},
        {u"inv_time"_s, u"10:15:30"_s},
        {u"warn_date"_s, u""_s},
        {u"ret_date"_s, u""_s},
        {u"cust_no"_s, u"C002"_s},
        {u"cust_name"_s, u"ร้านป้าแดง ค้าปลีก"_s},
        {u"cust_card"_s, u"3400100654321"_s},
        {u"cust_birth"_s, u""_s},
        {u"sale_no"_s, u"002"_s},
        {u"sale_name"_s, u"นางสาวสุดา ขายเก่ง"_s},
        {u"ref_order"_s, u""_s},
        {u"tax_rate"_s, 7.0},
        {u"total"_s, 0.0},
        {u"tax"_s, 0.0},
        {u"sum_total"_s, 0.0},
        {u"due_date"_s, due},
        {u"get_bill"_s, u""_s},
        {u"fg_bill"_s, 0},
        {u"get_money"_s, u""_s},
        {u"fg_money"_s, 0},
        {u"money_ok"_s, u""_s},
        {u"fg_ok"_s, 1},
        {u"cust_cre"_s, u"30 ว."_s},
        {u"cust_disc"_s, 5.0},
        {u"earn"_s, 0.0},
        {u"discount"_s, 0.0},
        {u"fp"_s, u""_s},
        {u"fg_end"_s, u""_s},
        {u"fg_bye"_s, u""_s},
    };
    // The failure message names the column and its stored value, so one run shows which column
    // went wrong.
    for (const auto& [column, value] : expected)
        QVERIFY2(
            headerValue(bill, column) == value, qPrintable(column + u" = "_s + headerValue(bill, column).toString()));

    // The customer is shown and their discount is the default of every line.
    QCOMPARE(till.text(u"Edit2"_s), u"ร้านป้าแดง ค้าปลีก"_s);
    // The address lines and credit term come from the customer record. Edit7, the default line
    // discount, is the customer's cust_disc of 5.
    QCOMPARE(till.text(u"Edit3"_s), u"45 ถ.ศรีจันทร์ ต.ในเมือง อ.เมือง"_s);
    QCOMPARE(till.text(u"Edit8"_s), u"ขอนแก่น Tel 0898765432 fax 043-111222"_s);
    QCOMPARE(till.text(u"Edit7"_s), u"5"_s);
    QCOMPARE(till.text(u"Label39"_s), u"30 ว."_s);
    QCOMPARE(till.text(u"Label37"_s), due);
    // With the bill open, focus moves to the product code field and Button4 is switched off.
    QVERIFY(till.get(u"Edit4"_s)->hasFocus());
    QVERIFY(!till.get(u"Button4"_s)->isEnabled());
}

void TestPosQuick::numberContinuesTheCounter()
{
    TempDataFolder folder;
    // The counter already holds BILL1000041, so the till does not ask for a first number and
    // simply adds one to it.
    folder.exec(u"update que set que_inv_n = 'BILL1000041'"_s);
    ScriptedDialogs dialogs;
    {
        TillDriver till(dialogs);
        till.startWalkIn();
        QCOMPARE(till.text(u"Label23"_s), u"BILL1000042"_s);
    }
    // A second till continues from the counter the first one left.
    TillDriver second(dialogs);
    second.startWalkIn();
    QCOMPARE(second.text(u"Label23"_s), u"BILL1000043"_s);
    // No dialog at all: neither till needed to ask for the first number.
    QVERIFY(dialogs.shown.isEmpty());
}

// ---- Lines ----

void TestPosQuick::stockCheck_data()
{
    // cutStock "1" makes the till check stock before selling. lot names the lot whose balance is
    // checked instead of the product's total.
    QTest::addColumn<QString>("cutStock");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("refusal");  // the stock shown when refused; empty when sold
    QTest::newRow("stock item: 3 of 2 refused") << u"1"_s << QString() << u"3"_s << u"2"_s;
    QTest::newRow("stock item: 2 of 2 sold") << u"1"_s << QString() << u"2"_s << QString();
    QTest::newRow("not a stock item: 3 of 2 sold") << u"0"_s << QString() << u"3"_s << QString();
    // The lot: 2 opening + 10 received - 3 sold = 9.
    QTest::newRow("lot: 10 of 9 refused") << u"1"_s << u"L1"_s << u"10"_s << u"9"_s;
    QTest::newRow("lot: 9 of 9 sold") << u"1"_s << u"L1"_s << u"9"_s << QString();
}

void TestPosQuick::stockCheck()
{
    QFETCH(QString, cutStock);
    QFETCH(QString, lot);
    QFETCH(QString, quantity);
    QFETCH(QString, refusal);
    TempDataFolder folder;
    // The product has 2 units on hand. With a lot, the lot balance is worked out from the
    // movements below.
    addProduct(folder, {.code = u"STK"_s, .total = u"2"_s, .cutStock = cutStock, .lot = lot});
    // A receipt of 10 units into lot L1 with stk_post 2, and then a sale of 3 from L1 with
    // stk_post 1. The lot rows expect these to count as 2 + 10 − 3 = 9.
    folder.exec(u"insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, discount, stk_post) "
                u"values ('RECV3000009', 'STK', 'L1', 10, 5, 0, 2)"_s);
    folder.exec(u"insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) "
                u"values ('BILL1000000', 'STK', 'L1', 3, 1)"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    // Removes the first-number prompt, so the only text left to check is a possible stock message.
    dialogs.clear();

    till.sell(u"STK"_s, quantity);

    // When refused, the message names the stock on hand, nothing is stored, the quantity field
    // goes back to 1 and the grid stays empty.
    if (refusal.isEmpty()) {
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(storedLines(kFirstBill).size(), 1);
        QCOMPARE(storedLines(kFirstBill)[0].quantity, *Money::fromText(quantity));
    } else {
        QCOMPARE(dialogs.texts(), QStringList {u" สินค้า มีจำนวน "_s + refusal + u" หน่วย  ไม่พอจำหน่าย "_s});
        QVERIFY(storedLines(kFirstBill).isEmpty());
        QCOMPARE(till.text(u"Edit5"_s), u"1"_s);
        QCOMPARE(gridRows(till), 0);
    }
}

void TestPosQuick::priceLevel_data()
{
    QTest::addColumn<QString>("typePrice");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unitPrice");
    // Prices 10, 9, 8, 7, 6 from 1, 10, 20, 50, 100 units.
    QTest::newRow("1 unit: level 1") << u"0"_s << u"0"_s << u"1"_s << u"10"_s;
    QTest::newRow("12 units: level 2") << u"0"_s << u"0"_s << u"12"_s << u"9"_s;
    QTest::newRow("20 units: level 3") << u"0"_s << u"0"_s << u"20"_s << u"8"_s;
    QTest::newRow("49.5 units: level 3") << u"0"_s << u"0"_s << u"49.5"_s << u"8"_s;
    QTest::newRow("50 units: level 4") << u"0"_s << u"0"_s << u"50"_s << u"7"_s;
    QTest::newRow("100 units: level 5") << u"0"_s << u"0"_s << u"100"_s << u"6"_s;
    // 0.5 units is below the first threshold of 1, so no level applies and the product's own
    // pro_sprice of 10 is used.
    QTest::newRow("below the first level: pro_sprice") << u"0"_s << u"0"_s << u"0.5"_s << u"10"_s;
    QTest::newRow("grade C, 1 unit") << u"1"_s << u"C002"_s << u"1"_s << u"8"_s;
    QTest::newRow("grade C, 100 units") << u"1"_s << u"C002"_s << u"100"_s << u"8"_s;
    QTest::newRow("grade E") << u"1"_s << u"C005"_s << u"1"_s << u"6"_s;
    // typePrice "1" prices by customer grade. The walk-in customer has no grade, so even at 100
    // units the price falls back to pro_sprice rather than a quantity level.
    QTest::newRow("walk-in has no grade: pro_sprice") << u"1"_s << u"0"_s << u"100"_s << u"10"_s;
    // A price basis other than "0" or "1" also uses pro_sprice, whatever the grade or quantity.
    QTest::newRow("unknown price basis: pro_sprice") << u"9"_s << u"C005"_s << u"100"_s << u"10"_s;
}

void TestPosQuick::priceLevel()
{
    QFETCH(QString, typePrice);
    QFETCH(QString, customer);
    QFETCH(QString, quantity);
    QFETCH(QString, unitPrice);
    TempDataFolder folder;
    // typePrice "0" prices by the quantity thresholds and "1" by customer grade. Other values are
    // covered by the last row.
    addProduct(folder, {.code = u"LVL"_s, .typePrice = typePrice});
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    // Typing "0" opens a walk-in bill. Typing C002 or C005 opens a bill for a customer whose grade
    // selects a price.
    till.type(u"Edit1"_s, customer);

    till.sell(u"LVL"_s, quantity);

    const QList<StoredLine> lines = storedLines(kFirstBill);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].unitPrice, *Money::fromText(unitPrice));
}

void TestPosQuick::lineAmounts_data()
{
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("total");
    // Worked: 3 × 35.50 = 106.50, less 10 % = 95.85. Lump-sum charges no tax. VAT included takes
    // 95.85 × 7 / 107 = 6.2706 out of the price. VAT excluded adds 95.85 × 0.07 = 6.7095 on top,
    // for 102.5595.
    QTest::newRow("lump-sum") << u"0"_s << u"1"_s << u"0"_s << u"95.85"_s;
    QTest::newRow("VAT included") << u"1"_s << u"1"_s << u"6.2706"_s << u"95.85"_s;
    QTest::newRow("VAT excluded") << u"1"_s << u"0"_s << u"6.7095"_s << u"102.5595"_s;
}

void TestPosQuick::lineAmounts()
{
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    QFETCH(QString, tax);
    QFETCH(QString, total);
    TempDataFolder folder;
    const QString bill = setTaxSystem(folder, haveVat, typeVat);
    addPricedProduct(folder, u"P3550"_s, u"35.50"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();

    // Sells 3 units with a 10 % line discount.
    till.sell(u"P3550"_s, u"3"_s, u"10"_s);

    const QList<StoredLine> lines = storedLines(bill);
    QCOMPARE(lines.size(), 1);
    // The line's price is net of the discount in every tax mode; only tax and total differ between
    // the rows.
    QCOMPARE(lines[0].price, money("95.85"));
    QCOMPARE(lines[0].discount, money("10"));
    QCOMPARE(lines[0].tax, *Money::fromText(tax));
    QCOMPARE(lines[0].total, *Money::fromText(total));
    // Each stored line must carry the shop's type_vat in v_status and be marked with stk_post 1.
    QCOMPARE(count(u"select count(*) from invoice1 where v_status = '%1' and stk_post = 1"_s.arg(typeVat)), 1);
}

void TestPosQuick::costPerUnit_data()
{
    QTest::addColumn<QString>("lot");
    QTest::addColumn<bool>("stockItemFirst");
    QTest::addColumn<QString>("cost");
    // Receipts: lot L7 has 10 units at 100 less a discount of 10, which nets 90 a unit. The rows
    // without a lot cost 40 and 60, averaging 50. A 1000 row has stk_post 3. The "no lot" row only
    // reaches 50 if both the L7 row and the stk_post 3 row are left out of the average.
    QTest::newRow("the lot's purchase, net of its discount") << u"L7"_s << false << u"90"_s;
    QTest::newRow("the same after a stock item") << u"L7"_s << true << u"90"_s;
    QTest::newRow("no lot: average of the receipts") << QString() << false << u"50"_s;
    // Lot NONE has no receipts, so the product's buyPrice of 5 is used.
    QTest::newRow("never received: pro_bprice") << u"NONE"_s << false << u"5"_s;
}

void TestPosQuick::costPerUnit()
{
    QFETCH(QString, lot);
    QFETCH(bool, stockItemFirst);
    QFETCH(QString, cost);
    TempDataFolder folder;
    addProduct(folder, {.code = u"COST"_s, .lot = lot, .buyPrice = u"5"_s});
    addProduct(folder, {.code = u"FIRST"_s});
    folder.exec(u"insert into order1 (inv_no, pro_no, attrib, pro_qty, unit_price, discount, stk_post) values "
                u"('RECV3000001', 'COST', 'L7', 10, 100, 10, 2), ('RECV3000002', 'COST', '', 5, 40, 0, 2), "
                u"('RECV3000003', 'COST', '', 5, 60, 0, 2), ('RECV3000004', 'COST', '', 5, 1000, 0, 3)"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();

    // Selling another product first checks that the cost lookup for COST does not carry over
    // anything from the previous line.
    if (stockItemFirst)
        till.sell(u"FIRST"_s);
    till.sell(u"COST"_s);

    const QList<StoredLine> lines = storedLines(kFirstBill);
    // The COST line is always the last one, whether or not FIRST was sold before it.
    QCOMPARE(lines.last().pro_no, u"COST"_s);
    QCOMPARE(lines.last().costPrice, *Money::fromText(cost));
}

// ---- Totals and discounts ----

void TestPosQuick::billTotals_data()
{
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("sumTotal");
    // Worked: 100 + 50 = 150. A lump-sum bill with a cash discount of 20 gives 130 and no tax.
    // With VAT included, 150 × 100 / 107 = 140.19 net and 9.81 tax, and the sum stays 150.
    QTest::newRow("lump-sum with a cash discount of 20") << u"0"_s << u"150"_s << u"20"_s << u"0"_s << u"130"_s;
    QTest::newRow("VAT included") << u"1"_s << u"140.19"_s << u"0"_s << u"9.81"_s << u"150"_s;
}

void TestPosQuick::billTotals()
{
    QFETCH(QString, haveVat);
    QFETCH(QString, total);
    QFETCH(QString, discount);
    QFETCH(QString, tax);
    QFETCH(QString, sumTotal);
    TempDataFolder folder;
    const QString bill = setTaxSystem(folder, haveVat, u"1"_s);
    addPricedProduct(folder, u"P100"_s, u"100"_s);
    addPricedProduct(folder, u"P50"_s, u"50"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P100"_s);
    till.sell(u"P50"_s);

    // F3: the cash discount of a lump-sum bill; a VAT bill has none.
    till.key(Qt::Key_F3);
    // Only a lump-sum bill shows the cash discount panel, its button and its label. On a VAT bill,
    // F3 leaves all three hidden.
    const bool lumpSum = haveVat == u"0"_s;
    QCOMPARE(till.get(u"Panel6"_s)->isVisible(), lumpSum);
    QCOMPARE(till.get(u"Button7"_s)->isVisible(), lumpSum);
    QCOMPARE(till.get(u"Label11"_s)->isVisible(), lumpSum);
    if (lumpSum) {
        // The panel puts focus on DBEdit1. Typing 20 and pressing Enter closes the panel and
        // returns focus to the product code field.
        QVERIFY(till.get(u"DBEdit1"_s)->hasFocus());
        till.type(u"DBEdit1"_s, u"20"_s);
        QVERIFY(!till.get(u"Panel6"_s)->isVisible());
        QVERIFY(till.get(u"Edit4"_s)->hasFocus());
    }

    QCOMPARE(Money::fromVariant(headerValue(bill, u"total"_s)), *Money::fromText(total));
    QCOMPARE(Money::fromVariant(headerValue(bill, u"discount"_s)), *Money::fromText(discount));
    QCOMPARE(Money::fromVariant(headerValue(bill, u"tax"_s)), *Money::fromText(tax));
    QCOMPARE(sumTotalOf(bill), *Money::fromText(sumTotal));
    // Both Label1 and Label15 show the grand total, and Label14 shows the tax.
    QCOMPARE(till.text(u"Label1"_s), shown(*Money::fromText(sumTotal)));
    QCOMPARE(till.text(u"Label15"_s), shown(*Money::fromText(sumTotal)));
    QCOMPARE(till.text(u"Label14"_s), shown(*Money::fromText(tax)));

    // The cash discount stays with the bill as lines are added.
    if (lumpSum) {
        // Worked: 100 + 50 + 50 = 200, less the kept discount of 20, is 180.
        till.sell(u"P50"_s);
        QCOMPARE(sumTotalOf(bill), money("180"));
        QCOMPARE(Money::fromVariant(headerValue(bill, u"discount"_s)), money("20"));
    }
}

void TestPosQuick::percentOnAllLinesRewritesTaxAndTotal()
{
    TempDataFolder folder;
    // A VAT-excluded bill, so each line's total is its net price plus 7 %.
    const QString bill = setTaxSystem(folder, u"1"_s, u"0"_s);
    addPricedProduct(folder, u"P3550"_s, u"35.50"_s);
    addPricedProduct(folder, u"P12"_s, u"12.25"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    // The first line has no discount and the second has 5 %. F4 must replace both discounts with
    // the same 10 %.
    till.sell(u"P3550"_s, u"3"_s);
    till.sell(u"P12"_s, u"2"_s, u"5"_s);

    // F4 opens the percent-on-all-lines field. Entering 10 applies it to every line and closes
    // Panel2.
    till.key(Qt::Key_F4);
    QVERIFY(till.get(u"Edit11"_s)->hasFocus());
    till.type(u"Edit11"_s, u"10"_s);

    const QList<StoredLine> lines = storedLines(bill);
    QCOMPARE(lines.size(), 2);
    // The mode this file pairs with setTaxSystem(folder, "1", "0"). twoHundredLines uses it for
    // the same kind of bill.
    const korvel::TaxMode mode {2, u"0"_s};
    // Each line's price, tax and total must equal a fresh saleLineAmounts computation with the new
    // discount, not just carry the new discount figure.
    for (const StoredLine& line : lines) {
        QCOMPARE(line.discount, money("10"));
        const korvel::LineAmounts amounts =
            korvel::saleLineAmounts(line.unitPrice, line.quantity, line.discount, line.taxRate, mode);
        QCOMPARE(line.price, amounts.price);
        QCOMPARE(line.tax, amounts.tax);
        QCOMPARE(line.total, amounts.total);
    }
    // The first line ends like the VAT-excluded row of lineAmounts: 106.50 less 10 % = 95.85, plus
    // 6.7095 tax = 102.5595.
    QCOMPARE(lines[0].price, money("95.85"));
    QCOMPARE(lines[0].total, money("102.5595"));
    verifyHeaderMatchesLines(bill, mode);
    QVERIFY(!till.get(u"Panel2"_s)->isVisible());
    QCOMPARE(till.text(u"Label1"_s), shown(sumTotalOf(bill)));
}

// A cash discount is checked against the total when it is typed; the lines
// can change afterwards, and a discount above their new total comes down to it.
void TestPosQuick::cashDiscountFollowsTheLines_data()
{
    // Worked: 29 + 125 = 154, less a cash discount of 100, is 54. Deleting the 125 line leaves 29,
    // so the discount drops to 29 and the sum to 0. Deleting the 29 line leaves 125 − 100 = 25,
    // with no message. Halving both lines gives 14.5 + 62.5 = 77, so the discount drops to 77.
    QTest::addColumn<QString>("change");  // "delete 125", "delete 29", "50 % on all lines"
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("sumTotal");
    QTest::addColumn<QStringList>("messages");
    const QString lowered = u"ส่วนลดเงินสดเกินยอดรวมของบิล จึงลดเหลือ "_s;
    QTest::newRow("the 125 line deleted") << u"delete 125"_s << u"29"_s << u"0"_s << QStringList {lowered + u"29.00"_s};
    QTest::newRow("the total still above it") << u"delete 29"_s << u"100"_s << u"25"_s << QStringList {};
    QTest::newRow("50 % on all lines") << u"50 % on all lines"_s << u"77"_s << u"0"_s
                                       << QStringList {lowered + u"77.00"_s};
}

void TestPosQuick::cashDiscountFollowsTheLines()
{
    QFETCH(QString, change);
    QFETCH(QString, discount);
    QFETCH(QString, sumTotal);
    QFETCH(QStringList, messages);
    TempDataFolder folder;
    addPricedProduct(folder, u"P29"_s, u"29"_s);
    addPricedProduct(folder, u"P125"_s, u"125"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P29"_s);
    till.sell(u"P125"_s);
    till.key(Qt::Key_F3);
    till.type(u"DBEdit1"_s, u"100"_s);
    // 154 − 100 = 54 confirms the discount was accepted before the lines change.
    QCOMPARE(sumTotalOf(kFirstBill), money("54"));
    dialogs.clear();

    if (change.startsWith(u"delete"_s)) {
        // Row 0 is the 29 line, sold first, and row 1 is the 125 line.
        till.get<QTableView>(u"DBGrid1"_s)->selectRow(change == u"delete 125"_s ? 1 : 0);
        dialogs.answers.enqueue(korvel::Answer::Yes);
        till.key(Qt::Key_Delete);
        // Drops the delete question from the record, so only a possible lowering message is left
        // to compare.
        dialogs.shown.removeFirst();  // the question
    } else {
        till.key(Qt::Key_F4);
        till.type(u"Edit11"_s, u"50"_s);
    }

    QCOMPARE(dialogs.texts(), messages);
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"discount"_s)), *Money::fromText(discount));
    QCOMPARE(sumTotalOf(kFirstBill), *Money::fromText(sumTotal));
    // Same mode as the default folder's other lump-sum checks, this time with the stored cash
    // discount taken off.
    verifyHeaderMatchesLines(kFirstBill, korvel::TaxMode {1, u"1"_s}, *Money::fromText(discount));
    QCOMPARE(till.text(u"Label1"_s), shown(*Money::fromText(sumTotal)));
    QCOMPARE(till.text(u"Label11"_s), shown(*Money::fromText(discount)));
    // The lowered amount must reach the open bill object too, not only the stored header and the
    // label.
    QCOMPARE(till.screen().bill().cashDiscount(), *Money::fromText(discount));

    // The lowered discount is the bill's from now on: another line keeps it.
    till.sell(u"P29"_s);
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"discount"_s)), *Money::fromText(discount));
    QVERIFY(!sumTotalOf(kFirstBill).isNegative());
}

// Amounts of ten and more digits are everyday in kip: the large total shows
// all of them, in a smaller font when it must.
void TestPosQuick::grandTotalShowsEveryDigit_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("text");
    // Ten digits before the decimals must still fit in Label1 without being cut off.
    QTest::newRow("12,500,000.00") << u"12500000"_s << u"12,500,000.00"_s;
    QTest::newRow("9,999,800,876.00") << u"9999800876"_s << u"9,999,800,876.00"_s;
}

void TestPosQuick::grandTotalShowsEveryDigit()
{
    QFETCH(QString, price);
    QFETCH(QString, text);
    TempDataFolder folder;
    addPricedProduct(folder, u"BIG"_s, price);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    auto* total = till.get<QLabel>(u"Label1"_s);
    // Measured before any sale, while Label1 shows 0.00 in its full-size font.
    const int emptyHeight = total->fontMetrics().height();
    till.startWalkIn();

    till.sell(u"BIG"_s);

    QCOMPARE(total->text(), text);
    // The failure message gives the text's width and the room available, in pixels.
    QVERIFY2(total->fontMetrics().horizontalAdvance(text) <= total->contentsRect().width(),
        qPrintable(u"%1 px of text in %2 px"_s.arg(total->fontMetrics().horizontalAdvance(text))
                       .arg(total->contentsRect().width())));
    // A small amount again: back to the large figures.
    dialogs.answers.enqueue(korvel::Answer::Yes);
    till.key(Qt::Key_Delete);
    QCOMPARE(total->text(), u"0.00"_s);
    QCOMPARE(total->fontMetrics().height(), emptyHeight);
}

void TestPosQuick::mixedItemPromotion_data()
{
    QTest::addColumn<QString>("autoMix");
    QTest::addColumn<QString>("sixthPrice");
    QTest::newRow("promotion on: the sixth item turns the group") << u"1"_s << u"6"_s;
    QTest::newRow("promotion off") << u"0"_s << u"7"_s;
}

void TestPosQuick::mixedItemPromotion()
{
    QFETCH(QString, autoMix);
    QFETCH(QString, sixthPrice);
    TempDataFolder folder;
    // auto_mix switches the mixed-item promotion for the noodle group on or off.
    folder.setSetting(u"auto_mix"_s, autoMix);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    // Five noodles of both flavours plus one other product. Five is below the 6-item tier, so
    // every noodle keeps its own price of 7.
    for (const QString& code : {kMamaTomYum, kMamaPork, kMamaTomYum, kCoke, kMamaPork, kMamaTomYum})
        till.sell(code);
    for (const StoredLine& line : storedLines(kFirstBill)) {
        if (line.pro_no != kCoke)
            QCOMPARE(line.unitPrice, money("7"));
    }

    // The sixth noodle reaches the 6-item tier. With the promotion on, all six lines become 6;
    // with it off, all stay 7. The other product keeps 15 in both cases.
    till.sell(kMamaPork);

    for (const StoredLine& line : storedLines(kFirstBill))
        QCOMPARE(line.unitPrice, *Money::fromText(line.pro_no == kCoke ? u"15"_s : sixthPrice));
    // The header is rebuilt from the repriced lines, so its totals must match them.
    verifyHeaderMatchesLines(kFirstBill, {1, u"1"_s});
    QCOMPARE(till.text(u"Label1"_s), shown(sumTotalOf(kFirstBill)));
}

void TestPosQuick::deletingALineRepricesItsGroup()
{
    TempDataFolder folder;
    folder.setSetting(u"auto_mix"_s, u"1"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    // Six alternating noodles reach the 6-item tier at 6 each. The other product is then sold
    // last, so its line is current.
    for (int i = 0; i < 6; ++i)
        till.sell(i % 2 ? kMamaPork : kMamaTomYum);
    till.sell(kCoke);
    QCOMPARE(storedLines(kFirstBill)[0].unitPrice, money("6"));

    // Five noodles are left: they go back to their own price although the
    // bill's last line is not one of them.
    till.key(Qt::Key_Up);
    // The Up key has moved the cursor from that last line to the sixth noodle. The queued Yes
    // confirms deleting it.
    dialogs.answers.enqueue(korvel::Answer::Yes);
    till.key(Qt::Key_Delete);

    const QList<StoredLine> lines = storedLines(kFirstBill);
    QCOMPARE(lines.size(), 6);
    for (const StoredLine& line : lines)
        QCOMPARE(line.unitPrice, line.pro_no == kCoke ? money("15") : money("7"));
    verifyHeaderMatchesLines(kFirstBill, {1, u"1"_s});
    // Worked: 5 × 7 + 15 = 50 once the group drops below six items.
    QCOMPARE(till.text(u"Label1"_s), u"50.00"_s);
}

void TestPosQuick::groupWithoutPromotionKeepsPrices()
{
    TempDataFolder folder;
    folder.setSetting(u"auto_mix"_s, u"1"_s);
    // The product names a group that scale_mix does not have.
    addProduct(folder, {.code = u"LOST"_s, .mix = u"ZZ"_s, .mixPrices = u"0 0 0"_s});
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();

    for (int i = 0; i < 6; ++i)
        till.sell(u"LOST"_s);

    for (const StoredLine& line : storedLines(kFirstBill))
        QCOMPARE(line.unitPrice, money("10"));
    // The only dialog is the first-number prompt, so a missing group is passed over without a
    // message.
    QVERIFY(dialogs.shown.size() == 1);  // the first number only
}

void TestPosQuick::repricingKeepsTheShopThresholds()
{
    TempDataFolder folder;
    folder.setSetting(u"auto_mix"_s, u"1"_s);
    // A group product whose own thresholds are 1 to 5 units.
    folder.exec(u"update product set scale1 = 1, scale2 = 2, scale3 = 3, scale4 = 4, scale5 = 5 "
                u"where pro_no = '8850987110011'"_s);
    // A plain product priced on the shop's thresholds of 1, 10, 20, 50 and 100 units.
    addProduct(folder, {.code = u"PLAIN"_s});
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();

    // Three noodles are below the group's first tier of 6, so the product's own thresholds of 1 to
    // 5 apply: 3 units reach level 3.
    till.sell(kMamaTomYum, u"3"_s);
    // Three units of PLAIN are still level 1 on the shop's thresholds, so the price is 10. If the
    // noodle's thresholds had stayed in force, 3 units would reach level 3.
    till.sell(u"PLAIN"_s, u"3"_s);

    const QList<StoredLine> lines = storedLines(kFirstBill);
    // Below the group's first tier the noodles take their own level 3 ...
    QCOMPARE(lines[0].unitPrice, money("6.5"));
    // ... and the next product is still priced on the shop's thresholds (1, 10, 20, 50, 100).
    QCOMPARE(lines[1].unitPrice, money("10"));
}

void TestPosQuick::deleteLine_data()
{
    // Yes deletes the line. No keeps it and explains that nothing was removed. Cancel keeps it
    // without a word.
    QTest::addColumn<korvel::Answer>("answer");
    QTest::addColumn<int>("linesLeft");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("yes") << korvel::Answer::Yes << 0 << QStringList {};
    QTest::newRow("no") << korvel::Answer::No << 1
                        << QStringList {u"คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "_s};
    QTest::newRow("cancel") << korvel::Answer::Cancel << 1 << QStringList {};
}

void TestPosQuick::deleteLine()
{
    QFETCH(korvel::Answer, answer);
    QFETCH(int, linesLeft);
    QFETCH(QStringList, messages);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(kCoke, u"2"_s);
    dialogs.clear();
    // The single answer consumed by the delete question.
    dialogs.answers.enqueue(answer);

    till.key(Qt::Key_Delete);

    // The question always comes first, followed by any message from the rows.
    QCOMPARE(dialogs.shown.size(), 1 + messages.size());
    QCOMPARE(dialogs.shown[0].text, u"ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"_s);
    QCOMPARE(dialogs.shown[0].title, u"ตกลง"_s);
    QCOMPARE(dialogs.texts().mid(1), messages);
    QCOMPARE(storedLines(kFirstBill).size(), linesLeft);
    QCOMPARE(gridRows(till), linesLeft);
    // Two units at 15 give 30. With no lines left, the stored sum is zero.
    QCOMPARE(sumTotalOf(kFirstBill), linesLeft ? money("30") : Money());
    QCOMPARE(till.text(u"Label1"_s), linesLeft ? u"30.00"_s : u"0.00"_s);
    // Label17 counts the lines as "# n".
    QCOMPARE(till.text(u"Label17"_s), u"# %1"_s.arg(linesLeft));
    // The bill stays open, ready for the next product.
    QVERIFY(till.screen().bill().isOpen());
    QCOMPARE(till.text(u"Label23"_s), kFirstBill);
    QVERIFY(till.get(u"Edit4"_s)->hasFocus());
    // Button16 is enabled only while the bill has lines.
    QCOMPARE(till.get(u"Button16"_s)->isEnabled(), linesLeft > 0);
}

// The question before a line is deleted defaults to No: Enter alone keeps it.
void TestPosQuick::enterOnTheDeleteQuestionKeepsTheLine()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(kCoke, u"2"_s);
    dialogs.clear();
    // std::nullopt stands for pressing Enter, which takes the question's default answer.
    dialogs.answers.enqueue(std::nullopt);  // Enter

    till.key(Qt::Key_Delete);

    QCOMPARE(dialogs.shown.first().defaultAnswer, korvel::Answer::No);
    QCOMPARE(storedLines(kFirstBill).size(), 1);
    QCOMPARE(gridRows(till), 1);
}

// ---- Bad input ----

void TestPosQuick::badInputWritesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The messages for an out-of-range quantity, line percent and cash amount, next to kNotANumber
    // for text that isn't a number.
    const QString badQuantity = u"จำนวนต้องมากกว่า 0 และไม่เกิน 99,999"_s;
    const QString badPercent = u"ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 %"_s;
    const QString badCash = u"ส่วนลดเงินสดต้องไม่ติดลบ และไม่เกินยอดรวมของบิล"_s;
    QTest::newRow("quantity: letters") << u"quantity"_s << u"abc"_s << kNotANumber;
    QTest::newRow("quantity: empty") << u"quantity"_s << u""_s << kNotANumber;
    QTest::newRow("quantity: negative") << u"quantity"_s << u"-2"_s << badQuantity;
    QTest::newRow("quantity: zero") << u"quantity"_s << u"0"_s << badQuantity;
    // A 13-digit barcode typed by mistake into the quantity field is far above 99,999, so it
    // counts as a bad quantity rather than as a product.
    QTest::newRow("quantity: a barcode") << u"quantity"_s << u"8850999220017"_s << badQuantity;
    QTest::newRow("line discount: letters") << u"discount"_s << u"12x"_s << kNotANumber;
    QTest::newRow("line discount: over 100") << u"discount"_s << u"150"_s << badPercent;
    QTest::newRow("line discount: negative") << u"discount"_s << u"-5"_s << badPercent;
    QTest::newRow("cash discount: letters") << u"cash"_s << u"abc"_s << kNotANumber;
    QTest::newRow("cash discount: negative") << u"cash"_s << u"-1"_s << badCash;
    // 30.01 is one cent above the bill's total of 30.
    QTest::newRow("cash discount: above the total") << u"cash"_s << u"30.01"_s << badCash;
    QTest::newRow("percent on all: letters") << u"percent"_s << u"ten"_s << kNotANumber;
    QTest::newRow("percent on all: over 100") << u"percent"_s << u"101"_s << badPercent;
}

void TestPosQuick::badInputWritesNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(kCoke, u"2"_s);
    dialogs.clear();

    // In each branch the field keeps focus after refusing the value. The quantity and discount
    // branches then sell the product, so a bad value that had been kept would show up in a stored
    // line.
    if (command == u"quantity"_s) {
        till.key(Qt::Key_F9);
        till.type(u"Edit5"_s, typed);
        QVERIFY(till.get(u"Edit5"_s)->hasFocus());
        till.type(u"Edit4"_s, kCoke);
    } else if (command == u"discount"_s) {
        till.key(Qt::Key_F11);
        till.type(u"Edit7"_s, typed);
        QVERIFY(till.get(u"Edit7"_s)->hasFocus());
        till.type(u"Edit4"_s, kCoke);
    } else if (command == u"cash"_s) {
        till.key(Qt::Key_F3);
        till.type(u"DBEdit1"_s, typed);
        QVERIFY(till.get(u"Panel6"_s)->isVisible());
    } else {
        till.key(Qt::Key_F4);
        till.type(u"Edit11"_s, typed);
        QVERIFY(till.get(u"Panel2"_s)->isVisible());
    }

    // At least one message is expected, and every message shown must be the row's message.
    QVERIFY(!dialogs.texts().isEmpty());
    for (const QString& shown : dialogs.texts())
        QCOMPARE(shown, message);
    // Nothing has changed: still one line of 2 units with no discount, a sum of 30 and no cash
    // discount.
    const QList<StoredLine> lines = storedLines(kFirstBill);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].quantity, money("2"));
    QCOMPARE(lines[0].discount, Money());
    QCOMPARE(sumTotalOf(kFirstBill), money("30"));
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"discount"_s)), Money());
    QCOMPARE(till.text(u"Label1"_s), u"30.00"_s);
}

void TestPosQuick::unknownProductCode_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // langque picks the message language, and the Lao setting shows no message at all. The quoted
    // and statement codes are looked up as ordinary text, and the product table keeps its row
    // count.
    QTest::newRow("unknown") << u"0"_s << u"123"_s << u"ไม่พบรหัสนี้... "_s;
    QTest::newRow("english") << u"1"_s << u"123"_s << u"Not found... "_s;
    QTest::newRow("lao: nothing shown") << u"2"_s << u"123"_s << QString();
    QTest::newRow("quoted") << u"0"_s << u"x' or '1'='1"_s << u"ไม่พบรหัสนี้... "_s;
    QTest::newRow("statement") << u"0"_s << u"1';delete from"_s << u"ไม่พบรหัสนี้... "_s;
}

void TestPosQuick::unknownProductCode()
{
    QFETCH(QString, langque);
    QFETCH(QString, code);
    QFETCH(QString, message);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(kCoke);
    dialogs.clear();
    // The product count before the lookup, compared afterwards to show the typed text wrote
    // nothing.
    const int products = count(u"select count(*) from product"_s);

    // A quantity of 3 set before the unknown code must fall back to 1, just as the code field must
    // be emptied.
    till.key(Qt::Key_F9);
    till.type(u"Edit5"_s, u"3"_s);
    till.type(u"Edit4"_s, code);

    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList {} : QStringList {message});
    QCOMPARE(storedLines(kFirstBill).size(), 1);
    QCOMPARE(count(u"select count(*) from product"_s), products);
    QCOMPARE(till.text(u"Edit4"_s), QString());
    QCOMPARE(till.text(u"Edit5"_s), u"1"_s);
}

void TestPosQuick::quickSaleButtons_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sold");  // empty: the slot sells nothing
    // Button names do not follow slot numbers in order; slot 021 is Image37.
    QTest::newRow("first slot") << u"0"_s << u"Image1"_s << u"8850999220017"_s;
    QTest::newRow("tenth slot") << u"0"_s << u"Image10"_s << u"8850123450200"_s;
    QTest::newRow("slot 021 is Image37") << u"0"_s << u"Image37"_s << u"SRV001"_s;
    QTest::newRow("empty slot, English") << u"1"_s << u"Image44"_s << QString();
    QTest::newRow("empty slot, Lao") << u"2"_s << u"Image20"_s << QString();
    // Cleared in the set-up: caption "ว่าง", no product, the picture name kept.
    QTest::newRow("cleared slot") << u"0"_s << u"Image5"_s << QString();
}

void TestPosQuick::quickSaleButtons()
{
    QFETCH(QString, langque);
    QFETCH(QString, button);
    QFETCH(QString, sold);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    // Slot 021 is given a product, and slot 005 is cleared of its product while keeping its
    // picture name.
    folder.exec(u"update declare_product set de_pro_no = 'SRV001', de_aliase = 'SRV' where de_no = '021'"_s);
    folder.exec(u"update declare_product set de_aliase = 'ว่าง', de_pro_no = '', de_pro_name = '' "
                u"where de_no = '005'"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    // Idle: the picture tab is off.
    auto* quickButton = till.get<QToolButton>(button);
    QVERIFY(!quickButton->isEnabled());
    till.startWalkIn();
    dialogs.clear();

    // A button without a product shows nothing: no caption, no picture.
    QCOMPARE(quickButton->text().isEmpty(), sold.isEmpty());
    if (sold.isEmpty())
        QVERIFY(quickButton->icon().isNull());
    // The cleared slot's picture file still exists, so its empty icon comes from the cleared
    // product, not from a missing file.
    if (button == u"Image5"_s)
        QVERIFY(QFile::exists(folder.path() + u"pict_button/mama1.jpg"_s));  // a picture there is to show
    till.click(button);

    if (sold.isEmpty()) {
        // ... and sells nothing, without a word.
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QVERIFY(storedLines(kFirstBill).isEmpty());
    } else {
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(storedLines(kFirstBill).size(), 1);
        QCOMPARE(storedLines(kFirstBill)[0].pro_no, sold);
        QCOMPARE(gridRows(till), 1);
    }
}

// ---- Failures ----

void TestPosQuick::failedWriteLeavesStoredAndShownAlike_data()
{
    // trigger names the write that the database refuses, and action is the step that runs into it.
    // The sixth-noodle and percent rows expect their own messages rather than the lock message.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("header insert") << u"before insert on invoice"_s << u"start"_s << kLockMessage;
    QTest::newRow("line insert") << u"before insert on invoice1"_s << u"line"_s << kLockMessage;
    QTest::newRow("header totals") << u"before update on invoice"_s << u"line"_s << kLockMessage;
    QTest::newRow("repricing") << u"before update on invoice1"_s << u"sixth"_s
                               << u"ไม่สามารถบันทึกข้อมูลได้ได้ ข้อมูลถูกยกเลิก...  ต้องทำรายการนี้ใหม่อีกครั้ง ... "_s;
    QTest::newRow("deleting a line") << u"before delete on invoice1"_s << u"delete"_s << kLockMessage;
    QTest::newRow("percent on all lines")
        << u"before update on invoice1"_s << u"percent"_s << u"ไม่สามารถดำเนินการได้ตอนนี้..."_s;
    QTest::newRow("cash discount") << u"before update on invoice"_s << u"cash"_s << kLockMessage;
}

void TestPosQuick::failedWriteLeavesStoredAndShownAlike()
{
    QFETCH(QString, trigger);
    QFETCH(QString, action);
    QFETCH(QString, message);
    TempDataFolder folder;
    folder.setSetting(u"auto_mix"_s, u"1"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);

    if (action == u"start"_s) {
        // With the header insert refused, the bill must not open. No invoice row is written, the
        // counter is not used up and the customer field stays editable.
        folder.refuseWrites(u"refuse"_s, trigger);
        till.startWalkIn();
        QCOMPARE(dialogs.lastText(), message);
        QCOMPARE(count(u"select count(*) from invoice"_s), 0);
        QCOMPARE(count(u"select count(*) from que where que_inv_n = ''"_s), 1);
        QVERIFY(!till.screen().bill().isOpen());
        QVERIFY(!till.get<QLineEdit>(u"Edit1"_s)->isReadOnly());
        QVERIFY(!till.get(u"Edit4"_s)->isEnabled());
        QCOMPARE(till.text(u"Label23"_s), QString());
        return;
    }

    till.startWalkIn();
    // Five noodles at 7, one short of the 6-item tier. The "sixth" action is the sale that
    // triggers repricing.
    till.sell(kMamaTomYum, u"5"_s);
    const QList<StoredLine> before = storedLines(kFirstBill);
    const Money sumBefore = sumTotalOf(kFirstBill);
    // Writes are refused only from here on, after the set-up above has been stored.
    folder.refuseWrites(u"refuse"_s, trigger);
    dialogs.clear();

    if (action == u"line"_s) {
        till.sell(kCoke);
    } else if (action == u"sixth"_s) {
        till.sell(kMamaPork);
    } else if (action == u"delete"_s) {
        dialogs.answers.enqueue(korvel::Answer::Yes);
        till.key(Qt::Key_Delete);
    } else if (action == u"percent"_s) {
        till.key(Qt::Key_F4);
        till.type(u"Edit11"_s, u"10"_s);
    } else {
        till.key(Qt::Key_F3);
        till.type(u"DBEdit1"_s, u"5"_s);
    }

    QCOMPARE(dialogs.lastText(), message);
    const QList<StoredLine> after = storedLines(kFirstBill);
    // In the sixth-noodle row the new line's insert succeeds and only the repricing update is
    // refused. Both noodle lines therefore stay at 7.
    if (action == u"sixth"_s) {
        // The line itself was stored; the promotion could not be written, so both lines keep their prices.
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[1].unitPrice, money("7"));
    } else {
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after[0].price, before[0].price);
        QCOMPARE(sumTotalOf(kFirstBill), sumBefore);
    }
    // In every row the header still equals what its stored lines add up to, and the grid, line
    // count and total label agree with what is stored.
    verifyHeaderMatchesLines(kFirstBill, {1, u"1"_s});
    QCOMPARE(gridRows(till), after.size());
    QCOMPARE(till.text(u"Label17"_s), u"# %1"_s.arg(after.size()));
    QCOMPARE(till.text(u"Label1"_s), shown(sumTotalOf(kFirstBill)));
    // The cash discount field reads 0, so a refused discount write is not kept on screen.
    QCOMPARE(till.text(u"DBEdit1"_s), u"0"_s);
}

// ---- A long bill ----

// A till whose database may not be written says so at every bill start, not
// that another user holds a lock, and asks the first number of the series
// only once.
void TestPosQuick::databaseThatMayNotBeWritten()
{
    TempDataFolder folder;
    // English messages, which the expected texts below are written in.
    folder.setSetting(u"langque"_s, u"1"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    // Makes every connection whose name starts with "Tpos_quick#" read-only: a setting on
    // Postgres, and query_only on SQLite.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(u"Tpos_quick#"_s))
            QVERIFY(QSqlQuery(QSqlDatabase::database(name))
                        .exec(TempDataFolder::onPostgres() ? u"set default_transaction_read_only = on"_s
                                                           : u"PRAGMA query_only = 1"_s));
    }
    // Two answers are queued for the first-number prompt, but the till must ask only once over two
    // bill starts.
    dialogs.inputs.enqueue(u"000500"_s);
    dialogs.inputs.enqueue(u"000500"_s);

    till.startWalkIn();
    till.startWalkIn();

    int asked = 0;
    QStringList said;
    for (const auto& box : dialogs.shown) {
        if (box.kind == ScriptedDialogs::Kind::Input)
            ++asked;
        else
            said << box.text;
    }
    // One input box and two messages: each bill start reports the read-only database, never the
    // lock message.
    QCOMPARE(asked, 1);
    QCOMPARE(said.size(), 2);
    for (const QString& text : said) {
        // The message starts with the database path in native separators, so it can be compared on
        // every platform.
        const QString expected = TempDataFolder::onPostgres()
                                     ? u"Cannot save: the server does not let this user write the database %1"_s
                                     : u"Cannot save: the database %1 or its folder may not be written"_s;
        QVERIFY2(text.startsWith(expected.arg(QDir::toNativeSeparators(folder.databasePath()))), qPrintable(text));
    }
    QCOMPARE(count(u"select count(*) from invoice"_s), 0);
    QVERIFY(!till.screen().bill().isOpen());
}

void TestPosQuick::twoHundredLines()
{
    TempDataFolder folder;
    const QString bill = setTaxSystem(folder, u"1"_s, u"0"_s);
    folder.setSetting(u"auto_mix"_s, u"1"_s);
    // Odd prices, a product at 0 % tax and a product priced by grade bring in rounding and
    // different tax rates.
    addProduct(folder, {.code = u"ODD"_s, .prices = u"35.55 33.35 31.15 29.95 27.45"_s, .total = u"100000"_s});
    addProduct(folder, {.code = u"NOTAX"_s, .prices = u"19.99 19.5 19 18.5 18"_s, .taxRate = u"0"_s});
    addProduct(
        folder, {.code = u"BYGRADE"_s, .prices = u"15 14.5 14 13.5 13"_s, .total = u"100000"_s, .typePrice = u"1"_s});
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    // The code, quantity and discount lists repeat every 6, 7 and 5 lines. Since these are
    // pairwise coprime, no combination comes back within 210 lines, so each of the 200 lines
    // differs from the others.
    const QStringList codes = {u"ODD"_s, kMamaTomYum, u"NOTAX"_s, u"BYGRADE"_s, kMamaPork, u"8850123450187"_s};
    const QStringList quantities = {u"1"_s, u"3"_s, u"0.5"_s, u"12"_s, u"2.25"_s, u"1"_s, u"7"_s};
    const QStringList discounts = {u"0"_s, u"5"_s, u"12.5"_s, u"0"_s, u"3"_s};
    for (int i = 0; i < 200; ++i)
        till.sell(codes[i % codes.size()], quantities[i % quantities.size()], discounts[i % discounts.size()]);
    // The only dialog is the first-number prompt.
    QVERIFY2(dialogs.shown.size() == 1, qPrintable(dialogs.texts().join(u'|')));  // the first number only

    // The till keeps the lines it wrote rather than reading them back: what it holds is what is stored.
    const QList<StoredLine> stored = storedLines(bill);
    // The till's own in-memory lines, compared field by field with the stored rows.
    const QList<korvel::BillLine>& held = till.screen().bill().lines();
    QCOMPARE(stored.size(), 200);
    QCOMPARE(held.size(), stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(held[i].pro_no, stored[i].pro_no);
        QCOMPARE(held[i].quantity, stored[i].quantity);
        QCOMPARE(held[i].unitPrice, stored[i].unitPrice);
        QCOMPARE(held[i].discount, stored[i].discount);
        QCOMPARE(held[i].price, stored[i].price);
        QCOMPARE(held[i].costPrice, stored[i].costPrice);
        QCOMPARE(held[i].tax, stored[i].tax);
        QCOMPARE(held[i].total, stored[i].total);
    }
    // The VAT-excluded mode that matches setTaxSystem(folder, "1", "0") above.
    verifyHeaderMatchesLines(bill, {2, u"0"_s});
    QCOMPARE(till.text(u"Label1"_s), shown(sumTotalOf(bill)));
    QCOMPARE(till.text(u"Label17"_s), u"# 200"_s);
    QCOMPARE(gridRows(till), 200);
}

void TestPosQuick::gridNumbersFollowLanguage_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("amount");
    QTest::newRow("thai") << u"0"_s << u"1,234.50"_s;
    QTest::newRow("english") << u"1"_s << u"1,234.50"_s;
    QTest::newRow("lao") << u"2"_s << u"1,234.5"_s;
}

void TestPosQuick::gridNumbersFollowLanguage()
{
    QFETCH(QString, langque);
    QFETCH(QString, amount);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    addPricedProduct(folder, u"BIG"_s, u"1234.5"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"BIG"_s);

    auto* grid = till.get<QTableView>(u"DBGrid1"_s);
    // Column 4 of the grid holds the line amount. Its delegate's displayText is the number as the
    // grid shows it.
    const QModelIndex cell = grid->model()->index(0, 4);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(4));
    QVERIFY(delegate);
    QCOMPARE(delegate->displayText(cell.data(), QLocale()), amount);
    // Label1 keeps two decimals in every language; only the grid drops the trailing zero for Lao.
    QCOMPARE(till.text(u"Label1"_s), u"1,234.50"_s);
}

// ---- Keys and pages ----

void TestPosQuick::entryKeys()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    auto* quantity = till.get<QLineEdit>(u"Edit5"_s);
    auto* discount = till.get<QLineEdit>(u"Edit7"_s);
    // Idle: the keys of an open bill do nothing.
    till.key(Qt::Key_F9);
    QVERIFY(till.get(u"Edit1"_s)->hasFocus());
    QVERIFY(!quantity->isEnabled());

    till.startWalkIn();
    QVERIFY(quantity->isReadOnly());
    // Text already in the code field is cleared when keypad * opens the quantity field, which
    // starts at 1.
    till.get<QLineEdit>(u"Edit4"_s)->setText(u"123"_s);
    till.key(Qt::Key_Asterisk, Qt::KeypadModifier);
    QVERIFY(quantity->hasFocus());
    QVERIFY(!quantity->isReadOnly());
    QCOMPARE(quantity->text(), u"1"_s);
    QCOMPARE(till.text(u"Edit4"_s), QString());
    // Entering 4 returns focus to the product code field.
    till.type(u"Edit5"_s, u"4"_s);
    QVERIFY(till.get(u"Edit4"_s)->hasFocus());

    // Keypad minus opens the line discount field. Entering 2.5 also returns focus to the code
    // field.
    till.key(Qt::Key_Minus, Qt::KeypadModifier);
    QVERIFY(discount->hasFocus());
    QVERIFY(!discount->isReadOnly());
    till.type(u"Edit7"_s, u"2.5"_s);
    QVERIFY(till.get(u"Edit4"_s)->hasFocus());

    // Selling now uses both values typed above.
    till.type(u"Edit4"_s, kCoke);
    const QList<StoredLine> lines = storedLines(kFirstBill);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].quantity, money("4"));
    QCOMPARE(lines[0].discount, money("2.5"));
    // The quantity goes back to 1; the discount stays for the next line.
    QCOMPARE(quantity->text(), u"1"_s);
    QCOMPARE(discount->text(), u"2.5"_s);

    // F3 and F4 open their panels; Esc closes them without asking to delete the bill.
    till.key(Qt::Key_F3);
    QVERIFY(till.get(u"Panel6"_s)->isVisible());
    // Clears the dialog record so that any question raised by Esc would be caught below.
    dialogs.clear();
    till.key(Qt::Key_Escape);
    QVERIFY(!till.get(u"Panel6"_s)->isVisible());
    till.key(Qt::Key_F4);
    QVERIFY(till.get(u"Panel2"_s)->isVisible());
    till.key(Qt::Key_Escape);
    QVERIFY(!till.get(u"Panel2"_s)->isVisible());
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(till.screen().bill().isOpen());
}

void TestPosQuick::gridArrows()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    for (const QString& code : {kCoke, kMamaPork, kMamaTomYum})
        till.sell(code);
    auto* grid = till.get<QTableView>(u"DBGrid1"_s);
    // After each sale, the newest line is current.
    QCOMPARE(grid->currentIndex().row(), 2);

    // Three Up keys from row 2 stop at row 0 rather than wrapping round.
    till.key(Qt::Key_Up);
    till.key(Qt::Key_Up);
    till.key(Qt::Key_Up);
    QCOMPARE(grid->currentIndex().row(), 0);
    // Image24 moves the cursor down one row.
    till.click(u"Image24"_s);
    QCOMPARE(grid->currentIndex().row(), 1);

    // Delete takes the line under the cursor.
    dialogs.answers.enqueue(korvel::Answer::Yes);
    // Deleting row 1 removes the second product and keeps the rows before and after it.
    till.key(Qt::Key_Delete);
    const QList<StoredLine> lines = storedLines(kFirstBill);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].pro_no, kCoke);
    QCOMPARE(lines[1].pro_no, kMamaTomYum);
}

void TestPosQuick::productSearchPage()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    auto* pages = till.get<QStackedWidget>(u"PageControl1"_s);

    // By name: the typed start moves the list; Enter goes to the grid, Enter there sells.
    till.key(Qt::Key_F8);
    // F8 switches to the product search page and puts focus in MaskEdit1.
    QCOMPARE(pages->currentWidget()->objectName(), u"find_product"_s);
    QVERIFY(till.get(u"MaskEdit1"_s)->hasFocus());
    // The typed start is completed to the first matching name, and focus moves to the result list.
    // Enter there sells that product and returns to the main page.
    till.type(u"MaskEdit1"_s, u"มาม่า รสห"_s);
    QCOMPARE(till.text(u"MaskEdit1"_s), u"มาม่า รสหมูสับ"_s);
    QVERIFY(till.get(u"DBGrid5"_s)->hasFocus());
    till.key(Qt::Key_Return);
    QCOMPARE(pages->currentWidget()->objectName(), u"main"_s);
    QCOMPARE(storedLines(kFirstBill).size(), 1);
    QCOMPARE(storedLines(kFirstBill)[0].pro_no, kMamaPork);
    QCOMPARE(till.text(u"Edit4"_s), kMamaPork);

    // The arrows in the search field walk the list.
    till.key(Qt::Key_F8);
    auto* list = till.get<QTableView>(u"DBGrid5"_s);
    // Down, Down, Up leaves the list one row below where it started.
    const int row = list->currentIndex().row();
    till.key(Qt::Key_Down);
    till.key(Qt::Key_Down);
    till.key(Qt::Key_Up);
    QCOMPARE(list->currentIndex().row(), row + 1);
    till.key(Qt::Key_Escape);

    // By code: Enter sells at once. Esc leaves without selling.
    till.key(Qt::Key_F8);
    // RadioButton1 searches by code. Typing "SRV00" sells SRV001 at once, without a step through
    // the list.
    till.click(u"RadioButton1"_s);
    till.type(u"MaskEdit1"_s, u"SRV00"_s);
    QCOMPARE(storedLines(kFirstBill).size(), 2);
    QCOMPARE(storedLines(kFirstBill)[1].pro_no, u"SRV001"_s);
    // Opening the page and leaving with Esc sells nothing and returns focus to the product code
    // field.
    till.key(Qt::Key_F8);
    till.key(Qt::Key_Escape);
    QCOMPARE(pages->currentWidget()->objectName(), u"main"_s);
    QVERIFY(till.get(u"Edit4"_s)->hasFocus());
    QCOMPARE(storedLines(kFirstBill).size(), 2);
}

void TestPosQuick::customerSearchPage()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    auto* pages = till.get<QStackedWidget>(u"PageControl1"_s);

    // F5 opens the customer search even without a bill, and Esc returns to the customer field
    // without opening one.
    till.key(Qt::Key_F5);
    QCOMPARE(pages->currentWidget()->objectName(), u"find_cust"_s);
    till.key(Qt::Key_Escape);
    QCOMPARE(pages->currentWidget()->objectName(), u"main"_s);
    QVERIFY(till.get(u"Edit1"_s)->hasFocus());
    QVERIFY(!till.screen().bill().isOpen());

    till.key(Qt::Key_F5);
    // RadioButton4 searches by name. The typed start is completed, and Enter on the list opens a
    // bill for C005.
    till.click(u"RadioButton4"_s);
    till.type(u"Edit10"_s, u"ร้านค้าส"_s);
    QCOMPARE(till.text(u"Edit10"_s), u"ร้านค้าส่ง เวียงจันทน์"_s);
    QVERIFY(till.get(u"DBGrid3"_s)->hasFocus());
    till.key(Qt::Key_Return);
    QCOMPARE(pages->currentWidget()->objectName(), u"main"_s);
    QCOMPARE(headerValue(kFirstBill, u"cust_no"_s).toString(), u"C005"_s);
    // With a bill open the customer cannot change.
    till.key(Qt::Key_F5);
    // F5 is ignored while a bill is open, so the page stays on main.
    QCOMPARE(pages->currentWidget()->objectName(), u"main"_s);
}

void TestPosQuick::salespersonPrompt_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestPosQuick::salespersonPrompt()
{
    QFETCH(bool, accept);
    TempDataFolder folder;
    // pos_pass "1" makes the till ask for a salesperson login before a bill opens.
    folder.setSetting(u"pos_pass"_s, u"1"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    bool prompted = false;
    // The prompt is modal: answer it once it is up.
    QTimer::singleShot(0, this, [&] {
        // A zero-delay timer fires inside the modal prompt's own event loop, while the prompt is
        // up and active.
        auto* prompt = qobject_cast<korvel::Tpassword_pos*>(QApplication::activeModalWidget());
        prompted = prompt != nullptr;
        if (!prompt)
            return;
        if (accept) {
            prompt->findChild<QLineEdit*>(u"Edit1"_s)->setText(u"admin"_s);
            prompt->findChild<QLineEdit*>(u"Edit2"_s)->setText(u"1234"_s);
            QTest::mouseClick(prompt->findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
        }
        // Rejecting a prompt that is still open ends its event loop. This covers the refused row
        // and any login that did not close the prompt.
        if (prompt->isVisible())
            prompt->reject();
    });

    till.type(u"Edit1"_s, u"C001"_s);

    QVERIFY(prompted);
    if (accept) {
        QVERIFY(till.screen().bill().isOpen());
        QCOMPARE(headerValue(kFirstBill, u"sale_no"_s).toString(), u"001"_s);
        QCOMPARE(headerValue(kFirstBill, u"sale_name"_s).toString(), u"ผู้ดูแลระบบ"_s);
        return;
    }
    // Refused: no bill and no invoice row, both customer fields are empty, Edit1 is editable
    // again, Button4 is back on and Button8 is off.
    QVERIFY(!till.screen().bill().isOpen());
    QCOMPARE(count(u"select count(*) from invoice"_s), 0);
    QCOMPARE(till.text(u"Edit1"_s), QString());
    QCOMPARE(till.text(u"Edit2"_s), QString());
    QVERIFY(!till.get<QLineEdit>(u"Edit1"_s)->isReadOnly());
    QVERIFY(till.get(u"Button4"_s)->isEnabled());
    QVERIFY(!till.get(u"Button8"_s)->isEnabled());
    // The focus waits in the customer field for when the till is active again.
    QCOMPARE(till.screen().focusWidget(), till.get(u"Edit1"_s));
}

void TestPosQuick::closeQuestion_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("question");  // empty: closes without asking
    // Thai and Lao ask before closing, while English closes without asking.
    QTest::newRow("thai") << u"0"_s << u"ต้องการเลิกการทำงาน ?"_s;
    QTest::newRow("english") << u"1"_s << QString();
    QTest::newRow("lao") << u"2"_s << u"ເລິກການທຳງານ ?"_s;
}

void TestPosQuick::closeQuestion()
{
    QFETCH(QString, langque);
    QFETCH(QString, question);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(kCoke);
    dialogs.clear();

    // The No is used only where the question is asked. It keeps the screen open, and a later Yes
    // closes it.
    dialogs.answers.enqueue(korvel::Answer::No);
    till.screen().close();
    if (!question.isEmpty()) {
        QCOMPARE(dialogs.texts(), QStringList {question});
        QVERIFY(till.screen().isVisible());
        dialogs.answers.enqueue(korvel::Answer::Yes);
        till.screen().close();
    } else {
        QVERIFY(dialogs.shown.isEmpty());
    }
    // In every language the screen ends up closed, and the open bill's line stays stored.
    QVERIFY(!till.screen().isVisible());
    // The open bill stays stored as it is.
    QCOMPARE(storedLines(kFirstBill).size(), 1);
}

void TestPosQuick::touchModeOpensTheKeyboard_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("target");
    // Each control, key or button must ask for exactly one keyboard, with the target name in the
    // row.
    QTest::newRow("product code") << u"Edit4"_s << u"lo_product"_s;
    QTest::newRow("quantity") << u"Edit5"_s << u"lo_qty"_s;
    QTest::newRow("line discount") << u"Edit7"_s << u"lo_discount_per"_s;
    QTest::newRow("F9") << u"F9"_s << u"lo_qty"_s;
    QTest::newRow("F11") << u"F11"_s << u"lo_discount_per"_s;
    QTest::newRow("F3 button") << u"Button7"_s << u"lo_discount_bath_all"_s;
    QTest::newRow("F4 button") << u"Button15"_s << u"lo_discount_percent_all"_s;
}

void TestPosQuick::touchModeOpensTheKeyboard()
{
    QFETCH(QString, control);
    QFETCH(QString, target);
    TempDataFolder folder;
    folder.setSetting(u"touch"_s, u"1"_s);
    ScriptedDialogs dialogs;
    // Every keyboard that opens is closed at once, as with Esc.
    QTimer closer;
    // Every 5 ms the timer rejects whichever keyboard dialog is modal, so each request returns as
    // if Esc had been pressed.
    connect(&closer, &QTimer::timeout, [] {
        if (auto* keyboard = qobject_cast<korvel::Tv_keyboard*>(QApplication::activeModalWidget()))
            keyboard->reject();
    });
    closer.start(5);
    TillDriver till(dialogs);
    // keyboardRequested carries the target name as its first argument.
    QSignalSpy requested(&till.screen(), &korvel::Tpos_quick::keyboardRequested);
    QTest::mouseClick(till.get(u"Edit1"_s), Qt::LeftButton);
    // takeFirst consumes each expected request: first the customer field on click, then the
    // product code once the bill opens.
    QCOMPARE(requested.takeFirst().at(0).toString(), u"lo_cust"_s);
    till.startWalkIn();
    QCOMPARE(requested.takeFirst().at(0).toString(), u"lo_product"_s);
    till.sell(kCoke);
    // Drops the requests caused by the sale, so only the control under test is counted.
    requested.clear();

    if (control == u"F9"_s)
        till.key(Qt::Key_F9);
    else if (control == u"F11"_s)
        till.key(Qt::Key_F11);
    else
        QTest::mouseClick(till.get(control), Qt::LeftButton);

    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested[0].at(0).toString(), target);
}

// QTEST_MAIN builds the application object the widgets need and runs every test slot. The moc
// include provides the Q_OBJECT code for the class defined in this file.
QTEST_MAIN(TestPosQuick)
#include "tst_pos_quick.moc"
