#include "core/db/connection.h"

#include "core/app/app_state.h"
#include "core/app/dialog_service.h"
#include "core/db/database_file.h"
#include "core/db/file_system.h"
#include "core/db/kept_statements.h"
#include "core/db/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>
#include <atomic>
#include <memory>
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

// By SQLite's primary result code (the low byte of an extended one).
WriteFailure sqliteFailureOf(int engineCode)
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

// By PostgreSQL's SQLSTATE.
WriteFailure serverFailureOf(const QString& sqlState)
{
    if (sqlState == u"53100"_s)  // disk_full
        return WriteFailure::DiskFull;
    if (sqlState == u"42501"_s || sqlState == u"25006"_s)  // insufficient_privilege, read_only_sql_transaction
        return WriteFailure::NoPermission;
    if (sqlState == u"XX001"_s || sqlState == u"XX002"_s)  // data_corrupted, index_corrupted
        return WriteFailure::Damaged;
    if (sqlState == u"22001"_s)  // string_data_right_truncation
        return WriteFailure::TextTooLong;
    return WriteFailure::Other;
}

Engine engineOfDriver(const QSqlQuery& query)
{
    return query.driver() && query.driver()->dbmsType() == QSqlDriver::PostgreSQL ? Engine::PostgreSQL : Engine::SQLite;
}

// The number of characters of a text as the engines count them (code
// points, not UTF-16 units).
qsizetype characterCount(const QString& text)
{
    qsizetype count = text.size();
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            --count;
    }
    return count;
}

// The declared lengths of the text columns of each database, by "table.column".
QMutex textLimitsMutex;
QHash<QString, QHash<QString, int>>& textLimitsByDatabase()
{
    static QHash<QString, QHash<QString, int>> limits;
    return limits;
}

// "VARCHAR(15)" -> 15; 0 for a type without a length.
int declaredLength(const QString& type)
{
    static const QRegularExpression length(
        u"^\\s*(?:VARCHAR|CHARACTER VARYING|CHAR|CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = length.match(type);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QHash<QString, int> readTextLimits(const QSqlDatabase& db, Engine engine)
{
    QHash<QString, int> limits;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (engine == Engine::PostgreSQL) {
        if (query.exec(u"select table_name, column_name, character_maximum_length from information_schema.columns "
                       u"where table_schema = current_schema() and character_maximum_length is not null"_s)) {
            while (query.next())
                limits.insert(query.value(0).toString().toLower() + u'.' + query.value(1).toString().toLower(),
                    query.value(2).toInt());
        }
        return limits;
    }
    QStringList tables;
    if (query.exec(u"select name from sqlite_master where type = 'table'"_s)) {
        while (query.next())
            tables << query.value(0).toString();
    }
    query.finish();
    for (const QString& table : tables) {
        if (!isIdentifier(table))
            continue;
        if (query.exec(u"pragma table_info("_s + table + u')')) {
            while (query.next()) {
                if (const int length = declaredLength(query.value(2).toString()); length > 0)
                    limits.insert(table.toLower() + u'.' + query.value(1).toString().toLower(), length);
            }
        }
        query.finish();
    }
    return limits;
}

// Refuses a text longer than its column before the engine sees it: SQLite
// would keep it whole, PostgreSQL would refuse it, and the shop must get the
// same answer from both.
void checkTextLengths(Db& db, const QString& table, const Row& row)
{
    for (const auto& [column, value] : row) {
        // An empty text fits any column: the till's header holds many.
        if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
            continue;
        const int limit = db.textLimit(table, column);
        const qsizetype length = characterCount(value.toString());
        if (limit > 0 && length > limit)
            throw DbError(u"the text for %1.%2 has %3 characters; the column holds %4"_s.arg(table, column)
                              .arg(length)
                              .arg(limit),
                WriteFailure::TextTooLong, u"%1.%2 (%3)"_s.arg(table, column).arg(limit));
    }
}

}  // namespace

WriteFailure writeFailureOf(const QSqlError& error, Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return serverFailureOf(error.nativeErrorCode());
    return sqliteFailureOf(error.nativeErrorCode().toInt());
}

namespace {

// The same failures on a database server, which the shop cannot mend at
// this computer: whoever manages the server can.
std::optional<Tr> serverFailureMessage(WriteFailure failure, const QString& address)
{
    switch (failure) {
    case WriteFailure::DiskFull:
        return Tr {
            u"บันทึกไม่ได้ เพราะดิสก์ของเครื่องแม่ข่ายที่เก็บฐานข้อมูล %1 เต็ม\nให้ผู้ดูแลเครื่องแม่ข่ายเพิ่มที่ว่าง แล้วลองใหม่อีกครั้ง"_s.arg(address),
            u"Cannot save: the disk of the server that holds the database %1 is full.\nHave whoever manages the server free some space, then try again."_s
                .arg(address),
            u"ບັນທຶກບໍ່ໄດ້ ເພາະດິສຂອງເຄື່ອງແມ່ຂ່າຍທີ່ເກັບຖານຂໍ້ມູນ %1 ເຕັມ\nໃຫ້ຜູ້ດູແລເຄື່ອງແມ່ຂ່າຍເພີ່ມບ່ອນຫວ່າງ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"_s.arg(address)};
    case WriteFailure::NoPermission:
        return Tr {
            u"บันทึกไม่ได้ เพราะเครื่องแม่ข่ายไม่ให้ผู้ใช้นี้เขียนฐานข้อมูล %1 (อ่านได้อย่างเดียว หรือไม่มีสิทธิ์)\nให้ผู้ดูแลเครื่องแม่ข่ายให้สิทธิ์เขียน แล้วเปิดโปรแกรมใหม่"_s
                .arg(address),
            u"Cannot save: the server does not let this user write the database %1 (read-only, or no permission).\nHave whoever manages the server grant the right, then start the program again."_s
                .arg(address),
            u"ບັນທຶກບໍ່ໄດ້ ເພາະເຄື່ອງແມ່ຂ່າຍບໍ່ໃຫ້ຜູ້ໃຊ້ນີ້ຂຽນຖານຂໍ້ມູນ %1 (ອ່ານໄດ້ຢ່າງດຽວ ຫຼື ບໍ່ມີສິດ)\nໃຫ້ຜູ້ດູແລເຄື່ອງແມ່ຂ່າຍໃຫ້ສິດຂຽນ ແລ້ວເປີດໂປຣແກຣມໃໝ່"_s
                .arg(address)};
    case WriteFailure::Damaged:
        return Tr {
            u"บันทึกไม่ได้ เพราะเครื่องแม่ข่ายแจ้งว่าฐานข้อมูล %1 เสียหาย\nปิดโปรแกรม Korvel ทุกเครื่อง แล้วให้ผู้ดูแลเครื่องแม่ข่ายนำสำเนาสำรองล่าสุดกลับมาใช้"_s
                .arg(address),
            u"Cannot save: the server reports that the database %1 is damaged.\nClose Korvel on every computer and have whoever manages the server restore its newest backup."_s
                .arg(address),
            u"ບັນທຶກບໍ່ໄດ້ ເພາະເຄື່ອງແມ່ຂ່າຍແຈ້ງວ່າຖານຂໍ້ມູນ %1 ເສຍຫາຍ\nປິດໂປຣແກຣມ Korvel ທຸກເຄື່ອງ ແລ້ວໃຫ້ຜູ້ດູແລເຄື່ອງແມ່ຂ່າຍນຳສຳເນົາສຳຮອງລ່າສຸດກັບມາໃຊ້"_s
                .arg(address)};
    case WriteFailure::None:
    case WriteFailure::Other:
    case WriteFailure::TextTooLong: break;
    }
    return std::nullopt;
}

}  // namespace

Tr writeFailureMessage(const WriteResult& result, const Tr& screenMessage, const QString& databasePath)
{
    if (isServerAddress(databasePath)) {
        if (const std::optional<Tr> message = serverFailureMessage(result.failure, databasePath))
            return *message;
    }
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
    case WriteFailure::TextTooLong: {
        // subject: "table.column (length)"; the engine's own refusal names no column.
        const QString column = result.subject.section(u' ', 0, 0);
        const QString length = result.subject.section(u'(', 1).chopped(result.subject.isEmpty() ? 0 : 1);
        if (column.isEmpty())
            return Tr {u"บันทึกไม่ได้ เพราะมีข้อความที่ยาวเกินช่องที่เก็บ\nแก้ข้อความให้สั้นลง แล้วลองใหม่อีกครั้ง"_s,
                u"Cannot save: a text is longer than its field holds.\nShorten it, then try again."_s,
                u"ບັນທຶກບໍ່ໄດ້ ເພາະມີຂໍ້ຄວາມທີ່ຍາວເກີນຊ່ອງທີ່ເກັບ\nແກ້ຂໍ້ຄວາມໃຫ້ສັ້ນລົງ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"_s};
        return Tr {u"บันทึกไม่ได้ เพราะข้อความของ %1 ยาวเกิน %2 ตัวอักษร\nแก้ข้อความให้สั้นลง แล้วลองใหม่อีกครั้ง"_s.arg(column, length),
            u"Cannot save: the text for %1 is longer than its %2 characters.\nShorten it, then try again."_s.arg(
                column, length),
            u"ບັນທຶກບໍ່ໄດ້ ເພາະຂໍ້ຄວາມຂອງ %1 ຍາວເກີນ %2 ຕົວອັກສອນ\nແກ້ຂໍ້ຄວາມໃຫ້ສັ້ນລົງ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"_s.arg(column, length)};
    }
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

namespace {

// A statement as the server reads it. Statements are written once for both
// engines; the one form SQLite takes that the server refuses is a join that
// fixes SQLite's join order, "cross join t x on ...": the server reads it as
// the inner join it is ("join t x on ...").
QString inServerDialect(const QString& sql)
{
    if (!sql.contains(u"cross join"_s, Qt::CaseInsensitive))
        return sql;
    // A table, an optional alias, then "on".
    static const QRegularExpression orderedJoin(
        u"\\bcross\\s+join\\s+([\\w.]+(?:\\s+(?:as\\s+)?(?!on\\b)\\w+)?)\\s+on\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    QString text = sql;
    text.replace(orderedJoin, u"join \\1 on"_s);
    return text;
}

}  // namespace

bool runStatement(QSqlQuery& query, const QString& statement, const Binds& binds, QString* error, WriteFailure* failure)
{
    const QString sql = engineOfDriver(query) == Engine::PostgreSQL ? inServerDialect(statement) : statement;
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
    if (!ok && failure)
        *failure = writeFailureOf(query.lastError(), engineOfDriver(query));
    return ok;
}

// ---- Statements kept on a server connection ----

namespace {

// Per connection: how many KeptStatements live, and its statements by text.
struct KeptSet {
    int scopes = 0;
    QHash<QString, std::shared_ptr<Statement>> statements;
};

QMutex keptMutex;

QHash<const Db*, KeptSet>& keptSets()
{
    static QHash<const Db*, KeptSet> sets;
    return sets;
}

// The kept statement of `sql` on `db`, made when first asked; nullptr when
// the connection keeps none now.
std::shared_ptr<Statement> keptStatement(Db& db, const QString& sql)
{
    if (db.engine() != Engine::PostgreSQL)
        return nullptr;
    QMutexLocker lock(&keptMutex);
    const auto set = keptSets().find(&db);
    if (set == keptSets().end() || set->scopes == 0)
        return nullptr;
    std::shared_ptr<Statement>& statement = set->statements[sql];
    if (!statement)
        statement = std::make_shared<Statement>(db, sql);
    return statement;
}

// Drops what a connection keeps, before the connection closes.
void dropKeptStatements(const Db& db)
{
    QHash<QString, std::shared_ptr<Statement>> statements;  // released after the lock
    {
        QMutexLocker lock(&keptMutex);
        statements = keptSets().take(&db).statements;
    }
}

}  // namespace

KeptStatements::KeptStatements(Db& db) : m_db(db)
{
    QMutexLocker lock(&keptMutex);
    ++keptSets()[&m_db].scopes;
}

KeptStatements::~KeptStatements()
{
    QMutexLocker lock(&keptMutex);
    const auto set = keptSets().find(&m_db);
    if (set != keptSets().end() && set->scopes > 0)
        --set->scopes;
}

// ---- Tx ----

QSqlQuery Tx::exec(const QString& sql, const Binds& binds)
{
    if (const std::shared_ptr<Statement> kept = binds.isEmpty() ? nullptr : keptStatement(m_db, sql)) {
        kept->finish();  // the rows of its last run, if any were left unread
        // The caller's query shares the kept one's result: a copy, the one
        // way to hand it out by value, which Qt no longer recommends.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        return kept->run(binds);
        QT_WARNING_POP
    }
    QSqlQuery query(m_db.handle());
    query.setForwardOnly(true);
    QString error;
    WriteFailure failure = WriteFailure::Other;
    if (!runStatement(query, sql, binds, &error, &failure))
        throw DbError(error, failure);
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
    checkTextLengths(m_db, table, row);
    if (m_db.engine() == Engine::PostgreSQL) {
        // Qt's driver would ask the server for lastval(), which fails, and so
        // ends the transaction, after an insert into a table without a row id.
        const QString rowId = rowIdColumnOf(table);
        if (rowId.isEmpty()) {
            exec(insertSql(table, columnsOf(row)), insertBinds(row));
            return 0;
        }
        QSqlQuery query = exec(insertSql(table, columnsOf(row)) + u" returning "_s + rowId, insertBinds(row));
        return query.next() ? query.value(0).toLongLong() : 0;
    }
    QSqlQuery query = exec(insertSql(table, columnsOf(row)), insertBinds(row));
    return query.lastInsertId().toLongLong();
}

// ---- Statement ----

QSqlQuery& Statement::run(const Binds& binds)
{
    if (!m_prepared) {
        m_query = QSqlQuery(m_db.handle());
        m_query.setForwardOnly(true);
        if (m_db.engine() == Engine::PostgreSQL)
            m_sql = inServerDialect(m_sql);  // as runStatement runs it
        if (!m_db.isOpen() || !m_query.prepare(m_sql))
            throw DbError(m_query.lastError().text() + u" ["_s + m_sql.simplified() + u']',
                writeFailureOf(m_query.lastError(), m_db.engine()));
        m_prepared = true;
    }
    for (const auto& [name, value] : binds)
        m_query.bindValue(name, value);
    if (!m_query.exec())
        throw DbError(m_query.lastError().text() + u" ["_s + m_sql.simplified() + u']',
            writeFailureOf(m_query.lastError(), m_db.engine()));
    return m_query;
}

int Tx::update(const QString& table, const Row& values, const QString& whereSql, const Binds& whereBinds)
{
    checkTextLengths(m_db, table, values);
    return exec(updateSql(table, columnsOf(values), whereSql), updateBinds(values) + whereBinds).numRowsAffected();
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
    dropKeptStatements(*this);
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
    m_engine = engineOf(m_path);
    if (m_engine == Engine::PostgreSQL)
        openServer();
    else
        openFile();
}

void Db::openServer()
{
    m_db = openServerConnection(m_name, m_path, appState().data_folder, &m_openError);
    if (!m_db.isOpen())
        return;
    QSqlQuery query(m_db);
    // Nothing is written into a database of another program.
    if (!query.exec(u"select 1 from information_schema.tables where table_schema = current_schema() "
                    u"and table_name = 'velmsys'"_s)
        || !query.next()) {
        m_openError = query.lastError().isValid() ? query.lastError().text()
                                                  : u"not a Korvel database (no table velmsys): "_s + m_path;
        query.finish();
        m_db.close();
        return;
    }
    query.finish();
    // A sale the cashier has seen is on the server's disk; a row another
    // till holds is waited for as long as SQLite waits for the file. A
    // report's private tables stay in the session's memory up to 256 MB
    // (8 MB by default: a year's rows would go to disk) and sort in 64 MB;
    // both are taken only as a report needs them. No statement is compiled
    // to machine code: a report's statements look costly enough for it, and
    // compiling took longer than running them. One round trip.
    query.exec(u"select set_config('synchronous_commit', 'on', false), set_config('lock_timeout', '"_s
               + QString::number(BusyTimeoutMs)
               + u"', false), set_config('temp_buffers', '256MB', false), set_config('work_mem', '64MB', false), "
                 u"set_config('jit', 'off', false)"_s);
    query.finish();
    m_journalMode = u"server"_s;
}

void Db::openFile()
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
    WriteFailure failure = WriteFailure::Other;
    if (!isOpen()) {
        result.error = m_openError;
        result.failure = WriteFailure::Other;
        return m_lastWrite = result;
    }
    Q_ASSERT(!m_inTransaction);
    QSqlQuery control(m_db);
    // SQLite takes the file's write lock at once; PostgreSQL locks rows as
    // they are written (the counter row by numbering, with FOR UPDATE).
    if (!control.exec(m_engine == Engine::PostgreSQL ? u"BEGIN"_s : u"BEGIN IMMEDIATE"_s)) {
        result.error = control.lastError().text();
        result.failure = writeFailureOf(control.lastError(), m_engine);
        return m_lastWrite = result;
    }
    m_inTransaction = true;
    try {
        Tx tx(*this);
        body(tx);
        // A statement of the driver's own that failed would have ended the
        // server's transaction without a word, and COMMIT would then roll
        // back and still succeed: the transaction must be alive to commit.
        if (m_engine == Engine::PostgreSQL && !control.exec(u"select 1"_s))
            throw DbError(control.lastError().text(), writeFailureOf(control.lastError(), m_engine));
        if (!control.exec(u"COMMIT"_s))
            throw DbError(control.lastError().text(), writeFailureOf(control.lastError(), m_engine));
        m_inTransaction = false;
        result.committed = true;
    } catch (const DbError& e) {
        result.error = e.message();
        failure = e.failure();
        result.subject = e.subject();
    } catch (const std::exception& e) {
        result.error = QString::fromUtf8(e.what());
    }
    if (m_inTransaction) {
        control.exec(u"ROLLBACK"_s);
        m_inTransaction = false;
    }
    if (!result.committed)
        result.failure = failure;
    return m_lastWrite = result;
}

WriteResult Db::rewriteNothing()
{
    return tryWrite([](Tx& tx) { tx.exec(u"update que set que_id = que_id where que_id = 1"_s); });
}

void Db::deferWalCopies()
{
    if (m_engine == Engine::SQLite && m_journalMode == u"wal"_s)
        trySelect(u"PRAGMA wal_autocheckpoint = 0"_s);
}

void Db::copyWalIntoDatabase()
{
    if (m_engine != Engine::SQLite || m_journalMode != u"wal"_s)
        return;
    auto status = trySelect(u"PRAGMA wal_checkpoint(PASSIVE)"_s);
    if (!status || !status->next())
        return;
    const int framesInWal = status->value(1).toInt();
    const bool allCopied = status->value(0).toInt() == 0 && framesInWal > 0 && status->value(2).toInt() == framesInWal;
    status->finish();
    if (allCopied)
        rewriteNothing();
}

int Db::textLimit(const QString& table, const QString& column)
{
    const QMutexLocker lock(&textLimitsMutex);
    auto& known = textLimitsByDatabase();
    auto found = known.find(m_path);
    if (found == known.end())
        found = known.insert(m_path, readTextLimits(m_db, m_engine));
    // The statements name their tables and columns in lower case already.
    const auto lower = [](const QString& name) { return name.isLower() ? name : name.toLower(); };
    return found->value(lower(table) + u'.' + lower(column));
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
