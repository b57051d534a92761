// The on-screen keyboard: its keys and the physical keys, what it delivers to
// the till, the touch-mode loops, and its titles and places per target.
#include "core/app/app_state.h"
#include "ui/pos/cv_keyboard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using korvel::KeyboardHost;
using korvel::KeyboardTarget;
using korvel::Tv_keyboard;

// Registers KeyboardTarget with Qt's metatype system so it can be a column type in the QTest data
// tables below and be read back with QFETCH.
Q_DECLARE_METATYPE(KeyboardTarget)

namespace {

// A till stand-in that records what the keyboard hands it.
struct Recorder {
    // One entry per delivery, in order: the target the keyboard was opened for and the buffer text
    // it handed over.
    QList<std::pair<KeyboardTarget, QString>> delivered;
    // Counts calls to the host's second callback; the close tests expect one per keyboard closed,
    // however it closed.
    int panelsHidden = 0;
    // The two lambdas capture this, so the Recorder has to outlive every keyboard given the
    // returned host.
    KeyboardHost host(bool touch)
    {
        return {[this](KeyboardTarget target, const QString& text) {
                    delivered.append({target, text});
                },
            [this] { ++panelsHidden; }, touch};
    }
};

// Presses on-screen keys: "0"-"9" and "." by their faces, "BS" back space,
// "Enter", "Qty" the quantity key.
void press(Tv_keyboard& keyboard, const QStringList& keys)
{
    // Keys whose object names don't follow the face; any other key, such as "7", is looked up as
    // "Image7".
    static const QHash<QString, QString> named = {{u"."_s, u"Image11"_s}, {u"0"_s, u"Image10"_s},
        {u"Enter"_s, u"Image12"_s}, {u"Qty"_s, u"Image13"_s}, {u"BS"_s, u"Image15"_s}};
    for (const QString& key : keys) {
        const QString name = named.value(key, u"Image"_s + key);
        auto* button = keyboard.findChild<QPushButton*>(name);
        // A missing button records a failure naming the object; QVERIFY2 returns only from this
        // helper, so the remaining keys are skipped while the calling test goes on.
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Label1 is the keyboard's display of the buffer; with an empty buffer it shows "0", as
// keysDeliverTheBuffer checks right after show().
QString display(Tv_keyboard& keyboard)
{
    return keyboard.findChild<QLabel*>(u"Label1"_s)->text();
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Resets langque to "0" before each test because titleAndPlacePerTarget changes it and the
    // keyboard's texts depend on it.
    void init() { korvel::appState().langque = u"0"_s; }
    void keysDeliverTheBuffer_data();
    void keysDeliverTheBuffer();
    void physicalKeys();
    void panelsHiddenOnEveryClose_data();
    void panelsHiddenOnEveryClose();
    void titleAndPlacePerTarget_data();
    void titleAndPlacePerTarget();
    void touchModeLoops();
};

void TestKeyboard::keysDeliverTheBuffer_data()
{
    QTest::addColumn<KeyboardTarget>("target");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QStringList>("keys");
    // The display after every key but the last, which closes the keyboard in every row.
    QTest::addColumn<QString>("displayBeforeLast");
    QTest::addColumn<QStringList>("delivered");  // empty: nothing delivered
    QTest::addColumn<int>("next");               // -1: no keyboard follows

    // The next target is stored as the enum's int value, with -1 for none, matching how the test
    // converts nextTarget().
    const int none = -1;
    const int product = int(KeyboardTarget::Product);
    const int quantity = int(KeyboardTarget::Quantity);
    // In touch mode a quantity entry is followed by the product keyboard; row "no touch" shows the
    // same keys ending with no keyboard after.
    QTest::newRow("qty 1 2 Enter, touch: product keyboard next")
        << KeyboardTarget::Quantity << true << QStringList {u"1"_s, u"2"_s, u"Enter"_s} << u"12"_s
        << QStringList {u"12"_s} << product;
    QTest::newRow("qty 1 2 Enter, no touch: nothing next")
        << KeyboardTarget::Quantity << false << QStringList {u"1"_s, u"2"_s, u"Enter"_s} << u"12"_s
        << QStringList {u"12"_s} << none;
    QTest::newRow("product in touch mode loops")
        << KeyboardTarget::Product << true << QStringList {u"8"_s, u"8"_s, u"5"_s, u"Enter"_s} << u"885"_s
        << QStringList {u"885"_s} << product;
    // The display shows "0" for the empty buffer, but Enter delivers the empty string, so the "0"
    // is only the display's placeholder.
    QTest::newRow("empty Enter delivers empty text")
        << KeyboardTarget::Product << false << QStringList {u"Enter"_s} << u"0"_s << QStringList {u""_s} << none;
    // Two back spaces on the empty buffer change nothing, then "5" gives "5", not "05"; a customer
    // keyboard in touch mode starts no loop.
    QTest::newRow("back space on empty does nothing")
        << KeyboardTarget::Customer << true << QStringList {u"BS"_s, u"BS"_s, u"5"_s, u"Enter"_s} << u"5"_s
        << QStringList {u"5"_s} << none;
    // "1","2" give "12", BS drops the "2" leaving "1", and "3" makes "13".
    QTest::newRow("back space removes the last character")
        << KeyboardTarget::LineDiscount << true << QStringList {u"1"_s, u"2"_s, u"BS"_s, u"3"_s, u"Enter"_s} << u"13"_s
        << QStringList {u"13"_s} << none;
    QTest::newRow("point and zero") << KeyboardTarget::CashDiscount << false
                                    << QStringList {u"1"_s, u"."_s, u"0"_s, u"5"_s, u"Enter"_s} << u"1.05"_s
                                    << QStringList {u"1.05"_s} << none;
    // The buffer goes to the till exactly as typed; ".." is delivered unchanged.
    QTest::newRow("no check that it is a number")
        << KeyboardTarget::PercentForAllLines << false << QStringList {u"."_s, u"."_s, u"Enter"_s} << u".."_s
        << QStringList {u".."_s} << none;
    // In touch mode Qty closes the keyboard with nothing delivered, the typed "5" is dropped, and
    // Quantity becomes the next target.
    QTest::newRow("quantity key in touch mode opens the quantity keyboard")
        << KeyboardTarget::Product << true << QStringList {u"5"_s, u"Qty"_s} << u"5"_s << QStringList {} << quantity;
    // Without touch mode Qty is ignored, the keyboard stays open and "7" then Enter delivers "7".
    QTest::newRow("quantity key without touch mode does nothing")
        << KeyboardTarget::Product << false << QStringList {u"Qty"_s, u"7"_s, u"Enter"_s} << u"7"_s
        << QStringList {u"7"_s} << none;
}

void TestKeyboard::keysDeliverTheBuffer()
{
    QFETCH(KeyboardTarget, target);
    QFETCH(bool, touch);
    QFETCH(QStringList, keys);
    QFETCH(QString, displayBeforeLast);
    QFETCH(QStringList, delivered);
    QFETCH(int, next);
    Recorder till;
    Tv_keyboard keyboard(target, till.host(touch));
    keyboard.show();
    QCOMPARE(display(keyboard), u"0"_s);
    // All keys but the last, so the display can be checked before the closing key.
    press(keyboard, keys.mid(0, keys.size() - 1));
    QCOMPARE(display(keyboard), displayBeforeLast);
    press(keyboard, {keys.last()});

    QStringList texts;
    // Every delivery must name the keyboard's own target.
    for (const auto& [deliveredTarget, text] : till.delivered) {
        QCOMPARE(deliveredTarget, target);
        texts << text;
    }
    QCOMPARE(texts, delivered);
    QVERIFY(!keyboard.isVisible());
    // nextTarget() is tested for presence and dereferenced, then compared as an int with -1
    // standing for no follow-up keyboard.
    QCOMPARE(keyboard.nextTarget() ? int(*keyboard.nextTarget()) : -1, next);
}

void TestKeyboard::physicalKeys()
{
    Recorder till;
    Tv_keyboard keyboard(KeyboardTarget::Product, till.host(false));
    keyboard.show();
    // A scanner or the keyboard types codes with letters too.
    QTest::keyClicks(&keyboard, u"AB1"_s);
    QTest::keyClick(&keyboard, Qt::Key_Backspace);
    QTest::keyClick(&keyboard, Qt::Key_Tab);  // not a character: ignored
    QTest::keyClicks(&keyboard, u"-9"_s);
    QCOMPARE(display(keyboard), u"AB-9"_s);
    // Enter on the keypad delivers just like the on-screen Enter.
    QTest::keyClick(&keyboard, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(till.delivered.size(), 1);
    QCOMPARE(till.delivered.first().second, u"AB-9"_s);

    // Shares the same Recorder, so the delivery count still holding at 1 below shows Esc delivered
    // nothing.
    Tv_keyboard second(KeyboardTarget::Quantity, till.host(true));
    second.show();
    QTest::keyClicks(&second, u"3"_s);
    QTest::keyClick(&second, Qt::Key_Escape);
    QVERIFY(!second.isVisible());
    QCOMPARE(till.delivered.size(), 1);  // Esc delivers nothing
    QVERIFY(!second.nextTarget());       // and ends the touch loop
}

void TestKeyboard::panelsHiddenOnEveryClose_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Esc") << u"Esc"_s;
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("quantity key") << u"Qty"_s;
    QTest::newRow("touching the status line") << u"StatusBar1"_s;
}

void TestKeyboard::panelsHiddenOnEveryClose()
{
    QFETCH(QString, closeBy);
    Recorder till;
    Tv_keyboard keyboard(KeyboardTarget::CashDiscount, till.host(true));
    keyboard.show();
    if (closeBy == u"Esc"_s)
        QTest::keyClick(&keyboard, Qt::Key_Escape);
    else if (closeBy == u"StatusBar1"_s)
        QTest::mouseClick(keyboard.findChild<QPushButton*>(closeBy), Qt::LeftButton);
    else
        press(keyboard, {closeBy});
    // Only Enter delivers; Esc, the quantity key and touching the status line close with nothing
    // handed over.
    QVERIFY(till.delivered.isEmpty() == (closeBy != u"Enter"_s));
    QVERIFY(!keyboard.isVisible());
    // Every close path calls the panel-hiding callback exactly once.
    QCOMPARE(till.panelsHidden, 1);
}

void TestKeyboard::titleAndPlacePerTarget_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<KeyboardTarget>("target");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QPoint>("leftTop");
    // Titles and status texts begin with a space; the place depends on the target, e.g. Customer
    // at (160, 80), Product at (160, 200).
    QTest::newRow("thai customer") << u"0"_s << KeyboardTarget::Customer << u" รหัสลูกค้า"_s << u" ESC = ปิด"_s
                                   << QPoint(160, 80);
    QTest::newRow("thai percent all") << u"0"_s << KeyboardTarget::PercentForAllLines << u" ส่วนลดรวม เปอร์เซ็นต์"_s
                                      << u" ESC = ปิด"_s << QPoint(474, 100);
    QTest::newRow("english quantity") << u"1"_s << KeyboardTarget::Quantity << u" Quantity"_s << u" ESC = Close"_s
                                      << QPoint(200, 200);
    QTest::newRow("english cash discount")
        << u"1"_s << KeyboardTarget::CashDiscount << u" Sum Discount Bath"_s << u" ESC = Close"_s << QPoint(161, 100);
    QTest::newRow("english line discount")
        << u"1"_s << KeyboardTarget::LineDiscount << u" Discount Percent"_s << u" ESC = Close"_s << QPoint(280, 200);
    // langque "2" gets the same texts as "0".
    QTest::newRow("lao keeps the design")
        << u"2"_s << KeyboardTarget::Product << u" คีย์บอร์ด"_s << u" ESC = ปิด"_s << QPoint(160, 200);
}

void TestKeyboard::titleAndPlacePerTarget()
{
    QFETCH(QString, langque);
    QFETCH(KeyboardTarget, target);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(QPoint, leftTop);
    // Set before constructing, since the keyboard picks its texts when built.
    korvel::appState().langque = langque;
    Recorder till;
    Tv_keyboard keyboard(target, till.host(false));
    QCOMPARE(keyboard.windowTitle(), title);
    QCOMPARE(keyboard.findChild<QPushButton*>(u"StatusBar1"_s)->text(), status);
    // Compared without show(), so the position is set by the constructor.
    QCOMPARE(keyboard.pos(), leftTop);
}

// The till opens the keyboard once; in touch mode the keyboards that follow
// open by themselves until Esc.
void TestKeyboard::touchModeLoops()
{
    // Traced: Quantity "12" Enter delivers and opens Product; "8" Enter delivers and opens Product
    // again; Qty opens Quantity delivering nothing; "3" Enter delivers and opens Product; Esc ends
    // the loop, five keyboards in all.
    Recorder till;
    // What the cashier presses on each keyboard as it opens.
    QList<QStringList> script = {
        {u"1"_s, u"2"_s, u"Enter"_s},
        {u"8"_s, u"Enter"_s},
        {u"Qty"_s},
        {u"3"_s, u"Enter"_s},
        {u"Esc"_s},
    };
    QList<KeyboardTarget> opened;
    QTimer driver;
    driver.setInterval(5);
    // run() blocks inside each keyboard's modal loop, so this timer polls every 5 ms and acts from
    // within that loop.
    connect(&driver, &QTimer::timeout, this, [&] {
        auto* keyboard = qobject_cast<Tv_keyboard*>(QApplication::activeModalWidget());
        if (!keyboard || !keyboard->isVisible())
            return;
        if (script.isEmpty()) {
            // Rejecting ends a loop that kept opening keyboards past the script, so the test fails
            // on its comparisons instead of hanging.
            keyboard->reject();  // the loop ran past the script: stop it
            return;
        }
        const QStringList keys = script.takeFirst();
        // Recorded before pressing, since the keys close the keyboard.
        opened << keyboard->target();
        if (keys == QStringList {u"Esc"_s})
            QTest::keyClick(keyboard, Qt::Key_Escape);
        else
            press(*keyboard, keys);
    });
    driver.start();
    // Returns only after the last keyboard in the chain has closed.
    Tv_keyboard::run(KeyboardTarget::Quantity, till.host(true));
    driver.stop();

    const QList<KeyboardTarget> expectedOpened = {KeyboardTarget::Quantity, KeyboardTarget::Product,
        KeyboardTarget::Product, KeyboardTarget::Quantity, KeyboardTarget::Product};
    QCOMPARE(opened, expectedOpened);
    const QList<std::pair<KeyboardTarget, QString>> expectedDelivered = {
        {KeyboardTarget::Quantity, u"12"_s}, {KeyboardTarget::Product, u"8"_s}, {KeyboardTarget::Quantity, u"3"_s}};
    QCOMPARE(till.delivered, expectedDelivered);
    // One hide per keyboard opened, including the one closed by Qty and the one closed by Esc.
    QCOMPARE(till.panelsHidden, 5);
}

QTEST_MAIN(TestKeyboard)
#include "tst_v_keyboard.moc"
