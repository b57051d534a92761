/*
 * Loads the start-up state. It reads the database name from the provider file in the data folder,
 * turns a SQLite name into an absolute path, fills the shared defaults in AppState, checks the
 * database, reads the language and VAT settings from velmsys and finally tests whether the
 * database can be written. Each problem before the settings reads returns at once, with a Thai and
 * English message in result.error. A file problem also gets the next step from nextStepAdvice. The
 * order matters: setDefaults runs before db_kind is set from the engine, and the write test runs
 * last, so its message can use the language just read.
 */
#include "core/app/startup.h"

#include "core/app/app_state.h"
#include "core/app/backup.h"
#include "core/app/data_home.h"
#include "core/app/text_excerpt.h"
#include "core/db/connection.h"
#include "core/db/data_folder_setup.h"
#include "core/db/database_file.h"
#include "core/db/engine.h"
#include "core/db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Longer than any path a file system takes.
constexpr qint64 kLongestPath = 4096;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The next step a user can take safely: a command that only writes
// APP_PROVIDER.txt when the data folder holds a good database, a new data
// folder only where there is no database at all, and otherwise the newest
// backup. No advice replaces or hides a shop's database.
QString nextStepAdvice(const QString& dataFolder, const QString& namedDatabase)
{
    // The cases are tried in order. First comes a good database in the data folder that is not the
    // named file. Then comes a folder with nothing in it: nothing named, no database file and no
    // backup. Otherwise the advice is to name the file, followed by what is known about backups.
    const QString folderDatabase = databaseFileIn(dataFolder);
    if (QFileInfo(folderDatabase) != QFileInfo(namedDatabase)
        && inspectDatabaseFile(folderDatabase).state == DatabaseFileState::Ready) {
        return u"\n\nโฟลเดอร์ข้อมูลมีฐานข้อมูล %1 ถ้าต้องการใช้ฐานข้อมูลนี้ ให้บันทึกชื่อลงใน APP_PROVIDER.txt ด้วยคำสั่ง\n"
               u"The data folder holds the database %1. To use it, write its name into APP_PROVIDER.txt with:\n    "_s
                   .arg(native(folderDatabase))
               + providerCommandHint(dataFolder);
    }
    const QString backup = newestBackup(dataFolder);
    // namedDatabase is empty when loadSharedValues calls this because APP_PROVIDER.txt itself
    // could not be read or held more than one name.
    if (namedDatabase.isEmpty() && !QFileInfo::exists(folderDatabase) && backup.isEmpty())
        return u"\n\nสร้างโฟลเดอร์ข้อมูลด้วยคำสั่ง / Create a data folder with:\n    "_s + setupCommandHint(dataFolder);
    QString advice = u"\n\nถ้าฐานข้อมูลอยู่ที่อื่น ให้บันทึกชื่อแฟ้มลงใน APP_PROVIDER.txt ด้วยคำสั่ง\n"
                     u"If the database is elsewhere, write its name into APP_PROVIDER.txt with:\n    "_s
                     + providerCommandHint(dataFolder, u"FILE"_s);
    if (backup.isEmpty()) {
        advice += u"\n\nไม่พบสำเนาสำรองในโฟลเดอร์ %1\nNo backup copy is in %1."_s.arg(
            native(QDir(dataFolder).filePath(u"backup"_s)));
    } else {
        advice += u"\n\nสำเนาสำรองล่าสุด / The newest backup copy: %1\n"
                  u"ปิดโปรแกรมทุกเครื่อง ย้ายแฟ้มเดิมไปไว้ที่อื่น แล้วคัดลอกสำเนาสำรองมาวางแทน\n"
                  u"To restore it, close Korvel on every computer, move the old file to another folder and copy the "
                  u"backup in its place."_s.arg(native(backup));
    }
    return advice;
}

// Why the named database cannot be used, in Thai and English.
QString databaseProblem(const QString& path, const QString& providerPath, const DatabaseInspection& found)
{
    // Each state quotes the fields of the inspection that belong to it: detail for NotADatabase,
    // Damaged and Unreadable, and missingTables for LacksTables. Ready gives an empty text, and
    // loadSharedValues calls this only for other states.
    switch (found.state) {
    case DatabaseFileState::Missing:
        return u"ไม่พบฐานข้อมูล %1 (ระบุไว้ใน %2)\nDatabase %1 not found (named in %2)"_s.arg(
            native(path), native(providerPath));
    case DatabaseFileState::NotADatabase:
        return u"แฟ้ม %1 (ระบุไว้ใน %2) ไม่ใช่ฐานข้อมูลของ Korvel โปรแกรมไม่ได้เปิดหรือแก้ไขแฟ้มนี้\n"
               u"The file %1 (named in %2) is not a Korvel database: it is %3. The program has not opened or "
               u"changed it."_s.arg(native(path), native(providerPath), found.detail);
    case DatabaseFileState::Damaged:
        return u"ฐานข้อมูล %1 เสียหาย อ่านไม่ได้ (%2)\nThe database %1 is damaged and cannot be read (%2)."_s.arg(
            native(path), found.detail);
    case DatabaseFileState::LacksTables:
        return u"ฐานข้อมูล %1 ไม่มีตาราง %2\nThe database %1 lacks the tables %2"_s.arg(
            native(path), found.missingTables.join(u", "_s));
    case DatabaseFileState::Unreadable:
        return u"เปิดฐานข้อมูล %1 ไม่ได้\nCannot open %1: %2"_s.arg(native(path), found.detail);
    case DatabaseFileState::Ready: break;
    }
    return {};
}

// This overwrites any value a previous start-up left, and it clears the login name and print
// caller. Its db_kind is replaced right after the call with the engine's kind.
void setDefaults(AppState& state)
{
    state.db_kind = u"3"_s;
    state.db_charset = u"ISO 10646"_s;
    state.vat_rate = 7.0;
    state.branch_no = u"000"_s;
    state.browse_mode = u"0"_s;
    state.new_doc_pickers = u"1"_s;
    state.user_type = 1;
    state.login_name.clear();
    state.print_caller.clear();
    state.view1 = u"0"_s;
    state.line4 = u"1"_s;
    state.view2 = u"1"_s;
}

// What start-up says when the database cannot be written; an empty text when
// it can, or when the write only met another workstation's lock.
Tr cannotWriteMessage(WriteFailure failure, const QString& path)
{
    // The caller tests only the Thai text to tell whether there is a message, so None, Other and
    // TextTooLong give an empty Tr and start-up carries on without an error.
    const QString file = native(path);
    switch (failure) {
    case WriteFailure::DiskFull:
        return Tr {
            u"ดิสก์ที่เก็บฐานข้อมูล %1 เต็ม จะบันทึกอะไรไม่ได้ (ทั้งการขายและเอกสาร) จนกว่าจะลบแฟ้มที่ไม่ใช้ออกจากดิสก์นั้นให้มีที่ว่าง"_s.arg(file),
            u"The disk that holds the database %1 is full: nothing can be saved (no sale, no document) until some "
            u"space is freed on that disk."_s.arg(file),
            u"ດິສທີ່ເກັບຖານຂໍ້ມູນ %1 ເຕັມ ຈະບັນທຶກຫຍັງບໍ່ໄດ້ (ທັງການຂາຍ ແລະ ເອກະສານ) ຈົນກວ່າຈະລຶບແຟ້ມທີ່ບໍ່ໃຊ້ອອກຈາກດິສນັ້ນ"_s.arg(file)};
    case WriteFailure::NoPermission:
        return Tr {u"ฐานข้อมูล %1 อ่านได้แต่เขียนไม่ได้ (แฟ้มหรือโฟลเดอร์เป็นแบบอ่านอย่างเดียว หรือไม่มีสิทธิ์) จะบันทึกอะไรไม่ได้ "
                   u"ให้ผู้ดูแลเครื่องเปิดสิทธิ์เขียนแฟ้มและโฟลเดอร์นี้ แล้วเปิดโปรแกรมใหม่"_s.arg(file),
            u"The database %1 can be read but not written (the file or its folder is read-only, or there is no "
            u"permission): nothing can be saved. Have whoever manages this computer allow writing to the file and "
            u"its folder, then start the program again."_s.arg(file),
            u"ຖານຂໍ້ມູນ %1 ອ່ານໄດ້ແຕ່ຂຽນບໍ່ໄດ້ (ແຟ້ມ ຫຼື ໂຟນເດີເປັນແບບອ່ານຢ່າງດຽວ ຫຼື ບໍ່ມີສິດ) ຈະບັນທຶກຫຍັງບໍ່ໄດ້ "
            u"ໃຫ້ຜູ້ດູແລເຄື່ອງເປີດສິດຂຽນແຟ້ມ ແລະ ໂຟນເດີນີ້ ແລ້ວເປີດໂປຣແກຣມໃໝ່"_s.arg(file)};
    case WriteFailure::Damaged:
        return Tr {
            u"ฐานข้อมูล %1 เสียหาย บันทึกไม่ได้ ปิดโปรแกรม Korvel ทุกเครื่อง แล้วนำสำเนาสำรองล่าสุดในโฟลเดอร์ backup กลับมาใช้"_s.arg(
                file),
            u"The database %1 is damaged and cannot be written. Close Korvel on every computer, then restore the "
            u"newest copy from the backup folder."_s.arg(file),
            u"ຖານຂໍ້ມູນ %1 ເສຍຫາຍ ບັນທຶກບໍ່ໄດ້ ປິດໂປຣແກຣມ Korvel ທຸກເຄື່ອງ ແລ້ວນຳສຳເນົາສຳຮອງລ່າສຸດໃນໂຟນເດີ backup ກັບມາໃຊ້"_s.arg(file)};
    case WriteFailure::None:
    case WriteFailure::Other:
    case WriteFailure::TextTooLong: break;
    }
    return {};
}

}  // namespace

StartupResult loadSharedValues(AppState& state, const QString& dataFolder)
{
    StartupResult result;
    // The library path is concatenated directly, which again needs a data folder ending with a
    // separator.
    state.data_folder = dataFolder;
    state.db_library = dataFolder + u"sqlite3.dll"_s;

    const QString providerPath = providerFilePath(dataFolder);
    QFile provider(providerPath);
    // An unreadable provider file leaves db_path and the defaults untouched, because the function
    // returns before setting them.
    if (!provider.open(QIODevice::ReadOnly | QIODevice::Text)) {
        result.error = u"อ่านแฟ้ม %1 ไม่ได้\nCannot read %1"_s.arg(native(providerPath)) + nextStepAdvice(dataFolder, {});
        return result;
    }
    // At most kLongestPath + 1 bytes are read, so an overlong file is caught by its size without
    // being read whole. For example, a 5000-byte ASCII file gives 4097 characters, which is more
    // than 4096 and is refused. trimmed() drops the final newline, so any newline left means a
    // second line, and a replacement character means bytes that are not UTF-8.
    QString dbPath = QString::fromUtf8(provider.read(kLongestPath + 1)).trimmed();
    if (dbPath.size() > kLongestPath || dbPath.contains(u'\n') || dbPath.contains(QChar::ReplacementCharacter)) {
        // The file is read again from the start so the message quotes its real beginning;
        // printableExcerpt keeps the quote short and adds the file's full size.
        provider.seek(0);
        result.error = u"แฟ้ม %1 ต้องมีชื่อแฟ้มฐานข้อมูลหนึ่งบรรทัด แต่มี \"%2\"\nThe file %1 must hold one line, the "
                       u"name of the database file, not \"%2\""_s.arg(
                           native(providerPath), printableExcerpt(provider.readAll().trimmed()))
                       + nextStepAdvice(dataFolder, {});
        return result;
    }
    // Only SQLite names are file paths. Their separators are normalised and a relative name is
    // resolved against the data folder, so "shop.db" becomes that folder's shop.db. An empty name
    // stays empty, and other engines keep the text as written.
    const Engine engine = engineOf(dbPath);
    if (engine == Engine::SQLite) {
        dbPath = QDir::fromNativeSeparators(dbPath);
        if (!dbPath.isEmpty() && QFileInfo(dbPath).isRelative())
            dbPath = QDir(dataFolder).absoluteFilePath(dbPath);
    }
    state.db_path = dbPath;

    setDefaults(state);
    state.db_kind = dbKindOf(engine);

    // The SQLite file is inspected before any connection is made, so a missing or foreign file is
    // reported without being opened or created.
    if (engine == Engine::SQLite) {
        if (const DatabaseInspection found = inspectDatabaseFile(dbPath); found.state != DatabaseFileState::Ready) {
            result.error = databaseProblem(dbPath, providerPath, found) + nextStepAdvice(dataFolder, dbPath);
            return result;
        }
    }
    Db db(u"startup"_s, dbPath);
    if (!db.isOpen()) {
        result.error = u"เปิดฐานข้อมูล %1 ไม่ได้\nCannot open %1: %2"_s.arg(native(dbPath), db.openError());
        return result;
    }
    // PostgreSQL has no file to inspect, so its tables are checked only after the connection is
    // open.
    if (engine == Engine::PostgreSQL) {
        if (const QStringList missing = missingTables(db); !missing.isEmpty()) {
            result.error =
                u"ฐานข้อมูล %1 ไม่มีตาราง %2\nThe database %1 lacks the tables %2"_s.arg(dbPath, missing.join(u", "_s));
            return result;
        }
    }

    // trySelect gives no query when the statement fails. A failed read, or a table with no row,
    // leaves the defaults in place: this read sets langque and lang_bill, and the next one sets
    // have_vat and type_vat.
    if (auto query = db.trySelect(u" select of_no, of_name , of_add1, of_add2, langque, lang_bill from velmsys "_s);
        query && query->next()) {
        state.langque = query->value(u"langque"_s).toString();
        state.lang_bill = query->value(u"lang_bill"_s).toString();
    }
    if (auto query = db.trySelect(u"select have_vat,type_vat,view1,line1,hide_date,line4 from velmsys"_s);
        query && query->next()) {
        state.have_vat = query->value(0).toString();
        state.type_vat = query->value(1).toString();
    }
    // The menu captions read the language once more; a failed read means Thai.
    if (auto query = db.trySelect(u" select langque from velmsys "_s)) {
        if (query->next())
            state.langque = query->value(0).toString();
    } else {
        state.langque = u"0"_s;
    }
    // The database counts as ready even when the write test below fails. The result can then hold
    // an error while databaseReady is true.
    result.databaseReady = true;

    // Whether anything can be saved is learnt now, not at the first bill: a
    // write that changes nothing.
    const WriteResult probe = db.rewriteNothing();
    // The message is shown in the language code just read from velmsys.
    if (const Tr problem = cannotWriteMessage(probe.failure, dbPath); !problem.th.isEmpty())
        result.error = caption(problem, langFromCode(state.langque));
    return result;
}

}  // namespace korvel
