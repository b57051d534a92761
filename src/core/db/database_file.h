#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// What a file named as the shop's database turned out to be, judged without
// creating or changing it.
enum class DatabaseFileState {
    Ready,         // a Korvel database with every table
    Missing,       // no file of that name
    NotADatabase,  // empty, a folder, or some other kind of file
    Damaged,       // a database file whose pages cannot be read
    LacksTables,   // a readable database without some of the program's tables
    Unreadable,    // the file cannot be opened (permission, lock, disk error)
};

struct DatabaseInspection {
    DatabaseFileState state = DatabaseFileState::Missing;
    QStringList missingTables;  // LacksTables
    QString detail;             // the engine's own words, or what the file holds
};

// Whether the file begins as every SQLite 3 database does. A file a
// connection of this program has open was checked when it opened and is not
// opened again here (see connectionOpened).
bool hasDatabaseHeader(const QString& path);

// The connections of this program count themselves per database file. While
// any is open the file is never opened outside the engine: closing any handle
// on a file drops every lock the process holds on it, and another program
// would then take the engine's WAL for abandoned and delete it under us.
void connectionOpened(const QString& path);
void connectionClosed(const QString& path);
bool openInThisProgram(const QString& path);

// Reads the file's header and its list of tables. A file without the header
// is never opened by the engine, which would take an empty file for a new
// database and write to it.
DatabaseInspection inspectDatabaseFile(const QString& path);

// The result of SQLite's integrity_check of a database file, opened read
// only: empty text when it is sound, else the first problems it names.
QString integrityProblems(const QString& path);

// Copies the database file consistently while other connections may be
// writing (SQLite's online backup), into the new file `targetPath`. The copy
// stands alone under the rollback journal, so it opens from a read-only
// flash drive as well. Returns an error text, or empty on success.
QString copyDatabaseFile(const QString& databasePath, const QString& targetPath);

// Whether some program has the database open, as far as the engine's locks
// show it: any connection of a till on this computer (WAL), a write in
// progress anywhere; not an idle till that reaches the file over a network.
bool databaseInUse(const QString& path);

}  // namespace korvel
