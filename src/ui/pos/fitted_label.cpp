#include "ui/pos/fitted_label.h"

#include <QFontMetrics>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace korvel {

namespace {
constexpr int kSmallestPoints = 8;
// Room kept free on each side, for the glyphs' own overhang.
constexpr int kSpare = 4;
}  // namespace

FittedLabel::FittedLabel(const QString& text, int largestPoints, QWidget* parent)
    : QLabel(text, parent), m_largest(largestPoints)
{
    // The width comes from the layout, never from the text: the font follows the width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fit();
}

void FittedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    fit();
}

void FittedLabel::paintEvent(QPaintEvent* event)
{
    // The frame and background of the style sheets, then the text in the
    // very rectangle it was fitted to.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect().adjusted(margin() + kSpare, 0, -(margin() + kSpare), 0), int(alignment()), text());
}

void FittedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void FittedLabel::fit()
{
    // The font the style sheets give (weight, family) is the one measured.
    ensurePolished();
    const int width = contentsRect().width() - 2 * (margin() + kSpare);
    QFont font = this->font();
    int points = m_largest;
    for (; points > kSmallestPoints; --points) {
        font.setPointSize(points);
        if (QFontMetrics(font).horizontalAdvance(text()) <= width)
            break;
    }
    if (points == m_points)
        return;
    m_points = points;
    // The label's own style sheet: a font set on a widget under a style sheet
    // would not hold.
    setStyleSheet(u"font-size: %1pt;"_s.arg(points));
}

}  // namespace korvel
