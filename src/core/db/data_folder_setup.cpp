#include "core/db/data_folder_setup.h"

#include "core/app/clock.h"
#include "core/app/data_home.h"
#include "core/app/stand_in_pictures.h"
#include "core/db/database_file.h"
#include "core/db/schema.h"
#include "core/users/password_hash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

const QStringList kSubfolders = {u"backup"_s, u"CSV"_s, u"picture"_s, u"pict_button"_s, u"pict_money"_s};

bool writeTextFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// Runs the scripts into a new database file; returns an error text or empty.
QString buildDatabase(const QString& path, const DataFolderOptions& options)
{
    static std::atomic<int> counter {0};
    const QString name = u"korvel-setup#"_s + QString::number(++counter);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery query(db);
        QStringList scripts = {u"schema"_s, u"seed"_s};
        if (options.demo)
            scripts << u"demo"_s;
        db.transaction();
        for (const QString& script : scripts) {
            const QString text = databaseScript(script);
            if (text.isEmpty()) {
                error = u"missing script "_s + script;
                break;
            }
            for (const QString& statement : splitSqlScript(text)) {
                if (!query.exec(statement)) {
                    error = query.lastError().text() + u" in "_s + script + u": "_s + statement.left(120);
                    break;
                }
            }
            if (!error.isEmpty())
                break;
        }
        if (error.isEmpty()) {
            const QString hash = hashPassword(options.adminPassword);
            query.prepare(u"update market set passwd = :hash where usrname = 'admin'"_s);
            query.bindValue(u":hash"_s, hash);
            if (hash.isEmpty() || !query.exec())
                error = u"cannot store the administrator's password"_s;
        }
        if (error.isEmpty() && !db.commit())
            error = db.lastError().text();
        if (!error.isEmpty())
            db.rollback();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Draws the pictures of the quick-sale buttons that name one; returns the
// files it could not write.
QStringList drawButtonPictures(const QString& databasePath, const QString& folder)
{
    const QString name = u"korvel-setup-buttons"_s;
    QStringList failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(databasePath);
        if (db.open()) {
            QSqlQuery query(u"select de_pict, de_aliase from declare_product where de_pict <> '' order by de_no"_s, db);
            int index = 0;
            while (query.next()) {
                const QString file = u"pict_button/"_s + query.value(0).toString();
                if (!drawButtonPicture(folder + file, query.value(1).toString(), index++))
                    failed << file;
            }
        } else {
            failed << u"pict_button/"_s;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failed;
}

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
    QString aside = info.absolutePath() + u"/data-replaced-"_s + stamp + u".s3db"_s;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.absolutePath() + u"/data-replaced-"_s + stamp + u'-' + QString::number(n) + u".s3db"_s;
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
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + entry.fileName();
        if (entry.isDir()) {
            if (!QDir().mkpath(target)) {
                *failed << target;
                ok = false;
                continue;
            }
            ok = moveInMissing(withSlash(entry.absoluteFilePath()), withSlash(target), failed) && ok;
        } else if (!QFileInfo::exists(target) && !QFile::rename(entry.absoluteFilePath(), target)) {
            *failed << target;
            ok = false;
        }
    }
    return ok;
}

}  // namespace

QString databaseFileIn(const QString& folder)
{
    return QDir(folder).absoluteFilePath(u"data.s3db"_s);
}

DataFolderResult createDataFolder(const DataFolderOptions& options)
{
    DataFolderResult result;
    if (options.folder.isEmpty()) {
        result.error = u"no data folder given"_s;
        return result;
    }
    const QString folder = withSlash(QDir::cleanPath(QFileInfo(options.folder).absoluteFilePath()));
    result.databasePath = databaseFileIn(folder);

    const bool replacing = QFileInfo::exists(result.databasePath);
    if (replacing && !options.force) {
        result.error = u"the database "_s + result.databasePath
                       + u" already exists; add --force to move it aside and make a new one"_s;
        return result;
    }
    if (replacing && databaseInUse(result.databasePath)) {
        result.error = u"the database "_s + result.databasePath
                       + u" is open in a program (a till?); close Korvel on every computer, then try again"_s;
        return result;
    }

    const bool folderExisted = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        result.error = u"cannot create the folder "_s + folder;
        return result;
    }
    // Everything is made here first; the data folder changes only when all is written.
    const QString building = folder + u".korvel-setup-building/"_s;
    QDir(building).removeRecursively();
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
    const QString newDatabase = databaseFileIn(building);
    QString error = buildDatabase(newDatabase, options);
    if (error.isEmpty() && options.generate)
        error = generateShop(newDatabase, *options.generate, today());
    if (!error.isEmpty())
        return fail(error);
    QStringList failed;
    if (!writeTextFile(building + u"APP_CASH.txt"_s, u"0"_s))
        failed << u"APP_CASH.txt"_s;
    failed << drawStandInPictures(building) << drawButtonPictures(newDatabase, building);
    if (!failed.isEmpty())
        return fail(
            u"cannot write "_s + failed.join(u", "_s) + u" (is the disk full?); the data folder was left as it was"_s);

    // Every file is written: the earlier database goes aside, the new one in.
    if (replacing) {
        result.movedAside = moveAside(result.databasePath, &error);
        if (result.movedAside.isEmpty())
            return fail(error);
    }
    if (!QFile::rename(newDatabase, result.databasePath)) {
        if (replacing)
            QFile::rename(result.movedAside, result.databasePath);
        return fail(u"cannot move the new database to "_s + result.databasePath);
    }
    failed.clear();
    moveInMissing(building, folder, &failed);
    QDir(building).removeRecursively();
    if (!writeTextFile(providerFilePath(folder), QDir::toNativeSeparators(result.databasePath) + u"\r\n"_s))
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
    result.databasePath =
        database.isEmpty() ? databaseFileIn(dataFolder) : QDir::cleanPath(QFileInfo(database).absoluteFilePath());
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
