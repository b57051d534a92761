#pragma once

#include <QLabel>

// A label for a large amount that always shows every digit: when the text
// is wider than the label, the font shrinks until it fits (down to a
// smallest size), and grows back to its own size when there is room again.
namespace korvel {

class FittedLabel : public QLabel {
    Q_OBJECT
public:
    FittedLabel(const QString& text, int largestPoints, QWidget* parent = nullptr);

    void setText(const QString& text);
    int fittedPoints() const { return m_points; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    int m_largest;
    int m_points = 0;
};

}  // namespace korvel
