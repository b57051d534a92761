/*
 * Reads, writes and backs up the cash drawer's port file. Each function first resolves the file
 * name through drawerPortFilePath, so reads and writes reach the same file even when its name is
 * in another letter case. Callers keep a backup before writing and restore it when the matching
 * database commit fails.
 */
#include "core/app/drawer_port.h"

#include "core/app/data_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

bool replaceFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    // QSaveFile renames its temporary over the target only on commit, so a short write or a failed
    // commit leaves the old file and reports why.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

QString drawerPortFilePath(const QString& dataFolder)
{
    const QString path = cashPortFilePath(dataFolder);
    if (QFileInfo::exists(path))
        return path;
    const QString name = QFileInfo(path).fileName();
    // On a case-sensitive file system only "app_cash.txt" may exist. The first entry that matches
    // without regard to case is used, else the exact name for a new file.
    const QStringList files = QDir(dataFolder).entryList(QDir::Files);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dataFolder + file;
    }
    return path;
}

DrawerPortFile readDrawerPortFile(const QString& dataFolder)
{
    DrawerPortFile result;
    result.path = drawerPortFilePath(dataFolder);
    QFile file(result.path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    result.readable = true;
    result.text = QString::fromUtf8(file.readAll()).trimmed();
    bool ok = false;
    const int port = result.text.toInt(&ok);
    // A text that is not a whole number leaves port empty while readable stays true, so a bad file
    // can be told apart from a missing one.
    if (ok)
        result.port = port;
    return result;
}

bool writeDrawerPortFile(const QString& dataFolder, int port, QString* error)
{
    return replaceFile(drawerPortFilePath(dataFolder), QByteArray::number(port), error);
}

DrawerPortBackup keepDrawerPortFile(const QString& dataFolder)
{
    DrawerPortBackup backup;
    backup.path = drawerPortFilePath(dataFolder);
    QFile file(backup.path);
    if (file.open(QIODevice::ReadOnly)) {
        backup.existed = true;
        backup.content = file.readAll();
    }
    return backup;
}

bool restoreDrawerPortFile(const DrawerPortBackup& backup)
{
    // When there was no file before the write, restoring means removing any file the write
    // created. A file that is already absent counts as success.
    if (!backup.existed)
        return !QFileInfo::exists(backup.path) || QFile::remove(backup.path);
    return replaceFile(backup.path, backup.content, nullptr);
}

}  // namespace korvel
