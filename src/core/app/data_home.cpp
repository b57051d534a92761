/*
 * Builds the data folder's location, the file paths inside it and the setup commands that name it.
 * Every file path is a plain concatenation onto the folder, which relies on defaultDataFolder
 * always ending it with '/'.
 */
#include "core/app/data_home.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace korvel {

QString defaultDataFolder()
{
    QString folder = qEnvironmentVariable("KORVEL_HOME");
    if (folder.isEmpty()) {
#ifdef Q_OS_WIN
        folder = u"C:/Korvel"_s;
#else
        folder = QDir::homePath() + u"/Korvel"_s;
#endif
    }
    // cleanPath collapses doubled separators and drops any trailing slash, so exactly one '/' is
    // added back: a KORVEL_HOME of "/data//k/" becomes "/data/k/".
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString providerFilePath(const QString& dataFolder)
{
    return dataFolder + u"APP_PROVIDER.txt"_s;
}

QString cashPortFilePath(const QString& dataFolder)
{
    return dataFolder + u"APP_CASH.txt"_s;
}

QString setupCommandHint(const QString& dataFolder)
{
    // The folder is shown in native separators and in quotes, so a path with blanks can be pasted
    // as one argument.
    return u"korvel-setup --data-dir \"%1\" --demo"_s.arg(QDir::toNativeSeparators(QDir::cleanPath(dataFolder)));
}

QString providerCommandHint(const QString& dataFolder, const QString& database)
{
    QString command =
        u"korvel-setup --data-dir \"%1\" --provider-only"_s.arg(QDir::toNativeSeparators(QDir::cleanPath(dataFolder)));
    if (!database.isEmpty())
        command += u" --database \"%1\""_s.arg(QDir::toNativeSeparators(database));
    return command;
}

}  // namespace korvel
