// Start-up reading the data folder and the settings row, and the backup copy.
#include "core/app/app_state.h"
#include "core/app/backup.h"
#include "core/app/startup.h"
#include "core/db/connection.h"
#include "temp_data_folder.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::AppState;
using korvel::Db;
using korvel::test::TempDataFolder;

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
};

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
    folder.exec(u"update velmsys set langque = '%1', lang_bill = '%2', have_vat = '%3', type_vat = '%4'"_s.arg(
        langque, langBill, haveVat, typeVat));

    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QVERIFY(result.databaseReady);
    QCOMPARE(state.data_folder, folder.path());
    QCOMPARE(state.db_path, folder.databasePath());
    QCOMPARE(state.langque, langque);
    QCOMPARE(state.lang_bill, langBill);
    QCOMPARE(state.have_vat, haveVat);
    QCOMPARE(state.type_vat, typeVat);
    QCOMPARE(state.branch_no, u"000"_s);
    QCOMPARE(state.vat_rate, 7.0);
    QCOMPARE(state.user_type, 1);
}

void TestStartup::emptySettingsTableKeepsNoLanguage()
{
    TempDataFolder folder;
    folder.exec(u"delete from velmsys"_s);
    AppState state;
    QVERIFY(korvel::loadSharedValues(state, folder.path()).error.isEmpty());
    QVERIFY(state.langque.isEmpty());
}

void TestStartup::missingProviderFile()
{
    TempDataFolder folder;
    QVERIFY(QFile::remove(folder.path() + u"APP_PROVIDER.txt"_s));
    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());
    QVERIFY(!result.databaseReady);
    QVERIFY2(result.error.contains(u"APP_PROVIDER.txt"_s), qPrintable(result.error));
    QVERIFY2(result.error.contains(u"korvel-setup --data-dir"_s), qPrintable(result.error));
    QVERIFY(state.db_path.isEmpty());
}

void TestStartup::providerNamesMissingDatabase()
{
    TempDataFolder folder;
    QFile provider(folder.path() + u"APP_PROVIDER.txt"_s);
    QVERIFY(provider.open(QIODevice::WriteOnly | QIODevice::Truncate));
    provider.write("  elsewhere.s3db  \r\n");
    provider.close();
    AppState state;
    const auto result = korvel::loadSharedValues(state, folder.path());
    QVERIFY(!result.databaseReady);
    QCOMPARE(state.db_path, folder.path() + u"elsewhere.s3db"_s);
    QVERIFY2(result.error.contains(u"elsewhere.s3db"_s) && result.error.contains(u"korvel-setup"_s),
        qPrintable(result.error));
    QVERIFY(!QFile::exists(folder.path() + u"elsewhere.s3db"_s));  // never created
}

void TestStartup::databaseLackingATable()
{
    TempDataFolder folder;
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
    QTest::newRow("3 April") << QDate(2026, 4, 3) << u"backup/data0304.s3db"_s;
    QTest::newRow("25 December") << QDate(2026, 12, 25) << u"backup/data2512.s3db"_s;
    QTest::newRow("same day a year later") << QDate(2027, 4, 3) << u"backup/data0304.s3db"_s;
}

void TestStartup::backupName()
{
    QFETCH(QDate, date);
    QFETCH(QString, file);
    QCOMPARE(korvel::backupFilePath(u"/data/Korvel/"_s, date), u"/data/Korvel/"_s + file);
}

void TestStartup::backupIsAConsistentCopy()
{
    TempDataFolder folder;
    const QString target = korvel::backupFilePath(folder.path(), QDate(2026, 4, 3));
    QVERIFY(korvel::backupDatabase(folder.databasePath(), target).ok);
    folder.exec(u"insert into invoice (inv_no, cust_name) values ('BILL1000001', 'หลังสำรองครั้งแรก')"_s);
    // A second backup on the same day replaces the first.
    const auto result = korvel::backupDatabase(folder.databasePath(), target);
    QVERIFY2(result.ok, qPrintable(result.error));

    Db original(u"original"_s, folder.databasePath());
    Db copy(u"copy"_s, target);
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
    QVERIFY(begin.exec(u"BEGIN IMMEDIATE"_s));
    QVERIFY(begin.exec(u"insert into invoice (inv_no) values ('BILL1000009')"_s));
    // The open write is not in the copy; the copy is whole.
    const QString target = folder.path() + u"backup/during.s3db"_s;
    QVERIFY(korvel::backupDatabase(folder.databasePath(), target).ok);
    QVERIFY(begin.exec(u"COMMIT"_s));
    Db copy(u"copy"_s, target);
    QCOMPARE(copy.scalar(u"select count(*) from invoice"_s).toInt(), 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
