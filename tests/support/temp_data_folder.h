#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace korvel::test {

// A data folder in a temporary directory, made by the same code as
// korvel-setup, and pointed at by the shared values (data_folder, db_path,
// langque ...) and by KORVEL_HOME. Removed when the object goes away.
//
// The first folder of each kind is built once per test process and copied
// for the next ones, so fixtures stay cheap.
class TempDataFolder {
public:
    enum class Content { Seed, Demo };
    explicit TempDataFolder(Content content = Content::Demo);
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // Whether the suite runs on the test run's PostgreSQL cluster
    // (KORVEL_TEST_POSTGRES): each folder then names a database of its own
    // there, copied from a template built once per process.
    static bool onPostgres();

    bool isValid() const { return m_valid; }
    QString path() const;  // with a trailing '/'
    // The database APP_PROVIDER.txt names: the folder's data.s3db, or the
    // address of the folder's database on the PostgreSQL cluster.
    QString databasePath() const;

    // Runs statements on the database (set-up of a test case); fails the test on error.
    void exec(const QString& sql) const;
    // Makes every write of `event` ("before update of cash on invoice") fail,
    // as another workstation's lock or a broken disk would: a trigger that
    // raises an error, in the engine's own form. With a `condition` over the
    // row ("new.pro_no = 'P2'"), only the writes of rows that meet it.
    void refuseWrites(const QString& name, const QString& event, const QString& condition = {}) const;
    // Updates one setting of velmsys and the matching shared value if any.
    void setSetting(const QString& column, const QString& value) const;
    // Points the shared values at this folder as start-up does.
    void applySharedValues() const;

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;  // on PostgreSQL
    bool m_valid = false;
};

// The columns of the first row of `table` (that meets `where`), each as "value:storage class"
// ("10:real", "L1:text", ":null"), a number written as a number: a check of
// what was stored reads the same on both engines.
QStringList storedValues(const QString& table, const QStringList& columns, const QString& where = {});

// A new empty database on the run's PostgreSQL cluster, for a suite that
// makes its own shop there (korvel-setup --postgres); its address. Dropped
// with dropClusterDatabase().
QString createClusterDatabase(const QString& what);
void dropClusterDatabase(const QString& address);

}  // namespace korvel::test
