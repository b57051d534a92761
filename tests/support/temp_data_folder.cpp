/*
 * Gives each test a fresh data folder copied from a template that is built once per process for
 * each content kind. When a PostgreSQL test cluster is configured, the folder also gets its own
 * cloned database. The constructor copies the template, clones the server database, rewrites
 * APP_PROVIDER.txt to name the copy's database, sets KORVEL_HOME and reloads the shared state from
 * the folder. exec, refuseWrites and setSetting then act on that database, and the destructor
 * drops any server database.
 */
#include "temp_data_folder.h"

#include "core/app/app_state.h"
#include "core/app/startup.h"
#include "core/db/connection.h"
#include "core/db/data_folder_setup.h"
#include "core/db/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace korvel::test {
namespace {

// Copies each file under from into to, keeping relative paths and creating parent folders, and
// stops at the first failed copy. The listed subfolders are created afterwards because a walk over
// files alone never recreates empty folders.
bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    for (const QString& sub : {u"backup"_s, u"CSV"_s, u"picture"_s, u"pict_button"_s, u"pict_money"_s})
        QDir(to).mkpath(sub);
    return true;
}

// The address of the run's PostgreSQL cluster when the suite runs on it
// (KORVEL_TEST_POSTGRES names the file that holds it), else empty text. A
// suite meant for the server ends at once when the server is missing: a
// skipped suite would pass.
QString serverAddress()
{
    // The static lambda runs on the first call only, so a missing cluster file aborts then and
    // later calls reuse the cached address.
    static const QString address = [] {
        const QString file = qEnvironmentVariable("KORVEL_TEST_POSTGRES");
        if (file.isEmpty())
            return QString();
        QFile text(file);
        if (!text.open(QIODevice::ReadOnly))
            qFatal("the suite runs on PostgreSQL, but there is no test cluster (%s is missing): "
                   "run it through ctest, which starts the cluster",
                qPrintable(file));
        return QString::fromUtf8(text.readAll()).trimmed();
    }();
    return address;
}

// Runs one statement on the cluster's maintenance database.
void onServer(const QString& sql)
{
    const QString name = u"test-cluster"_s;
    {
        QString error;
        QSqlDatabase db = openServerConnection(name, serverAddress(), {}, &error);
        QSqlQuery query(db);
        if (!db.isOpen() || !query.exec(sql))
            qFatal("the PostgreSQL test cluster refused \"%s\": %s", qPrintable(sql),
                qPrintable(db.isOpen() ? query.lastError().text() : error));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The address of database `name` on the cluster.
QString serverDatabase(const QString& name)
{
    QString address = serverAddress();
    // Keeps everything up to and including the last slash and replaces the final segment, so an
    // address ending in /main with name x ends in /x instead.
    return address.left(address.lastIndexOf(u'/') + 1) + name;
}

QString newDatabaseName(const QString& what)
{
    static int counter = 0;
    // The process id keeps names apart between suites sharing the cluster, and the counter keeps
    // them apart within one process. For example, "test" on the third call from pid 4120 gives
    // korvel_test_4120_3.
    return u"korvel_%1_%2_%3"_s.arg(what).arg(QCoreApplication::applicationPid()).arg(++counter);
}

// Builds the template folder of a kind once per process.
QString templateFolder(TempDataFolder::Content content)
{
    // The static folders live until the process ends, so one build serves every fixture of that
    // kind. A failed build leaves built false, so the function returns empty text and the next
    // call tries again.
    static QTemporaryDir seedDir;
    static QTemporaryDir demoDir;
    static bool seedBuilt = false;
    static bool demoBuilt = false;
    QTemporaryDir& dir = content == TempDataFolder::Content::Demo ? demoDir : seedDir;
    bool& built = content == TempDataFolder::Content::Demo ? demoBuilt : seedBuilt;
    if (!built) {
        DataFolderOptions options;
        options.folder = dir.path();
        options.demo = content == TempDataFolder::Content::Demo;
        // On the server, the template folder gets its own database first, and createDataFolder
        // receives its address.
        if (!serverAddress().isEmpty()) {
            const QString name = newDatabaseName(u"template"_s);
            onServer(u"create database "_s + name);
            options.serverAddress = serverDatabase(name);
        }
        const DataFolderResult result = createDataFolder(options);
        if (!result.ok)
            qWarning("cannot build the test data folder: %s", qPrintable(result.error));
        built = result.ok;
    }
    return built ? dir.path() : QString();
}

}  // namespace

// The database a template folder's APP_PROVIDER.txt names on the server.
QString templateDatabase(const QString& folder)
{
    QFile provider(QDir(folder).filePath(u"APP_PROVIDER.txt"_s));
    if (!provider.open(QIODevice::ReadOnly))
        return {};
    const QString address = QString::fromUtf8(provider.readAll()).trimmed();
    // The last segment of the stored address is the database name that clones use as their
    // template.
    return address.mid(address.lastIndexOf(u'/') + 1);
}

TempDataFolder::TempDataFolder(Content content)
{
    const QString source = templateFolder(content);
    // Any failure returns before m_valid is set, leaving KORVEL_HOME and the shared state
    // untouched.
    if (source.isEmpty() || !m_dir.isValid() || !copyTree(source, m_dir.path()))
        return;
    if (!serverAddress().isEmpty()) {
        m_serverDatabase = newDatabaseName(u"test"_s);
        // "create database ... template" copies the template database wholesale, which PostgreSQL
        // allows only while nothing else is connected to it.
        onServer(u"create database "_s + m_serverDatabase + u" template "_s + templateDatabase(source));
    }
    // APP_PROVIDER.txt names the template's database: point it at the copy.
    QFile provider(QDir(m_dir.path()).filePath(u"APP_PROVIDER.txt"_s));
    if (!provider.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Written after m_serverDatabase is set, so on the server this names the clone, and otherwise
    // the folder's own data.s3db.
    provider.write(databasePath().toUtf8());
    provider.close();
    m_valid = true;
    qputenv("KORVEL_HOME", m_dir.path().toUtf8());
    applySharedValues();
}

QString TempDataFolder::path() const
{
    // Ends in a slash so that callers can append file names directly.
    return m_dir.path() + u'/';
}

TempDataFolder::~TempDataFolder()
{
    if (!m_serverDatabase.isEmpty())
        onServer(u"drop database if exists "_s + m_serverDatabase + u" with (force)"_s);
}

QString TempDataFolder::databasePath() const
{
    if (!m_serverDatabase.isEmpty())
        return serverDatabase(m_serverDatabase);
    return QDir(m_dir.path()).filePath(u"data.s3db"_s);
}

bool TempDataFolder::onPostgres()
{
    return !serverAddress().isEmpty();
}

void TempDataFolder::applySharedValues() const
{
    AppState& state = appState();
    // Resetting to defaults first keeps values from an earlier fixture from carrying over into
    // values the folder doesn't set.
    state = AppState {};
    loadSharedValues(state, path());
}

void TempDataFolder::exec(const QString& sql) const
{
    // Same scoped-connection pattern as onServer, under a separate name so the two never collide.
    const QString name = u"test-fixture"_s;
    {
        QString error;
        QSqlDatabase db = m_serverDatabase.isEmpty() ? QSqlDatabase::addDatabase(u"QSQLITE"_s, name)
                                                     : openServerConnection(name, databasePath(), {}, &error);
        if (m_serverDatabase.isEmpty())
            db.setDatabaseName(databasePath());
        // A server connection may already come back open, so open() is tried only when it isn't.
        // SQLite connections are always opened here.
        if (!db.isOpen() && !db.open())
            QFAIL(qPrintable(db.lastError().text() + error));
        QSqlQuery query(db);
        if (!query.exec(sql))
            QFAIL(qPrintable(query.lastError().text() + u" in "_s + sql));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void TempDataFolder::refuseWrites(const QString& name, const QString& event, const QString& condition) const
{
    if (m_serverDatabase.isEmpty()) {
        // SQLite form: "create trigger NAME EVENT [when COND] begin ... end". For example, name t
        // with event "before insert on sale" aborts each matching insert.
        exec(u"create trigger "_s + name + u' ' + event + (condition.isEmpty() ? QString() : u" when "_s + condition)
             + u" begin select raise(abort, 'refused'); end"_s);
        return;
    }
    // PostgreSQL triggers need a function, so one shared function is (re)defined first. The
    // trigger then puts the condition in parentheses, as its when clause requires.
    exec(u"create or replace function korvel_test_refuse() returns trigger language plpgsql as "
         u"$$ begin raise exception 'refused'; end $$"_s);
    exec(u"create trigger "_s + name + u' ' + event + u" for each row"_s
         + (condition.isEmpty() ? QString() : u" when ("_s + condition + u')')
         + u" execute function korvel_test_refuse()"_s);
}

void TempDataFolder::setSetting(const QString& column, const QString& value) const
{
    QString quoted = value;
    // Single quotes are doubled, so a'b is stored as 'a''b'.
    quoted.replace(u"'"_s, u"''"_s);
    exec(u"update velmsys set "_s + column + u" = '"_s + quoted + u"'"_s);
    AppState& state = appState();
    // Only these four columns are mirrored into AppState. Any other column changes only the
    // database until the shared values are reloaded.
    if (column == u"langque"_s)
        state.langque = value;
    else if (column == u"lang_bill"_s)
        state.lang_bill = value;
    else if (column == u"have_vat"_s)
        state.have_vat = value;
    else if (column == u"type_vat"_s)
        state.type_vat = value;
}

QString createClusterDatabase(const QString& what)
{
    const QString name = newDatabaseName(what);
    onServer(u"create database "_s + name);
    return serverDatabase(name);
}

void dropClusterDatabase(const QString& address)
{
    onServer(u"drop database if exists "_s + address.mid(address.lastIndexOf(u'/') + 1) + u" with (force)"_s);
}

QStringList storedValues(const QString& table, const QStringList& columns, const QString& where)
{
    Db db(u"stored-values"_s);
    QStringList selected;
    for (const QString& column : columns)
        selected << column << storageClassOf(db.engine(), column);
    QStringList values;
    auto query = db.trySelect(u"select "_s + selected.join(u", "_s) + u" from "_s + table
                              + (where.isEmpty() ? QString() : u" where "_s + where) + u" limit 1"_s);
    if (!query || !query->next())
        return values;
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant value = query->value(2 * i);
        const QString storage = query->value(2 * i + 1).toString();
        const bool number = storage == u"real"_s || storage == u"integer"_s;
        // Numbers are printed with 15 significant digits, so a real 3.0 reads "3:real". A failed
        // query or an empty result gives an empty list.
        values << (number ? QString::number(value.toDouble(), 'g', 15) : value.toString()) + u':' + storage;
    }
    return values;
}

}  // namespace korvel::test
