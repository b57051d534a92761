#pragma once

#include <QDate>
#include <QString>

namespace korvel {

// The day and month of a date as "ddmm": 25 December gives "2512".
QString backupKey(QDate date);

// backup/data<ddmm>.s3db in the data folder.
QString backupFilePath(const QString& dataFolder, QDate date);

struct BackupResult {
    bool ok = false;
    QString error;
};

// Copies the database consistently while other workstations may be writing
// (SQLite's online backup), replacing any file at `targetPath`. The copy is
// written beside the target and moved in place only when complete.
BackupResult backupDatabase(const QString& databasePath, const QString& targetPath);

}  // namespace korvel
