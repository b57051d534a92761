// Start-up reading the data folder and the settings row, and the backup copy.
#include "core/app/app_state.h"
#include "core/app/backup.h"
#include "core/app/startup.h"
#include "core/db/connection.h"
#include "temp_data_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::AppState;
using korvel::Db;
using korvel::test::TempDataFolder;

namespace {

// Truncate matters because some callers overwrite a file the folder already has, such as
// APP_PROVIDER.txt. Without it, a shorter new text would leave the old file's tail behind it.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty file read
// the same. The tests compare these bytes before and after a call to show the file was left alone.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Random bytes over one page of a database file (after the 100-byte file
// header on page 1), as a failing disk or a stray program leaves them.
void damagePage(const QString& path, int page)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    // The SQLite header stores the page size big-endian in bytes 16 and 17. For example, bytes
    // 0x10 0x00 give 4096.
    const int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    // Pages are numbered from 1, and page 1 begins with the 100-byte header, which is skipped.
    // With 4096-byte pages, page 1 is damaged from byte 100 and page 3 from byte 8192.
    const qint64 start = qint64(page - 1) * pageSize + (page == 1 ? 100 : 0);
    // The noise is shortened by the header on page 1, so the write ends exactly where the page
    // ends and never reaches the next page.
    QByteArray noise(pageSize - (page == 1 ? 100 : 0), '\0');
    // Seeding with the page number gives the same noise on every run, so a failure can be
    // repeated.
    QRandomGenerator random(page);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    QVERIFY(file.seek(start));
    QCOMPARE(file.write(noise), noise.size());
}

// The first page of a table's rows.
int rootPage(const QString& databasePath, const QString& table)
{
    // sqlite_master gives each table's root page. Handing that page to damagePage puts the damage
    // in the table's own rows while page 1 and its schema stay readable.
    Db db(u"root"_s, databasePath);
    return db.scalar(u"select rootpage from sqlite_master where name = :name"_s, {{u":name"_s, table}}).toInt();
}

// Makes a file that this process cannot write, even as root (chattr +i),
// and gives it back on destruction.
class ReadOnlyFile {
public:
    // Mode bits are removed first, and the probe then tries to open the file for writing. If the
    // open fails, permissions alone make the file read-only. If it succeeds (root ignores mode
    // bits), chattr +i is tried instead. If chattr fails as well, both flags stay false and the
    // caller skips the test.
    explicit ReadOnlyFile(QString path) : m_path(std::move(path))
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile probe(m_path);
        if (!probe.open(QIODevice::ReadWrite))
            m_readOnly = true;
        else if (QProcess::execute(u"chattr"_s, {u"+i"_s, m_path}) == 0)
            m_readOnly = m_immutable = true;
    }
    // The immutable flag is cleared before permissions are restored, since Linux refuses
    // permission changes on an immutable file.
    ~ReadOnlyFile()
    {
        if (m_immutable)
            QProcess::execute(u"chattr"_s, {u"-i"_s, m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool isReadOnly() const { return m_readOnly; }

private:
    QString m_path;
    // True when writes are refused, whether by permissions or by chattr.
    bool m_readOnly = false;
    // Set only when chattr +i succeeded, so the destructor undoes only what it did.
    bool m_immutable = false;
};

}  // namespace

// QTest runs the private slots in declaration order, one at a time. Each `_data` slot supplies the
// rows for the slot of the same name without the suffix.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsSettings_data();
    void readsSettings();
    void emptySettingsTableKeepsNoLanguage();
    void missingProviderFile();
    void providerNamesMissingDatabase();
    void databaseLackingATable();
    void backupName_data();
    void backupName();
    void backupIsAConsistentCopy();
    void backupWhileAnotherTillWrites();
    void namedFileThatIsNoShopDatabase_data();
    void namedFileThatIsNoShopDatabase();
    void adviceNeverReplacesData_data();
    void adviceNeverReplacesData();
    void databaseThatCannotBeWritten();
    void damagedDatabaseNeverReplacesAGoodBackup();
    void backupKeepsTheNewestSevenDays();
    void fileThatIsNoDatabaseIsNeverOpenedForWriting();
};

// The settings are stored as text codes, so every column is a QString. For langque, the codes 0, 1
// and 2 are the Thai, English and Lao screens the row names give.
void TestStartup::readsSettings_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("langBill");
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<QString>("typeVat");
    QTest::newRow("thai, lump-sum") << u"0"_s << u"0"_s << u"0"_s << u"1"_s;
    QTest::newRow("english screens, thai bills, vat") << u"1"_s << u"0"_s << u"1"_s << u"0"_s;
    QTest::newRow("lao") << u"2"_s << u"2"_s << u"1"_s << u"1"_s;
}

void TestStartup::readsSettings()
{
    QFETCH(QString, langque);
    QFETCH(QString, langBill);
    QFETCH(QString, haveVat);
    QFETCH(QString, typeVat);
    TempDataFolder folder;
    // The update touches every row of velmsys, writing all four values together.
    folder.exec(u"update velmsys set langque = '%1', lang_bill = '%2', have_vat = '%3', type_vat = '%4'"_s.arg(
        langque, langBill, haveVat, typeVat));

    AppState state;
    // The result holds advice text in `error` and a `databaseReady` flag, and `state` is filled
    // from the folder. An empty `error` means start-up has nothing to say.
    const auto result = korvel::loadSharedValues(state, folder.path());
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QVERIFY(result.databaseReady);
    QCOMPARE(state.data_folder, folder.path());
    QCOMPARE(state.db_path, folder.databasePath());
    QCOMPARE(state.langque, langque);
    QCOMPARE(state.lang_bill, langBill);
    QCOMPARE(state.have_vat, haveVat);
    QCOMPARE(state.type_vat, typeVat);
    // Branch, VAT rate and user type are not touched by the update, so these values come from the
    // folder's own settings row.
    QCOMPARE(state.branch_no, u"000"_s);
    QCOMPARE(state.vat_rate, 7.0);
    QCOMPARE(state.user_type, 1);
}

void TestStartup::emptySettingsTableKeepsNoLanguage()
{
    TempDataFolder folder;
    // With no settings row there is still no error, and langque stays empty instead of taking a
    // default.
    folder.exec(u"delete from velmsys"_s);
    AppState state;
    QVERIFY(korvel::loadSharedValues(state, folder.path()).error.isEmpty());
    QVERIFY(state.langque.isEmpty());
}

void TestStartup::missingProviderFile()
{
    TempDataFolder folder;
    // data.s3db stays in the folder, so the advice points to the setup command and never to
    // --demo, which would start a new shop.
    QVERIFY(QFile::remove(folder.path() + u"APP_PROVIDER.txt"_s));
    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());
    QVERIFY(!result.databaseReady);
    QVERIFY2(result.error.contains(u"APP_PROVIDER.txt"_s), qPrintable(result.error));
    QVERIFY2(result.error.contains(u"korvel-setup --data-dir"_s), qPrintable(result.error));
    QVERIFY2(!result.error.contains(u"--demo"_s), qPrintable(result.error));
    QVERIFY(state.db_path.isEmpty());
}

void TestStartup::providerNamesMissingDatabase()
{
    TempDataFolder folder;
    QFile provider(folder.path() + u"APP_PROVIDER.txt"_s);
    QVERIFY(provider.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The spaces and CRLF are there to be trimmed: the file name is joined to the folder path,
    // giving folder + "elsewhere.s3db".
    provider.write("  elsewhere.s3db  \r\n");
    provider.close();
    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());
    QVERIFY(!result.databaseReady);
    QCOMPARE(state.db_path, folder.path() + u"elsewhere.s3db"_s);
    QVERIFY2(result.error.contains(u"elsewhere.s3db"_s) && result.error.contains(u"korvel-setup"_s),
        qPrintable(result.error));
    // Opening a missing SQLite file would create it. Start-up must only report the file.
    QVERIFY(!QFile::exists(folder.path() + u"elsewhere.s3db"_s));  // never created
}

void TestStartup::databaseLackingATable()
{
    TempDataFolder folder;
    // One missing table is enough to make the database not ready. The advice names both the table
    // and the file.
    folder.exec(u"drop table tmp_pro_point"_s);
    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());
    QVERIFY(!result.databaseReady);
    QVERIFY2(
        result.error.contains(u"tmp_pro_point"_s) && result.error.contains(u"data.s3db"_s), qPrintable(result.error));
}

void TestStartup::backupName_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("file");
    // The name uses the day and month, two digits each, and no year. 3 April gives data0304, so
    // the same day a year later reuses that name.
    QTest::newRow("3 April") << QDate(2026, 4, 3) << u"backup/data0304.s3db"_s;
    QTest::newRow("25 December") << QDate(2026, 12, 25) << u"backup/data2512.s3db"_s;
    QTest::newRow("same day a year later") << QDate(2027, 4, 3) << u"backup/data0304.s3db"_s;
}

void TestStartup::backupName()
{
    QFETCH(QDate, date);
    QFETCH(QString, file);
    // The folder path is expected to end in a slash, and the relative name is appended to it.
    QCOMPARE(korvel::backupFilePath(u"/data/Korvel/"_s, date), u"/data/Korvel/"_s + file);
}

void TestStartup::backupIsAConsistentCopy()
{
    TempDataFolder folder;
    const QString target = korvel::backupFilePath(folder.path(), QDate(2026, 4, 3));
    QVERIFY(korvel::backupDatabase(folder.databasePath(), target).ok);
    // This row is written after the first backup, so finding it in the copy proves the second
    // backup replaced the first. The Thai name also checks that the text survives the copy.
    folder.exec(u"insert into invoice (inv_no, cust_name) values ('BILL1000001', 'หลังสำรองครั้งแรก')"_s);
    // A second backup on the same day replaces the first.
    const auto result = korvel::backupDatabase(folder.databasePath(), target);
    QVERIFY2(result.ok, qPrintable(result.error));

    Db original(u"original"_s, folder.databasePath());
    Db copy(u"copy"_s, target);
    // integrity_check returns the single row "ok" when the file is sound.
    QCOMPARE(copy.scalar(u"pragma integrity_check"_s).toString(), u"ok"_s);
    for (const QString& table : {u"product"_s, u"customer"_s, u"invoice"_s, u"market"_s, u"declare_product"_s})
        QCOMPARE(copy.scalar(u"select count(*) from "_s + table).toInt(),
            original.scalar(u"select count(*) from "_s + table).toInt());
    QCOMPARE(copy.scalar(u"select cust_name from invoice"_s).toString(), u"หลังสำรองครั้งแรก"_s);
}

void TestStartup::backupWhileAnotherTillWrites()
{
    TempDataFolder folder;
    Db till(u"till"_s, folder.databasePath());
    QSqlQuery begin(till.handle());
    // BEGIN IMMEDIATE takes the write lock and holds it through the backup. The backup must still
    // succeed, and it must copy only what is committed.
    QVERIFY(begin.exec(u"BEGIN IMMEDIATE"_s));
    QVERIFY(begin.exec(u"insert into invoice (inv_no) values ('BILL1000009')"_s));
    // The open write is not in the copy; the copy is whole.
    const QString target = folder.path() + u"backup/during.s3db"_s;
    QVERIFY(korvel::backupDatabase(folder.databasePath(), target).ok);
    QVERIFY(begin.exec(u"COMMIT"_s));
    Db copy(u"copy"_s, target);
    // The count is 0 because the insert was not yet committed when the copy was taken.
    QCOMPARE(copy.scalar(u"select count(*) from invoice"_s).toInt(), 0);
}

// What the file named in APP_PROVIDER.txt turned out to be is said as it is,
// never as tables lacking, and the file is left as it was.
void TestStartup::namedFileThatIsNoShopDatabase_data()
{
    QTest::addColumn<QString>("kind");
    // Every text in `said` must appear in the message, and no text in `notSaid` may appear.
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("notSaid");
    QTest::newRow("empty file") << u"empty"_s << QStringList {u"not a Korvel database"_s, u"an empty file"_s}
                                << QStringList {u"lacks"_s};
    // The message quotes the file's opening text, cut short. The check at the 1500 limit keeps a
    // long text file from flooding the message.
    QTest::newRow("a text file") << u"text"_s
                                 << QStringList {u"not a Korvel database"_s, u"\"Dear customer?we are open"_s}
                                 << QStringList {u"lacks"_s};
    QTest::newRow("damaged first page") << u"damaged"_s << QStringList {u"is damaged"_s}
                                        << QStringList {u"lacks"_s, u"not a Korvel database"_s};
    QTest::newRow("another program's database")
        << u"foreign"_s << QStringList {u"lacks the tables"_s, u"velmsys"_s} << QStringList {u"damaged"_s};
    QTest::newRow("a table dropped") << u"dropped"_s << QStringList {u"lacks the tables tmp_pro_point"_s}
                                     << QStringList {u"damaged"_s, u"velmsys"_s};
}

void TestStartup::namedFileThatIsNoShopDatabase()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);
    TempDataFolder folder;
    // The named file sits in the folder, and APP_PROVIDER.txt is given its full path further down.
    const QString named = folder.path() + u"shop.s3db"_s;
    if (kind == u"empty"_s) {
        writeFile(named, {});
    } else if (kind == u"text"_s) {
        writeFile(named, "Dear customer\nwe are open from 8 to 20 every day, and this line goes on long enough "
                         "to be cut short in any message.");
    } else if (kind == u"foreign"_s) {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"foreign"_s);
        other.setDatabaseName(named);
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(u"create table notes (line text)"_s));
        other.close();
        // The handle is dropped before removeDatabase because Qt warns about removing a connection
        // that is still in use.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"foreign"_s);
    } else {
        // The table is dropped before the copy, so the named copy lacks it too.
        if (kind == u"dropped"_s)
            folder.exec(u"drop table tmp_pro_point"_s);
        QVERIFY(QFile::copy(folder.databasePath(), named));
        // Page 1 holds the header and schema, so damaging it makes the file unreadable rather than
        // short of a table.
        if (kind == u"damaged"_s)
            damagePage(named, 1);
    }
    writeFile(folder.path() + u"APP_PROVIDER.txt"_s, named.toUtf8());
    // These bytes are compared after the call to show start-up did not change the named file.
    const QByteArray before = readFile(named);

    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());

    QVERIFY(!result.databaseReady);
    for (const QString& text : said)
        QVERIFY2(result.error.contains(text), qPrintable(result.error));
    for (const QString& text : notSaid)
        QVERIFY2(!result.error.contains(text), qPrintable(result.error));
    QVERIFY2(result.error.size() < 1500, qPrintable(result.error));
    QCOMPARE(readFile(named), before);
    // No -wal or -shm files beside the file means SQLite never opened it for writing.
    QVERIFY(!QFile::exists(named + u"-wal"_s) && !QFile::exists(named + u"-shm"_s));
    // The folder's own good database is offered, by a command that writes only APP_PROVIDER.txt.
    QVERIFY2(result.error.contains(u"--provider-only"_s), qPrintable(result.error));
    QVERIFY2(!result.error.contains(u"--demo"_s) && !result.error.contains(u"--force"_s), qPrintable(result.error));
}

// The advice of start-up names only commands that cannot replace a shop's
// database: a new data folder only where no database and no backup exists.
void TestStartup::adviceNeverReplacesData_data()
{
    QTest::addColumn<QString>("provider");  // the text of APP_PROVIDER.txt; null: no file
    QTest::addColumn<bool>("folderDatabase");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QStringList>("said");
    // A default QString is null, not just empty, and the test uses isNull() to mean "remove
    // APP_PROVIDER.txt".
    const QString none;
    QTest::newRow("no APP_PROVIDER.txt beside data.s3db")
        << none << true << false << QStringList {u"--provider-only"_s, u"data.s3db"_s};
    QTest::newRow("APP_PROVIDER.txt names a missing file beside data.s3db")
        << u"moved.s3db"_s << true << false << QStringList {u"moved.s3db"_s, u"--provider-only"_s};
    // The named file and data.s3db are both missing. The advice then points --provider-only
    // --database at the day's backup file.
    QTest::newRow("the named file is missing and so is data.s3db, a backup exists")
        << u"//server/shop/data.s3db"_s << false << true
        << QStringList {u"--provider-only --database"_s, u"data0304.s3db"_s};
    // Only when neither a database nor a backup exists may the advice offer --demo.
    QTest::newRow("a new computer: nothing yet") << none << false << false << QStringList {u"--demo"_s};
}

void TestStartup::adviceNeverReplacesData()
{
    QFETCH(QString, provider);
    QFETCH(bool, folderDatabase);
    QFETCH(bool, backup);
    QFETCH(QStringList, said);
    TempDataFolder folder;
    // The backup must be made while data.s3db still exists, because it is copied from it. For that
    // reason the removal comes after.
    if (backup)
        QVERIFY(
            korvel::backupDatabase(folder.databasePath(), korvel::backupFilePath(folder.path(), QDate(2026, 4, 3))).ok);
    if (!folderDatabase)
        QVERIFY(QFile::remove(folder.databasePath()));
    if (provider.isNull())
        QVERIFY(QFile::remove(folder.path() + u"APP_PROVIDER.txt"_s));
    else
        writeFile(folder.path() + u"APP_PROVIDER.txt"_s, provider.toUtf8());

    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());

    QVERIFY(!result.databaseReady);
    for (const QString& text : said)
        QVERIFY2(result.error.contains(text), qPrintable(result.error));
    // --demo is forbidden in every row that does not expect it, and --force in every row.
    if (!said.contains(u"--demo"_s))
        QVERIFY2(!result.error.contains(u"--demo"_s), qPrintable(result.error));
    QVERIFY2(!result.error.contains(u"--force"_s), qPrintable(result.error));
}

// A database that can be read but not written is said at start-up, in the
// screen language, and the program still opens on it.
void TestStartup::databaseThatCannotBeWritten()
{
    TempDataFolder folder;
    // The language is set before the file is made read-only, since setSetting writes to the
    // database.
    folder.setSetting(u"langque"_s, u"1"_s);
    ReadOnlyFile readOnly(folder.databasePath());
    if (!readOnly.isReadOnly())
        QSKIP("this process can write any file (root without chattr)");
    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());
    // Start-up still counts a database that can only be read as ready. The message only adds a
    // note about it.
    QVERIFY(result.databaseReady);
    QCOMPARE(state.langque, u"1"_s);
    QVERIFY2(result.error.contains(u"can be read but not written"_s)
                 && result.error.contains(QDir::toNativeSeparators(folder.databasePath())),
        qPrintable(result.error));
}

// Damage in the pages of a table passes start-up but not the closing copy's
// check: the day's good backup stays as it was, and nothing half-made is left.
void TestStartup::damagedDatabaseNeverReplacesAGoodBackup()
{
    TempDataFolder folder;
    const QString target = korvel::backupFilePath(folder.path(), QDate(2026, 4, 3));
    QVERIFY(korvel::backupDatabase(folder.databasePath(), target).ok);
    // The good copy's bytes are kept so the failed backup can be checked against them.
    const QByteArray goodCopy = readFile(target);
    // Only the product table's root page is hit. Page 1 still reads, so the damage shows only in
    // the copy's integrity check.
    damagePage(folder.databasePath(), rootPage(folder.databasePath(), u"product"_s));

    const auto result = korvel::backupDatabase(folder.databasePath(), target);

    QVERIFY(!result.ok);
    QVERIFY(result.damaged);
    QVERIFY2(result.error.contains(u"integrity"_s), qPrintable(result.error));
    QCOMPARE(readFile(target), goodCopy);
    // A single file in the backup folder shows that no temporary or half-written copy was left
    // behind.
    QCOMPARE(QDir(folder.path() + u"backup"_s).entryList(QDir::Files), QStringList {u"data0304.s3db"_s});
}

// The backup folder keeps the seven newest daily copies; other files in it
// are the shop's own and stay.
void TestStartup::backupKeepsTheNewestSevenDays()
{
    TempDataFolder folder;
    const QString backups = folder.path() + u"backup/"_s;
    const QDateTime now = QDateTime::currentDateTime();
    // There are nine older copies, each with a modification time matching the day in its name. The
    // copy's age therefore agrees whether it is judged by name or by time.
    for (int daysAgo = 1; daysAgo <= 9; ++daysAgo) {
        const QString file = korvel::backupFilePath(folder.path(), now.date().addDays(-daysAgo));
        writeFile(file, "an older copy");
        QFile copy(file);
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QVERIFY(copy.setFileTime(now.addDays(-daysAgo), QFileDevice::FileModificationTime));
    }
    // This file's name does not follow the daily pattern, so pruning must leave it alone.
    writeFile(backups + u"before-stocktaking.s3db"_s, "the owner's own copy");

    // Writing today's backup is what removes the old copies beyond the limit.
    QVERIFY(korvel::backupDatabase(folder.databasePath(), korvel::backupFilePath(folder.path(), now.date())).ok);

    QStringList expected {u"before-stocktaking.s3db"_s};
    // The expected set is today plus the previous kBackupDaysKept − 1 days. With seven kept,
    // copies from 1 to 6 days ago stay and those from 7 to 9 days ago go.
    for (int daysAgo = 0; daysAgo < korvel::kBackupDaysKept; ++daysAgo)
        expected << QFileInfo(korvel::backupFilePath(folder.path(), now.date().addDays(-daysAgo))).fileName();
    QStringList kept = QDir(backups).entryList(QDir::Files);
    // Both lists are sorted so the comparison does not depend on listing order.
    kept.sort();
    expected.sort();
    QCOMPARE(kept, expected);
    QCOMPARE(korvel::newestBackup(folder.path()), korvel::backupFilePath(folder.path(), now.date()));
}

// A file without a database's header is never opened by the engine, which
// would write a header and journal files into it, and is never backed up.
void TestStartup::fileThatIsNoDatabaseIsNeverOpenedForWriting()
{
    TempDataFolder folder;
    const QString empty = folder.path() + u"empty.s3db"_s;
    writeFile(empty, {});
    {
        // Db refuses a zero-byte file, so it stays closed and tryWrite fails before anything is
        // written. The block destroys Db before the size checks below.
        Db db(u"empty"_s, empty);
        QVERIFY(!db.isOpen());
        QVERIFY(!db.tryWrite([](korvel::Tx& tx) { tx.exec(u"create table t (x)"_s); }));
    }
    const auto backup = korvel::backupDatabase(empty, folder.path() + u"backup/data0304.s3db"_s);
    QVERIFY(!backup.ok);
    // The file must still be 0 bytes, with no journal files beside it and no backup made from it.
    QCOMPARE(QFileInfo(empty).size(), 0);
    QVERIFY(!QFile::exists(empty + u"-wal"_s) && !QFile::exists(empty + u"-shm"_s));
    QVERIFY(!QFile::exists(folder.path() + u"backup/data0304.s3db"_s));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
