// The till with its look-ups: a bill rung up on a touch screen with the
// on-screen keyboards alone, the product list on F1, and a quick-sale button
// set up in the button set-up selling at the till.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/pos/product_list_model.h"
#include "till_driver.h"
#include "ui/pos/cshow_product.h"
#include "ui/pos/cv_keyboard.h"
#include "ui/registry/cRef_declare.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace korvel::test;
using korvel::KeyboardTarget;
using korvel::Money;
using korvel::Tv_keyboard;

namespace {

// Plays the cashier on each keyboard as it opens: on-screen keys by their
// faces ("0"-"9", ".", "Enter", "Qty"), "Esc", or "type:<text>" on the
// physical keyboard.
class KeyboardCashier {
public:
    explicit KeyboardCashier(QList<QStringList> script) : m_script(std::move(script))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(5);
    }

    QList<KeyboardTarget> opened;  // the keyboards met, in order
    QList<QRect> places;           // where each stood on the screen
    bool ranOut() const { return m_ranOut; }

private:
    // A keyboard's Enter may open the next keyboard inside it (a bill started
    // from the customer keyboard opens the product keyboard), so the keys are
    // pressed outside this timer's own call.
    void step()
    {
        auto* keyboard = qobject_cast<Tv_keyboard*>(QApplication::activeModalWidget());
        if (m_pressing || !keyboard || !keyboard->isVisible())
            return;
        opened << keyboard->target();
        places << keyboard->frameGeometry();
        if (m_script.isEmpty()) {
            m_ranOut = true;
            keyboard->reject();
            return;
        }
        m_pressing = true;
        QTimer::singleShot(0, keyboard, [this, keyboard, keys = m_script.takeFirst()] {
            m_pressing = false;
            press(keyboard, keys);
        });
    }

    static void press(Tv_keyboard* keyboard, const QStringList& keys)
    {
        static const QHash<QString, QString> named = {
            {u"."_s, u"Image11"_s}, {u"0"_s, u"Image10"_s}, {u"Enter"_s, u"Image12"_s}, {u"Qty"_s, u"Image13"_s}};
        for (const QString& key : keys) {
            if (key == u"Esc"_s)
                QTest::keyClick(keyboard, Qt::Key_Escape);
            else if (key.startsWith(u"type:"_s))
                QTest::keyClicks(keyboard, key.mid(5));
            else
                QTest::mouseClick(
                    keyboard->findChild<QPushButton*>(named.value(key, u"Image"_s + key)), Qt::LeftButton);
        }
    }

    QList<QStringList> m_script;
    QTimer m_timer;
    bool m_ranOut = false;
    bool m_pressing = false;
};

// The messages shown, leaving out the first-number dialog of a new counter.
QStringList messages(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const ScriptedDialogs::Shown& box : dialogs.shown) {
        if (box.kind != ScriptedDialogs::Kind::Input)
            texts << box.text;
    }
    return texts;
}

}  // namespace

class TestTouchTill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        korvel::setClockForTesting([] { return QDateTime(QDate(2026, 4, 3), QTime(10, 15, 30)); });
    }
    void cleanup() { korvel::setClockForTesting({}); }
    void billRungUpWithTheKeyboardsAlone();
    void keyboardLeavesTheLinesVisible_data();
    void keyboardLeavesTheLinesVisible();
    void f1OpensTheProductList();
    void buttonSetUpSellsAtTheTill();
};

void TestTouchTill::billRungUpWithTheKeyboardsAlone()
{
    TempDataFolder folder;
    folder.setSetting(u"touch"_s, u"1"_s);
    folder.setSetting(u"have_vat"_s, u"0"_s);
    addPricedProduct(folder, u"111"_s, u"10"_s);
    addPricedProduct(folder, u"222"_s, u"20"_s);
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);

    {
        KeyboardCashier cashier({
            {u"0"_s, u"Enter"_s},                  // customer: the walk-in customer
            {u"1"_s, u"1"_s, u"1"_s, u"Enter"_s},  // product 111
            {u"Qty"_s},                            // the quantity key
            {u"3"_s, u"Enter"_s},                  // quantity 3
            {u"2"_s, u"2"_s, u"2"_s, u"Enter"_s},  // product 222
            {u"type:-"_s, u"Enter"_s},             // "-" is no product
            {u"Esc"_s},
        });
        QTest::mouseClick(till.get(u"Edit1"_s), Qt::LeftButton);
        QVERIFY(!cashier.ranOut());
        const QList<KeyboardTarget> expected = {KeyboardTarget::Customer, KeyboardTarget::Product,
            KeyboardTarget::Product, KeyboardTarget::Quantity, KeyboardTarget::Product, KeyboardTarget::Product,
            KeyboardTarget::Product};
        QCOMPARE(cashier.opened, expected);
    }
    const QString bill = till.text(u"Label23"_s);
    QVERIFY(!bill.isEmpty());
    {
        KeyboardCashier cashier({{u"5"_s, u"Enter"_s}});
        till.click(u"Button7"_s);  // F3: the cash discount
        QCOMPARE(cashier.opened, QList<KeyboardTarget> {KeyboardTarget::CashDiscount});
    }
    {
        KeyboardCashier cashier({{u"1"_s, u"0"_s, u"Enter"_s}});
        till.click(u"Button15"_s);  // F4: a percent on every line
        QCOMPARE(cashier.opened, QList<KeyboardTarget> {KeyboardTarget::PercentForAllLines});
    }

    QCOMPARE(messages(dialogs), QStringList());
    const QList<StoredLine> lines = storedLines(bill);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].pro_no, u"111"_s);
    QCOMPARE(lines[0].quantity, money("1"));
    QCOMPARE(lines[0].price, money("9"));
    QCOMPARE(lines[1].pro_no, u"222"_s);
    QCOMPARE(lines[1].quantity, money("3"));
    QCOMPARE(lines[1].price, money("54"));
    QCOMPARE(Money::fromVariant(headerValue(bill, u"discount"_s)), money("5"));
    QCOMPARE(Money::fromVariant(headerValue(bill, u"sum_total"_s)), money("58"));
    QVERIFY(!till.get(u"Panel6"_s)->isVisible());
    QVERIFY(!till.get(u"Panel2"_s)->isVisible());
}

// The cashier watches the lines come in while typing on the keyboard: the
// keyboard is placed clear of the sale grid wherever the screen allows.
void TestTouchTill::keyboardLeavesTheLinesVisible_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("lines");
    QTest::addColumn<QPoint>("preferred");
    QTest::addColumn<QPoint>("placed");  // of a keyboard of 425 x 537
    QTest::newRow("1024 x 768: beside the lines")
        << QRect(0, 0, 1024, 768) << QRect(8, 190, 575, 330) << QPoint(160, 80) << QPoint(587, 80);
    QTest::newRow("1280 x 900") << QRect(0, 0, 1280, 900) << QRect(8, 190, 575, 330) << QPoint(160, 200)
                                << QPoint(587, 200);
    QTest::newRow("already clear") << QRect(0, 0, 1280, 900) << QRect(8, 190, 575, 330) << QPoint(700, 100)
                                   << QPoint(700, 100);
    QTest::newRow("lines on the right: to their left")
        << QRect(0, 0, 1280, 900) << QRect(600, 190, 600, 330) << QPoint(700, 80) << QPoint(171, 80);
    QTest::newRow("no room beside: below")
        << QRect(0, 0, 1024, 1000) << QRect(0, 0, 1024, 300) << QPoint(160, 80) << QPoint(160, 304);
}

void TestTouchTill::keyboardLeavesTheLinesVisible()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, lines);
    QFETCH(QPoint, preferred);
    QFETCH(QPoint, placed);
    const QSize keyboard(425, 537);
    const QPoint at = Tv_keyboard::placeClearOf(lines, keyboard, screen, preferred);
    QCOMPARE(at, placed);
    QVERIFY(!QRect(at, keyboard).intersects(lines));
    QVERIFY(screen.contains(QRect(at, keyboard)));
}

void TestTouchTill::f1OpensTheProductList()
{
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TillDriver till(dialogs);
    QPoint shownAt;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* list = qobject_cast<korvel::Tshow_product*>(QApplication::activeModalWidget())) {
            shownAt = list->pos();
            QTest::keyClick(list, Qt::Key_Escape);
        }
    });
    closer.start(5);
    till.key(Qt::Key_F1);
    QCOMPARE(shownAt, QPoint(50, 25));
    QVERIFY(till.screen().isVisible());
}

void TestTouchTill::buttonSetUpSellsAtTheTill()
{
    TempDataFolder folder;
    addProduct(folder, {.code = u"333"_s});
    ScriptedDialogs dialogs;
    {
        korvel::TRef_declare setUp;
        setUp.show();
        auto* buttons = setUp.findChild<QTableView*>(u"DBGrid1"_s);
        buttons->setCurrentIndex(buttons->model()->index(10, 1));  // slot 011
        QTest::mouseClick(setUp.findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
        auto* products = setUp.findChild<QTableView*>(u"DBGrid3"_s);
        auto* model = qobject_cast<korvel::ProductListModel*>(products->model());
        const QModelIndex row = model->index(model->findPrefix(u"333"_s), 0);
        products->scrollTo(row);
        QTest::mouseClick(products->viewport(), Qt::LeftButton, {}, products->visualRect(row).center());
        QTest::mouseClick(setUp.findChild<QPushButton*>(u"Button4"_s), Qt::LeftButton);
    }
    TillDriver till(dialogs);
    auto* button = till.get<QToolButton>(korvel::Tpos_quick::quickButtonNames()[10]);
    QCOMPARE(button->text(), u"333"_s);
    // A button whose picture is in pict_button shows it with its caption.
    auto* water = till.get<QToolButton>(korvel::Tpos_quick::quickButtonNames()[0]);
    QVERIFY(!water->icon().isNull());
    QCOMPARE(water->text(), u"น้ำ 600"_s);

    till.startWalkIn();
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<StoredLine> lines = storedLines(till.text(u"Label23"_s));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].pro_no, u"333"_s);
    QCOMPARE(messages(dialogs), QStringList());
}

QTEST_MAIN(TestTouchTill)
#include "tst_touch_till.moc"
