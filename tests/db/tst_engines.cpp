// The engine a data folder names: the server's address and its password
// file, the database kind, a text too long for its column, and korvel-setup
// on a server that already holds a shop.
#include "core/app/app_state.h"
#include "core/app/backup.h"
#include "core/db/connection.h"
#include "core/db/data_folder_setup.h"
#include "core/db/engine.h"
#include "core/db/work_table.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Row;
using korvel::Tx;
using korvel::WriteFailure;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

class TestEngines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void serverAddress_data();
    void serverAddress();
    void passwordFileReadableByOthersIsRefused();
    void databaseKind();
    void textTooLongIsRefusedOnBothEngines_data();
    void textTooLongIsRefusedOnBothEngines();
    void setupRefusesADatabaseThatHoldsAShop();
    void setupRefusesADatabaseOrderingTextByLanguage();
    void closingBackupOfAServer();
    void reportTablesLeaveTheServerNothingToWarnAbout();
};

namespace {

// What the process writes to its standard error while the object lives: the
// server's client library prints the server's notices there.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (m_file.open()) {
            std::fflush(stderr);
            m_saved = ::dup(STDERR_FILENO);
            ::dup2(m_file.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { restore(); }
    QByteArray take()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

}  // namespace

void TestEngines::serverAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::newRow("full") << u"postgresql://till@shop-server:5433/korvel"_s << true << u"shop-server"_s << 5433
                          << u"korvel"_s << u"till"_s;
    QTest::newRow("defaults") << u"postgres:///korvel"_s << true << u"localhost"_s << 5432 << u"korvel"_s << u""_s;
    QTest::newRow("ssl") << u"postgresql://till@srv/korvel?sslmode=require"_s << true << u"srv"_s << 5432 << u"korvel"_s
                         << u"till"_s;
    QTest::newRow("password in the address")
        << u"postgresql://till:secret@srv/korvel"_s << false << u""_s << 0 << u""_s << u""_s;
    QTest::newRow("no database") << u"postgresql://till@srv/"_s << false << u""_s << 0 << u""_s << u""_s;
    QTest::newRow("unknown option") << u"postgresql://till@srv/korvel?host=elsewhere"_s << false << u""_s << 0 << u""_s
                                    << u""_s;
    QTest::newRow("a file path") << u"/shop/data.s3db"_s << false << u""_s << 0 << u""_s << u""_s;
}

void TestEngines::serverAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    const korvel::ServerAddress parsed = korvel::parseServerAddress(address);
    QCOMPARE(parsed.isValid(), valid);
    if (!valid) {
        // The refusal never repeats a password.
        QVERIFY(!parsed.error.contains(u"secret"_s));
        return;
    }
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QCOMPARE(parsed.host, host);
    QCOMPARE(parsed.port, port);
    QCOMPARE(parsed.database, database);
    QCOMPARE(parsed.user, user);
}

void TestEngines::passwordFileReadableByOthersIsRefused()
{
    QTemporaryDir folder;
    const QString file = korvel::serverPasswordFilePath(folder.path());
    QCOMPARE(korvel::passwordFileProblem(file), QString());  // none is no problem
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("shop-server:5432:korvel:till:secret\n");
    text.close();
    QVERIFY(text.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(!korvel::passwordFileProblem(file).isEmpty());
    QVERIFY(!korvel::passwordFileProblem(file).contains(u"secret"_s));
    // A connection is refused before anything reaches a server.
    QString error;
    {
        QSqlDatabase db = korvel::openServerConnection(
            u"test-refused"_s, u"postgresql://till@127.0.0.1:1/korvel"_s, folder.path(), &error);
        QVERIFY(!db.isOpen());
    }
    QSqlDatabase::removeDatabase(u"test-refused"_s);
    QVERIFY(error.contains(u"APP_PGPASS.txt"_s));
    QVERIFY(text.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(korvel::passwordFileProblem(file), QString());
    QVERIFY(korvel::serverConnectOptions(korvel::parseServerAddress(u"postgresql://till@srv/korvel"_s), folder.path())
                .contains(u"passfile="_s));
}

void TestEngines::databaseKind()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    QVERIFY(folder.isValid());
    QCOMPARE(korvel::appState().db_kind, TempDataFolder::onPostgres() ? u"4"_s : u"3"_s);
    Db db(u"test"_s, folder.databasePath());
    QVERIFY(db.isOpen());
    QCOMPARE(db.engine(), TempDataFolder::onPostgres() ? korvel::Engine::PostgreSQL : korvel::Engine::SQLite);
    // A line's row id comes back from its insert (the document screens edit lines by it).
    qint64 first = 0;
    qint64 second = 0;
    QVERIFY(db.write({}, [&](Tx& tx) {
        first = tx.insert(u"invoice1"_s, Row {{u"inv_no"_s, u"X"_s}, {u"pro_no"_s, u""_s}});
        second = tx.insert(u"invoice1"_s, Row {{u"inv_no"_s, u"X"_s}, {u"pro_no"_s, u""_s}});
    }));
    QVERIFY(first > 0);
    QCOMPARE(second, first + 1);
    QCOMPARE(db.scalar(u"select max(auto) from invoice1"_s).toLongLong(), second);
}

void TestEngines::textTooLongIsRefusedOnBothEngines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    // pro_name is VARCHAR(50); Thai letters count one each, as the engines count them.
    QTest::newRow("50 Thai letters") << QString(50, QChar(0x0E01)) << true;
    QTest::newRow("51 Thai letters") << QString(51, QChar(0x0E01)) << false;
    QTest::newRow("50 letters outside the BMP") << QString::fromUcs4(std::u32string(50, U'\U0001F600').c_str()) << true;
}

void TestEngines::textTooLongIsRefusedOnBothEngines()
{
    QFETCH(QString, name);
    QFETCH(bool, fits);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    ScriptedDialogs dialogs;
    Db db(u"test"_s, folder.databasePath());
    const korvel::Tr failure {u"บันทึกไม่ได้"_s, u"Cannot save"_s, {}};
    const bool saved = db.write(failure, [&](Tx& tx) {
        tx.insert(u"product"_s, Row {{u"pro_no"_s, u"LONG1"_s}, {u"pro_name"_s, name}});
    });
    QCOMPARE(saved, fits);
    QCOMPARE(db.scalar(u"select count(*) from product where pro_no = 'LONG1'"_s).toInt(), fits ? 1 : 0);
    if (fits) {
        QCOMPARE(db.scalar(u"select pro_name from product where pro_no = 'LONG1'"_s).toString(), name);
        return;
    }
    QCOMPARE(db.lastWrite().failure, WriteFailure::TextTooLong);
    QCOMPARE(dialogs.texts().size(), 1);
    QVERIFY2(dialogs.texts().first().contains(u"product.pro_name"_s) && dialogs.texts().first().contains(u"50"_s),
        qPrintable(dialogs.texts().first()));
    // An update is held to the same length.
    QVERIFY(!db.tryWrite([&](Tx& tx) {
        tx.update(u"velmsys"_s, Row {{u"of_name"_s, QString(81, u'x')}}, u"where of_id = 1"_s);
    }));
    QCOMPARE(db.lastWrite().failure, WriteFailure::TextTooLong);
}

void TestEngines::setupRefusesADatabaseThatHoldsAShop()
{
    if (!TempDataFolder::onPostgres())
        QSKIP("a database file is never made over an existing one: tst_data_safety checks that");
    TempDataFolder folder(TempDataFolder::Content::Demo);
    {
        Db db(u"test"_s, folder.databasePath());
        QVERIFY(db.write({}, [](Tx& tx) { tx.exec(u"update velmsys set of_name = 'The old shop'"_s); }));
    }
    korvel::DataFolderOptions options;
    options.serverAddress = folder.databasePath();
    options.demo = true;
    korvel::DataFolderResult result = korvel::createServerDatabase(options);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(u"already holds Korvel tables"_s), qPrintable(result.error));

    options.force = true;
    result = korvel::createServerDatabase(options);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(result.movedAside.startsWith(u"korvel_replaced_"_s));
    Db db(u"test"_s, folder.databasePath());
    QVERIFY(db.isOpen());
    QCOMPARE(db.scalar(u"select of_name from velmsys"_s).toString(), u"ร้านโชห่วยสุขใจ"_s);
    // The earlier shop is kept whole beside the new one.
    QCOMPARE(db.scalar(u"select of_name from "_s + result.movedAside + u".velmsys"_s).toString(), u"The old shop"_s);
    // The new stock triggers work, and the row ids continue after the seeded ones.
    QVERIFY(db.write({}, [](Tx& tx) {
        tx.insert(
            u"order1"_s, Row {{u"inv_no"_s, u"X"_s}, {u"pro_no"_s, u"P"_s}, {u"attrib"_s, u""_s}, {u"pro_qty"_s, 3.0},
                             {u"unit_price"_s, 10.0}, {u"discount"_s, 0.0}, {u"stk_post"_s, 2.0}});
        tx.insert(u"scale"_s, Row {{u"scale1"_s, 1.0}});
    }));
    QCOMPARE(db.scalar(u"select qty_in from stock_lot where pro_no = 'P'"_s).toLongLong(), 30000);
}

// Thai rules order "เก" before "กา" (the leading vowel is passed over): the
// product list and its prefix search would disagree with a database file.
void TestEngines::setupRefusesADatabaseOrderingTextByLanguage()
{
    if (!TempDataFolder::onPostgres())
        QSKIP("a database file always orders text by its characters' codes");
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db server(u"test"_s, folder.databasePath());
    const QString name = u"thai_rules_"_s + QString::number(QCoreApplication::applicationPid());
    QVERIFY(server.trySelect(
        u"create database "_s + name + u" template template0 locale_provider icu icu_locale 'th' locale 'C.UTF-8'"_s));
    korvel::DataFolderOptions options;
    options.serverAddress = folder.databasePath().left(folder.databasePath().lastIndexOf(u'/') + 1) + name;
    const korvel::DataFolderResult result = korvel::createServerDatabase(options);
    server.trySelect(u"drop database "_s + name);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(u"--locale=C.UTF-8"_s), qPrintable(result.error));
}

void TestEngines::closingBackupOfAServer()
{
    if (!TempDataFolder::onPostgres())
        QSKIP("the closing copy of a database file is checked by tst_backup");
    TempDataFolder folder(TempDataFolder::Content::Demo);
    const QDate day(2026, 12, 25);
    korvel::ClosingBackup backup = korvel::makeClosingBackup(folder.databasePath(), folder.path(), day);
    QVERIFY2(backup.ok, qPrintable(backup.failure.en));
    QCOMPARE(backup.target, korvel::serverBackupFilePath(folder.path(), day));
    QFile copy(backup.target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.read(5), QByteArray("PGDMP"));  // pg_dump's custom format
    QVERIFY(korvel::backupAdvice(folder.databasePath(), folder.path(), backup).en.contains(u"pg_restore"_s));

    // Without pg_dump nothing is copied, and the message is no failure.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray());
    backup = korvel::makeClosingBackup(folder.databasePath(), folder.path(), day.addDays(1));
    qputenv("PATH", path);
    QVERIFY(backup.attempted && !backup.ok);
    QVERIFY(backup.failure.en.isEmpty());
    QVERIFY(backup.notice.en.contains(u"The server's own backup applies."_s));
    QVERIFY(!QFile::exists(korvel::serverBackupFilePath(folder.path(), day.addDays(1))));
}

// A report's private tables are dropped when the report fills them again or
// ends: only those it made, so the server is never asked to drop a table that
// does not exist (it would print a notice on the first report of every
// connection), and none is left behind to stop the next fill of the same name.
void TestEngines::reportTablesLeaveTheServerNothingToWarnAbout()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s);
    QVERIFY(db.isOpen());
    // Sorted positions, and whole rows made once through the joins.
    const korvel::JoinedRows joined {u"k.n, q.que_id"_s, u"left join que q on q.que_id = k.n"_s};
    const auto readAllRows = [](const korvel::WorkTable& rows) {
        int count = 0;
        auto all = rows.readAll();
        while (all && all->next())
            ++count;
        return count;
    };
    // On the server the table is made first and its rows inserted after:
    // a division by zero fails there with the table made (SQLite gives NULL).
    const bool server = db.engine() == korvel::Engine::PostgreSQL;
    StandardErrorCapture printed;
    {
        korvel::WorkTable rows(db, u"rows"_s);
        QVERIFY(rows.fill(u"select 2 as n union all select 1"_s, {}, nullptr, joined, u"n"_s));
        QCOMPARE(readAllRows(rows), 2);
        QString error;
        QCOMPARE(rows.fill(u"select 1 / (n - n) as n from (select 1 as n) q"_s, {}, &error), !server);
        QVERIFY(rows.fill(u"select 3 as n union all select 1"_s, {}, nullptr, joined, u"n"_s));
        QCOMPARE(readAllRows(rows), 2);
        rows.clear();
        QVERIFY(rows.fill(u"select 4 as n"_s, {}, nullptr));
    }
    korvel::WorkTable again(db, u"rows"_s);
    QVERIFY(again.fill(u"select 5 as n"_s, {}, nullptr, joined, u"n"_s));
    QCOMPARE(readAllRows(again), 1);
    const QByteArray text = printed.take();
    QVERIFY2(!text.contains("NOTICE"), text.constData());
}

QTEST_MAIN(TestEngines)
#include "tst_engines.moc"
