#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"
#include "core/db/connection.h"
#include "core/db/work_table.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

#include <memory>
#include <vector>

namespace korvel {

// A table a report's statement reads that is worked out first from the same
// criteria: a work table of the report's connection, filled by `sql`, given
// an index on `key` so that the statement searches it, and dropped once the
// report's rows are in.
struct ReportStep {
    QString table;  // a plain name
    QString sql;
    Binds binds;
    QStringList key = {};
};

// The statement a report builds from its criteria: fixed SQL text and every
// value the user gave, bound. With `joined`, the statement gives only the
// keys of the rows (and what is computed for them) and each row is read
// through the joins (WorkTable).
struct ReportQuery {
    QString sql;
    Binds binds;
    JoinedRows joined = {};
    // The rows' order over the statement's columns, for long listings whose
    // statement gives them unsorted (WorkTable::fill); empty: the statement's own order.
    QString order = {};
    // Tables the statement reads, filled in this order before it runs.
    QList<ReportStep> steps = {};
};

// Fills the tables of `steps` on `db`, in order, into `tables` (which keep
// them until they go). False with the engine's message when one fails.
bool fillReportSteps(
    Db& db, const QList<ReportStep>& steps, std::vector<std::unique_ptr<WorkTable>>& tables, QString* error);

// One column of a report's grid.
struct GridColumn {
    QString column;  // a column of the rows; empty: a column that stays empty
    Tr title;
    QString format = {};  // a number pattern (formatNumber); empty: the value as text
};

// The rows of one report run, as the grid, the printed layout and the CSV file
// read them. The criteria statement runs once, into a work table private to
// the connection (WorkTable), in the report's order; the grid then reads a
// page of rows at a time, only the pages it shows, and the layout and the CSV
// file read every row in the same order. Nothing keeps a statement open on
// the shared file while the rows are shown.
class ReportRows : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 256;

    ReportRows(Db& db, const QString& name, QObject* parent = nullptr);

    void setGridColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& gridColumns() const { return m_gridColumns; }

    // Runs the statement; on failure the rows are empty and the engine's
    // message is given.
    bool run(const ReportQuery& query, QString* error);
    void clear();

    int count() const { return m_table.rowCount(); }
    // A column of a row by name (any letter case); invalid when absent.
    QVariant value(int row, const QString& column) const;
    // The sum of a numeric column over every row, in fixed point.
    Money total(const QString& column) const { return m_table.sum(column); }
    const WorkTable& table() const { return m_table; }

    // Writes every row, in order, to a CSV file (SaveDatasetToCsv). `columns`
    // are the file's columns ("column" or "column as name"), every column of
    // the rows when empty.
    bool saveCsv(const QString& path, const QStringList& columns = {}) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    using Values = QVector<QVariant>;
    const Values* rowValues(int row) const;

    Db& m_db;
    WorkTable m_table;
    QList<GridColumn> m_gridColumns;
    QHash<QString, int> m_columnIndex;  // lower-case name -> position in the rows
    mutable QHash<int, QVector<Values>> m_pages;
};

// The branches that appear on a header table (invoice or order0), in order.
QStringList branchesOf(Db& db, const QString& headerTable);

}  // namespace korvel
