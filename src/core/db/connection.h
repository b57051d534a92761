#pragma once

#include "core/app/lang.h"
#include "core/db/engine.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace korvel {

// Values bound to a statement by placeholder name (":pinv_no"). Every value
// that comes from outside the code is bound; SQL text holds only fixed
// fragments and names of tables and columns.
using Binds = QList<std::pair<QString, QVariant>>;

// Column name -> value, in the order the columns are to be written. Each
// column name is written once; insert() and update() build the statement.
using Row = QList<std::pair<QString, QVariant>>;

// The value of a text column: never NULL, an absent text is stored as ''
// (a null QString would bind as NULL).
inline QString textValue(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// Why a write failed, as far as the user can act on it.
enum class WriteFailure {
    None,
    Other,         // another workstation's lock, a rule of the data, the program's own check
    DiskFull,      // no space left for the database or its journal
    NoPermission,  // the file or its folder may not be written (read-only, permissions)
    Damaged,       // the database file is damaged
    TextTooLong,   // a text longer than its column holds
};

// A failed statement inside a write; Db::write() catches it and rolls back.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, WriteFailure failure = WriteFailure::Other, QString subject = {})
        : std::runtime_error(message.toStdString()),
          m_message(message),
          m_failure(failure),
          m_subject(std::move(subject))
    {
    }
    QString message() const { return m_message; }
    // What kind of failure the engine reported (Other when it is the program's own).
    WriteFailure failure() const { return m_failure; }
    // What the failure is about, when the message to the user names it
    // (TextTooLong: "table.column" and the column's length).
    QString subject() const { return m_subject; }

private:
    QString m_message;
    WriteFailure m_failure = WriteFailure::Other;
    QString m_subject;
};

class Db;

// Where the database file lives decides its journal when a connection opens
// (Db::open). The probe names the network file system that holds the file,
// or gives empty text for a local disk; tests replace it, and an empty
// function restores the real one (networkFileSystemOf).
using NetworkProbe = std::function<QString(const QString& databasePath)>;
void setNetworkProbe(NetworkProbe probe);
// The file beside a database that says tills reach it over a network.
QString networkMarkPath(const QString& databasePath);

// The statements of one write transaction (see Db::write).
class Tx {
public:
    explicit Tx(Db& db) : m_db(db) { }
    // Runs one statement; throws DbError when it fails.
    QSqlQuery exec(const QString& sql, const Binds& binds = {});
    // "insert into <table> (c1,c2,...) values (:c1,:c2,...)"; returns the new
    // row id (0 for a table without one).
    qint64 insert(const QString& table, const Row& row);
    // "update <table> set c1=:c1,... <whereSql>"; whereSql binds its own
    // names. Returns the number of rows changed.
    int update(const QString& table, const Row& values, const QString& whereSql, const Binds& whereBinds = {});
    // Ends the transaction with a rollback and `reason` as the failure.
    [[noreturn]] void fail(const QString& reason);
    Db& db() { return m_db; }

private:
    Db& m_db;
};

// The outcome of a write.
struct WriteResult {
    bool committed = false;
    QString error;  // what failed, for logs and tests; never shown as is
    WriteFailure failure = WriteFailure::None;
    QString subject;  // see DbError::subject
    explicit operator bool() const { return committed; }
};

// The message for a failed write: `screenMessage` (a screen's own words,
// which ask the user to try again) unless the disk is full, the file may not
// be written or is damaged, where trying again cannot help; those name the
// database file and say what to do.
Tr writeFailureMessage(const WriteResult& result, const Tr& screenMessage, const QString& databasePath);

// A screen's own connection to the database. Each instance opens its own
// named connection (owner + a running number), so two screens never share a
// transaction. `databasePath` is what APP_PROVIDER.txt names: a database
// file, which must exist (a missing file is an error, never a new empty
// database), or a postgresql:// server address (see engine.h).
class Db {
public:
    explicit Db(const QString& owner);  // the database of appState().db_path
    Db(const QString& owner, const QString& databasePath);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QString openError() const { return m_openError; }
    QSqlDatabase handle() const { return m_db; }
    QString connectionName() const { return m_name; }
    QString databasePath() const { return m_path; }
    Engine engine() const { return m_engine; }
    // The journal in force on this connection: "wal" or "delete" (SQLite),
    // "server" (PostgreSQL: the server keeps its own log).
    QString journalMode() const { return m_journalMode; }

    // The read pattern: runs a statement and returns the query positioned
    // before its first row. A failure is shown in the standard error box and
    // gives an inactive query (next() is false).
    QSqlQuery select(const QString& sql, const Binds& binds = {});
    // The same, reporting nothing: nullopt on failure.
    std::optional<QSqlQuery> trySelect(const QString& sql, const Binds& binds = {});
    // The first column of the first row, or `fallback` when there is none.
    QVariant scalar(const QString& sql, const Binds& binds = {}, const QVariant& fallback = {});

    // The write pattern: begin, run `body`, commit. On SQLite the transaction
    // is begun with BEGIN IMMEDIATE, so a write that meets another
    // workstation's write waits (up to the busy timeout) instead of failing
    // at once; on PostgreSQL writes run side by side and a row another till
    // has locked is waited for as long. Any failure rolls back and shows
    // `failure` in the screen language.
    bool write(const Tr& failure, const std::function<void(Tx&)>& body);
    // The same without a message.
    WriteResult tryWrite(const std::function<void(Tx&)>& body);
    // A write that changes nothing (the counter row rewritten as it stands):
    // whether the file can be written at all.
    WriteResult rewriteNothing();
    // The outcome of the last write on this connection.
    const WriteResult& lastWrite() const { return m_lastWrite; }
    // The message for the last write's failure (see writeFailureMessage).
    Tr lastWriteMessage(const Tr& screenMessage) const;

    bool inTransaction() const { return m_inTransaction; }

    // The WAL file of an SQLite database is copied into the database by the
    // commit that fills it, which then waits for the disk. A connection that
    // must not wait while a cashier scans (the till) defers the copies and
    // makes them between bills with copyWalIntoDatabase(). Both do nothing
    // under the rollback journal or on a server, which keeps its own log.
    void deferWalCopies();
    // What the bills wrote goes from the WAL file into the database, as far
    // as other connections' readers allow. Once all of it is copied, the next
    // commit would start the WAL file over and sync its header besides its
    // own frames; a one-row rewrite that changes nothing does that now, so the
    // next bill's first commit costs one sync like any other.
    void copyWalIntoDatabase();

    // How long a statement waits for another connection's lock.
    static constexpr int BusyTimeoutMs = 5000;

    // The declared length of a text column ("VARCHAR(n)"), or 0 when the
    // column has none. Read from the database once per program run.
    int textLimit(const QString& table, const QString& column);

private:
    void open();
    void openFile();
    void openServer();
    bool chooseJournal();

    QString m_name;
    QString m_path;
    QString m_openError;
    QString m_journalMode;
    Engine m_engine = Engine::SQLite;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
    bool m_counted = false;  // counted among the program's open connections
    WriteResult m_lastWrite;
};

// A statement kept prepared on its connection and run again with new values.
// Preparing costs about as much as running a simple statement, so a screen
// keeps the few it runs on every key press (the till's line entry). It lives
// no longer than its Db.
class Statement {
public:
    Statement(Db& db, QString sql) : m_db(db), m_sql(std::move(sql)) { }
    // Runs with `binds` and returns the query positioned before its first row,
    // valid until the next run. Throws DbError on failure, so that inside
    // Db::write the transaction rolls back. A select whose rows are not all
    // read must be finished (finish()), or it keeps its read transaction open.
    QSqlQuery& run(const Binds& binds);
    void finish() { m_query.finish(); }

private:
    Db& m_db;
    QString m_sql;
    QSqlQuery m_query;
    bool m_prepared = false;
};

// "insert into <table> (c1,c2,...) values (:c1,:c2,...)" and its binds, as
// Tx::insert writes a row.
QString insertSql(const QString& table, const QStringList& columns);
Binds insertBinds(const Row& row);
// "update <table> set c1=:set_c1,... <whereSql>" and the binds of the values,
// as Tx::update writes them.
QString updateSql(const QString& table, const QStringList& columns, const QString& whereSql);
Binds updateBinds(const Row& values);
// The column names of a row, in order.
QStringList columnsOf(const Row& row);

// Prepares and runs a statement with its binds on a connection; returns
// false with the error text (and what kind of failure the engine reported)
// on failure. Shared by Db and Tx.
bool runStatement(
    QSqlQuery& query, const QString& sql, const Binds& binds, QString* error, WriteFailure* failure = nullptr);

// What kind of failure an engine's error is.
WriteFailure writeFailureOf(const QSqlError& error, Engine engine);

}  // namespace korvel
