#include "core/db/data_folder_setup.h"

#include "core/app/clock.h"
#include "core/app/stand_in_pictures.h"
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

void removeDatabaseFiles(const QString& path)
{
    for (const QString& suffix : {QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s})
        QFile::remove(path + suffix);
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

// Draws the pictures of the quick-sale buttons that name one.
void drawButtonPictures(const QString& databasePath, const QString& folder)
{
    const QString name = u"korvel-setup-buttons"_s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(databasePath);
        if (db.open()) {
            QSqlQuery query(u"select de_pict, de_aliase from declare_product where de_pict <> '' order by de_no"_s, db);
            int index = 0;
            while (query.next())
                drawButtonPicture(
                    folder + u"pict_button/"_s + query.value(0).toString(), query.value(1).toString(), index++);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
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
    QDir root(options.folder);
    if (!root.mkpath(u"."_s)) {
        result.error = u"cannot create the folder "_s + options.folder;
        return result;
    }
    QString folder = root.absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    result.databasePath = databaseFileIn(folder);

    if (QFileInfo::exists(result.databasePath) && !options.force) {
        result.error = u"the database "_s + result.databasePath + u" already exists; add --force to replace it"_s;
        return result;
    }
    for (const QString& sub : kSubfolders) {
        if (!root.mkpath(sub)) {
            result.error = u"cannot create the folder "_s + folder + sub;
            return result;
        }
    }

    // Build beside the target and move it in place, so a failure never
    // leaves half a database where the program would find it.
    const QString building = result.databasePath + u".building"_s;
    removeDatabaseFiles(building);
    QString error = buildDatabase(building, options);
    if (error.isEmpty() && options.generate)
        error = generateShop(building, *options.generate, today());
    if (!error.isEmpty()) {
        removeDatabaseFiles(building);
        result.error = error;
        return result;
    }
    removeDatabaseFiles(result.databasePath);
    if (!QFile::rename(building, result.databasePath)) {
        removeDatabaseFiles(building);
        result.error = u"cannot write "_s + result.databasePath;
        return result;
    }

    if (!writeTextFile(folder + u"APP_PROVIDER.txt"_s, QDir::toNativeSeparators(result.databasePath) + u"\r\n"_s)
        || !writeTextFile(folder + u"APP_CASH.txt"_s, u"0"_s)) {
        result.error = u"cannot write APP_PROVIDER.txt or APP_CASH.txt in "_s + folder;
        return result;
    }
    if (const QStringList failed = drawStandInPictures(folder); !failed.isEmpty()) {
        result.error = u"cannot write the pictures "_s + failed.join(u", "_s);
        return result;
    }
    drawButtonPictures(result.databasePath, folder);
    result.ok = true;
    return result;
}

}  // namespace korvel
