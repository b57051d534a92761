/*
 * Creates product rows in a temporary data folder, drives the quick sale screen through simulated
 * keys and clicks, and reads stored bills back over a separate connection. addPricedProduct builds
 * on addProduct. The TillDriver constructor shows the screen and blocks until it reports ready.
 * key, type and click all find controls through get, which ends the whole run when a name is not
 * found. sell chains key and type so that quantity and discount are set before the product code is
 * entered.
 */
#include "till_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace korvel::test {

// prices must hold five space-separated values and mixPrices three, or the indexing below goes out
// of range. Every field is substituted as text, so numeric fields must already be valid SQL
// literals.
void addProduct(const TempDataFolder& folder, const ProductSpec& p)
{
    const QStringList prices = p.prices.split(u' ');
    const QStringList mixPrices = p.mixPrices.split(u' ');
    // The first arg call fills %1 to %9. After that, %10 to %16 are the lowest markers left, so
    // the second call fills them in order. %1 appears twice, so the code is also used in the
    // product name.
    folder.exec(
        u"insert into product (pro_no, pro_name, pro_unit, pro_bprice, pro_sprice, pro_sp2, pro_sp3, pro_sp4, "
        u"pro_sp5, pro_total, cut_stock, tax_rate, lot_default, type_price, pro_mix, price1_mix, price2_mix, "
        u"price3_mix, scale1, scale2, scale3, scale4, scale5) values ('%1', 'Product %1', 'ea', %2, %3, %4, %5, "
        u"%6, %7, %8, '%9', %10, '%11', '%12', '%13', %14, %15, %16, 1, 10, 20, 50, 100)"_s
            .arg(p.code, p.buyPrice, prices[0], prices[1], prices[2], prices[3], prices[4], p.total, p.cutStock)
            .arg(p.taxRate, p.lot, p.typePrice, p.mix, mixPrices[0], mixPrices[1], mixPrices[2]));
}

void addPricedProduct(const TempDataFolder& folder, const QString& code, const QString& price)
{
    // For a price of 130 the tiers become "130 130 130 130 130", so all five price columns agree.
    addProduct(folder, {.code = code, .prices = QStringList(5, price).join(u' ')});
}

// The screen is made the active window so that focusWidget has a meaning for key. qWaitFor polls
// with its default timeout, and qFatal aborts the process if the screen never becomes ready.
TillDriver::TillDriver(ScriptedDialogs&) : m_screen(std::make_unique<Tpos_quick>())
{
    m_screen->show();
    QApplication::setActiveWindow(m_screen.get());
    if (!QTest::qWaitFor([this] { return m_screen->isReady(); }))
        qFatal("the till did not get ready");
}

TillDriver::~TillDriver() = default;

// Widgets without a "text" property give an invalid variant, which reads as an empty string.
QString TillDriver::text(const QString& name) const
{
    QWidget* widget = get(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return widget->property("text").toString();
}

void TillDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With no focused control, the key goes to the screen itself.
    QWidget* target = m_screen->focusWidget();
    QTest::keyClick(target ? target : m_screen.get(), key, modifiers);
}

void TillDriver::type(const QString& field, const QString& text)
{
    auto* edit = get<QLineEdit>(field);
    // Select-all followed by Backspace clears the old text through a key event, so the edit reacts
    // as it would to a cashier. The final Return then runs whatever the field does on Enter.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        // Thai and Lao letters come as key events that carry only their text.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

void TillDriver::click(const QString& button)
{
    auto* target = get<QAbstractButton>(button);
    // A radio button reacts on its indicator and text, not on the whole width the layout gives it.
    const QPoint point =
        qobject_cast<QRadioButton*>(target) ? QPoint(8, target->height() / 2) : target->rect().center();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
}

void TillDriver::startWalkIn()
{
    click(u"Button22"_s);
}

void TillDriver::sell(const QString& code, const QString& quantity, const QString& discount)
{
    if (!quantity.isEmpty()) {
        key(Qt::Key_F9);
        type(u"Edit5"_s, quantity);
    }
    if (!discount.isEmpty()) {
        key(Qt::Key_F11);
        type(u"Edit7"_s, discount);
    }
    type(u"Edit4"_s, code);
}

// Uses its own "test-read" connection. Ordering by auto returns the lines in the order they were
// stored, and the columns are read by position in the select list.
QList<StoredLine> storedLines(const QString& billNumber)
{
    Db db(u"test-read"_s);
    QSqlQuery query = db.select(u"select pro_no, pro_qty, unit_price, discount, price, s_price, tax_rate, tax, total "
                                u"from invoice1 where inv_no = :inv_no order by auto"_s,
        {{u":inv_no"_s, billNumber}});
    QList<StoredLine> lines;
    while (query.next()) {
        StoredLine line;
        line.pro_no = query.value(0).toString();
        line.quantity = Money::fromVariant(query.value(1));
        line.unitPrice = Money::fromVariant(query.value(2));
        line.discount = Money::fromVariant(query.value(3));
        line.price = Money::fromVariant(query.value(4));
        line.costPrice = Money::fromVariant(query.value(5));
        line.taxRate = Money::fromVariant(query.value(6));
        line.tax = Money::fromVariant(query.value(7));
        line.total = Money::fromVariant(query.value(8));
        lines << line;
    }
    return lines;
}

QVariant headerValue(const QString& billNumber, const QString& column)
{
    Db db(u"test-read"_s);
    // column is pasted into the statement, so it must be a column of invoice.
    return db.scalar(u"select "_s + column + u" from invoice where inv_no = :inv_no"_s, {{u":inv_no"_s, billNumber}});
}

int count(const QString& sql)
{
    Db db(u"test-read"_s);
    // Used with count(*) statements, which yield one integer.
    return db.scalar(sql).toInt();
}

Money money(const char* text)
{
    // Dereferences the parse result, so text must be a valid amount.
    return *Money::fromText(QString::fromLatin1(text));
}

}  // namespace korvel::test
