/*
 * Runs a ReportQuery into a work table and shows it as a Qt table model. run first fills each
 * step's table and index, then fills the main table from the query's statement, joined columns and
 * order, and records each result column's lower-case name and position. Rows are then read a page
 * at a time on demand and cached, and the grid columns set by setGridColumns choose which named
 * values the view shows. branchesOf lists the branch codes used in a header table.
 */
#include "core/reports/report_rows.h"

#include "core/app/common_routines.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel {

// Stops at the first step whose fill or index fails and returns false. A table is moved into
// tables only after it has been filled and indexed.
bool fillReportSteps(
    Db& db, const QList<ReportStep>& steps, std::vector<std::unique_ptr<WorkTable>>& tables, QString* error)
{
    for (const ReportStep& step : steps) {
        auto table = std::make_unique<WorkTable>(db, step.table);
        if (!table->fill(step.sql, step.binds, error) || (!step.key.isEmpty() && !table->addIndex(step.key, error)))
            return false;
        tables.push_back(std::move(table));
    }
    return true;
}

ReportRows::ReportRows(Db& db, const QString& name, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_table(db, name)
{
}

void ReportRows::setGridColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_gridColumns = columns;
    endResetModel();
}

bool ReportRows::run(const ReportQuery& query, QString* error)
{
    beginResetModel();
    m_pages.clear();
    m_columnIndex.clear();
    // The steps' tables go when the rows are in.
    std::vector<std::unique_ptr<WorkTable>> steps;
    bool filled = fillReportSteps(m_db, query.steps, steps, error);
    if (filled)
        filled = m_table.fill(query.sql, query.binds, error, query.joined, query.order);
    else
        m_table.clear();
    const QStringList columns = m_table.columns();
    for (int i = 0; i < columns.size(); ++i)
        m_columnIndex.insert(columns[i].toLower(), i);
    endResetModel();
    return filled;
}

void ReportRows::clear()
{
    beginResetModel();
    m_pages.clear();
    m_columnIndex.clear();
    m_table.clear();
    endResetModel();
}

const ReportRows::Values* ReportRows::rowValues(int row) const
{
    if (row < 0 || row >= m_table.rowCount())
        return nullptr;
    // For example, with a PageSize of 100, row 250 falls on page 2 at offset 50. A page is read
    // once, and only run or clear empties the cache.
    const int page = row / PageSize;
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        QVector<Values> rows;
        rows.reserve(PageSize);
        const int columns = int(m_columnIndex.size());
        // Reads up to PageSize rows starting at the page's first row. The last page can be
        // shorter, which is why the offset is checked against its size below.
        m_table.read(page * PageSize, PageSize, [&](const QSqlQuery& query) {
            Values values(columns);
            for (int i = 0; i < columns; ++i)
                values[i] = query.value(i);
            rows.append(std::move(values));
        });
        found = m_pages.insert(page, std::move(rows));
    }
    const int offset = row % PageSize;
    return offset < found->size() ? &found->at(offset) : nullptr;
}

QVariant ReportRows::value(int row, const QString& column) const
{
    const Values* values = rowValues(row);
    // An unknown column gives -1 and then a null QVariant rather than a wrong value.
    const int position = m_columnIndex.value(column.toLower(), -1);
    return values && position >= 0 ? values->at(position) : QVariant();
}

bool ReportRows::saveCsv(const QString& path, const QStringList& columns) const
{
    return m_table.saveCsv(path, columns);
}

int ReportRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int ReportRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_gridColumns.size());
}

QVariant ReportRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_gridColumns.size())
        return {};
    const GridColumn& column = m_gridColumns[index.column()];
    // Columns that carry a format are shown right-aligned, even when their value is empty.
    if (role == Qt::TextAlignmentRole && !column.format.isEmpty())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || column.column.isEmpty())
        return {};
    return value(index.row(), column.column);
}

QVariant ReportRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_gridColumns.size())
        return caption(m_gridColumns[section].title);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QStringList branchesOf(Db& db, const QString& headerTable)
{
    QStringList branches;
    // Only order0 or invoice is ever queried; any other name reads invoice, so the caller's text
    // never enters the statement.
    auto rows =
        db.trySelect(u"select distinct of_no from "_s + (headerTable == u"order0"_s ? u"order0"_s : u"invoice"_s)
                     + u" where of_no is not null and of_no <> '' order by of_no"_s);
    // trySelect can return nothing, in which case the list stays empty.
    while (rows && rows->next())
        branches << rows->value(0).toString();
    return branches;
}

}  // namespace korvel
