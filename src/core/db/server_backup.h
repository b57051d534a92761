#pragma once

#include <QString>

namespace korvel {

// The program that copies a PostgreSQL database (pg_dump), or empty text
// when this computer has none.
QString serverDumpProgram();

// Writes the database of `address` into `targetPath` with pg_dump's custom
// format (pg_restore reads it). The copy is written beside the target and
// moved in only when pg_dump has finished well. The password comes as for
// the program's connections: the standard password file, or the data
// folder's APP_PGPASS.txt. Returns an error text, or empty on success.
QString dumpServerDatabase(const QString& address, const QString& dataFolder, const QString& targetPath);

}  // namespace korvel
