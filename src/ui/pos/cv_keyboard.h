#pragma once

#include <QDialog>
#include <QList>
#include <QRect>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace korvel {

// The till field an on-screen keyboard fills.
enum class KeyboardTarget {
    Customer,            // "lo_cust": the customer field
    Product,             // "lo_product": the product code
    Quantity,            // "lo_qty": the quantity
    LineDiscount,        // "lo_discount_per": the line discount percent
    PercentForAllLines,  // "lo_discount_percent_all": the percent applied to all lines (F4)
    CashDiscount,        // "lo_discount_bath_all": the cash discount (F3)
};

// The target's name as the till knows it ("lo_qty"), and back.
QString keyboardTargetName(KeyboardTarget target);
std::optional<KeyboardTarget> keyboardTargetFromName(const QString& name);

// What the keyboard needs from the till. The keyboard knows nothing else of
// it, so it can be driven without a till.
struct KeyboardHost {
    // Writes the text into the target's field and runs that field's Enter
    // action (start the bill, enter the line, apply the discount ...). The
    // text is delivered as typed: the field's own handling checks it.
    std::function<void(KeyboardTarget, const QString&)> deliver;
    // Hides the percent and cash-discount panels of the till when they show.
    std::function<void()> hidePanels;
    bool touchMode = false;  // velmsys.touch = "1"
    // The screen area the keyboard must leave visible (the sale grid, in
    // global coordinates); none when it may go anywhere.
    std::function<QRect()> keepVisible;
};

// The on-screen keyboard: the touch-screen stand-in for the physical keys.
// The till sets the target and opens it modally; Enter writes the typed text
// into the till's field and runs that field's Enter action.
class Tv_keyboard : public QDialog {
    Q_OBJECT
public:
    Tv_keyboard(KeyboardTarget target, KeyboardHost host, QWidget* parent = nullptr);

    // Opens a keyboard for `target` modally, then, in touch mode, the
    // keyboards that follow it (product after product, the product code after
    // the quantity) until one closes without a successor. The till's single
    // way of opening the keyboard.
    static void run(KeyboardTarget target, const KeyboardHost& host, QWidget* parent = nullptr);

    KeyboardTarget target() const { return m_target; }
    QString buffer() const { return m_buffer; }
    // The keyboard to open once this one has closed, if any.
    std::optional<KeyboardTarget> nextTarget() const { return m_next; }

    // Window title and position (top, left) of each target in a language.
    static QString titleFor(KeyboardTarget target);
    static QPoint positionFor(KeyboardTarget target);
    // Where a window of `size` goes on `screen` so that it leaves `keep`
    // visible: `preferred` when that is clear of it, else beside it (right,
    // left, below, above) at the first place that fits the screen; failing
    // all, the place that covers the least of it.
    static QPoint placeClearOf(const QRect& keep, const QSize& size, const QRect& screen, const QPoint& preferred);

protected:
    void keyPressEvent(QKeyEvent* event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    // Moves the keyboard, and on a narrow screen shrinks its keys, so that it
    // leaves `keep` visible.
    void keepClearOf(const QRect& keep, const QWidget* parent);
    void createLayout();
    void configureWidgets();

    void enterKey();
    void quantityKey();
    void backSpaceKey();
    void appendToBuffer(const QString& text);
    void showBuffer();

    KeyboardTarget m_target;
    KeyboardHost m_host;
    QString m_buffer;
    std::optional<KeyboardTarget> m_next;
    QLabel* m_display = nullptr;          // the display
    QPushButton* m_statusLine = nullptr;  // the status line
    QList<QPushButton*> m_keys;           // Image1 ... Image15
};

}  // namespace korvel
