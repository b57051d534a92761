#pragma once

#include "core/app/money.h"
#include "core/db/connection.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace korvel {

// A table private to one connection that holds the rows of one statement in
// the statement's order. A report fills it once from its criteria and then
// reads it as often as it likes (a page for the grid, every row for the
// printed layout and the CSV file): those reads touch only the connection's
// own table, so a report on screen never holds a read of the shared file that
// would keep the tills from committing, and two workstations running the same
// report never see each other's rows.
//
// Filling is one statement in autocommit: the shared file is read while it
// runs and released when it ends.
//
// A table may keep only the keys of its rows and the values computed for
// them (JoinedRows): a row is then read by joining the shared tables on the
// keys, a page at a time. Filling stays a narrow sort, and a page costs a
// few look-ups by key.
struct JoinedRows {
    // The columns of a row, over the work table as `k` and the joined tables
    // ("k.m_pro_total, p.*").
    QString columns;
    // The joins that bring them ("left join product p on p.rowid = k.product_row").
    QString joins;
};

class WorkTable {
public:
    WorkTable(Db& db, const QString& name);  // name: a plain identifier
    ~WorkTable();
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;

    // Replaces the rows by those of `selectSql` in its order; with `joined`,
    // the statement gives the keys and the rows are read through the joins.
    // On failure the table is empty and the engine's message is given.
    //
    // With `orderBy` (terms over the statement's columns, each ascending,
    // separated by commas) the rows are kept as the statement gives them and
    // only their positions are sorted, into a second table: sorting hundreds
    // of thousands of narrow positions takes a fraction of the time sorting
    // the wide rows would.
    bool fill(const QString& selectSql, const Binds& binds, QString* error, const JoinedRows& joined = {},
        const QString& orderBy = {});
    // Gives the filled table an index on `columns` (plain names), so that a
    // statement that joins it by them searches it.
    bool addIndex(const QStringList& columns, QString* error);
    // Empties the table (no rows, no columns).
    void clear();

    bool isFilled() const { return m_filled; }
    int rowCount() const { return m_rowCount; }
    QStringList columns() const { return m_columns; }
    QString name() const { return m_name; }

    // Runs `row` on rows [first, first + count) in order, each read run to its end.
    bool read(int first, int count, const std::function<void(const QSqlQuery&)>& row) const;
    // The statement read() runs for those rows, with its values: what a page
    // of the grid costs.
    std::pair<QString, Binds> pageStatement(int first, int count) const;
    // A forward-only query over every row in order, with the given columns
    // (each "column" or "column as alias"; empty: every column).
    std::optional<QSqlQuery> readAll(const QStringList& columns = {}) const;
    // The sum of a numeric column in fixed point: each value taken with four
    // decimals, as the stock sums count them.
    Money sum(const QString& column) const;
    // Writes every row in order to a CSV file, as SaveDatasetToCsv writes a
    // query (same file, same messages), with the given columns (as readAll).
    // The values go from the engine to the file as they are stored, without
    // a round through the driver's values: a register of every product is
    // written at disk speed.
    bool saveCsv(const QString& path, const QStringList& columns = {}) const;

private:
    // Runs a statement that makes the private table `table` and notes the
    // table as made when it succeeds.
    bool createTable(const QString& table, const QString& sql, const Binds& binds, QString* error) const;
    // Makes the private table `table` with the rows of `selectSql`, numbered
    // in its order on the server (work_row).
    bool createFilled(const QString& table, const QString& selectSql, const Binds& binds, QString* error);
    // Fills the order table with the rows' positions in `orderBy`.
    bool sortPositions(const QString& orderBy, QString* error);
    // The rows as the statements read them: the work table `k`, through the
    // order table `o` when the positions were sorted.
    QString rowSource() const;
    // A row's position in the order: "o.rowid" or "k.rowid".
    QString position() const;
    // Every column of `names` of the table `alias` ("k.*" on SQLite, whose
    // tables number their rows themselves; each name on the server).
    QString columnsOf(const QString& alias, const QStringList& names) const;
    // The statement of the rows in order, with `where` on the work table `k`.
    QString rowsSql(const QString& where = {}) const;
    // The rows as a derived table with their position (work_row).
    QString numberedRowsSql() const;
    // saveCsv on a server, through the driver's values.
    bool saveServerCsv(const QString& path, const QStringList& columns) const;
    // The statement of readAll.
    QString readAllSql(const QStringList& columns) const;
    // Reading every row of a joined table whose positions were sorted:
    // makes the whole rows once, joined in the order of their keys, so
    // that the reads do not jump through the shared tables in the sorted
    // order. False when the rows are read through the joins.
    bool makeWholeRows() const;

    Db& m_db;
    QString m_name;
    JoinedRows m_joined;
    QStringList m_storedColumns;  // the columns the table itself holds
    QStringList m_keyColumns;     // the same in lower case
    bool m_ordered = false;       // the order is kept in the order table
    QStringList m_columns;
    int m_rowCount = 0;
    bool m_filled = false;
    mutable bool m_wholeRows = false;  // the whole rows were made (makeWholeRows)
    // The private tables this object made and has not dropped: only they are
    // dropped, so the server is never asked to drop a table that does not
    // exist (it would print a notice for it).
    mutable QStringList m_madeTables;
};

}  // namespace korvel
