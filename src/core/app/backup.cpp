/*
 * Makes the closing backup of the run's database into the data folder's backup folder and prunes
 * the older daily copies there. makeClosingBackup picks the route: a server address goes to
 * makeServerBackup, which runs dumpServerDatabase into a .dump file, and a local file goes to
 * backupDatabase. backupDatabase copies into a .partial file, checks that copy and only then
 * renames it over the day's file. Both routes prune only after a good copy. backupAdvice reads the
 * ClosingBackup that makeClosingBackup returned, so it must be given that same result.
 */
#include "core/app/backup.h"

#include "core/db/database_file.h"
#include "core/db/engine.h"
#include "core/db/server_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The daily copies of a backup folder, newest first: ".s3db" files, or
// ".dump" files of a server.
QFileInfoList dailyCopies(const QString& folder, const QString& suffix = u".s3db"_s)
{
    // Only names of exactly "data" plus four digits count, so a name such as data_old.s3db is
    // neither listed nor pruned.
    const QRegularExpression daily(u"^data\\d{4}"_s + QRegularExpression::escape(suffix) + u'$');
    QFileInfoList copies;
    // QDir::Time sorts by modification time, newest first; the ddmm in the name plays no part in
    // the order.
    const QFileInfoList files = QDir(folder).entryInfoList({u"data*"_s + suffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        if (daily.match(file.fileName()).hasMatch())
            copies << file;
    }
    return copies;
}

void removeOldCopies(const QString& folder, const QString& suffix = u".s3db"_s)
{
    const QFileInfoList copies = dailyCopies(folder, suffix);
    // Removes every copy past the kBackupDaysKept newest: with 9 copies, indices 7 and 8 go; with
    // 7 or fewer, nothing is removed.
    for (qsizetype i = kBackupDaysKept; i < copies.size(); ++i)
        QFile::remove(copies[i].absoluteFilePath());
}

}  // namespace

QString backupKey(QDate date)
{
    // The key carries no year, so the same day and month of the next year writes to the same file
    // name.
    return date.toString(u"ddMM"_s);
}

QString backupFilePath(const QString& dataFolder, QDate date)
{
    return QDir(dataFolder).filePath(u"backup/data"_s + backupKey(date) + u".s3db"_s);
}

QString serverBackupFilePath(const QString& dataFolder, QDate date)
{
    return QDir(dataFolder).filePath(u"backup/data"_s + backupKey(date) + u".dump"_s);
}

namespace {

ClosingBackup makeServerBackup(const QString& address, const QString& dataFolder, QDate date)
{
    ClosingBackup backup;
    // Set even when pg_dump is missing, so in that case only notice is filled and failure stays
    // empty.
    backup.attempted = true;
    if (serverDumpProgram().isEmpty()) {
        backup.notice = Tr {
            u"ฐานข้อมูลอยู่ที่เครื่องแม่ข่าย %1 และเครื่องนี้ไม่มีโปรแกรม pg_dump จึงไม่ได้สำรองข้อมูลไว้ที่เครื่องนี้\nการสำรองข้อมูลของเครื่องแม่ข่ายเองจึงเป็นสำเนาที่ใช้ได้"_s
                .arg(address),
            u"The database is on the server %1 and this computer has no pg_dump, so no copy was made here.\nThe server's own backup applies."_s
                .arg(address),
            u"ຖານຂໍ້ມູນຢູ່ທີ່ເຄື່ອງແມ່ຂ່າຍ %1 ແລະ ເຄື່ອງນີ້ບໍ່ມີໂປຣແກຣມ pg_dump ຈຶ່ງບໍ່ໄດ້ສຳຮອງຂໍ້ມູນໄວ້ທີ່ເຄື່ອງນີ້\nການສຳຮອງຂໍ້ມູນຂອງເຄື່ອງແມ່ຂ່າຍເອງຈຶ່ງເປັນສຳເນົາທີ່ໃຊ້ໄດ້"_s
                .arg(address)};
        return backup;
    }
    backup.target = serverBackupFilePath(dataFolder, date);
    const QString error = dumpServerDatabase(address, dataFolder, backup.target);
    // An empty error text from dumpServerDatabase is the only sign of success.
    backup.ok = error.isEmpty();
    if (backup.ok) {
        // Prunes only .dump files, in the folder the target was written to, and leaves the .s3db
        // copies alone.
        removeOldCopies(QFileInfo(backup.target).absolutePath(), u".dump"_s);
        return backup;
    }
    const QString target = QDir::toNativeSeparators(backup.target);
    backup.failure = Tr {u"สำรองข้อมูลไม่สำเร็จ... "_s + target + u'\n' + error,
        u"Backup failed... "_s + target + u'\n' + error, u"ສຳຮອງຂໍ້ມູນບໍ່ສຳເລັດ... "_s + target + u'\n' + error};
    return backup;
}

}  // namespace

BackupResult backupDatabase(const QString& databasePath, const QString& targetPath)
{
    BackupResult result;
    if (!QFileInfo(databasePath).isFile()) {
        result.error = u"database not found: "_s + databasePath;
        return result;
    }
    // A file that is present but is not a database is rejected before anything is written.
    if (!hasDatabaseHeader(databasePath)) {
        result.error = u"not a database file: "_s + databasePath;
        return result;
    }
    const QString folder = QFileInfo(targetPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.error = u"cannot create the folder "_s + folder;
        return result;
    }
    const QString partial = targetPath + u".partial"_s;
    // Removes the partial copy and its -journal, -wal and -shm side files, since a failed copy may
    // leave any of them behind.
    auto removePartial = [&] {
        for (const QString& suffix : {QString(), u"-journal"_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(partial + suffix);
    };
    // Clears the leftovers of an earlier interrupted run, so the new copy starts from nothing.
    removePartial();

    result.error = copyDatabaseFile(databasePath, partial);
    if (!result.error.isEmpty()) {
        removePartial();
        return result;
    }
    // A damaged database copies as it is; such a copy never replaces a backup.
    if (const QString problems = integrityProblems(partial); !problems.isEmpty()) {
        removePartial();
        // damaged is set only here; a failed copy or rename leaves it false.
        result.damaged = true;
        result.error = u"the copy failed its integrity check: "_s + problems;
        return result;
    }
    // QFile::rename does not overwrite an existing file, so the earlier copy with this key is
    // removed first.
    QFile::remove(targetPath);
    if (!QFile::rename(partial, targetPath)) {
        removePartial();
        result.error = u"cannot write "_s + targetPath;
        return result;
    }
    // Pruning runs only after a good copy, so a failed backup never removes older copies.
    removeOldCopies(folder);
    result.ok = true;
    return result;
}

QString newestBackup(const QString& dataFolder)
{
    const QFileInfoList copies = dailyCopies(QDir(dataFolder).filePath(u"backup"_s));
    // Empty text when the backup folder holds no daily copy.
    return copies.isEmpty() ? QString() : copies.first().absoluteFilePath();
}

ClosingBackup makeClosingBackup(const QString& databasePath, const QString& dataFolder, QDate date)
{
    // Any path that isServerAddress accepts is copied with pg_dump and never with the file copy.
    if (isServerAddress(databasePath))
        return makeServerBackup(databasePath, dataFolder, date);
    ClosingBackup backup;
    // attempted, ok and target keep their defaults here.
    if (databasePath.isEmpty() || !QFileInfo(databasePath).isFile())
        return backup;  // no database was found at start-up: nothing to copy
    backup.attempted = true;
    backup.target = backupFilePath(dataFolder, date);
    const BackupResult result = backupDatabase(databasePath, backup.target);
    // ok and damaged are carried over from the result because backupAdvice chooses its text by
    // them.
    backup.ok = result.ok;
    backup.damaged = result.damaged;
    if (result.ok)
        return backup;
    const QString target = QDir::toNativeSeparators(backup.target);
    // Names the backup that survives: the target itself when an earlier copy with today's key is
    // still there, otherwise the newest daily copy. It is empty when none exists, and then the
    // sentence naming it is left out.
    const QString kept = QFileInfo::exists(backup.target) ? target : QDir::toNativeSeparators(newestBackup(dataFolder));
    if (result.damaged) {
        backup.failure = Tr {
            u"สำรองข้อมูลไม่สำเร็จ... ฐานข้อมูล %1 เสียหาย (%2)\nจึงไม่ได้เขียนทับสำเนาสำรองเดิม%3\nอย่าใช้โปรแกรมขายต่อ ปิดโปรแกรม Korvel ทุกเครื่อง แล้วนำสำเนาสำรองที่ดีกลับมาใช้"_s
                .arg(QDir::toNativeSeparators(databasePath), result.error,
                    kept.isEmpty() ? QString() : u" ซึ่งยังอยู่ที่ "_s + kept),
            u"Backup failed... the database %1 is damaged (%2)\nso no earlier backup was replaced%3.\nStop selling, close Korvel on every computer and restore a good backup."_s
                .arg(QDir::toNativeSeparators(databasePath), result.error,
                    kept.isEmpty() ? QString() : u"; it is still at "_s + kept),
            u"ສຳຮອງຂໍ້ມູນບໍ່ສຳເລັດ... ຖານຂໍ້ມູນ %1 ເສຍຫາຍ (%2)\nຈຶ່ງບໍ່ໄດ້ຂຽນທັບສຳເນົາສຳຮອງເດີມ%3\nຢ່າໃຊ້ໂປຣແກຣມຂາຍຕໍ່ ປິດໂປຣແກຣມ Korvel ທຸກເຄື່ອງ ແລ້ວນຳສຳເນົາສຳຮອງທີ່ດີກັບມາໃຊ້"_s
                .arg(QDir::toNativeSeparators(databasePath), result.error,
                    kept.isEmpty() ? QString() : u" ທີ່ຍັງຢູ່ທີ່ "_s + kept)};
    } else {
        backup.failure = Tr {u"สำรองข้อมูลไม่สำเร็จ... "_s + target + u'\n' + result.error,
            u"Backup failed... "_s + target + u'\n' + result.error,
            u"ສຳຮອງຂໍ້ມູນບໍ່ສຳເລັດ... "_s + target + u'\n' + result.error};
    }
    return backup;
}

Tr backupAdvice(const QString& databasePath, const QString& dataFolder, const ClosingBackup& backup)
{
    const QString database = QDir::toNativeSeparators(databasePath);
    const QString folder = QDir::toNativeSeparators(QDir(dataFolder).filePath(u"backup"_s));
    // A damaged database gets no advice, because its failure text already tells the user to stop
    // selling and restore.
    if (backup.damaged)
        return {};
    if (isServerAddress(databasePath)) {
        if (!backup.ok)
            return {};  // the notice or the failure said it
        const QString copy = QDir::toNativeSeparators(backup.target);
        return Tr {
            u"*** การ Backup ข้อมูล\nโปรแกรมสำเนาฐานข้อมูลของเครื่องแม่ข่ายไว้แล้วที่\n%1\nให้คัดลอกแฟ้มนี้ (หรือทั้งโฟลเดอร์ %2) "
            u"ไปเก็บไว้ที่อื่นเป็นประจำ\n"
            u"การนำกลับมาใช้: ปิดโปรแกรม Korvel ทุกเครื่อง แล้วให้ผู้ดูแลเครื่องแม่ข่ายใช้ pg_restore กับแฟ้มนี้"_s.arg(copy, folder),
            u"*** Backup Data\nKorvel has copied the server's database to\n%1\nKeep it elsewhere by copying it (or the "
            u"whole folder %2) regularly.\n"
            u"To restore: close Korvel on every computer, then have whoever manages the server load it with pg_restore."_s
                .arg(copy, folder),
            u"ການ Backup ຂໍ້ມູນ\nໂປຣແກຣມສຳເນົາຖານຂໍ້ມູນຂອງເຄື່ອງແມ່ຂ່າຍໄວ້ແລ້ວທີ່\n%1\nໃຫ້ສຳເນົາແຟ້ມນີ້ (ຫຼື ທັງໂຟນເດີ %2) "
            u"ໄປເກັບໄວ້ບ່ອນອື່ນເປັນປະຈຳ\n"
            u"ການນຳກັບມາໃຊ້: ປິດໂປຣແກຣມ Korvel ທຸກເຄື່ອງ ແລ້ວໃຫ້ຜູ້ດູແລເຄື່ອງແມ່ຂ່າຍໃຊ້ pg_restore ກັບແຟ້ມນີ້"_s.arg(copy, folder)};
    }
    // Also reached when no copy was attempted; the text tells the user to copy the live file by
    // hand once every computer has closed Korvel.
    if (!backup.ok) {
        return Tr {
            u"*** การ Backup ข้อมูล\nวันนี้ยังไม่มีสำเนาสำรอง\nปิดโปรแกรม Korvel ทุกเครื่องก่อน แล้วคัดลอกแฟ้ม\n%1\nไปเก็บไว้ที่อื่น เช่น FlashDrive"_s
                .arg(database),
            u"*** Backup Data\nNo backup copy was made today.\nClose Korvel on every computer first, then copy the file\n%1\nto another place, e.g. a flash drive."_s
                .arg(database),
            u"ການ Backup ຂໍ້ມູນ\nມື້ນີ້ຍັງບໍ່ມີສຳເນົາສຳຮອງ\nປິດໂປຣແກຣມ Korvel ທຸກເຄື່ອງກ່ອນ ແລ້ວສຳເນົາແຟ້ມ\n%1\nໄປເກັບໄວ້ບ່ອນອື່ນ ເຊັ່ນ FlashDrive"_s
                .arg(database)};
    }
    const QString copy = QDir::toNativeSeparators(backup.target);
    // QString::arg fills the lowest-numbered marker first, so database, copy and folder become %1,
    // %2 and %3, even where %2 is written before %1.
    return Tr {
        u"*** การ Backup ข้อมูล\nโปรแกรมสำเนาฐานข้อมูลไว้แล้วที่\n%2\nสำเนานี้ครบถ้วนเสมอ ให้คัดลอกแฟ้มนี้ (หรือทั้งโฟลเดอร์ %3) "
        u"ไปเก็บไว้ที่อื่น เช่น FlashDrive เป็นประจำ\n"
        u"อย่าคัดลอกแฟ้ม %1 เองขณะที่ยังมีเครื่องใดเปิดโปรแกรมอยู่ สำเนาแบบนั้นอาจไม่ครบ\n"
        u"การนำกลับมาใช้: ปิดโปรแกรม Korvel ทุกเครื่อง ย้ายแฟ้ม %1 (และ %1-wal, %1-shm ถ้ามี) ไปไว้โฟลเดอร์อื่น แล้วคัดลอกแฟ้มสำรองมาวางแทนในชื่อ %1"_s
            .arg(database, copy, folder),
        u"*** Backup Data\nKorvel has copied the database to\n%2\nThat copy is always complete: keep it elsewhere, "
        u"e.g. on a flash drive, by copying it (or the whole folder %3) regularly.\n"
        u"Do not copy %1 itself while Korvel runs on any computer: such a copy can be incomplete.\n"
        u"To restore: close Korvel on every computer, move %1 (and %1-wal, %1-shm if present) to another folder, then copy the backup in its place as %1."_s
            .arg(database, copy, folder),
        u"ການ Backup ຂໍ້ມູນ\nໂປຣແກຣມສຳເນົາຖານຂໍ້ມູນໄວ້ແລ້ວທີ່\n%2\nສຳເນົານີ້ຄົບຖ້ວນສະເໝີ ໃຫ້ສຳເນົາແຟ້ມນີ້ (ຫຼື ທັງໂຟນເດີ %3) ໄປເກັບໄວ້ບ່ອນອື່ນ ເຊັ່ນ "
        u"FlashDrive ເປັນປະຈຳ\n"
        u"ຢ່າສຳເນົາແຟ້ມ %1 ເອງ ຂະນະທີ່ຍັງມີເຄື່ອງໃດເປີດໂປຣແກຣມຢູ່ ສຳເນົາແບບນັ້ນອາດບໍ່ຄົບ\n"
        u"ການນຳກັບມາໃຊ້: ປິດໂປຣແກຣມ Korvel ທຸກເຄື່ອງ ຍ້າຍແຟ້ມ %1 (ແລະ %1-wal, %1-shm ຖ້າມີ) ໄປໄວ້ໂຟນເດີອື່ນ ແລ້ວສຳເນົາແຟ້ມສຳຮອງມາວາງແທນໃນຊື່ %1"_s
            .arg(database, copy, folder)};
}

}  // namespace korvel
