/*
 * Formats a column's numeric cells, and text cells that parse as Money, through a fixed display
 * pattern. It right-aligns every cell and leaves all other values to the base delegate.
 */
#include "ui/app/number_delegate.h"

#include "core/app/money.h"
#include "core/app/number_format.h"

namespace korvel {
namespace {

// Integer and floating types convert through Money::fromVariant, and strings must parse through
// Money::fromText. Any other type yields nullopt, so it falls to the base display.
std::optional<Money> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return Money::fromVariant(value);
    case QMetaType::QString: return Money::fromText(value.toString());
    default: return std::nullopt;
    }
}

}  // namespace

NumberFormatDelegate::NumberFormatDelegate(const QString& pattern, QObject* parent)
    : QStyledItemDelegate(parent), m_pattern(pattern)
{
}

QString NumberFormatDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // A null variant shows an empty cell before any type check is made.
    if (value.isNull())
        return {};
    if (const auto number = numberOf(value))
        return formatNumber(m_pattern, *number);
    return QStyledItemDelegate::displayText(value, locale);
}

void NumberFormatDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call so it overrides any alignment the model supplies.
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace korvel
