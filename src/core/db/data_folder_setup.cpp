/*
 * Sets up a data folder: it makes a new database (an SQLite file, or tables on a PostgreSQL
 * server), the folder's subfolders and pictures, and the provider file that names the database, or
 * it points an existing folder at a database file that is already there. createDataFolder writes
 * everything into a building folder inside the data folder first, then moves any earlier database
 * file aside, renames the new one in, moves the built files across and writes the provider file
 * last. createServerDatabase runs the whole server set-up in one transaction. When a shop is
 * generated, it is first built in a temporary SQLite file and then copied to the server. Each
 * public function reports its outcome in a DataFolderResult, and a non-empty error means it
 * failed.
 */
#include "core/db/data_folder_setup.h"

#include "core/app/clock.h"
#include "core/app/data_home.h"
#include "core/app/stand_in_pictures.h"
#include "core/db/database_file.h"
#include "core/db/engine.h"
#include "core/db/schema.h"
#include "core/db/server_copy.h"
#include "core/users/password_hash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// These are made inside the building folder and later moved into the data folder together with
// everything else.
const QStringList kSubfolders = {u"backup"_s, u"CSV"_s, u"picture"_s, u"pict_button"_s, u"pict_money"_s};

// QSaveFile writes to a temporary file and replaces `path` only on commit(), so a failed write
// leaves any earlier file as it was; a failed write() also makes commit() return false.
bool writeTextFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// Makes the tables, keys and triggers, on an open connection inside its
// transaction; returns an error text or empty.
QString runSchema(QSqlQuery& query, Engine engine)
{
    // The statements run in order; the first failure stops the run, and the error quotes at most
    // the first 120 characters of that statement.
    for (const QString& statement : schemaStatements(engine)) {
        if (!query.exec(statement))
            return query.lastError().text() + u" in schema: "_s + statement.left(120);
    }
    return {};
}

// Runs the schema, seed (and demo) and stores the administrator's password,
// on an open connection inside its transaction; returns an error text or empty.
QString runScripts(QSqlQuery& query, Engine engine, const DataFolderOptions& options)
{
    // The seed script always runs and the demo script only when asked; both run after the schema,
    // so their rows meet the tables, keys and triggers already in place.
    QStringList scripts = {u"seed"_s};
    if (options.demo)
        scripts << u"demo"_s;
    if (const QString error = runSchema(query, engine); !error.isEmpty())
        return error;
    for (const QString& script : scripts) {
        const QString text = databaseScript(script);
        // An empty script text counts as a missing script rather than as a script with no
        // statements.
        if (text.isEmpty())
            return u"missing script "_s + script;
        for (const QString& statement : splitSqlScript(text)) {
            if (!query.exec(statement))
                return query.lastError().text() + u" in "_s + script + u": "_s + statement.left(120);
        }
    }
    // On a server, the identity statements run after every script, so they see all the rows the
    // scripts inserted.
    if (engine == Engine::PostgreSQL) {
        for (const QString& statement : identityResyncStatements()) {
            if (!query.exec(statement))
                return query.lastError().text() + u" in "_s + statement;
        }
    }
    // The hash is bound, never spliced into the SQL; an empty hash is reported the same way as a
    // failed update.
    const QString hash = hashPassword(options.adminPassword);
    query.prepare(u"update market set passwd = :hash where usrname = 'admin'"_s);
    query.bindValue(u":hash"_s, hash);
    if (hash.isEmpty() || !query.exec())
        return u"cannot store the administrator's password"_s;
    return {};
}

// Runs the scripts into a new database file; returns an error text or empty.
QString buildDatabase(const QString& path, const DataFolderOptions& options)
{
    // A running number gives each call its own connection name, so repeated or concurrent builds
    // never reuse a registered Qt connection.
    static std::atomic<int> counter {0};
    const QString name = u"korvel-setup#"_s + QString::number(++counter);
    QString error;
    {
        // Opening a path that does not exist makes a new empty SQLite file there.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery query(db);
        // On failure the rollback leaves the file without tables; the file itself stays, and the
        // caller's building or temporary folder disposes of it.
        db.transaction();
        error = runScripts(query, Engine::SQLite, options);
        if (error.isEmpty() && !db.commit())
            error = db.lastError().text();
        if (!error.isEmpty())
            db.rollback();
        // The query and the database handle live only inside this block, so no copy of the
        // connection is alive when removeDatabase() runs below.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// The Korvel tables a server's database already holds.
QStringList korvelTablesOn(QSqlDatabase& db)
{
    // A failed query gives an empty list, which the caller treats as a database with no Korvel
    // tables.
    QStringList found;
    QSqlQuery query(db);
    if (query.exec(
            u"select lower(table_name) from information_schema.tables where table_schema = current_schema()"_s)) {
        while (query.next()) {
            // Table names are lowered so that they match the required names whatever case the
            // server reports.
            if (requiredTables().contains(query.value(0).toString()))
                found << query.value(0).toString();
        }
    }
    return found;
}

// Why the server's database cannot hold a shop because of how it orders
// text, or empty text. Lists and searches order text by its characters'
// codes, as a database file does; a database whose text follows a
// language's rules (Thai ones pass over leading vowels) would list products
// in another order and miss prefix searches.
QString textOrderProblem(QSqlDatabase& db, const QString& address)
{
    QSqlQuery query(db);
    // The comparison runs under the database's own text order. Under code order, 'B' (U+0042)
    // sorts before 'a' (U+0061), and 'ก' (U+0E01) sorts before 'เ' (U+0E40). If the query itself
    // fails, its error text blocks the set-up as well.
    if (!query.exec(u"select case when 'B' < 'a' and 'กา' < 'เก' then 1 else 0 end"_s) || !query.next())
        return query.lastError().text();
    if (query.value(0).toInt() == 1)
        return {};
    return u"the database "_s + address
           + u" orders text by a language's rules; Korvel needs the order of the characters' codes, as in a "_s
             u"database file: make the database with createdb --locale=C.UTF-8 --template=template0"_s;
}

// Moves the Korvel tables and functions of the server's current schema into
// a new schema of their own; returns its name, or empty with `error`.
QString moveAsideOnServer(QSqlQuery& query, const QStringList& tables, QString* error)
{
    // The schema name carries the date and time to the second; its uniqueness is left to the
    // create statement.
    const QString schema = u"korvel_replaced_"_s + currentDateTime().toString(u"yyyyMMdd_HHmmss"_s);
    QStringList statements {u"create schema "_s + schema};
    for (const QString& table : tables)
        statements << u"alter table "_s + table + u" set schema "_s + schema;
    // The backslash makes LIKE match the underscore literally. The regprocedure text includes the
    // argument types, so each alter statement names one exact function.
    if (!query.exec(u"select p.oid::regprocedure::text from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                    u"where n.nspname = current_schema() and p.proname like 'korvel\\_%'"_s)) {
        *error = query.lastError().text();
        return {};
    }
    while (query.next())
        statements << u"alter function "_s + query.value(0).toString() + u" set schema "_s + schema;
    // These statements run inside the caller's transaction, so a later failure there moves the
    // tables back.
    for (const QString& statement : statements) {
        if (!query.exec(statement)) {
            *error = query.lastError().text() + u" in "_s + statement;
            return {};
        }
    }
    return schema;
}

// Draws the pictures of the quick-sale buttons that name one; returns the
// files it could not write.
QStringList drawButtonPictures(const QString& databasePath, const QString& folder, const QString& dataFolder)
{
    // One fixed name is used; removeDatabase() below frees it before the function returns.
    const QString name = u"korvel-setup-buttons"_s;
    QStringList failed;
    {
        QString error;
        // openServerConnection hands back an already open connection, or one that is not open on
        // failure; a file connection is only registered here and opened below.
        QSqlDatabase db = isServerAddress(databasePath) ? openServerConnection(name, databasePath, dataFolder, &error)
                                                        : QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        if (!isServerAddress(databasePath))
            db.setDatabaseName(databasePath);
        if (db.isOpen() || db.open()) {
            // Only products with a picture name are drawn, in order of de_no; `index` counts these
            // rows and is passed to each drawing.
            QSqlQuery query(u"select de_pict, de_aliase from declare_product where de_pict <> '' order by de_no"_s, db);
            int index = 0;
            while (query.next()) {
                const QString file = u"pict_button/"_s + query.value(0).toString();
                if (!drawButtonPicture(folder + file, query.value(1).toString(), index++))
                    failed << file;
            }
        } else {
            // When the database cannot be opened, the whole pict_button folder is reported as
            // failed.
            failed << u"pict_button/"_s;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failed;
}

// Callers build paths with plain concatenation, so folder names must end in a slash.
QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// data-replaced-<date and time>.s3db beside the database, with its journal
// files, so the earlier shop stays whole under a name nothing opens.
QString moveAside(const QString& databasePath, QString* error)
{
    const QFileInfo info(databasePath);
    const QString stamp = currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    // If that name is taken, the suffixes -2, -3 and so on are tried until a free name is found.
    QString aside = info.absolutePath() + u"/data-replaced-"_s + stamp + u".s3db"_s;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.absolutePath() + u"/data-replaced-"_s + stamp + u'-' + QString::number(n) + u".s3db"_s;
    // The main file is renamed first. If that fails, nothing has moved; the journal files' renames
    // that follow are not checked.
    if (!QFile::rename(databasePath, aside)) {
        *error = u"cannot move "_s + databasePath + u" aside to "_s + aside;
        return {};
    }
    for (const QString& suffix : {u"-wal"_s, u"-shm"_s, u"-journal"_s}) {
        if (QFileInfo::exists(databasePath + suffix))
            QFile::rename(databasePath + suffix, aside + suffix);
    }
    return aside;
}

// Moves what `from` holds into `to`, keeping every file `to` already has.
bool moveInMissing(const QString& from, const QString& to, QStringList* failed)
{
    QDir source(from);
    bool ok = true;
    // Hidden entries are included, so the building folder's whole content is carried over.
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + entry.fileName();
        // Directories are merged and files are moved only where the target lacks them. A file that
        // is kept in `to` stays behind in `from`, and the caller removes it with the building
        // folder.
        if (entry.isDir()) {
            if (!QDir().mkpath(target)) {
                *failed << target;
                ok = false;
                continue;
            }
            // The recursion is written before `&& ok` so that it runs even after an earlier
            // failure.
            ok = moveInMissing(withSlash(entry.absoluteFilePath()), withSlash(target), failed) && ok;
        } else if (!QFileInfo::exists(target) && !QFile::rename(entry.absoluteFilePath(), target)) {
            *failed << target;
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// A folder's database file is always named data.s3db.
QString databaseFileIn(const QString& folder)
{
    return QDir(folder).absoluteFilePath(u"data.s3db"_s);
}

DataFolderResult createServerDatabase(const DataFolderOptions& options)
{
    DataFolderResult result;
    // The trimmed address is the path this result reports.
    result.databasePath = options.serverAddress.trimmed();
    // A generated shop is made in a database file first (the generator
    // writes through SQLite's own interface, quickly) and then copied to the
    // server whole, in the same transaction as the schema.
    QTemporaryDir generated;
    // The temporary folder, with the generated file in it, is removed when `generated` goes out of
    // scope, on every return.
    const QString generatedFile = generated.filePath(u"data.s3db"_s);
    if (options.generate) {
        if (!generated.isValid()) {
            result.error = u"cannot make a temporary folder for the generated shop"_s;
            return result;
        }
        // The file copy gets no server address and no demo rows: the generated shop takes the
        // place of the demo.
        DataFolderOptions fileOptions = options;
        fileOptions.serverAddress.clear();
        fileOptions.demo = false;
        result.error = buildDatabase(generatedFile, fileOptions);
        if (result.error.isEmpty())
            result.error = generateShop(generatedFile, *options.generate, today());
        if (!result.error.isEmpty())
            return result;
    }
    static std::atomic<int> counter {0};
    const QString name = u"korvel-setup-server#"_s + QString::number(++counter);
    QString dataFolder;
    // The data folder is passed to openServerConnection and stays empty when no folder is given.
    if (!options.folder.isEmpty())
        dataFolder = withSlash(QDir::cleanPath(QFileInfo(options.folder).absoluteFilePath()));
    {
        QString error;
        QSqlDatabase db = openServerConnection(name, result.databasePath, dataFolder, &error);
        if (db.isOpen()) {
            const QStringList existing = korvelTablesOn(db);
            // The text order is checked before the existing tables, so a wrong order blocks the
            // set-up even with --force.
            const QString textOrder = textOrderProblem(db, result.databasePath);
            if (!textOrder.isEmpty()) {
                error = textOrder;
            } else if (!existing.isEmpty() && !options.force) {
                error = u"the database "_s + result.databasePath + u" already holds Korvel tables ("_s
                        + existing.join(u", "_s)
                        + u"); add --force to move them aside into a schema of their own and make new ones"_s;
            } else {
                QSqlQuery query(db);
                // The whole set-up is one transaction: a failure leaves the server as it was.
                if (!query.exec(u"begin"_s))
                    error = query.lastError().text();
                // Moving the old tables aside happens inside the transaction, so a rollback puts
                // them back.
                if (error.isEmpty() && !existing.isEmpty())
                    result.movedAside = moveAsideOnServer(query, existing, &error);
                // A generated shop needs only the schema and then the copied rows; otherwise the
                // schema, the seed scripts and the password run as for a file.
                if (error.isEmpty() && options.generate) {
                    error = runSchema(query, Engine::PostgreSQL);
                    if (error.isEmpty())
                        error = copyDatabaseFileToServer(db, generatedFile);
                } else if (error.isEmpty()) {
                    error = runScripts(query, Engine::PostgreSQL, options);
                }
                if (error.isEmpty() && !query.exec(u"commit"_s))
                    error = query.lastError().text();
                // After a rollback no schema was made, so the result names none.
                if (!error.isEmpty()) {
                    query.exec(u"rollback"_s);
                    result.movedAside.clear();
                }
                // The planner's figures for the new rows (outside the transaction: they are no data).
                if (error.isEmpty() && options.generate)
                    query.exec(u"analyze"_s);
            }
            // The connection is closed inside the block so that removeDatabase() below finds no
            // live handle.
            db.close();
        }
        result.error = error;
    }
    QSqlDatabase::removeDatabase(name);
    result.ok = result.error.isEmpty();
    return result;
}

DataFolderResult createDataFolder(const DataFolderOptions& options)
{
    DataFolderResult result;
    if (options.folder.isEmpty()) {
        result.error = u"no data folder given"_s;
        return result;
    }
    // The path is made absolute and clean and ends in a slash, so the subpaths below can be
    // concatenated.
    const QString folder = withSlash(QDir::cleanPath(QFileInfo(options.folder).absoluteFilePath()));
    const bool onServer = !options.serverAddress.isEmpty();
    result.databasePath = onServer ? options.serverAddress.trimmed() : databaseFileIn(folder);

    // Only a file can be replaced here; the server's existing tables are checked, with --force, in
    // createServerDatabase.
    const bool replacing = !onServer && QFileInfo::exists(result.databasePath);
    if (replacing && !options.force) {
        result.error = u"the database "_s + result.databasePath
                       + u" already exists; add --force to move it aside and make a new one"_s;
        return result;
    }
    // An open database is refused even with --force, because moving it aside would take it from
    // under the program that holds it.
    if (replacing && databaseInUse(result.databasePath)) {
        result.error = u"the database "_s + result.databasePath
                       + u" is open in a program (a till?); close Korvel on every computer, then try again"_s;
        return result;
    }

    // fail() removes the folder only if this call made it, and rmdir() removes only an empty
    // folder.
    const bool folderExisted = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        result.error = u"cannot create the folder "_s + folder;
        return result;
    }
    // Everything is made here first; the data folder changes only when all is written.
    const QString building = folder + u".korvel-setup-building/"_s;
    // Whatever an earlier failed run left in the building folder is cleared first.
    QDir(building).removeRecursively();
    // fail() returns the result, so each failure can `return fail(...)` in one step.
    auto fail = [&](const QString& error) {
        QDir(building).removeRecursively();
        if (!folderExisted)
            QDir().rmdir(folder);
        result.error = error;
        return result;
    };
    for (const QString& sub : kSubfolders) {
        if (!QDir().mkpath(building + sub))
            return fail(u"cannot create the folder "_s + building + sub);
    }
    QString newDatabase = databaseFileIn(building);
    QString error;
    // On a server the database is made by createServerDatabase, and its address takes the place of
    // the new file for the picture drawing below.
    if (onServer) {
        const DataFolderResult server = createServerDatabase(options);
        error = server.error;
        result.movedAside = server.movedAside;
        newDatabase = result.databasePath;
    } else {
        error = buildDatabase(newDatabase, options);
        if (error.isEmpty() && options.generate)
            error = generateShop(newDatabase, *options.generate, today());
    }
    if (!error.isEmpty())
        return fail(error);
    QStringList failed;
    if (!writeTextFile(building + u"APP_CASH.txt"_s, u"0"_s))
        failed << u"APP_CASH.txt"_s;
    // The button pictures are drawn from the product rows of the new database, before it is moved
    // into place.
    failed << drawStandInPictures(building) << drawButtonPictures(newDatabase, building, folder);
    if (!failed.isEmpty())
        return fail(
            u"cannot write "_s + failed.join(u", "_s) + u" (is the disk full?); the data folder was left as it was"_s);

    // Every file is written: the earlier database goes aside, the new one in.
    if (replacing) {
        // The earlier file goes aside only now, after every new file has been written.
        result.movedAside = moveAside(result.databasePath, &error);
        if (result.movedAside.isEmpty())
            return fail(error);
    }
    // If the new file cannot be renamed in, the earlier one is renamed back to its own name.
    if (!onServer && !QFile::rename(newDatabase, result.databasePath)) {
        if (replacing)
            QFile::rename(result.movedAside, result.databasePath);
        return fail(u"cannot move the new database to "_s + result.databasePath);
    }
    failed.clear();
    // Files the data folder already has are kept; the built copies of them are dropped with the
    // building folder.
    moveInMissing(building, folder, &failed);
    QDir(building).removeRecursively();
    // A file path is written with the platform's separators and a server address as given; the
    // line ends in CR LF.
    const QString provider = onServer ? result.databasePath : QDir::toNativeSeparators(result.databasePath);
    if (!writeTextFile(providerFilePath(folder), provider + u"\r\n"_s))
        failed << providerFilePath(folder);
    if (!failed.isEmpty()) {
        result.error = u"the database is in place, but these files could not be written: "_s + failed.join(u", "_s);
        return result;
    }
    result.ok = true;
    return result;
}

DataFolderResult writeProviderFile(const QString& folder, const QString& database)
{
    DataFolderResult result;
    const QString dataFolder = withSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    // With no database given, the folder's data.s3db is used; otherwise the given path, made
    // absolute.
    result.databasePath =
        database.isEmpty() ? databaseFileIn(dataFolder) : QDir::cleanPath(QFileInfo(database).absoluteFilePath());
    // Only a file found Ready is recorded; every other state returns its own error text before
    // anything is written.
    const DatabaseInspection found = inspectDatabaseFile(result.databasePath);
    switch (found.state) {
    case DatabaseFileState::Ready: break;
    case DatabaseFileState::Missing: result.error = u"there is no file "_s + result.databasePath; return result;
    case DatabaseFileState::NotADatabase:
        result.error = result.databasePath + u" is not a Korvel database: it is "_s + found.detail;
        return result;
    case DatabaseFileState::Damaged:
        result.error = u"the database "_s + result.databasePath + u" is damaged: "_s + found.detail;
        return result;
    case DatabaseFileState::LacksTables:
        result.error =
            u"the database "_s + result.databasePath + u" lacks the tables "_s + found.missingTables.join(u", "_s);
        return result;
    case DatabaseFileState::Unreadable:
        result.error = u"cannot open "_s + result.databasePath + u": "_s + found.detail;
        return result;
    }
    // The folder must already exist: writeProviderFile never creates it.
    if (!QFileInfo(dataFolder).isDir()) {
        result.error = u"there is no folder "_s + dataFolder;
        return result;
    }
    if (!writeTextFile(providerFilePath(dataFolder), QDir::toNativeSeparators(result.databasePath) + u"\r\n"_s)) {
        result.error = u"cannot write "_s + providerFilePath(dataFolder);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace korvel
