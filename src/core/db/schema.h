#pragma once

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

// Splits a script into statements at semicolons outside quotes and comments.
QStringList splitSqlScript(const QString& script);

}  // namespace korvel
