#pragma once

#include <QSqlDatabase>
#include <QString>

namespace korvel {

// Copies every row of every table of the SQLite database file `databaseFile`
// into the same tables on a PostgreSQL server, on the connection `server`
// and inside the transaction the caller has begun on it. The server's
// tables must exist and be empty. Rows go over in batches, each one insert
// of many rows from one bound value. The stock sums (stock_lot) are not copied: the
// stock triggers are held off while the lines go over, and the sums are then
// made from the lines in one statement, as the triggers would have made
// them. Each identity column then continues after the highest id copied.
// Returns an error text, empty on success.
QString copyDatabaseFileToServer(QSqlDatabase& server, const QString& databaseFile);

}  // namespace korvel
