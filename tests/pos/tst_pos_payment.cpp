// The end of a sale at the till, driven from the keyboard: the cash page in
// three currencies, the change, finishing and the receipt, the held bill,
// the reprint page and deleting the open bill.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "report_test_support.h"
#include "till_driver.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace korvel::test;
using korvel::Answer;
using korvel::Money;

namespace {

// A fresh folder gives its first two walk-in bills these numbers.
const QString kFirstBill = u"BILL1000001"_s;
const QString kSecondBill = u"BILL1000002"_s;
// The till's Thai messages are compared exactly, including leading and trailing spaces.
const QString kNoDrawer = u"ไม่ใช้ลิ้นชักเก็บเงิน"_s;
const QString kNotEnough = u" จำนวนเงินไม่พอชำระค่าสินค้า.. "_s;
const QString kEndQuestion = u"ต้องการจบรายการขายนี้..."_s;
const QString kPrintQuestion = u"ต้องการพิมพ์ หรือไม่"_s;
const QString kHoldQuestion = u"ต้องการพักรายการขายนี้..."_s;

QString currentPage(TillDriver& till)
{
    // Returns the object name of the visible page. The tests expect "main", "cash" or "print".
    return till.get<QStackedWidget>(u"PageControl1"_s)->currentWidget()->objectName();
}

bool enabled(TillDriver& till, const QString& name)
{
    return till.get(name)->isEnabled();
}

// A walk-in bill with one line of each code, then F12 answered Yes: the cash page.
void billToCashPage(TillDriver& till, ScriptedDialogs& dialogs, const QStringList& codes)
{
    // The Yes for F12's question is queued before the key because the question is asked while the
    // key is handled.
    till.startWalkIn();
    for (const QString& code : codes)
        till.sell(code);
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F12);
}

// Takes `received` on the cash page and finishes; the print question gets `print`.
void payAndFinish(TillDriver& till, ScriptedDialogs& dialogs, const QString& received, Answer print = Answer::No)
{
    till.type(u"Edit6"_s, received);
    // The print answer is queued before the finish click for the same reason.
    dialogs.answers.enqueue(print);
    till.click(u"Button12"_s);
}

bool isNull(const QVariant& value)
{
    // A null cash column means the bill was never finished.
    return value.isNull();
}

}  // namespace

class TestPosPayment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void wholeSaleByKeyboard();
    void change_data();
    void change();
    void currencies_data();
    void currencies();
    void currencyWithoutRate();
    void finishTakesTheAmountShown_data();
    void finishTakesTheAmountShown();
    void failedPaymentStaysOnTheCashPage();
    void printQuestion_data();
    void printQuestion();
    void endingASale();
    void heldBill();
    void heldBillKeepsItsCashDiscount();
    void continuingWhileAnotherBillIsOpen_data();
    void continuingWhileAnotherBillIsOpen();
    void reprint();
    void reprintWithoutBills_data();
    void reprintWithoutBills();
    void deleteBill_data();
    void deleteBill();
    void escThenEnterKeepsTheBill();
    void deletingALowerBillKeepsTheSeries();
};

// Runs before each test function, so every date that is stored or shown is built from the same
// fixed moment.
void TestPosPayment::init()
{
    korvel::setClockForTesting([] { return QDateTime(QDate(2026, 4, 3), QTime(10, 15, 30)); });
}

void TestPosPayment::cleanup()
{
    // Runs after each test function and hands back an empty function in place of the clock set by
    // init.
    korvel::setClockForTesting({});
}

// ---- The cash page ----

void TestPosPayment::wholeSaleByKeyboard()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P130"_s, u"130"_s);
    ScriptedDialogs dialogs;
    // Records what is sent to print or preview, so the tests can inspect the receipt.
    RecordingOutput output;
    TillDriver till(dialogs);

    billToCashPage(till, dialogs, {u"P130"_s});
    QCOMPARE(currentPage(till), u"cash"_s);
    QCOMPARE(dialogs.shown.last().title, u"จบรายการขาย"_s);
    QCOMPARE(dialogs.lastText(), kEndQuestion);
    QCOMPARE(till.text(u"Label30"_s), u"130.00"_s);
    QCOMPARE(till.text(u"Label26"_s), u"รับเงิน - ทอนเงิน(บาท)"_s);
    // On the cash page, finish stays disabled until an amount is accepted, and the first tab of
    // PageControl2 is disabled.
    QVERIFY(!enabled(till, u"Button12"_s));
    QVERIFY(!till.get<QTabWidget>(u"PageControl2"_s)->isTabEnabled(0));
    QCOMPARE(till.screen().focusWidget(), till.get(u"Edit6"_s));

    // Enter in the received field: the drawer (none here), then the change; finish takes the focus.
    till.type(u"Edit6"_s, u"150"_s);
    QCOMPARE(dialogs.lastText(), kNoDrawer);
    QCOMPARE(till.text(u"Label33"_s), u"20.00"_s);
    QCOMPARE(till.screen().focusWidget(), till.get(u"Button12"_s));

    // Enter on finish, Yes to printing: the receipt is previewed with what was taken.
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_Return);
    QCOMPARE(dialogs.lastText(), kPrintQuestion);
    // The header keeps the received 150, currency type 0 and the due of 130 in that currency.
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"cash"_s)), Money::fromUnits(150));
    QCOMPARE(headerValue(kFirstBill, u"mon_type"_s).toString(), u"0"_s);
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"mon_val"_s)), Money::fromUnits(130));
    QCOMPARE(output.sent.size(), 1);
    QCOMPARE(output.sent[0].action, u"preview"_s);
    const korvel::PreparedReport& receipt = output.sent[0].report;
    QCOMPARE(receipt.textOf(1, u"inv_no"_s), kFirstBill);
    QCOMPARE(receipt.textOf(1, u"received"_s), u"150.00"_s);
    QCOMPARE(receipt.textOf(1, u"change"_s), u"20.00"_s);
    // A receipt paid in baht has no second_amount field.
    QVERIFY(receipt.find(1, u"second_amount"_s).isEmpty());

    // Back to idle, ready for the next customer.
    QVERIFY(!till.screen().bill().isOpen());
    QCOMPARE(currentPage(till), u"main"_s);
    // After the sale the customer field goes back to "0" with the focus, reprint (Button1) is
    // enabled again, and Label17 stays hidden until the next bill starts.
    QCOMPARE(till.text(u"Edit1"_s), u"0"_s);
    QCOMPARE(till.screen().focusWidget(), till.get(u"Edit1"_s));
    QVERIFY(enabled(till, u"Button1"_s));
    QVERIFY(!enabled(till, u"Button10"_s));
    QVERIFY(!enabled(till, u"Button14"_s));
    QVERIFY(!till.get(u"Label17"_s)->isVisible());
    till.startWalkIn();
    // The next walk-in takes the following number in the series.
    QCOMPARE(till.text(u"Label23"_s), kSecondBill);
    QVERIFY(till.get(u"Label17"_s)->isVisible());
}

void TestPosPayment::change_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("message");  // the last box; empty: none after the drawer's
    // Accepted amounts are written back without decimals, so "130.00" becomes "130". Refused
    // amounts leave the field empty.
    QTest::addColumn<QString>("field");    // the received field afterwards
    QTest::addColumn<QString>("change");   // Label33
    QTest::addColumn<bool>("finish");
    QTest::newRow("150 on 130") << u"0"_s << u"150"_s << QString() << u"150"_s << u"20.00"_s << true;
    QTest::newRow("exactly the total") << u"0"_s << u"130.00"_s << QString() << u"130"_s << u"0.00"_s << true;
    // 1500 - 130 = 1,370.00, shown with a thousands separator.
    QTest::newRow("change in thousands") << u"0"_s << u"1500"_s << QString() << u"1500"_s << u"1,370.00"_s << true;
    QTest::newRow("100 is not enough") << u"0"_s << u"100"_s << kNotEnough << QString() << QString() << false;
    // 129.99 is refused, so even one satang under the total is not enough.
    QTest::newRow("one satang short") << u"0"_s << u"129.99"_s << kNotEnough << QString() << QString() << false;
    QTest::newRow("not enough in English")
        << u"1"_s << u"100"_s << u" Cash is not enought.. "_s << QString() << QString() << false;
    QTest::newRow("not enough in Lao") << u"2"_s << u"100"_s << u" ຈຳນວນເງີນໄມ່ພອຈ່າຍ.. "_s << QString() << QString()
                                       << false;
    // The letter O in "15O" makes the amount invalid, which gives the number error rather than the
    // not-enough message.
    QTest::newRow("not a number") << u"0"_s << u"15O"_s << u"ตัวเลข...ไม่ถูกต้อง "_s << QString() << QString() << false;
}

void TestPosPayment::change()
{
    QFETCH(QString, langque);
    QFETCH(QString, received);
    QFETCH(QString, message);
    QFETCH(QString, field);
    QFETCH(QString, change);
    QFETCH(bool, finish);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    addPricedProduct(folder, u"P130"_s, u"130"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    billToCashPage(till, dialogs, {u"P130"_s});
    // The F12 question is cleared, so only boxes from Enter in the received field are counted.
    dialogs.clear();

    till.type(u"Edit6"_s, received);

    if (!message.isEmpty())
        QCOMPARE(dialogs.lastText(), message);
    else
        QCOMPARE(dialogs.shown.size(), 1);  // the no-drawer message only
    QCOMPARE(till.text(u"Edit6"_s), field);
    QCOMPARE(till.text(u"Label33"_s), change);
    QCOMPARE(enabled(till, u"Button12"_s), finish);
    // No row finishes the sale, so cash stays null in every case.
    QVERIFY(isNull(headerValue(kFirstBill, u"cash"_s)));
}

void TestPosPayment::currencies_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("index");        // in the currency list
    // monType picks the money_ext row whose rate is set for the case. It need not match the chosen
    // currency index.
    QTest::addColumn<QString>("monType");  // the rate row set for the case
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("label");        // Label26
    QTest::addColumn<QString>("due");          // Label30
    QTest::addColumn<QString>("rateMessage");  // empty: none
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("monVal");

    // Price 700 baht with a rate of 35 gives a due of 700 / 35 = 20.00. Paying 25 leaves 5.00, and
    // mon_val stores 20.
    QTest::newRow("Thai till, US dollar")
        << u"0"_s << u"700"_s << 1 << u"3"_s << u"35"_s << u"Cash - Change (US Dollar) "_s << u"20.00"_s
        << u"Exc THB*exc = 35"_s << u"25"_s << u"5.00"_s << u"20"_s;
    // For kip the rate multiplies: 100 * 640 = 64,000.00 due, and 65000 received leaves 1,000.00.
    QTest::newRow("Thai till, kip") << u"0"_s << u"100"_s << 2 << u"1"_s << u"640"_s << u"ຮັບເງຶນ - ທອນເງຶນ (ກີບ)"_s
                                    << u"64,000.00"_s << u"Exc USD = 640"_s << u"65000"_s << u"1,000.00"_s
                                    << u"64000"_s;
    QTest::newRow("Thai till, baht again")
        << u"0"_s << u"1234.5"_s << 0 << u"3"_s << u"35"_s << u"รับเงิน - ทอนเงิน (บาท) "_s << u"1234.50"_s << QString()
        << u"1300"_s << u"65.50"_s << u"1234.5"_s;
    // English till: 20 * 34.5 = 690.00 and 10 * 21500 = 215,000.00.
    QTest::newRow("English till, baht") << u"1"_s << u"20"_s << 1 << u"3"_s << u"34.5"_s << u"รับเงิน - ทอนเงิน(บาท)"_s
                                        << u"690.00"_s << u"Exc THB = 34.5"_s << u"700"_s << u"10.00"_s << u"690"_s;
    QTest::newRow("English till, kip") << u"1"_s << u"10"_s << 2 << u"2"_s << u"21500"_s << u"รับเงิน - ทอนเงิน(ກີບ)"_s
                                       << u"215,000.00"_s << u"Exc USD = 21500"_s << u"215000"_s << u"0.00"_s
                                       << u"215000"_s;
    // Lao till pricing in kip: 90000 / 300 = 300.00 baht.
    QTest::newRow("Lao till, baht") << u"2"_s << u"90000"_s << 1 << u"1"_s << u"300"_s << u"รับเงิน - ทอนเงิน(บาท)"_s
                                    << u"300.00"_s << u"Exc THB = 300"_s << u"300"_s << u"0.00"_s << u"300"_s;
    // 90,000 / 21,500 = 4.186046...: rounded once, to four decimals.
    QTest::newRow("Lao till, US dollar") << u"2"_s << u"90000"_s << 2 << u"2"_s << u"21500"_s
                                         << u"Cash - Change (Dollar)"_s << u"4.19"_s << u"Exc USD = 21500"_s << u"5"_s
                                         << u"0.81"_s << u"4.186"_s;
}

void TestPosPayment::currencies()
{
    QFETCH(QString, langque);
    QFETCH(QString, price);
    QFETCH(int, index);
    QFETCH(QString, monType);
    QFETCH(QString, rate);
    QFETCH(QString, label);
    QFETCH(QString, due);
    QFETCH(QString, rateMessage);
    QFETCH(QString, received);
    QFETCH(QString, change);
    QFETCH(QString, monVal);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    // Both values are pasted into the statement as they stand.
    folder.exec(u"update money_ext set mon_local = %1 where mon_type = '%2'"_s.arg(rate, monType));
    addPricedProduct(folder, u"P1"_s, price);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    billToCashPage(till, dialogs, {u"P1"_s});
    dialogs.clear();

    // The currency radio buttons are numbered from 6, so index 0 is RadioButton6.
    till.click(u"RadioButton"_s + QString::number(6 + index));

    QCOMPARE(till.text(u"Label26"_s), label);
    QCOMPARE(till.text(u"Label30"_s), due);
    QCOMPARE(dialogs.texts(), rateMessage.isEmpty() ? QStringList() : QStringList {rateMessage});
    QCOMPARE(till.screen().focusWidget(), till.get(u"Edit6"_s));
    till.type(u"Edit6"_s, received);
    QCOMPARE(till.text(u"Label33"_s), change);

    dialogs.answers.enqueue(Answer::No);
    till.click(u"Button12"_s);
    // The stored cash is the amount received in the chosen currency, and mon_type stores the index
    // of the radio button.
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"cash"_s)), *Money::fromText(received));
    QCOMPARE(headerValue(kFirstBill, u"mon_type"_s).toString(), QString::number(index));
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"mon_val"_s)), *Money::fromText(monVal));
    QVERIFY(!till.screen().bill().isOpen());
}

void TestPosPayment::currencyWithoutRate()
{
    TempDataFolder folder;
    // Removes the rate row that the first foreign currency needs.
    folder.exec(u"delete from money_ext where mon_type = '3'"_s);
    addPricedProduct(folder, u"P700"_s, u"700"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    billToCashPage(till, dialogs, {u"P700"_s});
    dialogs.clear();

    // RadioButton7 is index 1 in the currency list.
    till.click(u"RadioButton7"_s);

    // Refused: the till goes back to baht, so no amount passes against a due of 0.
    QCOMPARE(dialogs.texts().size(), 1);
    QVERIFY(dialogs.lastText().contains(u"อัตราแลกเปลี่ยน"_s));
    QVERIFY(till.get<QRadioButton>(u"RadioButton6"_s)->isChecked());
    QCOMPARE(till.text(u"Label30"_s), u"700.00"_s);
    // 25 would cover a foreign due but not 700 baht, so it is refused.
    till.type(u"Edit6"_s, u"25"_s);
    QCOMPARE(dialogs.lastText(), kNotEnough);
    QVERIFY(!enabled(till, u"Button12"_s));
}

void TestPosPayment::finishTakesTheAmountShown_data()
{
    // Steps on the cash page before finishing: "enter:<amount>" types and confirms,
    // "put:<amount>" leaves a typed amount unconfirmed, other names are clicked.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");      // the received field before finishing
    QTest::addColumn<QString>("cash");       // stored; empty: the sale is not finished
    QTest::addColumn<QStringList>("texts");  // the boxes of finishing when it does not finish
    QTest::newRow("banknotes make the amount")
        << QStringList {u"Image27"_s, u"Image29"_s, u"Image30"_s} << u"130"_s << u"130"_s << QStringList();
    // 129 is put in without confirming, then two coins bring it to 129.75. That is still under
    // 130, so finish refuses it.
    QTest::newRow("coins add up") << QStringList {u"put:129"_s, u"Image34"_s, u"Image36"_s} << u"129.75"_s << QString()
                                  << QStringList {kNotEnough};
    // Button21 clears an accepted 150. The 100 banknote then falls short.
    QTest::newRow("banknote after an accepted amount was cleared") << QStringList {u"enter:150"_s, u"Button21"_s,
        u"Image27"_s} << u"100"_s << QString() << QStringList {kNotEnough};
    QTest::newRow("banknote onto a refused amount")
        << QStringList {u"enter:100"_s, u"Image25"_s} << u"1000"_s << u"1000"_s << QStringList();
    // Finishing is off until an amount is accepted or tapped.
    QTest::newRow("new currency after an accepted amount")
        << QStringList {u"enter:150"_s, u"RadioButton7"_s} << QString() << QString() << QStringList();
    QTest::newRow("nothing received") << QStringList() << QString() << QString() << QStringList();
    QTest::newRow("tapped amount wiped out by hand")
        << QStringList {u"Image27"_s, u"put:"_s} << QString() << QString() << QStringList {u"Cash Error..."_s};
}

void TestPosPayment::finishTakesTheAmountShown()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, cash);
    QFETCH(QStringList, texts);
    TempDataFolder folder;
    addPricedProduct(folder, u"P130"_s, u"130"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    billToCashPage(till, dialogs, {u"P130"_s});

    for (const QString& step : steps) {
        if (step.startsWith(u"enter:"_s))
            till.type(u"Edit6"_s, step.mid(6));
        else if (step.startsWith(u"put:"_s))
            till.get<QLineEdit>(u"Edit6"_s)->setText(step.mid(4));
        else
            till.click(step);
    }
    QCOMPARE(till.text(u"Edit6"_s), field);
    // Cleared so that texts holds only the boxes shown by finishing.
    dialogs.clear();
    dialogs.answers.enqueue(Answer::No);
    till.click(u"Button12"_s);

    if (cash.isEmpty()) {
        QCOMPARE(dialogs.texts(), texts);
        QVERIFY(isNull(headerValue(kFirstBill, u"cash"_s)));
        // A refused finish leaves the till on the cash page with the bill open and unpaid.
        QCOMPARE(currentPage(till), u"cash"_s);
        QVERIFY(till.screen().bill().isOpen());
        return;
    }
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"cash"_s)), *Money::fromText(cash));
    QVERIFY(!till.screen().bill().isOpen());
}

void TestPosPayment::failedPaymentStaysOnTheCashPage()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P130"_s, u"130"_s);
    // Makes the cash update on invoice fail, so the finish fails at the database.
    folder.refuseWrites(u"refuse_payment"_s, u"before update of cash on invoice"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    billToCashPage(till, dialogs, {u"P130"_s});

    payAndFinish(till, dialogs, u"150"_s);

    QCOMPARE(dialogs.lastText(), u"ไม่สามารถจบรายการขายนี้ ได้ ตอนนี้  กรุณาลองใหม่..."_s);
    // A failed finish never reaches the print question.
    QVERIFY(!dialogs.sawText(kPrintQuestion));
    QCOMPARE(currentPage(till), u"cash"_s);
    QVERIFY(till.screen().bill().isOpen());
    QVERIFY(isNull(headerValue(kFirstBill, u"cash"_s)));
}

void TestPosPayment::printQuestion_data()
{
    // view1 0 previews, 1 prints at once and 2 never asks. With 200 received on 130, the change is
    // 70.00.
    QTest::addColumn<QString>("view1");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("action");  // empty: nothing sent
    QTest::newRow("preview") << u"0"_s << Answer::Yes << true << u"preview"_s;
    QTest::newRow("print at once") << u"1"_s << Answer::Yes << true << u"print"_s;
    QTest::newRow("answered No") << u"0"_s << Answer::No << true << QString();
    QTest::newRow("never print") << u"2"_s << Answer::Yes << false << QString();
}

void TestPosPayment::printQuestion()
{
    QFETCH(QString, view1);
    QFETCH(Answer, answer);
    QFETCH(bool, asked);
    QFETCH(QString, action);
    TempDataFolder folder;
    folder.setSetting(u"view1"_s, view1);
    addPricedProduct(folder, u"P130"_s, u"130"_s);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    TillDriver till(dialogs);
    billToCashPage(till, dialogs, {u"P130"_s});

    payAndFinish(till, dialogs, u"200"_s, answer);

    QCOMPARE(dialogs.sawText(kPrintQuestion), asked);
    QCOMPARE(output.sent.size(), action.isEmpty() ? 0 : 1);
    if (!action.isEmpty()) {
        QCOMPARE(output.sent[0].action, action);
        QCOMPARE(output.sent[0].report.textOf(1, u"change"_s), u"70.00"_s);
    }
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"cash"_s)), Money::fromUnits(200));
}

void TestPosPayment::endingASale()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P1"_s, u"10"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);

    // No keeps the bill on the main page.
    till.startWalkIn();
    till.sell(u"P1"_s);
    // No to the end question leaves the bill open on the main page.
    dialogs.answers.enqueue(Answer::No);
    till.key(Qt::Key_F12);
    QCOMPARE(currentPage(till), u"main"_s);
    QVERIFY(till.screen().bill().isOpen());

    // Held: the first bill. F12 on the second bill, still empty, forgets the held one
    // and returns to idle without the print question; both headers stay.
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(till.text(u"Label25"_s), u"|| "_s + kFirstBill);
    till.startWalkIn();
    dialogs.clear();
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F12);
    QCOMPARE(dialogs.texts(), QStringList {kEndQuestion});
    QVERIFY(!till.screen().bill().isOpen());
    QCOMPARE(currentPage(till), u"main"_s);
    QCOMPARE(till.text(u"Label25"_s), QString());
    QVERIFY(!enabled(till, u"Button19"_s));
    // The empty second bill keeps a header with a total of zero, and the held first bill keeps its
    // line unpaid.
    QCOMPARE(count(u"select count(*) from invoice where inv_no = 'BILL1000002' and sum_total = 0"_s), 1);
    QCOMPARE(count(u"select count(*) from invoice1 where inv_no = 'BILL1000001'"_s), 1);
    QVERIFY(isNull(headerValue(kFirstBill, u"cash"_s)));
    // With nothing held and no bill open, Ctrl+F2 opens nothing.
    till.key(Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(!till.screen().bill().isOpen());
}

// ---- The held bill ----

void TestPosPayment::heldBill()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P1"_s, u"10"_s);
    addPricedProduct(folder, u"P2"_s, u"25"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    // Customer C002 is entered first, and the bill takes that customer's discount.
    till.type(u"Edit1"_s, u"C002"_s);
    QVERIFY(enabled(till, u"Button18"_s));
    QVERIFY(!enabled(till, u"Button19"_s));
    // Sells a quantity of 2, entered with F9.
    till.sell(u"P1"_s, u"2"_s);

    // No: nothing is held.
    dialogs.answers.enqueue(Answer::No);
    till.click(u"Button18"_s);
    QCOMPARE(dialogs.lastText(), kHoldQuestion);
    QVERIFY(till.screen().bill().isOpen());
    QVERIFY(enabled(till, u"Button18"_s));

    // Yes: the till goes idle with the held number shown; only continue is offered.
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(!till.screen().bill().isOpen());
    QCOMPARE(till.text(u"Label25"_s), u"|| "_s + kFirstBill);
    QCOMPARE(till.text(u"Edit1"_s), u"0"_s);
    QVERIFY(!enabled(till, u"Button18"_s));
    QVERIFY(enabled(till, u"Button19"_s));

    // Another customer meanwhile: one bill can be held, so hold stays off.
    till.startWalkIn();
    QCOMPARE(till.text(u"Label23"_s), kSecondBill);
    QVERIFY(!enabled(till, u"Button18"_s));
    QVERIFY(enabled(till, u"Button19"_s));

    // Continue: the open bill is held in its place, and the held bill is the
    // open bill again, with its customer, lines and totals.
    dialogs.clear();
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(dialogs.texts(), QStringList {u"พักบิล BILL1000002 ไว้ แล้วต่อบิล BILL1000001 หรือไม่"_s});
    QCOMPARE(till.text(u"Label23"_s), kFirstBill);
    QCOMPARE(till.text(u"Edit1"_s), u"C002"_s);
    QCOMPARE(till.text(u"Edit2"_s), u"ร้านป้าแดง ค้าปลีก"_s);
    QCOMPARE(till.text(u"Edit7"_s), u"5"_s);
    QCOMPARE(till.text(u"Label1"_s), u"19.00"_s);  // 2 x 10 less the customer's 5 %
    QCOMPARE(till.get<QTableView>(u"DBGrid1"_s)->model()->rowCount(), 1);
    QCOMPARE(till.screen().focusWidget(), till.get(u"Edit4"_s));
    QVERIFY(enabled(till, u"Button19"_s));  // back to the bill now held
    QVERIFY(!enabled(till, u"Button1"_s));
    QVERIFY(!enabled(till, u"Button4"_s));
    QVERIFY(enabled(till, u"Button14"_s));
    QCOMPARE(till.text(u"Label25"_s), u"|| "_s + kSecondBill);

    // Lines go on the held bill; the held label stays until the sale ends.
    till.sell(u"P2"_s);
    QCOMPARE(storedLines(kFirstBill).size(), 2);
    QCOMPARE(storedLines(kFirstBill)[1].unitPrice, Money::fromUnits(25));
    // 19.00 + 25 less 5 % (23.75) = 42.75.
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"sum_total"_s)), *Money::fromText(u"42.75"));
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F12);
    payAndFinish(till, dialogs, u"50"_s);
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"cash"_s)), Money::fromUnits(50));
    QCOMPARE(till.text(u"Label25"_s), QString());
    QVERIFY(!enabled(till, u"Button19"_s));
    // The bill swapped out stays stored but unpaid.
    QVERIFY(isNull(headerValue(kSecondBill, u"cash"_s)));
}

// Continuing the held bill while another is open: that one is held in its
// place, or, answered No, everything stays as it was. The open bill is never
// dropped unpaid and unheld.
void TestPosPayment::continuingWhileAnotherBillIsOpen_data()
{
    QTest::addColumn<QString>("how");  // "Ctrl+F2" or the button's name
    QTest::addColumn<korvel::Answer>("answer");
    QTest::newRow("Ctrl+F2, Yes") << u"Ctrl+F2"_s << Answer::Yes;
    QTest::newRow("button, Yes") << u"Button19"_s << Answer::Yes;
    QTest::newRow("Ctrl+F2, No") << u"Ctrl+F2"_s << Answer::No;
}

void TestPosPayment::continuingWhileAnotherBillIsOpen()
{
    QFETCH(QString, how);
    QFETCH(korvel::Answer, answer);
    TempDataFolder folder;
    addPricedProduct(folder, u"P1"_s, u"10"_s);
    addPricedProduct(folder, u"P2"_s, u"25"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P1"_s);
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F1, Qt::ControlModifier);
    till.startWalkIn();
    till.sell(u"P2"_s, u"2"_s);
    dialogs.clear();

    dialogs.answers.enqueue(answer);
    if (how == u"Ctrl+F2"_s)
        till.key(Qt::Key_F2, Qt::ControlModifier);
    else
        till.click(how);

    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, ScriptedDialogs::Kind::Question);
    const bool swapped = answer == Answer::Yes;
    const QString open = swapped ? kFirstBill : kSecondBill;
    const QString held = swapped ? kSecondBill : kFirstBill;
    QCOMPARE(till.text(u"Label23"_s), open);
    QCOMPARE(till.screen().bill().number(), open);
    QCOMPARE(till.text(u"Label25"_s), u"|| "_s + held);
    // The continued first bill totals 10.00. The second bill stays open at 2 * 25 = 50.00 when the
    // answer is No.
    QCOMPARE(till.text(u"Label1"_s), swapped ? u"10.00"_s : u"50.00"_s);
    // Both bills are stored as they were, neither paid.
    QCOMPARE(storedLines(kFirstBill).size(), 1);
    QCOMPARE(storedLines(kSecondBill).size(), 1);
    QVERIFY(isNull(headerValue(kFirstBill, u"cash"_s)));
    QVERIFY(isNull(headerValue(kSecondBill, u"cash"_s)));

    // The bill held now can be continued in its turn.
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(till.text(u"Label23"_s), held);
    QCOMPARE(till.text(u"Label25"_s), u"|| "_s + open);
}

void TestPosPayment::heldBillKeepsItsCashDiscount()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P100"_s, u"100"_s);
    addPricedProduct(folder, u"P50"_s, u"50"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P100"_s);
    till.sell(u"P50"_s);
    // F3 moves to the bill discount field. 150 - 20 = 130.00.
    till.key(Qt::Key_F3);
    till.type(u"DBEdit1"_s, u"20"_s);
    QCOMPARE(till.text(u"Label1"_s), u"130.00"_s);
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F1, Qt::ControlModifier);

    // No answer is queued, since continuing with no bill open is expected to ask nothing.
    till.key(Qt::Key_F2, Qt::ControlModifier);

    // The discount the header holds comes back with the bill and stays with the next line.
    QCOMPARE(till.text(u"Label1"_s), u"130.00"_s);
    QCOMPARE(till.text(u"Label11"_s), u"20.00"_s);
    till.sell(u"P50"_s);
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"discount"_s)), Money::fromUnits(20));
    // 100 + 50 + 50 - 20 = 180.
    QCOMPARE(Money::fromVariant(headerValue(kFirstBill, u"sum_total"_s)), Money::fromUnits(180));
}

// ---- Reprint page ----

void TestPosPayment::reprint()
{
    TempDataFolder folder;
    // view1 1 sends the copy straight to the printer.
    folder.setSetting(u"view1"_s, u"1"_s);
    addPricedProduct(folder, u"P1"_s, u"10"_s);
    addPricedProduct(folder, u"P2"_s, u"25"_s);
    // A VAT bill of the same prefix belongs to the other series.
    folder.exec(u"insert into invoice (inv_no, inv_date, cust_name, sum_total) values "
                u"('BILL2000001', '01/04/2026', 'VAT', 99)"_s);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    TillDriver till(dialogs);
    billToCashPage(till, dialogs, {u"P1"_s});
    payAndFinish(till, dialogs, u"10"_s);
    till.type(u"Edit1"_s, u"C002"_s);
    till.sell(u"P2"_s);
    QVERIFY(!enabled(till, u"Button1"_s));
    // The Print key is ignored while the second bill is open.
    till.key(Qt::Key_Print);
    QCOMPARE(currentPage(till), u"main"_s);  // only when no bill is open
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F12);
    payAndFinish(till, dialogs, u"30"_s);

    till.key(Qt::Key_Print);

    QCOMPARE(currentPage(till), u"print"_s);
    auto* list = till.get<QTableView>(u"DBGrid2"_s);
    // Only the two bills of this series are listed, so BILL2000001 is left out. Row 1, the later
    // bill, starts selected with its 23.75 (25 less 5 %).
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), u"เลขที่ใบสำคัญ"_s);
    QCOMPARE(list->currentIndex().row(), 1);
    QCOMPARE(list->model()->index(1, 3).data().toString(), u"23.75"_s);
    QCOMPARE(till.text(u"Label39"_s), u"30 ว."_s);
    QCOMPARE(till.screen().focusWidget(), list);

    // Up to the first bill, Enter to the print button, Enter to print it.
    till.key(Qt::Key_Up);
    QCOMPARE(till.text(u"Label39"_s), u"สด"_s);
    till.key(Qt::Key_Return);
    QCOMPARE(till.screen().focusWidget(), till.get(u"Button2"_s));
    till.key(Qt::Key_Return);
    QCOMPARE(output.sent.size(), 1);
    QCOMPARE(output.sent[0].action, u"print"_s);
    const korvel::PreparedReport& copy = output.sent[0].report;
    QCOMPARE(copy.textOf(1, u"inv_no"_s), kFirstBill);
    // A copy leaves out what was taken and given back.
    for (const QString& figure : {u"received"_s, u"change"_s, u"lbl_received"_s, u"lbl_change"_s})
        QVERIFY2(copy.find(1, figure).isEmpty(), qPrintable(figure));
    QCOMPARE(till.screen().focusWidget(), till.get(u"Button3"_s));

    till.key(Qt::Key_Return);
    QCOMPARE(currentPage(till), u"main"_s);
    QCOMPARE(till.screen().focusWidget(), till.get(u"Edit1"_s));
    QCOMPARE(till.text(u"Label39"_s), QString());
}

void TestPosPayment::reprintWithoutBills_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Thai") << u"0"_s << QStringList {u"ไม่มีรายการให้พิมพ์..."_s};
    QTest::newRow("English") << u"1"_s << QStringList {u"No data to print..."_s};
    // The Lao till shows no box here.
    QTest::newRow("Lao") << u"2"_s << QStringList();
}

void TestPosPayment::reprintWithoutBills()
{
    QFETCH(QString, langque);
    QFETCH(QStringList, texts);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    TillDriver till(dialogs);
    // From idle, Button1 opens the reprint page, and Button2 tries to print with nothing to print.
    till.click(u"Button1"_s);
    QCOMPARE(currentPage(till), u"print"_s);

    till.click(u"Button2"_s);

    QCOMPARE(dialogs.texts(), texts);
    QVERIFY(output.sent.isEmpty());
    till.key(Qt::Key_Escape);
    QCOMPARE(currentPage(till), u"main"_s);

    // A walk-in customer served from the reprint page gets the main page with the bill.
    till.key(Qt::Key_Print);
    QCOMPARE(currentPage(till), u"print"_s);
    till.startWalkIn();
    QVERIFY(till.screen().bill().isOpen());
    QCOMPARE(currentPage(till), u"main"_s);
}

// ---- Deleting the bill ----

void TestPosPayment::deleteBill_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("how");        // "Esc" or the button's name
    // refuse names a trigger condition passed to refuseWrites. A failing delete on invoice keeps
    // everything, while a failing update on que still deletes the bill.
    QTest::addColumn<QString>("refuse");     // the writes that fail (refuseWrites)
    QTest::addColumn<QStringList>("texts");  // every box, the question first
    const QString refuse = u"before delete on invoice"_s;
    const QString refuseCounters = u"before update on que"_s;
    QTest::newRow("Thai, Esc") << u"0"_s << u"Esc"_s << QString()
                               << QStringList {u"ยืนยันการลบใบสำคัญ .. "_s, u"ลบข้อมูลแล้ว..."_s};
    QTest::newRow("English, button") << u"1"_s << u"Button14"_s << QString()
                                     << QStringList {u"Confirm delete Bill .. "_s, u"Deleted..."_s};
    QTest::newRow("Lao, Esc") << u"2"_s << u"Esc"_s << QString() << QStringList {u"ຍືນຍັນລບບຶລນີ້"_s};
    QTest::newRow("Thai, refused") << u"0"_s << u"Button14"_s << refuse
                                   << QStringList {u"ยืนยันการลบใบสำคัญ .. "_s, u"ไม่สามารถดำเนินการได้ขณะนี้..."_s};
    QTest::newRow("English, refused") << u"1"_s << u"Esc"_s << refuse
                                      << QStringList {u"Confirm delete Bill .. "_s, u"Cannot process now ..."_s};
    // The counters cannot follow: the bill is deleted all the same, and the user is told.
    QTest::newRow("Thai, counters refused")
        << u"0"_s << u"Esc"_s << refuseCounters
        << QStringList {u"ยืนยันการลบใบสำคัญ .. "_s, u"ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ..."_s,
               u"ลบข้อมูลแล้ว..."_s};
    QTest::newRow("English, counters refused")
        << u"1"_s << u"Esc"_s << refuseCounters
        << QStringList {u"Confirm delete Bill .. "_s,
               u"Cannot automatic register bill...   Please do it again Later..."_s, u"Deleted..."_s};
}

void TestPosPayment::deleteBill()
{
    QFETCH(QString, langque);
    QFETCH(QString, how);
    QFETCH(QString, refuse);
    QFETCH(QStringList, texts);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    addPricedProduct(folder, u"P1"_s, u"10"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P1"_s);
    till.sell(u"P1"_s);
    // Writes are refused only after both lines are stored, so the sale itself goes through.
    if (!refuse.isEmpty())
        folder.refuseWrites(u"refuse"_s, refuse);
    dialogs.clear();

    dialogs.answers.enqueue(Answer::Yes);
    if (how == u"Esc"_s)
        till.key(Qt::Key_Escape);
    else
        till.click(how);

    QCOMPARE(dialogs.texts(), texts);
    // Only a refusal on que leaves the counters as they were.
    const bool countersKept = refuse.endsWith(u" on que"_s);
    if (!refuse.isEmpty() && !countersKept) {
        // Nothing is deleted and the bill stays open as it was.
        QVERIFY(till.screen().bill().isOpen());
        QCOMPARE(storedLines(kFirstBill).size(), 2);
        QCOMPARE(count(u"select count(*) from que where que_inv_n = 'BILL1000001'"_s), 1);
        return;
    }
    QVERIFY(!till.screen().bill().isOpen());
    QCOMPARE(currentPage(till), u"main"_s);
    QCOMPARE(count(u"select count(*) from invoice where inv_no = 'BILL1000001'"_s), 0);
    QCOMPARE(count(u"select count(*) from invoice1 where inv_no = 'BILL1000001'"_s), 0);
    QVERIFY(enabled(till, u"Button1"_s));
    QVERIFY(enabled(till, u"Button4"_s));
    QVERIFY(enabled(till, u"Button22"_s));
    QVERIFY(!till.get<QTabWidget>(u"PageControl2"_s)->isTabEnabled(0));
    if (countersKept) {
        QCOMPARE(count(u"select count(*) from que where que_inv_n = 'BILL1000001'"_s), 1);
        return;
    }
    // The series has lost its last bill: the next one starts it again, with the first number.
    QCOMPARE(count(u"select count(*) from que where que_inv_n = ''"_s), 1);
    dialogs.inputs.enqueue(u"000001"_s);
    till.startWalkIn();
    QCOMPARE(till.text(u"Label23"_s), kFirstBill);
}

// The question before the bill is deleted defaults to No: Esc then Enter keeps it.
void TestPosPayment::escThenEnterKeepsTheBill()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P1"_s, u"10"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    till.startWalkIn();
    till.sell(u"P1"_s);
    dialogs.clear();
    // nullopt stands for accepting the question's default, as Enter would.
    dialogs.answers.enqueue(std::nullopt);  // Enter on the question

    till.key(Qt::Key_Escape);

    QCOMPARE(dialogs.texts(), QStringList {u"ยืนยันการลบใบสำคัญ .. "_s});
    QCOMPARE(dialogs.shown[0].defaultAnswer, Answer::No);
    QVERIFY(till.screen().bill().isOpen());
    QCOMPARE(storedLines(kFirstBill).size(), 1);
}

void TestPosPayment::deletingALowerBillKeepsTheSeries()
{
    TempDataFolder folder;
    addPricedProduct(folder, u"P1"_s, u"10"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    // Bill 1 held, bill 2 started, bill 1 continued with bill 2 held in its place.
    till.startWalkIn();
    till.sell(u"P1"_s);
    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_F1, Qt::ControlModifier);
    till.startWalkIn();
    till.sell(u"P1"_s);
    dialogs.answers.enqueue(Answer::Yes);
    // Yes swaps the bills: bill 1 becomes open and bill 2 is held.
    till.key(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(till.text(u"Label23"_s), kFirstBill);

    dialogs.answers.enqueue(Answer::Yes);
    till.key(Qt::Key_Escape);

    // Bill 2 is still held, and still the last of the series.
    QCOMPARE(count(u"select count(*) from invoice where inv_no = 'BILL1000001'"_s), 0);
    QCOMPARE(till.text(u"Label25"_s), u"|| "_s + kSecondBill);
    QVERIFY(enabled(till, u"Button19"_s));
    // The counter still points at bill 2, so the next walk-in takes BILL1000003.
    QCOMPARE(count(u"select count(*) from que where que_inv_n = 'BILL1000002'"_s), 1);
    till.startWalkIn();
    QCOMPARE(till.text(u"Label23"_s), u"BILL1000003"_s);
}

// Creates the application and runs every private slot, with init and cleanup around each one.
QTEST_MAIN(TestPosPayment)
#include "tst_pos_payment.moc"
