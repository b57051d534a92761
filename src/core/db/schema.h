#pragma once

#include "core/db/engine.h"

#include <QStringList>

namespace korvel {

class Db;

// Every table the program reads or writes.
const QStringList& requiredTables();

// The required tables the database lacks (empty when it has them all).
QStringList missingTables(Db& db);

// The SQL text of the prepared database, from the program's resources:
// "schema", "seed" or "demo".
QString databaseScript(const QString& name);

// Splits a script into statements at semicolons outside quotes, comments,
// trigger bodies and $$-quoted function bodies.
QStringList splitSqlScript(const QString& script);

// The statements that make the schema on an engine: schema.sql as it stands
// for SQLite; for PostgreSQL its tables and keys in that dialect (DOUBLE
// declared DOUBLE PRECISION, a row id an identity column), without the
// statements written in SQLite's own dialect (triggers, expression indexes,
// collations, WITHOUT ROWID), followed by schema-postgresql.sql, which gives
// those in PostgreSQL's.
QStringList schemaStatements(Engine engine);

// The row id column of a table (auto, que_id), or empty text when it has
// none: an identity column on PostgreSQL.
QString rowIdColumnOf(const QString& table);

// After rows with their own row ids have been loaded on PostgreSQL: each
// identity column continues after the highest id its table holds.
QStringList identityResyncStatements();

}  // namespace korvel
