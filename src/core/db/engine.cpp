/*
 * Turns the text of APP_PROVIDER.txt into an engine choice and supplies the SQL fragments that
 * differ between SQLite and PostgreSQL. For a server, parseServerAddress checks the address and
 * passwordFileProblem vets the data folder's password file. serverConnectOptions then builds the
 * option string that openServerConnection hands to the QPSQL driver, along with host, port,
 * database and user. commitDurability afterwards reports how an open connection syncs its commits.
 */
#include "core/db/engine.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// A value of a libpq connection string: quoted, with its quotes and
// backslashes escaped. Qt's driver joins the options with blanks in place of
// semicolons, so a value holding one cannot be passed.
QString quotedOption(QString value)
{
    // Backslashes are doubled before quotes are escaped, otherwise the backslash added in front of
    // each quote would be doubled as well. Example: a'b\c becomes 'a\'b\\c'.
    value.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
    return u'\'' + value + u'\'';
}

}  // namespace

bool isServerAddress(const QString& provider)
{
    const QString text = provider.trimmed();
    return text.startsWith(u"postgresql://"_s, Qt::CaseInsensitive)
           || text.startsWith(u"postgres://"_s, Qt::CaseInsensitive);
}

Engine engineOf(const QString& provider)
{
    return isServerAddress(provider) ? Engine::PostgreSQL : Engine::SQLite;
}

QString rowLockClause(Engine engine)
{
    return engine == Engine::PostgreSQL ? u" for update"_s : QString();
}

QString storageClassOf(Engine engine, const QString& column)
{
    if (engine == Engine::SQLite)
        return u"typeof("_s + column + u')';
    // The outer null test is needed because pg_typeof of a NULL value still gives the column's
    // declared type. NUMERIC maps to "real", BOOLEAN to "integer", and any type not listed to
    // "text".
    return u"case when "_s + column + u" is null then 'null' else case pg_typeof("_s + column
           + u")::text when 'double precision' then 'real' when 'real' then 'real' when 'numeric' then 'real' "_s
             u"when 'integer' then 'integer' when 'bigint' then 'integer' when 'smallint' then 'integer' "_s
             u"when 'boolean' then 'integer' when 'bytea' then 'blob' else 'text' end end"_s;
}

QString leadingIntegerOf(Engine engine, const QString& text)
{
    if (engine == Engine::SQLite)
        return u"cast("_s + text + u" as integer)"_s;
    // A text of digits alone (nearly every stored date's parts) is cast at
    // once; the pattern is read only for the others.
    return u"(case when "_s + text + u" ~ '^[0-9]+$' then cast("_s + text
           + u" as bigint) else coalesce(cast(substring("_s + text
           + u" from '^[ \\t\\n\\v\\f\\r]*([-+]?[0-9]+)') as bigint), case when "_s + text
           + u" is null then null else 0 end) end)"_s;
}

QString dbKindOf(Engine engine)
{
    return engine == Engine::PostgreSQL ? u"4"_s : u"3"_s;
}

ServerAddress parseServerAddress(const QString& address)
{
    ServerAddress result;
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !isServerAddress(address)) {
        result.error = u"not a postgresql:// address"_s;
        return result;
    }
    if (!url.password().isEmpty()) {
        result.error = u"the address holds a password; keep it in the password file (~/.pgpass, or APP_PGPASS.txt "
                       u"in the data folder, readable only by its owner), never in APP_PROVIDER.txt"_s;
        return result;
    }
    // An address without a host keeps the default localhost; one without a port gets 5432.
    if (!url.host().isEmpty())
        result.host = url.host();
    result.port = url.port(5432);
    result.user = url.userName();
    // The path without its leading slash is the database: "/shop" gives "shop", while "" or "/a/b"
    // is refused.
    result.database = url.path().mid(1);
    if (result.database.isEmpty() || result.database.contains(u'/')) {
        result.error = u"the address names no database (postgresql://user@host:port/database)"_s;
        return result;
    }
    const QUrlQuery query(url);
    // Only sslmode is accepted; the first other option stops the parse with an error.
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name == u"sslmode"_s) {
            result.sslMode = value;
        } else {
            result.error = u"the address's option "_s + name + u" is not one the program uses (only sslmode)"_s;
            return result;
        }
    }
    // A semicolon in any of these parts makes the whole address unusable.
    for (const QString& part : {result.host, result.user, result.database, result.sslMode}) {
        if (part.contains(u';')) {
            result.error = u"a part of the address holds a semicolon"_s;
            return result;
        }
    }
    return result;
}

QString serverPasswordFilePath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(u"APP_PGPASS.txt"_s);
}

QString passwordFileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Any group or other permission bit refuses the file: mode 0640 fails, 0600 passes.
    if (info.permissions() & others)
        return u"the password file %1 may be read by others than its owner; allow only its owner to read it "
               u"(chmod 600 %1)"_s.arg(QDir::toNativeSeparators(path));
    return {};
}

QString serverConnectOptions(const ServerAddress& address, const QString& dataFolder)
{
    QStringList options {u"connect_timeout=10"_s, u"application_name=korvel"_s};
    if (!address.sslMode.isEmpty())
        options << u"sslmode="_s + quotedOption(address.sslMode);
    if (!dataFolder.isEmpty()) {
        const QString file = serverPasswordFilePath(dataFolder);
        // The options are joined with semicolons, so a password-file path that holds one is left
        // out rather than passed.
        if (QFileInfo::exists(file) && !file.contains(u';'))
            options << u"passfile="_s + quotedOption(QDir::toNativeSeparators(file));
    }
    return options.join(u';');
}

QSqlDatabase openServerConnection(
    const QString& name, const QString& address, const QString& dataFolder, QString* error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
    const ServerAddress server = parseServerAddress(address);
    if (!server.isValid()) {
        *error = server.error + u": "_s + address;
        // addDatabase has already registered the connection under `name`, even though it is
        // returned unopened here.
        return db;
    }
    if (!dataFolder.isEmpty()) {
        if (const QString problem = passwordFileProblem(serverPasswordFilePath(dataFolder)); !problem.isEmpty()) {
            *error = problem;
            return db;
        }
    }
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    db.setConnectOptions(serverConnectOptions(server, dataFolder));
    if (!db.open())
        *error = db.lastError().text();
    return db;
}

QString commitDurability(const QSqlDatabase& connection)
{
    QSqlQuery query(connection);
    // A failed or empty read yields "?". finish() releases the result so the same query object can
    // run the next statement.
    const auto read = [&](const QString& sql) {
        const QString value = query.exec(sql) && query.next() ? query.value(0).toString() : u"?"_s;
        query.finish();
        return value;
    };
    if (connection.driver() && connection.driver()->dbmsType() == QSqlDriver::PostgreSQL)
        return u"synchronous_commit "_s + read(u"show synchronous_commit"_s) + u", fsync "_s + read(u"show fsync"_s);
    // SQLite reports the level as a number: 2 reads as "FULL". An out-of-range or non-numeric
    // answer is shown as returned.
    static const QStringList levels {u"OFF"_s, u"NORMAL"_s, u"FULL"_s, u"EXTRA"_s};
    const QString level = read(u"pragma synchronous"_s);
    bool ok = false;
    const int index = level.toInt(&ok);
    return u"synchronous "_s + (ok && index >= 0 && index < levels.size() ? levels[index] : level);
}

}  // namespace korvel
