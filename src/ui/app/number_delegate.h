#pragma once

#include <QStyledItemDelegate>

namespace korvel {

// Shows the numbers of a grid column with a display pattern, right-aligned.
// The line grids put one on their quantity and amount columns:
//   grid->setItemDelegateForColumn(column, new NumberFormatDelegate(gridNumberPattern(screenLang()), grid));
// Values that are no number show as they are.
class NumberFormatDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit NumberFormatDelegate(const QString& pattern, QObject* parent = nullptr);

    QString pattern() const { return m_pattern; }
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QString m_pattern;
};

}  // namespace korvel
