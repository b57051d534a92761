/*
 * Builds engine-specific ordering and row-finding expressions for paged lists, breaking ties by
 * rowid on SQLite and by the table key on a server.
 */
#include "core/db/list_order.h"

using namespace Qt::StringLiterals;

namespace korvel {

QString pagedListOrder(Engine engine, const QString& column, const QString& keyColumn)
{
    const QString order = column + u" nulls first"_s;
    if (engine == Engine::SQLite)
        return order + u", rowid"_s;
    return column == keyColumn ? order : order + u", "_s + keyColumn + u" nulls first"_s;
}

QString rowKeyOf(Engine engine, const QString& qualifiedKey)
{
    if (engine == Engine::PostgreSQL)
        return qualifiedKey;
    const qsizetype dot = qualifiedKey.indexOf(u'.');
    // "h.inv_no" gives "h.rowid"; an unqualified key gives "rowid".
    return (dot < 0 ? QString() : qualifiedKey.left(dot + 1)) + u"rowid"_s;
}

}  // namespace korvel
