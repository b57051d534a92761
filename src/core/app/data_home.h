#pragma once

#include <QString>

namespace korvel {

// The data folder: $KORVEL_HOME when set, else ~/Korvel (C:\Korvel on Windows).
// Always ends with a '/' so file names can be appended.
QString defaultDataFolder();

// File names inside a data folder.
QString providerFilePath(const QString& dataFolder);  // APP_PROVIDER.txt
QString cashPortFilePath(const QString& dataFolder);  // APP_CASH.txt

// The command that prepares a data folder, for error messages.
QString setupCommandHint(const QString& dataFolder);

}  // namespace korvel
