/*
 * Serves a registry table to Qt views as a read-only table of text whose pages are loaded only
 * when asked for. reload counts the rows and the nulls in the order column, and drops every cached
 * page. rowAt loads the page a row falls on the first time any row of that page is asked for,
 * through loadPage. rowOfKey and findPrefix turn counts into a row position instead of reading
 * pages, except rowOfKey when the list is not in key order.
 */
#include "core/registry/registry_list_model.h"

#include "core/db/connection.h"
#include "core/db/list_order.h"

using namespace Qt::StringLiterals;

namespace korvel {

RegistryListModel::RegistryListModel(Db& db, QString table, QString keyColumn, QStringList columns, QObject* parent)
    : QAbstractTableModel(parent),
      m_db(db),
      m_table(std::move(table)),
      m_keyColumn(std::move(keyColumn)),
      m_columns(std::move(columns)),
      m_orderColumn(m_keyColumn)
{
}

void RegistryListModel::setOrderColumn(const QString& column)
{
    // A column that is not shown is ignored, but the list is reloaded in either case.
    if (m_columns.contains(column))
        m_orderColumn = column;
    reload();
}

void RegistryListModel::reload()
{
    beginResetModel();
    m_pages.clear();
    // The row count and the null count are read once per reload. Rows that others add or remove
    // later are not counted until the next reload.
    m_rowCount = m_db.scalar(u"select count(*) from "_s + m_table, {}, 0).toInt();
    m_nullKeys =
        m_db.scalar(u"select count(*) from "_s + m_table + u" where "_s + m_orderColumn + u" is null"_s, {}, 0).toInt();
    endResetModel();
}

void RegistryListModel::loadPage(int page) const
{
    // The page entry is created before the query runs, so when the select fails an empty page
    // stays cached and rowAt returns null for its rows until reload.
    QVector<QStringList>& rows = m_pages[page];
    const QString sql = u"select "_s + m_columns.join(u", "_s) + u" from "_s + m_table + u" order by "_s
                        + pagedListOrder(m_db.engine(), m_orderColumn, m_keyColumn) + u" limit :pcount offset :pstart"_s;
    auto query = m_db.trySelect(sql, {{u":pcount"_s, PageSize}, {u":pstart"_s, page * PageSize}});
    if (!query)
        return;
    while (query->next()) {
        QStringList row;
        row.reserve(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c)
            row.append(query->value(c).toString());
        rows.append(row);
    }
}

const QStringList* RegistryListModel::rowAt(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return nullptr;
    // Example: with 256 rows a page, row 600 falls on page 2 at offset 88.
    const int page = row / PageSize;
    if (!m_pages.contains(page))
        loadPage(page);
    const QVector<QStringList>& rows = m_pages[page];
    const int offset = row % PageSize;
    // Rows deleted by another workstation since the count leave the end of the list empty.
    return offset < rows.size() ? &rows[offset] : nullptr;
}

QString RegistryListModel::value(int row, const QString& column) const
{
    const QStringList* values = rowAt(row);
    const qsizetype c = m_columns.indexOf(column);
    return values && c >= 0 ? values->at(c) : QString();
}

int RegistryListModel::rowsBefore(const QString& column, const QString& value) const
{
    return m_db
        .scalar(
            u"select count(*) from "_s + m_table + u" where "_s + column + u" < :pvalue"_s, {{u":pvalue"_s, value}}, 0)
        .toInt();
}

int RegistryListModel::rowOfKey(const QString& key) const
{
    // When the list holds no rows, no key is looked up.
    if (m_rowCount == 0)
        return -1;
    // An exact match is tried first, then a case-insensitive one that takes the smallest matching
    // key. The row returned is that of the stored key, not of the typed text.
    QVariant stored =
        m_db.scalar(u"select "_s + m_keyColumn + u" from "_s + m_table + u" where "_s + m_keyColumn + u" = :pkey"_s,
            {{u":pkey"_s, key}});
    if (stored.isNull()) {
        stored = m_db.scalar(u"select "_s + m_keyColumn + u" from "_s + m_table + u" where lower("_s + m_keyColumn
                                 + u") = lower(:pkey) order by "_s + m_keyColumn + u" limit 1"_s,
            {{u":pkey"_s, key}});
        if (stored.isNull())
            return -1;
    }
    const QString found = stored.toString();
    // In key order the row is the number of keys below the found one, plus the null keys, which
    // `<` never counts. The result is clamped to the last row, because rowsBefore counts live rows
    // while m_rowCount dates from the last reload.
    if (m_orderColumn == m_keyColumn)
        return qMin(m_nullKeys + rowsBefore(m_keyColumn, found), m_rowCount - 1);
    // In another order the key's row is found by walking the pages.
    for (int row = 0; row < m_rowCount; ++row) {
        if (this->key(row) == found)
            return row;
    }
    return -1;
}

int RegistryListModel::findPrefix(const QString& text) const
{
    if (m_rowCount == 0)
        return -1;
    // Empty text matches the first row.
    if (text.isEmpty())
        return 0;
    // The smallest value not below the text begins with it when any value does.
    const QVariant first = m_db.scalar(u"select "_s + m_orderColumn + u" from "_s + m_table + u" where "_s
                                           + m_orderColumn + u" >= :ptext order by "_s + m_orderColumn + u" limit 1"_s,
        {{u":ptext"_s, text}});
    if (first.isNull() || !first.toString().startsWith(text))
        return -1;
    // Counting the values below the text itself lands on the first value that starts with it.
    return qMin(m_nullKeys + rowsBefore(m_orderColumn, text), m_rowCount - 1);
}

void RegistryListModel::setHeaders(const QStringList& headers)
{
    m_headers = headers;
    // Every shown column is signalled, whether or not `headers` has a text for it; columns without
    // one fall back to Qt's default in headerData.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int RegistryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int RegistryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RegistryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QStringList* values = rowAt(index.row());
    return values && index.column() < values->size() ? QVariant(values->at(index.column())) : QVariant();
}

QVariant RegistryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace korvel
