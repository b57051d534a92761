#pragma once

#include <QSqlDatabase>
#include <QString>

namespace korvel {

// The database engines a data folder can name in APP_PROVIDER.txt: the path
// of a database file (SQLite, the default) or the address of a PostgreSQL
// server, postgresql://user@host:port/database. Only src/core/db knows which
// one is in use; rules and screens see the same Db either way.
enum class Engine { SQLite, PostgreSQL };

// Whether the text APP_PROVIDER.txt holds is a server's address.
bool isServerAddress(const QString& provider);
Engine engineOf(const QString& provider);

// The clause that ends a select reading rows a write is about to rely on:
// on PostgreSQL " for update", which locks them until the write commits, so
// another till's write that reads them waits and then sees the committed
// change; on SQLite empty text, as BEGIN IMMEDIATE already holds the whole
// database for the write.
QString rowLockClause(Engine engine);

// An expression giving how the value of `column` is stored, in SQLite's
// words: "integer", "real", "text", "blob" or "null". SQLite keeps the value
// as it came (a DOUBLE column can hold text); a server column holds only its
// declared type, whose class is given. Lets a reader tell a stored number
// from text in a number column.
QString storageClassOf(Engine engine, const QString& column);

// The whole number a text expression begins with, as SQLite reads a text
// cast to an integer: leading blanks skipped, an optional sign, then the
// digits up to the first other character; 0 when there are none, NULL for
// NULL. Older files hold free text where a date belongs ("", "-", "31/02");
// the server refuses to cast such a text, so there the digits are picked out
// first and every engine gives the same number. For texts of up to 18 digits.
QString leadingIntegerOf(Engine engine, const QString& text);

// The database kind of the shared values (db_kind): "3" SQLite, "4" PostgreSQL.
QString dbKindOf(Engine engine);

// What a postgresql:// address names. The password is never part of it: it
// comes from the standard PostgreSQL password file (~/.pgpass, or the file
// PGPASSFILE names, read by the client library itself) or from the data
// folder's APP_PGPASS.txt in the same format, readable only by its owner.
struct ServerAddress {
    QString host = QStringLiteral("localhost");
    int port = 5432;
    QString database;
    QString user;
    QString sslMode;  // empty: the client library's default
    QString error;    // why the address cannot be used; empty when it can
    bool isValid() const { return error.isEmpty(); }
};
ServerAddress parseServerAddress(const QString& address);

// The password file of a data folder (APP_PGPASS.txt), in the standard
// format host:port:database:user:password, one line per server.
QString serverPasswordFilePath(const QString& dataFolder);

// Why the password file may not be used (it can be read by others than its
// owner), or empty text when it may be used or does not exist.
QString passwordFileProblem(const QString& path);

// The connection options of the client library for an address: the password
// file of the data folder when it has one, how long to wait for the server,
// the program's name as the server lists it. Quoted as the library asks.
QString serverConnectOptions(const ServerAddress& address, const QString& dataFolder);

// Adds the connection `name` to the server `address` names and opens it,
// with the data folder's password file when there is one. On failure the
// connection is closed and `error` says why; a password file others may read
// is refused before anything is sent to the server.
QSqlDatabase openServerConnection(
    const QString& name, const QString& address, const QString& dataFolder, QString* error);

// How a commit reaches the disk on an open connection, in the engine's own
// words: "synchronous FULL" (SQLite), "synchronous_commit on, fsync on"
// (PostgreSQL).
QString commitDurability(const QSqlDatabase& connection);

}  // namespace korvel
