/*
 * Builds and drives the till's modal on-screen number pad. A static table ties each KeyboardTarget
 * to its till name, its titles and its default position, and the free functions, titleFor and
 * positionFor all read it. run() builds one keyboard per target, moves it (and shrinks it if
 * needed) clear of the host's keepVisible area through keepClearOf and placeClearOf, runs it, and
 * loops on nextTarget(). Keys and typed printable characters add to a text buffer, and Enter hands
 * that buffer to the host's deliver callback. Every close, by any path, ends in done(), which
 * calls hidePanels.
 */
#include "ui/pos/cv_keyboard.h"

#include "core/app/lang.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// One row of the target table: the target, its till name, its Thai and English window titles, and
// the window's default top and left in pixels.
struct TargetDesign {
    KeyboardTarget target;
    QString name;
    QString thaiTitle;
    QString englishTitle;
    int top;
    int left;
};

// Holds one entry for each of the six KeyboardTarget values, so designOf finds a match for every
// target.
const QList<TargetDesign>& targetDesigns()
{
    static const QList<TargetDesign> designs = {
        {KeyboardTarget::Customer, u"lo_cust"_s, u" รหัสลูกค้า"_s, u" Customer No"_s, 80, 160},
        {KeyboardTarget::Product, u"lo_product"_s, u" รหัสสินค้า"_s, u" Product No"_s, 200, 160},
        {KeyboardTarget::Quantity, u"lo_qty"_s, u" จำนวน"_s, u" Quantity"_s, 200, 200},
        {KeyboardTarget::LineDiscount, u"lo_discount_per"_s, u" ส่วนลดเปอร์เซ็นต์"_s, u" Discount Percent"_s, 200, 280},
        {KeyboardTarget::PercentForAllLines, u"lo_discount_percent_all"_s, u" ส่วนลดรวม เปอร์เซ็นต์"_s,
            u" Sum Discount Percent"_s, 100, 474},
        {KeyboardTarget::CashDiscount, u"lo_discount_bath_all"_s, u" ส่วนลดรวม บาท"_s, u" Sum Discount Bath"_s, 100,
            161},
    };
    return designs;
}

// A linear search of the table; the enum and the table must change together, since a target with
// no entry reaches Q_UNREACHABLE.
const TargetDesign& designOf(KeyboardTarget target)
{
    for (const TargetDesign& design : targetDesigns()) {
        if (design.target == target)
            return design;
    }
    Q_UNREACHABLE();
}

// The window's own title and status line, kept in Lao and unknown languages.
const QString kDesignTitle = u" คีย์บอร์ด"_s;
// configureWidgets picks en for English and th for every other language; the third text is not
// read here.
const Tr kStatusLine = {u" ESC = ปิด"_s, u" ESC = Close"_s, {}};
const Tr kQuantityKey = {u"จำนวน"_s, u"Qty"_s, {}};

// Keys big enough for a finger.
constexpr QSize kKeySize(92, 76);
// The keys shrink no further than this to fit a narrow screen.
constexpr QSize kSmallestKeySize(56, 48);
// Between the keyboard and the area it leaves visible.
constexpr int kPlacementGap = 4;
// Pixel size of the key labels at full key size; keepClearOf scales it down in step with the key
// width.
constexpr int kKeyFontPixels = 30;

}  // namespace

QString keyboardTargetName(KeyboardTarget target)
{
    return designOf(target).name;
}

// An exact, case-sensitive match; a name no entry has gives nullopt.
std::optional<KeyboardTarget> keyboardTargetFromName(const QString& name)
{
    for (const TargetDesign& design : targetDesigns()) {
        if (design.name == name)
            return design.target;
    }
    return std::nullopt;
}

QString Tv_keyboard::titleFor(KeyboardTarget target)
{
    // Any language other than Thai or English gets the shared design title instead of a per-target
    // one.
    switch (screenLang()) {
    case Lang::Thai: return designOf(target).thaiTitle;
    case Lang::English: return designOf(target).englishTitle;
    default: return kDesignTitle;
    }
}

QPoint Tv_keyboard::positionFor(KeyboardTarget target)
{
    const TargetDesign& design = designOf(target);
    // The table stores top before left, but QPoint takes x first, so left goes first here.
    return {design.left, design.top};
}

Tv_keyboard::Tv_keyboard(KeyboardTarget target, KeyboardHost host, QWidget* parent)
    : QDialog(parent), m_target(target), m_host(std::move(host))
{
    setObjectName(u"Tv_keyboard"_s);
    createLayout();
    configureWidgets();
    showBuffer();
}

QPoint Tv_keyboard::placeClearOf(const QRect& keep, const QSize& size, const QRect& screen, const QPoint& preferred)
{
    // Clamps a point so the whole window lies on the screen; std::max keeps the upper bound from
    // dropping below the lower one when the window is larger than the screen, which then pins it
    // to the left or top edge. For a 400-wide window on a screen spanning x 0 to 1023, x is
    // clamped into 0..624.
    auto fitted = [&](QPoint point) {
        point.setX(std::clamp(point.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
        point.setY(std::clamp(point.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
        return point;
    };
    auto covered = [&](const QPoint& point) {
        const QRect overlap = QRect(point, size).intersected(keep);
        // Overlap area in pixels, multiplied in 64 bits.
        return qint64(overlap.width()) * overlap.height();
    };
    constexpr int kGap = kPlacementGap;
    const std::array<QPoint, 5> candidates = {
        fitted(preferred),
        fitted({keep.right() + 1 + kGap, preferred.y()}),
        fitted({keep.left() - kGap - size.width(), preferred.y()}),
        fitted({preferred.x(), keep.bottom() + 1 + kGap}),
        fitted({preferred.x(), keep.top() - kGap - size.height()}),
    };
    // Candidates are tried in order and the first with no overlap wins; otherwise the one covering
    // least wins, and a tie keeps the earlier one, so the preferred place wins ties.
    QPoint best = candidates[0];
    for (const QPoint& candidate : candidates) {
        if (covered(candidate) == 0)
            return candidate;
        if (covered(candidate) < covered(best))
            best = candidate;
    }
    return best;
}

void Tv_keyboard::keepClearOf(const QRect& keep, const QWidget* parent)
{
    // adjustSize first, so that frameGeometry reports the laid-out size before it is measured.
    adjustSize();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, a 1024 by 768 area at the origin is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), QSize(1024, 768));
    // On a narrow screen the keys shrink, within reason, to fit beside the kept area.
    const int room = std::max(area.right() - keep.right(), keep.left() - area.left()) - 2 * kPlacementGap;
    // Shrinks only when the wider strip beside keep (less both gaps) is positive but narrower than
    // the window. Example: area right edge 1279 and keep spanning 100..900 give room = max(379,
    // 100) - 8 = 371. With a frame width of 420, chrome = 420 - 368 = 52, the key width is max(56,
    // 79) = 79, the height is 76*79/92 = 65, and the font is 30*79/92 = 25 pixels.
    if (room > 0 && room < frameGeometry().width()) {
        // Everything in the frame width that is not the four key columns (margins, spacing,
        // frame), taken as fixed while the keys shrink.
        const int chrome = frameGeometry().width() - 4 * kKeySize.width();
        const int keyWidth = std::max(kSmallestKeySize.width(), (room - chrome) / 4);
        const int keyHeight = std::max(kSmallestKeySize.height(), kKeySize.height() * keyWidth / kKeySize.width());
        const int fontPixels = std::max(16, kKeyFontPixels * keyWidth / kKeySize.width());
        for (QPushButton* key : std::as_const(m_keys)) {
            QFont font = key->font();
            font.setPixelSize(fontPixels);
            key->setFont(font);
            key->setMinimumSize(keyWidth, keyHeight);
        }
        // minimumSizeHint now reflects the smaller key minimums, so the window shrinks down to
        // them.
        resize(minimumSizeHint());
    }
    // pos() is still the table position set in configureWidgets, so that position is the preferred
    // place.
    move(placeClearOf(keep, frameGeometry().size(), area, pos()));
}

void Tv_keyboard::run(KeyboardTarget target, const KeyboardHost& host, QWidget* parent)
{
    std::optional<KeyboardTarget> next = target;
    while (next) {
        // A fresh keyboard on the stack for each step, destroyed when the step ends; outside touch
        // mode no next target is ever set, so the loop runs once.
        Tv_keyboard keyboard(*next, host, parent);
        if (host.keepVisible)
            keyboard.keepClearOf(host.keepVisible(), parent);
        keyboard.exec();
        next = keyboard.nextTarget();
    }
}

void Tv_keyboard::createLayout()
{
    m_display = new QLabel(this);
    m_display->setObjectName(u"Label1"_s);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setMinimumHeight(64);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    m_display->setStyleSheet(u"background: white; color: black; padding-right: 8px;"_s);
    QFont displayFont = m_display->font();
    displayFont.setPixelSize(36);
    displayFont.setBold(true);
    m_display->setFont(displayFont);

    // Keys are created in number order, so m_keys.at(n - 1) is "Image n"; configureWidgets and the
    // grid rely on that index mapping.
    for (int number = 1; number <= 15; ++number) {
        auto* key = new QPushButton(this);
        key->setObjectName(u"Image"_s + QString::number(number));
        key->setMinimumSize(kKeySize);
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // NoFocus keeps focus on the dialog, so keyPressEvent receives the typed keys, and
        // autoDefault false keeps Return from clicking a button.
        key->setFocusPolicy(Qt::NoFocus);
        key->setAutoDefault(false);
        QFont keyFont = key->font();
        keyFont.setPixelSize(kKeyFontPixels);
        keyFont.setBold(true);
        key->setFont(keyFont);
        m_keys << key;
    }
    auto keyAt = [this](int number) { return m_keys.at(number - 1); };

    auto* keys = new QGridLayout;
    keys->setSpacing(6);
    // Digits in calculator order with 7-8-9 on top and backspace at top right; Enter runs down
    // rows 1 to 3 of the last column, 0 spans two columns, and the quantity key and the blank tile
    // fill the bottom row.
    keys->addWidget(keyAt(7), 0, 0);
    keys->addWidget(keyAt(8), 0, 1);
    keys->addWidget(keyAt(9), 0, 2);
    keys->addWidget(keyAt(15), 0, 3);
    keys->addWidget(keyAt(4), 1, 0);
    keys->addWidget(keyAt(5), 1, 1);
    keys->addWidget(keyAt(6), 1, 2);
    keys->addWidget(keyAt(12), 1, 3, 3, 1);  // the tall Enter key
    keys->addWidget(keyAt(1), 2, 0);
    keys->addWidget(keyAt(2), 2, 1);
    keys->addWidget(keyAt(3), 2, 2);
    keys->addWidget(keyAt(10), 3, 0, 1, 2);
    keys->addWidget(keyAt(11), 3, 2);
    keys->addWidget(keyAt(13), 4, 0, 1, 2);
    keys->addWidget(keyAt(14), 4, 2, 1, 2);

    // The status line closes the window when touched, as Esc does: a touch
    // till may have no keyboard and no title bar to end the product loop with.
    m_statusLine = new QPushButton(this);
    m_statusLine->setObjectName(u"StatusBar1"_s);
    m_statusLine->setFocusPolicy(Qt::NoFocus);
    m_statusLine->setAutoDefault(false);
    m_statusLine->setMinimumHeight(44);
    // Its text never widens the keyboard: on a narrow screen the keys set the width.
    m_statusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_statusLine->setMinimumWidth(1);
    m_statusLine->setStyleSheet(u"text-align: left; padding-left: 6px;"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_display);
    layout->addLayout(keys, 1);
    layout->addWidget(m_statusLine);
}

void Tv_keyboard::configureWidgets()
{
    setWindowTitle(titleFor(m_target));
    // The table position; run may move the keyboard again through keepClearOf.
    move(positionFor(m_target));
    m_statusLine->setText(screenLang() == Lang::English ? kStatusLine.en : kStatusLine.th);

    // Keys 1 to 9 show their digits, key 10 shows 0 and key 11 the point; each index is the key
    // number minus one.
    for (int number = 1; number <= 9; ++number)
        m_keys.at(number - 1)->setText(QString::number(number));
    m_keys.at(9)->setText(u"0"_s);
    m_keys.at(10)->setText(u"."_s);
    m_keys.at(11)->setText(u"Enter"_s);
    m_keys.at(12)->setText(screenLang() == Lang::English ? kQuantityKey.en : kQuantityKey.th);
    m_keys.at(14)->setText(u"←"_s);
    // Image14 is a blank tile in the key block: it does nothing.
    m_keys.at(13)->setEnabled(false);
    m_keys.at(13)->setStyleSheet(u"background: transparent; border: none;"_s);
    m_keys.at(11)->setStyleSheet(u"background: #2e7d32; color: white;"_s);

    // Keys 1 to 11 type their own label, so what is appended is exactly the text shown on the key.
    for (int number = 1; number <= 11; ++number) {
        QPushButton* key = m_keys.at(number - 1);
        connect(key, &QPushButton::clicked, this, [this, key] { appendToBuffer(key->text()); });
    }
    connect(m_keys.at(11), &QPushButton::clicked, this, &Tv_keyboard::enterKey);
    connect(m_keys.at(12), &QPushButton::clicked, this, &Tv_keyboard::quantityKey);
    connect(m_keys.at(14), &QPushButton::clicked, this, &Tv_keyboard::backSpaceKey);
    connect(m_statusLine, &QPushButton::clicked, this, &QDialog::reject);
}

void Tv_keyboard::keyPressEvent(QKeyEvent* event)
{
    // Any other key that produces printable text is appended as typed, letters included, so the
    // buffer is not limited to digits; the rest go to QDialog.
    switch (event->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: enterKey(); return;
    case Qt::Key_Backspace: backSpaceKey(); return;
    default: break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        appendToBuffer(text);
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tv_keyboard::appendToBuffer(const QString& text)
{
    m_buffer += text;
    showBuffer();
}

void Tv_keyboard::backSpaceKey()
{
    // chop on an empty buffer leaves it empty.
    m_buffer.chop(1);
    showBuffer();
}

void Tv_keyboard::showBuffer()
{
    // An empty buffer shows 0 but stays empty, so Enter then delivers an empty string.
    m_display->setText(m_buffer.isEmpty() ? u"0"_s : m_buffer);
}

void Tv_keyboard::enterKey()
{
    // The keyboard is hidden before delivery, so it is off screen while the field's Enter action
    // runs.
    hide();
    if (m_host.touchMode) {
        // In touch mode, entering a product or a quantity queues a product keyboard, so line after
        // line can be keyed; the other targets end the loop.
        if (m_target == KeyboardTarget::Product || m_target == KeyboardTarget::Quantity)
            m_next = KeyboardTarget::Product;
    }
    if (m_host.deliver)
        m_host.deliver(m_target, m_buffer);
    accept();
}

void Tv_keyboard::quantityKey()
{
    // Outside touch mode the quantity key does nothing.
    if (!m_host.touchMode)
        return;
    // Closes without delivering the buffer; run then opens the quantity keyboard, and its Enter
    // queues the product keyboard again.
    m_next = KeyboardTarget::Quantity;
    reject();
}

void Tv_keyboard::done(int result)
{
    // Enter, Esc, the status line and the quantity key all close through here, so the till's
    // panels are hidden after each keyboard, once QDialog has finished closing it.
    QDialog::done(result);
    if (m_host.hidePanels)
        m_host.hidePanels();
}

}  // namespace korvel
