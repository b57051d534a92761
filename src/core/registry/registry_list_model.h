#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

namespace korvel {

class Db;

// The rows of a registry table (customers, suppliers, staff, products) as a
// list of a few text columns in the order of one of them. Built for tables of
// tens of thousands of rows: rows are read a page at a time when a view asks
// for them, each page by a statement run to its end, so an open list never
// holds a read open on the shared file; finding a key or a prefix counts the
// rows before it through the column's order instead of walking the list.
class RegistryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 256;

    // `columns` are the table's column names shown, `keyColumn` the one that
    // names a row (the code).
    RegistryListModel(Db& db, QString table, QString keyColumn, QStringList columns, QObject* parent = nullptr);

    const QStringList& columns() const { return m_columns; }
    QString orderColumn() const { return m_orderColumn; }
    // Reads the list again in the order of `column` (one of the columns).
    void setOrderColumn(const QString& column);
    void reload();

    // The text of a row's column; empty outside the list.
    QString value(int row, const QString& column) const;
    QString key(int row) const { return value(row, m_keyColumn); }
    // The row of a key (letter case counting first, else ignored); -1 when
    // no row has it.
    int rowOfKey(const QString& key) const;
    // The first row whose value in the order column begins with `text`,
    // letter case counting; -1 when there is none.
    int findPrefix(const QString& text) const;

    void setHeaders(const QStringList& headers);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QStringList* rowAt(int row) const;
    void loadPage(int page) const;
    // The row of the first value not below `value` in the order column.
    int rowsBefore(const QString& column, const QString& value) const;

    Db& m_db;
    QString m_table;
    QString m_keyColumn;
    QStringList m_columns;
    QString m_orderColumn;
    int m_rowCount = 0;
    int m_nullKeys = 0;
    QStringList m_headers;
    mutable QHash<int, QVector<QStringList>> m_pages;
};

}  // namespace korvel
