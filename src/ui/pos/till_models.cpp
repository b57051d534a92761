/*
 * Two read-only table models for the till's views. BillLinesModel keeps a copy of the bill's lines
 * and serves name, quantity, unit, unit price and amount for each row. TextRowsModel serves rows
 * of plain strings under a list of language headings. Each model is replaced whole by its setter
 * with a model reset, and reads its header texts through caption() in the language given at
 * construction, which nothing here changes later.
 */
#include "ui/pos/till_models.h"

#include "ui/pos/cpos_quick_texts.h"

namespace korvel {

// ---- BillLinesModel ----

BillLinesModel::BillLinesModel(Lang lang, QObject* parent) : QAbstractTableModel(parent), m_lang(lang)
{
}

void BillLinesModel::setLines(const QList<BillLine>& lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

// Returns a pointer into m_lines that stays valid only until the next setLines; any out-of-range
// row, including -1, gives nullptr.
const BillLine* BillLinesModel::lineAt(int row) const
{
    return row >= 0 && row < m_lines.size() ? &m_lines[row] : nullptr;
}

int BillLinesModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int BillLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BillLinesModel::data(const QModelIndex& index, int role) const
{
    // The bounds check in lineAt also serves as the index check, so an invalid index returns an
    // empty QVariant.
    const BillLine* line = lineAt(index.row());
    if (!line)
        return {};
    // Hovering over the name shows the product code.
    if (role == Qt::ToolTipRole && index.column() == NameColumn)
        return line->pro_no;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NameColumn: return line->pro_name;
    case QuantityColumn: return line->quantity.toVariant();
    case UnitColumn: return line->pro_unit;
    case UnitPriceColumn: return line->unitPrice.toVariant();
    case AmountColumn: return line->price.toVariant();
    default: return {};
    }
}

QVariant BillLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers number the lines from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    const QList<Tr>& columns = pos_quick_texts::lineColumns();
    // Sections past the end of the caption list get no header text.
    return section < columns.size() ? caption(columns[section], m_lang) : QVariant();
}

// ---- TextRowsModel ----

TextRowsModel::TextRowsModel(QList<Tr> headings, Lang lang, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)), m_lang(lang)
{
}

void TextRowsModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TextRowsModel::value(int row, int column) const
{
    // Checked on both axes, so a short row yields empty strings for its missing columns.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

// A linear scan from the top, so the earliest match wins; an empty text matches row 0 whenever any
// row exists, since every string starts with the empty string.
int TextRowsModel::firstRowStartingWith(int column, const QString& text) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (value(row, column).startsWith(text, Qt::CaseSensitive))
            return row;
    }
    return -1;
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return value(index.row(), index.column());
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall through to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section < m_headings.size() ? caption(m_headings[section], m_lang) : QVariant();
}

}  // namespace korvel
