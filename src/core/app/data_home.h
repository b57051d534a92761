#pragma once

#include <QString>

namespace korvel {

// The data folder: $KORVEL_HOME when set, else ~/Korvel (C:\Korvel on Windows).
// Always ends with a '/' so file names can be appended.
QString defaultDataFolder();

// File names inside a data folder.
QString providerFilePath(const QString& dataFolder);  // APP_PROVIDER.txt
QString cashPortFilePath(const QString& dataFolder);  // APP_CASH.txt

// The command that prepares a new data folder, for error messages.
QString setupCommandHint(const QString& dataFolder);
// The command that only writes APP_PROVIDER.txt, naming the data folder's
// data.s3db or `database` when given; it never changes a database.
QString providerCommandHint(const QString& dataFolder, const QString& database = {});

}  // namespace korvel
