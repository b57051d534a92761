/*
 * Judges, checks, copies and lock-tests SQLite database files without ever letting the engine
 * create one. A process-wide count of open connections per file, keyed by resolved path and
 * guarded by a mutex, is raised and lowered by connectionOpened and connectionClosed.
 * hasDatabaseHeader and inspectDatabaseFile consult that count, so a file this program already
 * holds is not opened again through a plain file handle. Every inspection checks the 16-byte
 * header first, then opens through openExisting, which tries read-write before read-only and never
 * passes the create flag. Engine result codes are cut to their primary byte to tell damage from
 * other failures.
 */
#include "core/db/database_file.h"

#include "core/app/text_excerpt.h"
#include "core/db/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The 16 bytes every SQLite 3 database file begins with; a database is never
// shorter than its 100-byte header.
constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero
// A file shorter than the header cannot be a database, so hasDatabaseHeader rejects it before
// reading; an empty file is never compared.
constexpr qint64 kHeaderSize = 100;

bool isDamage(int code)
{
    // Extended result codes carry extra bits above the low byte; masking with 0xff turns an
    // extended corrupt code back into plain SQLITE_CORRUPT, so both count as damage.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A connection that never creates the file. Read-write first, so that a
// sale cut short by a crash is rolled back as any connection would; read
// only when the file may not be written.
sqlite3* openExisting(const QString& path, int* code)
{
    const QByteArray name = QFile::encodeName(path);
    sqlite3* db = nullptr;
    *code = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (*code == SQLITE_OK)
        return db;
    // sqlite3_open_v2 can hand back a handle even when it fails; it is closed before the read-only
    // retry so no handle is left open.
    sqlite3_close(db);
    db = nullptr;
    *code = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (*code == SQLITE_OK)
        return db;
    sqlite3_close(db);
    return nullptr;
}

QString engineWords(sqlite3* db, int code)
{
    // With a connection, its last message is the most specific; without one (the open failed) only
    // the text for the bare code is available.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
}

// Every access to the count table below takes this lock.
QMutex openConnectionsMutex;

QHash<QString, int>& openConnections()
{
    // Built on first use. Keys are fileKey paths, values the number of this program's connections
    // open on that file.
    static QHash<QString, int> counts;
    return counts;
}

QString fileKey(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath resolves links and "..", so two spellings of one file share a count; it is
    // empty for a file that does not exist, hence the absolute path then.
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

}  // namespace

void connectionOpened(const QString& path)
{
    QMutexLocker lock(&openConnectionsMutex);
    // operator[] inserts zero for a new key, so the first open makes the count 1.
    ++openConnections()[fileKey(path)];
}

void connectionClosed(const QString& path)
{
    QMutexLocker lock(&openConnectionsMutex);
    const QString key = fileKey(path);
    // Removing the key at zero keeps contains() in openInThisProgram a true test of an open
    // connection; a close with no matching open reaches -1 and is removed as well.
    if (--openConnections()[key] <= 0)
        openConnections().remove(key);
}

bool openInThisProgram(const QString& path)
{
    QMutexLocker lock(&openConnectionsMutex);
    return openConnections().contains(fileKey(path));
}

bool hasDatabaseHeader(const QString& path)
{
    // Skips the plain read: closing that QFile would drop the process's locks on a file the engine
    // holds.
    if (openInThisProgram(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kHeaderSize)
        return false;
    // sizeof kHeader is 16, the 15 visible characters plus the terminating zero, so the zero byte
    // is compared too.
    return file.read(sizeof kHeader) == QByteArray(kHeader, sizeof kHeader);
}

DatabaseInspection inspectDatabaseFile(const QString& path)
{
    DatabaseInspection result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.state = DatabaseFileState::Missing;
        return result;
    }
    if (!info.isFile()) {
        result.state = DatabaseFileState::NotADatabase;
        result.detail = u"a folder"_s;
        return result;
    }
    // A file already open here was checked when it opened; reading it again through QFile would
    // risk losing the engine's locks.
    if (!openInThisProgram(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.state = DatabaseFileState::Unreadable;
            result.detail = file.errorString();
            return result;
        }
        if (!hasDatabaseHeader(path)) {
            result.state = DatabaseFileState::NotADatabase;
            // The detail quotes up to the first 4096 bytes, passed through printableExcerpt, so
            // the message shows what the file really holds.
            result.detail = file.size() == 0 ? u"an empty file"_s : u"\""_s + printableExcerpt(file.read(4096)) + u'"';
            return result;
        }
    }

    int code = SQLITE_OK;
    // Reached only with a valid header or a file already open here, so the engine never takes an
    // empty file for a new database.
    sqlite3* db = openExisting(path, &code);
    if (!db) {
        result.state = isDamage(code) ? DatabaseFileState::Damaged : DatabaseFileState::Unreadable;
        // The handle was already closed by openExisting, so the text comes from the code alone.
        result.detail = engineWords(nullptr, code);
        return result;
    }
    // Waits up to five seconds for another connection's lock before a step reports busy.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    code =
        sqlite3_prepare_v2(db, "select lower(name) from sqlite_master where type = 'table'", -1, &statement, nullptr);
    QSet<QString> present;
    // The loop runs while prepare succeeded or a row came back; a failed prepare skips it, and its
    // code is judged below like a failed step.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            present.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    }
    if (code != SQLITE_DONE) {
        result.state = isDamage(code) ? DatabaseFileState::Damaged : DatabaseFileState::Unreadable;
        result.detail = engineWords(db, code);
    } else {
        // Example: requiredTables() naming tables a and b with only a present gives LacksTables
        // and missingTables = [b].
        for (const QString& table : requiredTables()) {
            if (!present.contains(table))
                result.missingTables << table;
        }
        result.state = result.missingTables.isEmpty() ? DatabaseFileState::Ready : DatabaseFileState::LacksTables;
    }
    // sqlite3_finalize accepts a null statement, so this cleanup also holds when prepare failed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

QString integrityProblems(const QString& path)
{
    if (!hasDatabaseHeader(path))
        return u"not a database file"_s;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList problems;
    sqlite3_stmt* statement = nullptr;
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(5)", -1, &statement, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    if (code != SQLITE_DONE)
        problems << engineWords(db, code);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // A sound file yields exactly one row, "ok"; anything else is returned with its rows joined by
    // semicolons.
    if (problems == QStringList {u"ok"_s})
        return {};
    return problems.join(u"; "_s);
}

QString copyDatabaseFile(const QString& databasePath, const QString& targetPath)
{
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    auto closeAll = [&] {
        sqlite3_close(source);
        sqlite3_close(target);
    };
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &source, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK
        || sqlite3_open_v2(
               QFile::encodeName(targetPath).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
               != SQLITE_OK) {
        // The message comes from the target handle when one exists, else from the source.
        const QString error = QString::fromUtf8(sqlite3_errmsg(target ? target : source));
        closeAll();
        return error;
    }
    sqlite3_busy_timeout(source, 5000);

    int rc = SQLITE_ERROR;
    // If the backup cannot start, rc stays SQLITE_ERROR and the message is read from the target
    // below.
    if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main")) {
        // Copy in steps; a step that meets another workstation's write lock
        // waits a moment and goes on.
        int busyRetries = 0;
        for (;;) {
            // 1024 pages per step; between steps other connections can write.
            rc = sqlite3_backup_step(backup, 1024);
            if (rc == SQLITE_DONE)
                break;
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                // 400 retries of 25 ms give up after about ten seconds of lock.
                if (++busyRetries > 400)
                    break;
                QThread::msleep(25);
            } else if (rc != SQLITE_OK) {
                break;
            }
        }
        sqlite3_backup_finish(backup);
    }
    QString error;
    if (rc != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(target));
        // The target may report no error when the failure came from the source; the code's own
        // text is used then.
        if (error.isEmpty() || error == u"not an error"_s)
            error = QString::fromUtf8(sqlite3_errstr(rc));
    } else {
        // The copy stands alone: a rollback journal, so it opens from a
        // read-only flash drive as well.
        sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    closeAll();
    return error;
}

bool databaseInUse(const QString& path)
{
    // A missing file or one without the header is never opened here and reports not in use.
    if (!hasDatabaseHeader(path))
        return false;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // In exclusive locking mode the first read takes the file for this
    // connection alone, which fails while any other connection holds it.
    if (code == SQLITE_OK)
        code = sqlite3_exec(db,
            "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; select count(*) from sqlite_master; ROLLBACK;", nullptr,
            nullptr, nullptr);
    sqlite3_close(db);
    const int primary = code & 0xff;
    // BUSY or LOCKED from the exclusive transaction means another connection holds the file; any
    // other failure reports not in use.
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace korvel
