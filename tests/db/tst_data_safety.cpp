// The shop's data when things go wrong around the program: a write that fails
// for want of space or permission, and korvel-setup over an existing shop or
// on a disk that cannot take every file.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/db/data_folder_setup.h"
#include "core/db/database_file.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Tr;
using korvel::Tx;
using korvel::WriteFailure;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

const Tr kScreenMessage {
    u"ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่"_s, u"Cannot post bill now ...  another user in used."_s, {}};

// Every file of a folder with its size, to see that nothing changed.
QMap<QString, qint64> filesOf(const QString& folder)
{
    QMap<QString, qint64> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(QDir(folder).relativeFilePath(it.filePath()), it.fileInfo().size());
    }
    return files;
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// korvel-setup, with the largest file it may write limited as a full disk
// limits it (0: no limit).
Run runSetup(const QStringList& arguments, int largestFileKiB = 0)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << u'\'' + argument + u'\'';
    const QString limit = largestFileKiB > 0 ? u"ulimit -f %1; "_s.arg(largestFileKiB) : QString();
    QProcess process;
    process.start(u"bash"_s, {u"-c"_s, u"trap '' XFSZ; "_s + limit + u"exec '"_s + qEnvironmentVariable("KORVEL_SETUP")
                                           + u"' "_s + quoted.join(u' ')});
    Run result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

}  // namespace

class TestDataSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeFailureSaysWhatIsWrong_data();
    void writeFailureSaysWhatIsWrong();
    void forceRefusesWhileATillHasTheDatabaseOpen();
    void forceMovesTheEarlierDatabaseAside();
    void anotherProgramLeavesTheOpenJournalAlone();
    void failedWriteLeavesTheFolderAsItWas();
    void providerOnlyWritesNothingElse_data();
    void providerOnlyWritesNothingElse();
};

// A write that fails for want of space, permission or a sound file says so
// in the screen language and names the file; any other failure shows the
// screen's own message.
void TestDataSafety::writeFailureSaysWhatIsWrong_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("said");  // empty: the screen's own message
    QTest::newRow("disk full") << u"PRAGMA max_page_count = %1"_s << int(WriteFailure::DiskFull)
                               << u"Cannot save: the disk that holds the database %1 is full."_s;
    QTest::newRow("read-only file") << u"PRAGMA query_only = 1"_s << int(WriteFailure::NoPermission)
                                    << u"Cannot save: the database %1 or its folder may not be written"_s;
    QTest::newRow("a rule of the data") << QString() << int(WriteFailure::Other) << QString();
}

void TestDataSafety::writeFailureSaysWhatIsWrong()
{
    QFETCH(QString, condition);
    QFETCH(int, failure);
    QFETCH(QString, said);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, u"1"_s);
    Db db(u"test"_s, folder.databasePath());
    if (!condition.isEmpty()) {
        const int pages = db.scalar(u"PRAGMA page_count"_s).toInt();
        QVERIFY(QSqlQuery(db.handle()).exec(condition.arg(pages)));
    }
    ScriptedDialogs dialogs;

    // Enough text for new pages; without a condition the second row breaks the unique key.
    const bool written = db.write(kScreenMessage, [](Tx& tx) {
        const QString note = QString(20000, u'x');
        tx.exec(u"insert into invoice (inv_no, cust_name) values ('BILL1000001', :note)"_s, {{u":note"_s, note}});
        tx.exec(u"insert into invoice (inv_no, cust_name) values ('BILL1000001', :note)"_s, {{u":note"_s, note}});
    });

    QVERIFY(!written);
    QCOMPARE(int(db.lastWrite().failure), failure);
    QCOMPARE(dialogs.shown.size(), 1);
    const QString expected =
        said.isEmpty() ? kScreenMessage.en : said.arg(QDir::toNativeSeparators(folder.databasePath()));
    QVERIFY2(dialogs.shown[0].text.startsWith(expected), qPrintable(dialogs.shown[0].text));
    QCOMPARE(db.scalar(u"select count(*) from invoice"_s).toInt(), 0);
}

// --force never pulls a database from under a till that has it open.
void TestDataSafety::forceRefusesWhileATillHasTheDatabaseOpen()
{
    TempDataFolder folder;
    const auto before = filesOf(folder.path());
    Db till(u"till"_s, folder.databasePath());
    QVERIFY(till.isOpen());
    QVERIFY(korvel::databaseInUse(folder.databasePath()));

    const Run setup = runSetup({u"--data-dir"_s, folder.path(), u"--demo"_s, u"--force"_s});

    QCOMPARE(setup.exitCode, 1);
    QVERIFY2(setup.err.contains(u"is open in a program"_s), qPrintable(setup.err));
    QVERIFY(!setup.out.contains(u"Created"_s));
    QVERIFY(till.rewriteNothing());
    QStringList expected = before.keys() << u"data.s3db-shm"_s << u"data.s3db-wal"_s;
    expected.sort();
    QCOMPARE(filesOf(folder.path()).keys(), expected);
}

// While this program has the database open, a short visit by another program
// (a second till, korvel-setup, a backup tool) must not take the journal for
// abandoned: it would fold it into the file and delete it under the program,
// whose later commits would then reach no file.
void TestDataSafety::anotherProgramLeavesTheOpenJournalAlone()
{
    TempDataFolder folder;
    Db till(u"till"_s, folder.databasePath());
    QVERIFY(till.isOpen());
    Db otherScreen(u"other screen"_s, folder.databasePath());
    QVERIFY(otherScreen.isOpen());
    QVERIFY(korvel::hasDatabaseHeader(folder.databasePath()));
    QVERIFY(QFile::exists(folder.databasePath() + u"-wal"_s));

    const Run visit =
        runSetup({u"--data-dir"_s, folder.path(), u"--provider-only"_s, u"--database"_s, folder.databasePath()});
    QCOMPARE(visit.exitCode, 0);
    QVERIFY(QFile::exists(folder.databasePath() + u"-wal"_s));
}

// With no program on it, --force makes the new database and keeps the old one,
// whole, under a dated name it reports; the shop's own files stay.
void TestDataSafety::forceMovesTheEarlierDatabaseAside()
{
    TempDataFolder folder;
    folder.exec(u"insert into invoice (inv_no, cust_name) values ('BILL1000077', 'ขายก่อนตั้งใหม่')"_s);
    QFile cash(folder.path() + u"APP_CASH.txt"_s);
    QVERIFY(cash.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cash.write("3");
    cash.close();
    QVERIFY(!korvel::databaseInUse(folder.databasePath()));

    const Run setup = runSetup({u"--data-dir"_s, folder.path(), u"--force"_s});

    QVERIFY2(setup.exitCode == 0, qPrintable(setup.err));
    static const QRegularExpression moved(
        u"The earlier database was moved to (\\S+data-replaced-\\d{8}-\\d{6}\\.s3db)\\n"_s);
    const QRegularExpressionMatch match = moved.match(setup.out);
    QVERIFY2(match.hasMatch(), qPrintable(setup.out));
    {
        Db aside(u"aside"_s, match.captured(1));
        QCOMPARE(
            aside.scalar(u"select cust_name from invoice where inv_no = 'BILL1000077'"_s).toString(), u"ขายก่อนตั้งใหม่"_s);
        Db fresh(u"fresh"_s, folder.databasePath());
        QCOMPARE(fresh.scalar(u"select count(*) from invoice"_s).toInt(), 0);
    }
    QVERIFY(cash.open(QIODevice::ReadOnly));
    QCOMPARE(cash.readAll(), QByteArray("3"));
    QVERIFY(!QFileInfo::exists(folder.path() + u".korvel-setup-building"_s));
}

// A disk that cannot take every file (here: no file above 64 KiB, as a nearly
// full disk) fails the set-up with the reason, and the folder stays as it was:
// empty when it was new, untouched when it held a shop.
void TestDataSafety::failedWriteLeavesTheFolderAsItWas()
{
    QTemporaryDir dir;
    const QString fresh = dir.path() + u"/fresh"_s;
    Run setup = runSetup({u"--data-dir"_s, fresh, u"--demo"_s}, 64);
    QCOMPARE(setup.exitCode, 1);
    QVERIFY(!setup.out.contains(u"Created"_s));
    QVERIFY2(!setup.err.isEmpty(), qPrintable(setup.out));
    QVERIFY2(!QFileInfo::exists(fresh), qPrintable(filesOf(fresh).keys().join(u", "_s)));

    TempDataFolder folder;
    const auto before = filesOf(folder.path());
    setup = runSetup({u"--data-dir"_s, folder.path(), u"--demo"_s, u"--force"_s}, 64);
    QCOMPARE(setup.exitCode, 1);
    QCOMPARE(filesOf(folder.path()), before);
}

// --provider-only names a good database in APP_PROVIDER.txt and changes no
// other file; it refuses a file that is not a Korvel database.
void TestDataSafety::providerOnlyWritesNothingElse_data()
{
    QTest::addColumn<QString>("database");  // relative to the folder; empty: its data.s3db
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    QTest::newRow("the folder's own database") << QString() << 0 << u"APP_PROVIDER.txt names "_s;
    QTest::newRow("a copy elsewhere") << u"copy/shop.s3db"_s << 0 << u"APP_PROVIDER.txt names "_s;
    QTest::newRow("an empty file") << u"empty.s3db"_s << 1 << u"not a Korvel database: it is an empty file"_s;
    QTest::newRow("no such file") << u"nowhere.s3db"_s << 1 << u"there is no file"_s;
}

void TestDataSafety::providerOnlyWritesNothingElse()
{
    QFETCH(QString, database);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    TempDataFolder folder;
    QVERIFY(QDir(folder.path()).mkpath(u"copy"_s));
    QVERIFY(QFile::copy(folder.databasePath(), folder.path() + u"copy/shop.s3db"_s));
    QFile(folder.path() + u"empty.s3db"_s).open(QIODevice::WriteOnly);
    QFile::remove(folder.path() + u"APP_PROVIDER.txt"_s);
    const auto before = filesOf(folder.path());

    QStringList arguments {u"--data-dir"_s, folder.path(), u"--provider-only"_s};
    if (!database.isEmpty())
        arguments << u"--database"_s << folder.path() + database;
    const Run setup = runSetup(arguments);

    QCOMPARE(setup.exitCode, exitCode);
    QVERIFY2((setup.out + setup.err).contains(said), qPrintable(setup.out + setup.err));
    auto after = filesOf(folder.path());
    if (exitCode == 0) {
        QFile provider(folder.path() + u"APP_PROVIDER.txt"_s);
        QVERIFY(provider.open(QIODevice::ReadOnly));
        const QString named = database.isEmpty() ? folder.databasePath() : folder.path() + database;
        QCOMPARE(QString::fromUtf8(provider.readAll()).trimmed(), QDir::toNativeSeparators(named));
        after.remove(u"APP_PROVIDER.txt"_s);
    }
    QCOMPARE(after, before);
}

QTEST_MAIN(TestDataSafety)
#include "tst_data_safety.moc"
