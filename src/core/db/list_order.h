#pragma once

#include "core/db/engine.h"

#include <QString>

namespace korvel {

// The "order by" of a paged list over one column: rows without a value first,
// then rows with equal values in one order between pages, the order the
// column's index already holds so a page far down the list is found in the
// index (SQLite's indexes end with the row id; the server's list indexes end
// with the table's key). `keyColumn` is the table's own key.
QString pagedListOrder(Engine engine, const QString& column, const QString& keyColumn);

// The column that finds one row of a table again, for a list that keeps only
// its rows' keys and reads each page by them: SQLite's row id (a row without
// the key is found as well), or the table's own key on a server.
// `qualifiedKey` is "alias.column".
QString rowKeyOf(Engine engine, const QString& qualifiedKey);

}  // namespace korvel
