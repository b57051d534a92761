#include "core/app/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace korvel {

QString backupKey(QDate date)
{
    return date.toString(u"ddMM"_s);
}

QString backupFilePath(const QString& dataFolder, QDate date)
{
    return QDir(dataFolder).filePath(u"backup/data"_s + backupKey(date) + u".s3db"_s);
}

BackupResult backupDatabase(const QString& databasePath, const QString& targetPath)
{
    BackupResult result;
    if (!QFileInfo(databasePath).isFile()) {
        result.error = u"database not found: "_s + databasePath;
        return result;
    }
    if (!QDir().mkpath(QFileInfo(targetPath).absolutePath())) {
        result.error = u"cannot create the folder of "_s + targetPath;
        return result;
    }
    const QString partial = targetPath + u".partial"_s;
    QFile::remove(partial);

    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    auto closeAll = [&] {
        sqlite3_close(source);
        sqlite3_close(target);
    };
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_open_v2(partial.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
               != SQLITE_OK) {
        result.error = QString::fromUtf8(sqlite3_errmsg(target ? target : source));
        closeAll();
        QFile::remove(partial);
        return result;
    }
    sqlite3_busy_timeout(source, 5000);

    int rc = SQLITE_ERROR;
    if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main")) {
        // Copy in steps; a step that meets another workstation's write lock
        // waits a moment and goes on.
        int busyRetries = 0;
        for (;;) {
            rc = sqlite3_backup_step(backup, 1024);
            if (rc == SQLITE_DONE)
                break;
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                if (++busyRetries > 400)
                    break;
                QThread::msleep(25);
            } else if (rc != SQLITE_OK) {
                break;
            }
        }
        sqlite3_backup_finish(backup);
    }
    if (rc != SQLITE_DONE)
        result.error = QString::fromUtf8(sqlite3_errmsg(target));
    closeAll();
    if (rc != SQLITE_DONE) {
        QFile::remove(partial);
        if (result.error.isEmpty())
            result.error = u"backup did not complete"_s;
        return result;
    }
    QFile::remove(targetPath);
    if (!QFile::rename(partial, targetPath)) {
        QFile::remove(partial);
        result.error = u"cannot write "_s + targetPath;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace korvel
