#pragma once

#include <QString>

#include <optional>

namespace korvel {

// The cash drawer's port is the whole text of the port file in the data
// folder: "0" no drawer, "1" to "8" a serial port. The drawer reads it at
// every use, the system settings screen shows and writes it.

// The port file of a data folder: APP_CASH.txt, or the file of that name in
// another letter case when one exists (older installations wrote
// "app_cash.txt"). The drawer and the settings screen both use this name, so
// what one writes the other reads.
QString drawerPortFilePath(const QString& dataFolder);

struct DrawerPortFile {
    QString path;
    bool readable = false;
    QString error;            // why the file could not be read
    QString text;             // its whole text, trimmed
    std::optional<int> port;  // the text as a whole number, when it is one
};
DrawerPortFile readDrawerPortFile(const QString& dataFolder);

// The highest port the settings offer.
inline constexpr int kHighestSettingsPort = 8;

// Replaces the port file's text by `port` in one step: the new text is
// written beside the file and renamed over it, so a reader never sees a half
// written file. The file keeps its name (see drawerPortFilePath).
bool writeDrawerPortFile(const QString& dataFolder, int port, QString* error);

// What the port file held before a write, to put it back when the database
// commit that went with the write fails.
struct DrawerPortBackup {
    QString path;
    bool existed = false;
    QByteArray content;
};
DrawerPortBackup keepDrawerPortFile(const QString& dataFolder);
bool restoreDrawerPortFile(const DrawerPortBackup& backup);

}  // namespace korvel
