#pragma once

#include "core/app/lang.h"

#include <QDate>
#include <QString>

namespace korvel {

// The day and month of a date as "ddmm": 25 December gives "2512".
QString backupKey(QDate date);

// backup/data<ddmm>.s3db in the data folder.
QString backupFilePath(const QString& dataFolder, QDate date);
// backup/data<ddmm>.dump: the copy of a database on a server.
QString serverBackupFilePath(const QString& dataFolder, QDate date);

// How many of the newest daily copies the backup folder keeps.
constexpr int kBackupDaysKept = 7;

struct BackupResult {
    bool ok = false;
    bool damaged = false;  // the copy failed its integrity check: the database itself is damaged
    QString error;
};

// Copies the database consistently while other workstations may be writing
// (SQLite's online backup). The copy is written beside the target, checked
// with integrity_check, and only a sound copy replaces the file at
// `targetPath`; a copy that fails the check is thrown away and the earlier
// backup stays. After a good copy the folder keeps the newest
// kBackupDaysKept daily copies (data<ddmm>.s3db) and removes older ones.
BackupResult backupDatabase(const QString& databasePath, const QString& targetPath);

// The newest daily copy in the data folder's backup folder, or empty text.
QString newestBackup(const QString& dataFolder);

// The backup at closing: the database of the run into today's file. What to
// show: `ok` with the file written, or the failure in the screen language.
// A database on a PostgreSQL server is copied with pg_dump's custom format
// into backup/data<ddmm>.dump when this computer has pg_dump; without it
// nothing is copied and `notice` says that the server's own backup applies.
struct ClosingBackup {
    bool attempted = false;  // false: no database was found at start-up
    bool ok = false;
    bool damaged = false;  // the database failed the copy's check
    QString target;
    Tr failure;
    Tr notice;  // not a failure: why no copy was made here
};
ClosingBackup makeClosingBackup(const QString& databasePath, const QString& dataFolder, QDate date);

// The advice shown after the closing backup: where the program's own
// consistent copy is, that it (not the live database file) is the one to keep
// elsewhere, and how to restore it. Nothing more after a damaged database:
// its failure message says what to do.
Tr backupAdvice(const QString& databasePath, const QString& dataFolder, const ClosingBackup& backup);

}  // namespace korvel
