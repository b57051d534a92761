// The journal a connection chooses: WAL on a local disk, the rollback journal
// over a network file system, said once; a file held in WAL is never used
// over the network; and the backup copy of a WAL database.
#include "core/app/backup.h"
#include "core/db/connection.h"
#include "core/db/file_system.h"
#include "core/pos/till_bill.h"
#include "temp_data_folder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Money;
using korvel::test::TempDataFolder;

namespace {

QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages << message;
}

QString networkProbe(const QString&)
{
    return u"cifs"_s;
}

bool insertRow(Db& db, const QString& code)
{
    return db.tryWrite([&](korvel::Tx& tx) { tx.insert(u"sale"_s, korvel::Row {{u"sale_no"_s, code}}); }).committed;
}

// Reads a database file with a plain connection of its own.
int countOf(const QString& path, const QString& code)
{
    const QString name = u"reader"_s;
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(u"select count(*) from sale where sale_no = :code"_s);
            query.bindValue(u":code"_s, code);
            if (query.exec() && query.next())
                count = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

}  // namespace

class TestJournal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void networkFileSystemTypes_data();
    void networkFileSystemTypes();
    void temporaryFolderIsLocal();
    void localFileUsesWal();
    void networkFileUsesRollbackJournalSaidOnce();
    void markKeepsTheHoldingComputerOffWal();
    void fileHeldInWalIsNotUsedOverTheNetwork();
    void tillCopiesTheWalWhenABillEnds();
    void backupOfAWalDatabase_data();
    void backupOfAWalDatabase();
};

void TestJournal::cleanup()
{
    korvel::setNetworkProbe({});
    qInstallMessageHandler(nullptr);
    capturedMessages.clear();
}

void TestJournal::networkFileSystemTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("network");
    QTest::newRow("nfs") << u"nfs"_s << true;
    QTest::newRow("nfs4") << u"nfs4"_s << true;
    QTest::newRow("windows share") << u"cifs"_s << true;
    QTest::newRow("smb3") << u"smb3"_s << true;
    QTest::newRow("sshfs") << u"fuse.sshfs"_s << true;
    QTest::newRow("rclone") << u"fuse.rclone"_s << true;
    QTest::newRow("virtual machine share") << u"9p"_s << true;
    QTest::newRow("ext4") << u"ext4"_s << false;
    QTest::newRow("ntfs through fuseblk") << u"fuseblk"_s << false;
    QTest::newRow("another fuse disk") << u"fuse.mergerfs"_s << false;
    QTest::newRow("tmpfs") << u"tmpfs"_s << false;
    QTest::newRow("unknown") << u""_s << false;
}

void TestJournal::networkFileSystemTypes()
{
    QFETCH(QString, type);
    QFETCH(bool, network);
    QCOMPARE(korvel::isNetworkFileSystemType(type), network);
}

// The tests run on a local disk; a file not made yet is judged by its folder.
void TestJournal::temporaryFolderIsLocal()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    QCOMPARE(korvel::networkFileSystemOf(folder.databasePath()), QString());
    QCOMPARE(korvel::networkFileSystemOf(folder.path() + u"not/made/yet.s3db"_s), QString());
}

void TestJournal::localFileUsesWal()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s, folder.databasePath());
    QCOMPARE(db.journalMode(), u"wal"_s);
    QCOMPARE(db.scalar(u"pragma synchronous"_s).toInt(), 2);  // FULL
    QVERIFY(insertRow(db, u"W1"_s));
    QVERIFY(QFile::exists(folder.databasePath() + u"-wal"_s));
    QCOMPARE(countOf(folder.databasePath(), u"W1"_s), 1);
    QVERIFY(!QFile::exists(korvel::networkMarkPath(folder.databasePath())));
}

void TestJournal::networkFileUsesRollbackJournalSaidOnce()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);  // leaves the file in WAL, closed
    korvel::setNetworkProbe(networkProbe);
    qInstallMessageHandler(captureMessage);
    Db first(u"test"_s, folder.databasePath());
    Db second(u"test"_s, folder.databasePath());
    qInstallMessageHandler(nullptr);

    for (Db* db : {&first, &second}) {
        QVERIFY(db->isOpen());
        QCOMPARE(db->journalMode(), u"delete"_s);
        QCOMPARE(db->scalar(u"pragma synchronous"_s).toInt(), 2);
    }
    QVERIFY(insertRow(first, u"N1"_s));
    QVERIFY(!QFile::exists(folder.databasePath() + u"-wal"_s));
    QCOMPARE(second.scalar(u"select count(*) from sale where sale_no = 'N1'"_s).toInt(), 1);
    QVERIFY(QFile::exists(korvel::networkMarkPath(folder.databasePath())));
    QCOMPARE(capturedMessages.size(), 1);
    QVERIFY2(capturedMessages.first().contains(u"cifs"_s) && capturedMessages.first().contains(u"rollback journal"_s),
        qPrintable(capturedMessages.first()));
}

// Once a till has reached the file over the network, the computer that holds
// it keeps the rollback journal too.
void TestJournal::markKeepsTheHoldingComputerOffWal()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    korvel::setNetworkProbe(networkProbe);
    {
        Db overNetwork(u"test"_s, folder.databasePath());
    }
    korvel::setNetworkProbe({});
    Db local(u"test"_s, folder.databasePath());
    QCOMPARE(local.journalMode(), u"delete"_s);
}

// The computer that holds the file has it open in WAL before any till came
// over the network: a till on the network refuses it rather than share WAL's
// index over the network, and uses it once that computer has closed it.
void TestJournal::fileHeldInWalIsNotUsedOverTheNetwork()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    auto local = std::make_unique<Db>(u"test"_s, folder.databasePath());
    QCOMPARE(local->journalMode(), u"wal"_s);
    QVERIFY(insertRow(*local, u"H1"_s));

    korvel::setNetworkProbe(networkProbe);
    {
        Db refused(u"test"_s, folder.databasePath());
        QVERIFY(!refused.isOpen());
        QVERIFY2(refused.openError().contains(u"WAL"_s), qPrintable(refused.openError()));
        QVERIFY(!refused.tryWrite([](korvel::Tx&) {}).committed);
    }
    local.reset();
    Db later(u"test"_s, folder.databasePath());
    QVERIFY(later.isOpen());
    QCOMPARE(later.journalMode(), u"delete"_s);
    QCOMPARE(later.scalar(u"select count(*) from sale where sale_no = 'H1'"_s).toInt(), 1);
}

// The till never waits for the WAL file to be copied into the database while
// the cashier scans; it copies it when the bill ends.
void TestJournal::tillCopiesTheWalWhenABillEnds()
{
    TempDataFolder folder(TempDataFolder::Content::Demo);
    Db db(u"test"_s, folder.databasePath());
    korvel::TillBill bill(db, korvel::readTillSettings(db), korvel::readScaleThresholds(db));
    QCOMPARE(db.scalar(u"pragma wal_autocheckpoint"_s).toInt(), 0);
    auto databaseFile = [&] {
        QFile file(folder.databasePath());
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                              : QByteArray();
    };
    const QByteArray before = databaseFile();
    const auto walkIn = korvel::findCustomer(db, u"0"_s);
    QVERIFY(walkIn);
    QCOMPARE(bill.start(*walkIn), korvel::TillBill::StartResult::Started);
    QCOMPARE(
        bill.enterLine(u"8850999220017"_s, Money::fromUnits(1), Money()).status, korvel::TillBill::LineStatus::Entered);
    QCOMPARE(databaseFile(), before);  // the bill is in the WAL file only
    bill.close();
    QVERIFY(databaseFile() != before);
}

void TestJournal::backupOfAWalDatabase_data()
{
    QTest::addColumn<bool>("stillOpen");
    QTest::newRow("rows still in the WAL file") << true;
    QTest::newRow("after the last connection closed") << false;
}

// The online backup reads through SQLite, so rows not yet copied from the WAL
// file into the database file are in the copy, and the copy stands alone.
void TestJournal::backupOfAWalDatabase()
{
    QFETCH(bool, stillOpen);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    auto db = std::make_unique<Db>(u"test"_s, folder.databasePath());
    QVERIFY(insertRow(*db, u"B1"_s));
    if (stillOpen)
        QVERIFY(QFileInfo(folder.databasePath() + u"-wal"_s).size() > 0);
    else
        db.reset();

    const QString target = folder.path() + u"backup/data0101.s3db"_s;
    const korvel::BackupResult result = korvel::backupDatabase(folder.databasePath(), target);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(!QFile::exists(target + u"-wal"_s));
    QCOMPARE(countOf(target, u"B1"_s), 1);
}

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
