#pragma once

#include "core/db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace korvel {

// One read of a table in a statement's plan.
struct TableRead {
    QString step;        // the engine's own words for it ("SEARCH l USING INDEX ...", "Seq Scan on invoice1 l")
    QString table;       // the table read; on SQLite the name the statement gives it (an alias when it has one)
    QString alias;       // the statement's name for it, when the engine gives one apart from the table's
    QString index;       // the index the rows are found through; empty when none
    bool whole = false;  // every row is read, in the table's or an index's order, not a value or range searched
};

// How the engine would run a statement: for the checks that a statement
// finds its rows through an index, whichever engine runs it.
struct StatementPlan {
    QString detail;  // the engine's own words, one step per line
    QList<TableRead> reads;
    bool readsWholeTable = false;    // some table is read from end to end (an index walked through counts)
    bool readsWithoutIndex = false;  // some table is read from end to end without any index
    bool sorts = false;              // rows are sorted after they are found (for an order, a grouping or distinct)
    bool sortsForOrder = false;      // rows are sorted for the statement's own "order by"
    QString error;                   // why the plan could not be read; empty when it was
};

// The plan of `sql` with `binds`, as the engine would run it: on SQLite its
// query plan; on PostgreSQL the server's plan of the statement as the server
// runs it (the same dialect as runStatement), made as if every table were
// large and joined row by row through its indexes, as SQLite joins (a small
// test table would otherwise be read whole because that is cheaper), the
// values in place as the driver quotes them (the server cannot prepare an
// explain).
StatementPlan planOf(Db& db, const QString& sql, const Binds& binds = {});

// The plan steps that read every row of one of `tables` (each by its name or
// an alias the statement gives it) instead of searching an index for a value
// or a range. Empty when every read of those tables is a search; the reason
// when the plan could not be read.
QStringList fullScansOf(Db& db, const QString& sql, const Binds& binds, const QStringList& tables);

}  // namespace korvel
