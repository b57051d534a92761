#include "core/db/connection.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/db/database_file.h"
#include "core/db/file_system.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>

#include <atomic>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

std::atomic<int> connectionCounter {0};

bool isIdentifier(const QString& name)
{
    static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return identifier.match(name).hasMatch();
}

QString checkedIdentifier(const QString& name)
{
    if (!isIdentifier(name))
        throw DbError(u"not a table or column name: "_s + name);
    return name;
}

NetworkProbe& networkProbe()
{
    static NetworkProbe probe;
    return probe;
}

QString networkFileSystem(const QString& path)
{
    const NetworkProbe& probe = networkProbe();
    return probe ? probe(path) : networkFileSystemOf(path);
}

// Leaves the mark once; a folder that cannot be written keeps none.
void markSharedOverNetwork(const QString& databasePath)
{
    const QString mark = networkMarkPath(databasePath);
    if (QFileInfo::exists(mark))
        return;
    QSaveFile file(mark);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("Korvel: tills reach this database over a network, so every till uses SQLite's rollback journal.\n"
               "Delete this file only when no till reaches the database over a network any more.\n");
    file.commit();
}

// Said once per run and database, on the program's standard error.
void announceRollbackJournal(const QString& databasePath, const QString& fileSystem)
{
    static QMutex mutex;
    static QSet<QString> announced;
    const QMutexLocker lock(&mutex);
    if (announced.contains(databasePath))
        return;
    announced.insert(databasePath);
    qInfo().noquote() << u"Korvel: the database %1 is on a network file system (%2): every till uses the "
                         u"rollback journal, not WAL, which works only among programs of one computer. "
                         u"Each sale is still on disk before the till shows it."_s.arg(
                             QDir::toNativeSeparators(databasePath), fileSystem);
}

QString walHeldMessage(const QString& databasePath)
{
    return u"ฐานข้อมูล %1 เปิดอยู่ในโหมด WAL ที่เครื่องที่เก็บแฟ้มนี้ ซึ่งใช้ร่วมกันผ่านเครือข่ายไม่ได้ "
           u"ปิดโปรแกรม Korvel ที่เครื่องนั้นแล้วเปิดใหม่\n"
           u"The database %1 is open in WAL mode on the computer that holds it, and WAL cannot be shared over "
           u"a network. Close Korvel on that computer and start it again: from then on every till uses the "
           u"rollback journal."_s.arg(QDir::toNativeSeparators(databasePath));
}

// By the engine's primary result code (the low byte of an extended one).
WriteFailure writeFailureOf(int engineCode)
{
    switch (engineCode & 0xff) {
    case SQLITE_FULL: return WriteFailure::DiskFull;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN: return WriteFailure::NoPermission;  // the journal cannot be made
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return WriteFailure::Damaged;
    default: return WriteFailure::Other;
    }
}

}  // namespace

Tr writeFailureMessage(const WriteResult& result, const Tr& screenMessage, const QString& databasePath)
{
    const QString file = QDir::toNativeSeparators(databasePath);
    switch (result.failure) {
    case WriteFailure::DiskFull:
        return Tr {u"บันทึกไม่ได้ เพราะดิสก์ที่เก็บฐานข้อมูล %1 เต็ม\nลบแฟ้มที่ไม่ใช้ออกจากดิสก์นั้นให้มีที่ว่าง แล้วลองใหม่อีกครั้ง"_s.arg(file),
            u"Cannot save: the disk that holds the database %1 is full.\nFree some space on that disk, then try again."_s
                .arg(file),
            u"ບັນທຶກບໍ່ໄດ້ ເພາະດິສທີ່ເກັບຖານຂໍ້ມູນ %1 ເຕັມ\nລຶບແຟ້ມທີ່ບໍ່ໃຊ້ອອກຈາກດິສນັ້ນໃຫ້ມີບ່ອນຫວ່າງ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"_s.arg(file)};
    case WriteFailure::NoPermission:
        return Tr {
            u"บันทึกไม่ได้ เพราะไม่มีสิทธิ์เขียนฐานข้อมูล %1 หรือโฟลเดอร์ของแฟ้มนี้ (อ่านได้อย่างเดียว)\nให้ผู้ดูแลเครื่องเปิดสิทธิ์เขียนแฟ้มและโฟลเดอร์นี้ แล้วเปิดโปรแกรมใหม่"_s
                .arg(file),
            u"Cannot save: the database %1 or its folder may not be written (read-only or no permission).\nHave whoever manages this computer allow writing to the file and its folder, then start the program again."_s
                .arg(file),
            u"ບັນທຶກບໍ່ໄດ້ ເພາະບໍ່ມີສິດຂຽນຖານຂໍ້ມູນ %1 ຫຼື ໂຟນເດີຂອງແຟ້ມນີ້ (ອ່ານໄດ້ຢ່າງດຽວ)\nໃຫ້ຜູ້ດູແລເຄື່ອງເປີດສິດຂຽນແຟ້ມ ແລະ ໂຟນເດີນີ້ ແລ້ວເປີດໂປຣແກຣມໃໝ່"_s
                .arg(file)};
    case WriteFailure::Damaged:
        return Tr {
            u"บันทึกไม่ได้ เพราะฐานข้อมูล %1 เสียหาย\nปิดโปรแกรม Korvel ทุกเครื่อง แล้วนำสำเนาสำรองล่าสุดในโฟลเดอร์ backup กลับมาใช้"_s
                .arg(file),
            u"Cannot save: the database %1 is damaged.\nClose Korvel on every computer, then restore the newest copy from the backup folder."_s
                .arg(file),
            u"ບັນທຶກບໍ່ໄດ້ ເພາະຖານຂໍ້ມູນ %1 ເສຍຫາຍ\nປິດໂປຣແກຣມ Korvel ທຸກເຄື່ອງ ແລ້ວນຳສຳເນົາສຳຮອງລ່າສຸດໃນໂຟນເດີ backup ກັບມາໃຊ້"_s.arg(
                file)};
    case WriteFailure::None:
    case WriteFailure::Other: break;
    }
    return screenMessage;
}

void setNetworkProbe(NetworkProbe probe)
{
    networkProbe() = std::move(probe);
}

QString networkMarkPath(const QString& databasePath)
{
    return databasePath + u"-network"_s;
}

bool runStatement(QSqlQuery& query, const QString& sql, const Binds& binds, QString* error, int* engineCode)
{
    bool ok = true;
    if (binds.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const auto& [name, value] : binds)
                query.bindValue(name, value);
            ok = query.exec();
        }
    }
    if (!ok && error)
        *error = query.lastError().text() + u" ["_s + sql.simplified() + u']';
    if (!ok && engineCode)
        *engineCode = query.lastError().nativeErrorCode().toInt();
    return ok;
}

// ---- Tx ----

QSqlQuery Tx::exec(const QString& sql, const Binds& binds)
{
    QSqlQuery query(m_db.handle());
    query.setForwardOnly(true);
    QString error;
    int code = 0;
    if (!runStatement(query, sql, binds, &error, &code))
        throw DbError(error, code);
    return query;
}

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList placeholders;
    for (const QString& column : columns)
        placeholders << u':' + checkedIdentifier(column);
    return u"insert into "_s + checkedIdentifier(table) + u" ("_s + columns.join(u',') + u") values ("_s
           + placeholders.join(u',') + u')';
}

Binds insertBinds(const Row& row)
{
    Binds binds;
    binds.reserve(row.size());
    for (const auto& [column, value] : row)
        binds.append({u':' + column, value});
    return binds;
}

QString updateSql(const QString& table, const QStringList& columns, const QString& whereSql)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << checkedIdentifier(column) + u"=:set_"_s + column;
    return u"update "_s + checkedIdentifier(table) + u" set "_s + assignments.join(u',') + u' ' + whereSql;
}

Binds updateBinds(const Row& values)
{
    Binds binds;
    binds.reserve(values.size());
    for (const auto& [column, value] : values)
        binds.append({u":set_"_s + column, value});
    return binds;
}

QStringList columnsOf(const Row& row)
{
    QStringList columns;
    columns.reserve(row.size());
    for (const auto& entry : row)
        columns << entry.first;
    return columns;
}

qint64 Tx::insert(const QString& table, const Row& row)
{
    QSqlQuery query = exec(insertSql(table, columnsOf(row)), insertBinds(row));
    return query.lastInsertId().toLongLong();
}

// ---- Statement ----

QSqlQuery& Statement::run(const Binds& binds)
{
    if (!m_prepared) {
        m_query = QSqlQuery(m_db.handle());
        m_query.setForwardOnly(true);
        if (!m_db.isOpen() || !m_query.prepare(m_sql))
            throw DbError(m_query.lastError().text() + u" ["_s + m_sql.simplified() + u']',
                m_query.lastError().nativeErrorCode().toInt());
        m_prepared = true;
    }
    for (const auto& [name, value] : binds)
        m_query.bindValue(name, value);
    if (!m_query.exec())
        throw DbError(m_query.lastError().text() + u" ["_s + m_sql.simplified() + u']',
            m_query.lastError().nativeErrorCode().toInt());
    return m_query;
}

void Tx::update(const QString& table, const Row& values, const QString& whereSql, const Binds& whereBinds)
{
    exec(updateSql(table, columnsOf(values), whereSql), updateBinds(values) + whereBinds);
}

void Tx::fail(const QString& reason)
{
    throw DbError(reason);
}

// ---- Db ----

Db::Db(const QString& owner) : Db(owner, appState().db_path)
{
}

Db::Db(const QString& owner, const QString& databasePath)
    : m_name(owner + u'#' + QString::number(++connectionCounter)), m_path(databasePath)
{
    open();
}

Db::~Db()
{
    if (m_inTransaction) {
        QSqlQuery rollback(m_db);
        rollback.exec(u"ROLLBACK"_s);
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    if (m_counted)
        connectionClosed(m_path);
}

void Db::open()
{
    m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile()) {
        m_openError = u"database file not found: "_s + m_path;
        return;
    }
    // The engine would take an empty or foreign file for a new database and
    // write its own header into it.
    if (!hasDatabaseHeader(m_path)) {
        m_openError = u"not a database file: "_s + m_path;
        return;
    }
    m_db.setDatabaseName(m_path);
    m_db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(BusyTimeoutMs));
    if (!m_db.open()) {
        m_openError = m_db.lastError().text();
        return;
    }
    connectionOpened(m_path);
    m_counted = true;
    QSqlQuery pragma(m_db);
    // Nothing is written (journal, settings) into a database of another program.
    if (!pragma.exec(u"select 1 from sqlite_master where type = 'table' and name = 'velmsys'"_s) || !pragma.next()) {
        m_openError = pragma.lastError().isValid() ? pragma.lastError().text()
                                                   : u"not a Korvel database (no table velmsys): "_s + m_path;
        pragma.finish();
        m_db.close();
        return;
    }
    pragma.finish();
    // A sale the cashier has seen must survive a power cut.
    pragma.exec(u"PRAGMA synchronous = FULL"_s);
    if (!chooseJournal())
        m_db.close();
}

// WAL when every program that uses the file runs on this computer: a commit
// appends to one file and syncs it once, and readers never wait for a writer.
// The rollback journal when the file is reached over a network, where WAL's
// shared index cannot work, and also on the computer that holds the file once
// a till has reached it over the network (the mark beside it), so that this
// computer never turns the file back to WAL under the others. A till that
// reaches over the network a file still held open in WAL refuses to use it.
bool Db::chooseJournal()
{
    const QString network = networkFileSystem(m_path);
    if (!network.isEmpty()) {
        markSharedOverNetwork(m_path);
        announceRollbackJournal(m_path, network);
    }
    const bool wal = network.isEmpty() && !QFileInfo::exists(networkMarkPath(m_path));
    QSqlQuery query(m_db);
    // Another connection can keep the file in its mode; the mode in force is read back.
    query.exec(wal ? u"PRAGMA journal_mode = WAL"_s : u"PRAGMA journal_mode = DELETE"_s);
    query.finish();
    if (query.exec(u"PRAGMA journal_mode"_s) && query.next())
        m_journalMode = query.value(0).toString().toLower();
    query.finish();
    if (!network.isEmpty() && m_journalMode == u"wal"_s) {
        m_openError = walHeldMessage(m_path);
        return false;
    }
    return true;
}

std::optional<QSqlQuery> Db::trySelect(const QString& sql, const Binds& binds)
{
    if (!isOpen())
        return std::nullopt;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!runStatement(query, sql, binds, nullptr))
        return std::nullopt;
    return query;
}

QSqlQuery Db::select(const QString& sql, const Binds& binds)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    QString error;
    if (!isOpen())
        error = m_openError;
    else if (runStatement(query, sql, binds, &error))
        return query;
    showError(error);
    return QSqlQuery(m_db);
}

QVariant Db::scalar(const QString& sql, const Binds& binds, const QVariant& fallback)
{
    auto query = trySelect(sql, binds);
    if (query && query->next())
        return query->value(0);
    return fallback;
}

WriteResult Db::tryWrite(const std::function<void(Tx&)>& body)
{
    WriteResult result;
    int code = 0;
    if (!isOpen()) {
        result.error = m_openError;
        result.failure = WriteFailure::Other;
        return m_lastWrite = result;
    }
    Q_ASSERT(!m_inTransaction);
    QSqlQuery control(m_db);
    if (!control.exec(u"BEGIN IMMEDIATE"_s)) {
        result.error = control.lastError().text();
        result.failure = writeFailureOf(control.lastError().nativeErrorCode().toInt());
        return m_lastWrite = result;
    }
    m_inTransaction = true;
    try {
        Tx tx(*this);
        body(tx);
        if (!control.exec(u"COMMIT"_s))
            throw DbError(control.lastError().text(), control.lastError().nativeErrorCode().toInt());
        m_inTransaction = false;
        result.committed = true;
    } catch (const DbError& e) {
        result.error = e.message();
        code = e.engineCode();
    } catch (const std::exception& e) {
        result.error = QString::fromUtf8(e.what());
    }
    if (m_inTransaction) {
        control.exec(u"ROLLBACK"_s);
        m_inTransaction = false;
    }
    if (!result.committed)
        result.failure = writeFailureOf(code);
    return m_lastWrite = result;
}

WriteResult Db::rewriteNothing()
{
    return tryWrite([](Tx& tx) { tx.exec(u"update que set que_id = que_id where que_id = 1"_s); });
}

Tr Db::lastWriteMessage(const Tr& screenMessage) const
{
    return writeFailureMessage(m_lastWrite, screenMessage, m_path);
}

bool Db::write(const Tr& failure, const std::function<void(Tx&)>& body)
{
    const WriteResult result = tryWrite(body);
    if (!result.committed)
        inform(lastWriteMessage(failure));
    return result.committed;
}

}  // namespace korvel
