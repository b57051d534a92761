#include "core/db/work_table.h"

#include "core/app/csv_lines.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return plain.match(name).hasMatch();
}

bool execute(Db& db, const QString& sql, const Binds& binds, QString* error)
{
    QSqlQuery query(db.handle());
    return runStatement(query, sql, binds, error);
}

// A table private to the connection, as the engine names it.
QString privateTable(const Db& db, const QString& name)
{
    return (db.engine() == Engine::PostgreSQL ? u"pg_temp."_s : u"temp."_s) + name;
}

// The column that numbers a private table's rows in the order they were
// inserted: SQLite's own row id; on PostgreSQL a column the table is made with.
QString rowNumberColumn(const Db& db)
{
    return db.engine() == Engine::PostgreSQL ? u"work_row"_s : u"rowid"_s;
}

// A report's connection reads a file on this computer through a memory map
// of it rather than page by page into its cache: looking up the costs of a
// year's sold lines here and there takes half the time. Only a report's: a
// connection that writes (a till) would map the file again each time the file
// grows. Nothing under the rollback journal (a file reached over a network,
// where a map is not safe) or on a server.
void readThroughMemoryMap(Db& db)
{
    if (db.engine() == Engine::SQLite && db.journalMode() == u"wal"_s)
        execute(db, u"pragma mmap_size = 2147418112"_s, {}, nullptr);
}

// The server's planner knows a private table only once it has been analysed
// (the server's own statistics never visit another session's tables):
// without, a page of 256 rows joined to the lines read the whole lines table.
// A small sample does: the planner needs the table's size and the spread of
// its keys, not the finer statistics of the shared tables.
bool analyseForPlanner(Db& db, const QString& table, QString* error)
{
    if (db.engine() != Engine::PostgreSQL)
        return true;
    const bool analysed = execute(db, u"set default_statistics_target = 10"_s, {}, error)
                          && execute(db, u"analyze "_s + privateTable(db, table), {}, error);
    execute(db, u"reset default_statistics_target"_s, {}, nullptr);
    return analysed;
}

// The engine's own handle of an SQLite connection; nullptr on another engine.
sqlite3* sqliteHandle(const Db& db)
{
    const QVariant native = db.handle().driver()->handle();
    return qstrcmp(native.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(native.constData()) : nullptr;
}

// The client library's handle of a server connection; nullptr on another engine.
PGconn* serverHandle(const Db& db)
{
    const QVariant native = db.handle().driver()->handle();
    // The driver's value names the library's own type, "pg_conn*" (PGconn* in older drivers).
    const char* type = native.typeName();
    return qstrcmp(type, "pg_conn*") == 0 || qstrcmp(type, "PGconn*") == 0
               ? *static_cast<PGconn* const*>(native.constData())
               : nullptr;
}

// A column type the file writes as a number (float4, float8, numeric), by
// the server's type number.
bool isFloatingOrDecimal(Oid type)
{
    return type == 700 || type == 701 || type == 1700;
}

// Appends one value to a sort key built so that comparing two keys byte by
// byte orders them as the engine's ORDER BY does: NULL first, then numbers
// by value, then texts and blobs byte by byte (the binary collation), a
// shorter text before every longer one it begins.
void appendSortValue(QByteArray& key, sqlite3_stmt* statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) {
        key.append(char(1));
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // The bits of a double, turned so that they compare as unsigned
        // numbers in the double's order, most significant byte first.
        const double value = sqlite3_column_double(statement, column);
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        bits = (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
        char number[9] = {char(2)};
        for (int i = 0; i < 8; ++i)
            number[1 + i] = char((bits >> (56 - 8 * i)) & 0xff);
        key.append(number, sizeof number);
        return;
    }
    key.append(type == SQLITE_TEXT ? char(3) : char(4));
    const auto* bytes =
        static_cast<const char*>(type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(statement, column))
                                                     : sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    // A zero byte inside the value is written 0 255; the value ends with 0 0.
    if (size > 0 && std::memchr(bytes, 0, size_t(size)) == nullptr) {
        key.append(bytes, size);
    } else {
        for (int i = 0; i < size; ++i) {
            key.append(bytes[i]);
            if (bytes[i] == 0)
                key.append(char(0xff));
        }
    }
    key.append("\0\0", 2);
}

// The first eight bytes of a key as a number that orders as they do (the
// missing bytes of a shorter key taken as zero): most comparisons of two
// keys end there, without reaching for the keys themselves.
quint64 keyPrefix(const char* key, qsizetype size)
{
    quint64 prefix = 0;
    for (int i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < size ? quint64(quint8(key[i])) : 0);
    return prefix;
}

// The row numbers of a table in the order of `orderBy` (terms over its
// columns, each ascending), sorted in the program's memory: reading the keys
// and sorting them there takes a fraction of the time the engine's sorter
// needs for a few hundred thousand rows. nullopt when the keys cannot be read.
std::optional<std::vector<qint64>> sortedRowNumbers(sqlite3* handle, const QString& table, const QString& orderBy)
{
    const QByteArray sql = (u"select rowid, "_s + orderBy + u" from "_s + table).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    struct Entry {
        quint64 prefix;
        qsizetype offset;
        qsizetype size;
        qint64 row;
    };
    std::vector<Entry> entries;
    QByteArray keys;
    const int terms = sqlite3_column_count(statement) - 1;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const qsizetype offset = keys.size();
        for (int term = 1; term <= terms; ++term)
            appendSortValue(keys, statement, term);
        entries.push_back({0, offset, keys.size() - offset, sqlite3_column_int64(statement, 0)});
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE)
        return std::nullopt;
    const char* base = keys.constData();
    for (Entry& entry : entries)
        entry.prefix = keyPrefix(base + entry.offset, entry.size);
    // Equal keys keep the order in which the rows were read.
    std::sort(entries.begin(), entries.end(), [base](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int common = std::memcmp(base + a.offset, base + b.offset, size_t(qMin(a.size, b.size)));
        if (common != 0)
            return common < 0;
        if (a.size != b.size)
            return a.size < b.size;
        return a.row < b.row;
    });
    std::vector<qint64> rows;
    rows.reserve(entries.size());
    for (const Entry& entry : entries)
        rows.push_back(entry.row);
    return rows;
}

// `sql` with each bound name of `binds` read as null: a statement whose
// columns are known without the values.
QString withoutBinds(const QString& sql, const Binds& binds)
{
    QString text = sql;
    for (const auto& [name, value] : binds) {
        Q_UNUSED(value)
        text.replace(QRegularExpression(QRegularExpression::escape(name) + u"\\b"_s), u"null"_s);
    }
    return text;
}

// The terms of an "order by" (separated by commas outside parentheses), each
// with rows without a value first, as SQLite orders them.
QString nullsFirst(const QString& orderBy)
{
    QStringList terms;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= orderBy.size(); ++i) {
        const QChar c = i < orderBy.size() ? orderBy[i] : u',';
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            terms << orderBy.mid(start, i - start).trimmed() + u" nulls first"_s;
            start = i + 1;
        }
    }
    return terms.join(u", "_s);
}

}  // namespace

WorkTable::WorkTable(Db& db, const QString& name) : m_db(db), m_name(isPlainName(name) ? name : u"work_rows"_s)
{
    // The connection's own tables live in memory: nothing of them needs to
    // outlive the connection, and a report fills them in one go.
    if (m_db.engine() == Engine::SQLite)
        execute(m_db, u"pragma temp_store = memory"_s, {}, nullptr);
    readThroughMemoryMap(m_db);
}

WorkTable::~WorkTable()
{
    clear();
}

void WorkTable::clear()
{
    // "if exists": the connection may have lost its private tables (a new
    // connection to the server after a break).
    for (const QString& table : std::as_const(m_madeTables))
        execute(m_db, u"drop table if exists "_s + privateTable(m_db, table), {}, nullptr);
    m_madeTables.clear();
    m_wholeRows = false;
    m_columns.clear();
    m_rowCount = 0;
    m_filled = false;
    m_ordered = false;
}

bool WorkTable::fill(
    const QString& selectSql, const Binds& binds, QString* error, const JoinedRows& joined, const QString& orderBy)
{
    clear();
    m_joined = joined;
    if (!createFilled(m_name, selectSql, binds, error)) {
        clear();  // a table made without its rows goes too
        return false;
    }
    // The columns the table holds, without the server's row number.
    m_keyColumns.clear();
    m_storedColumns.clear();
    if (auto keys = m_db.trySelect(u"select * from "_s + privateTable(m_db, m_name) + u" where 1 = 0"_s)) {
        const QSqlRecord keyRecord = keys->record();
        for (int i = 0; i < keyRecord.count(); ++i) {
            const QString name = keyRecord.fieldName(i);
            if (m_db.engine() == Engine::PostgreSQL && name == rowNumberColumn(m_db))
                continue;
            m_storedColumns << name;
            m_keyColumns << name.toLower();
        }
    }
    if (!orderBy.isEmpty()) {
        m_ordered = true;
        if (!sortPositions(orderBy, error)) {
            clear();
            return false;
        }
    }
    auto shape = m_db.trySelect(rowsSql(u" where 1 = 0"_s));
    if (!shape) {
        if (error)
            *error = u"the rows of the report could not be read"_s;
        return false;
    }
    const QSqlRecord record = shape->record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    shape->finish();
    m_rowCount = m_db.scalar(u"select count(*) from "_s + privateTable(m_db, m_name), {}, 0).toInt();
    m_filled = true;
    return true;
}

bool WorkTable::createTable(const QString& table, const QString& sql, const Binds& binds, QString* error) const
{
    if (!execute(m_db, sql, binds, error))
        return false;
    m_madeTables << table;
    return true;
}

bool WorkTable::createFilled(const QString& table, const QString& selectSql, const Binds& binds, QString* error)
{
    if (m_db.engine() == Engine::SQLite)
        return createTable(table, u"create temp table "_s + table + u" as "_s + selectSql, binds, error);
    // The server takes no bound values in "create table ... as" (a utility
    // statement cannot be prepared with parameters): the table is made with
    // the statement's columns, each bound value read as null, without rows;
    // then the rows are inserted with the values bound. The rows are
    // numbered in the statement's order as they are inserted, and found by
    // their number (a page of the grid, a row through the sorted positions)
    // in an index made once they are all in, as SQLite finds its row ids.
    const QString numbered = u"select row_number() over () as work_row, q.* from ("_s + selectSql + u") q"_s;
    return createTable(table,
               u"create temp table "_s + table + u" as "_s + withoutBinds(numbered, binds) + u" with no data"_s, {},
               error)
           && execute(m_db, u"insert into "_s + privateTable(m_db, table) + u" "_s + numbered, binds, error)
           && execute(m_db, u"create index on "_s + privateTable(m_db, table) + u" (work_row)"_s, {}, error)
           && analyseForPlanner(m_db, table, error);
}

bool WorkTable::addIndex(const QStringList& columns, QString* error)
{
    if (!m_filled || columns.isEmpty() || !std::all_of(columns.begin(), columns.end(), isPlainName)) {
        if (error)
            *error = u"the rows of the report could not be indexed"_s;
        return false;
    }
    // A temporary table's index lives with it, in the connection's own schema.
    const QString index = m_name + u"_key"_s;
    const QString name = m_db.engine() == Engine::SQLite ? u"temp."_s + index : index;
    return execute(
        m_db, u"create index "_s + name + u" on "_s + m_name + u" ("_s + columns.join(u", "_s) + u")"_s, {}, error);
}

bool WorkTable::sortPositions(const QString& orderBy, QString* error)
{
    const QString orderTable = privateTable(m_db, m_name + u"_order"_s);
    sqlite3* handle = sqliteHandle(m_db);
    if (!handle) {
        // The server sorts the positions itself, each numbered as it comes.
        return createTable(m_name + u"_order"_s,
                   u"create temp table "_s + m_name + u"_order as select row_number() over (order by "_s
                       + nullsFirst(orderBy) + u", work_row) as work_pos, work_row as src_row from "_s
                       + privateTable(m_db, m_name),
                   {}, error)
               && execute(m_db, u"create index on "_s + orderTable + u" (work_pos)"_s, {}, error)
               && analyseForPlanner(m_db, m_name + u"_order"_s, error);
    }
    const std::optional<std::vector<qint64>> rows = sortedRowNumbers(handle, u"temp."_s + m_name, orderBy);
    if (!rows) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(handle));
        return false;
    }
    // The order table numbers its rows as they are inserted: the positions,
    // handed over as one list of numbers.
    QByteArray list;
    list.reserve(qsizetype(rows->size()) * 8 + 2);
    list.append('[');
    for (size_t i = 0; i < rows->size(); ++i) {
        if (i > 0)
            list.append(',');
        list.append(QByteArray::number((*rows)[i]));
    }
    list.append(']');
    return createTable(
               m_name + u"_order"_s, u"create temp table "_s + m_name + u"_order (src_row integer)"_s, {}, error)
           && execute(m_db, u"insert into "_s + orderTable + u" (src_row) select value from json_each(:prows)"_s,
               {{u":prows"_s, QString::fromLatin1(list)}}, error);
}

QString WorkTable::rowSource() const
{
    if (!m_ordered)
        return privateTable(m_db, m_name) + u" k"_s;
    return privateTable(m_db, m_name + u"_order"_s) + u" o cross join "_s + privateTable(m_db, m_name) + u" k on k."_s
           + rowNumberColumn(m_db) + u" = o.src_row"_s;
}

QString WorkTable::position() const
{
    if (m_ordered)
        return m_db.engine() == Engine::PostgreSQL ? u"o.work_pos"_s : u"o.rowid"_s;
    return u"k."_s + rowNumberColumn(m_db);
}

QString WorkTable::columnsOf(const QString& alias, const QStringList& names) const
{
    if (m_db.engine() == Engine::SQLite)
        return alias + u".*"_s;
    QStringList columns;
    for (QString name : names)
        columns << alias + u".\""_s + name.replace(u'"', u"\"\""_s) + u'"';
    return columns.join(u", "_s);
}

QString WorkTable::rowsSql(const QString& where) const
{
    const QString columns = m_joined.columns.isEmpty() ? columnsOf(u"k"_s, m_storedColumns) : m_joined.columns;
    return u"select "_s + columns + u" from "_s + rowSource() + u" "_s + m_joined.joins + where + u" order by "_s
           + position();
}

QString WorkTable::numberedRowsSql() const
{
    const QString columns = m_joined.columns.isEmpty() ? columnsOf(u"k"_s, m_storedColumns) : m_joined.columns;
    return u"(select "_s + position() + u" as work_pos, "_s + columns + u" from "_s + rowSource() + u" "_s
           + m_joined.joins + u") w"_s;
}

bool WorkTable::read(int first, int count, const std::function<void(const QSqlQuery&)>& row) const
{
    if (!m_filled || count <= 0)
        return m_filled;
    const auto [sql, binds] = pageStatement(first, count);
    auto query = m_db.trySelect(sql, binds);
    if (!query)
        return false;
    while (query->next())
        row(*query);
    return true;
}

std::pair<QString, Binds> WorkTable::pageStatement(int first, int count) const
{
    return {rowsSql(u" where "_s + position() + u" > :pfirst and "_s + position() + u" <= :plast"_s),
        {{u":pfirst"_s, first}, {u":plast"_s, first + count}}};
}

std::optional<QSqlQuery> WorkTable::readAll(const QStringList& columns) const
{
    if (!m_filled)
        return std::nullopt;
    QSqlQuery query(m_db.handle());
    query.setForwardOnly(true);
    if (!runStatement(query, readAllSql(columns), {}, nullptr))
        return std::nullopt;
    return query;
}

bool WorkTable::makeWholeRows() const
{
    if (m_wholeRows)
        return true;
    if (!m_filled || !m_ordered || m_joined.columns.isEmpty())
        return false;
    // The keys are joined in the order the statement gave them (that of the
    // shared tables' own rows), and the whole rows are numbered as the keys are.
    const QString number = rowNumberColumn(m_db);
    const QString numbered = m_db.engine() == Engine::PostgreSQL ? u"k.work_row, "_s : QString();
    m_wholeRows = createTable(m_name + u"_rows"_s,
        u"create temp table "_s + m_name + u"_rows as select "_s + numbered + m_joined.columns + u" from "_s
            + privateTable(m_db, m_name) + u" k "_s + m_joined.joins + u" order by k."_s + number,
        {}, nullptr);
    if (m_wholeRows && m_db.engine() == Engine::PostgreSQL) {
        execute(m_db, u"create index on "_s + privateTable(m_db, m_name + u"_rows"_s) + u" (work_row)"_s, {}, nullptr);
        analyseForPlanner(m_db, m_name + u"_rows"_s, nullptr);
    }
    return m_wholeRows;
}

QString WorkTable::readAllSql(const QStringList& columns) const
{
    if (makeWholeRows()) {
        const QString rows = u" from "_s + privateTable(m_db, m_name + u"_order"_s) + u" o cross join "_s
                             + privateTable(m_db, m_name + u"_rows"_s) + u" r on r."_s + rowNumberColumn(m_db)
                             + u" = o.src_row"_s;
        if (columns.isEmpty())
            return u"select "_s + columnsOf(u"r"_s, m_columns) + rows + u" order by "_s + position();
        return u"select "_s + columns.join(u", "_s) + u" from (select "_s + position() + u" as work_pos, "_s
               + columnsOf(u"r"_s, m_columns) + rows + u") w order by work_pos"_s;
    }
    if (columns.isEmpty())
        return rowsSql();
    return u"select "_s + columns.join(u", "_s) + u" from "_s + numberedRowsSql() + u" order by work_pos"_s;
}

// On a server the rows come from a cursor, a batch at a time, read through
// the client library itself as SQLite's rows are: the driver would read
// each batch into values of its own first (or, row by row, a message per
// row), and holding every row at once would take a year's lines in memory.
// The cursor lives in a read-only transaction, which holds no lock a till
// waits for.
bool WorkTable::saveServerCsv(const QString& path, const QStringList& columns) const
{
    PGconn* server = m_filled ? serverHandle(m_db) : nullptr;
    const QString cursor = m_name + u"_csv"_s;
    const QByteArray fetch = (u"fetch forward 5000 from "_s + cursor).toUtf8();
    const QString sql = server ? readAllSql(columns) : QString();
    const bool began = server && execute(m_db, u"begin read only"_s, {}, nullptr);
    // The statement is planned to give all its rows, not the first few fast.
    const bool declared = began && execute(m_db, u"set local cursor_tuple_fraction = 1"_s, {}, nullptr)
                          && execute(m_db, u"declare "_s + cursor + u" no scroll cursor for "_s + sql, {}, nullptr);
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
    const auto fetchBatch = [&] {
        // The driver reads the end of its last statement's results only when
        // it runs the next: it is read here, or the server takes no command.
        while (PGresult* pending = PQgetResult(server))
            PQclear(pending);
        return Result(PQexec(server, fetch.constData()), &PQclear);
    };
    Result batch = declared ? fetchBatch() : Result(nullptr, &PQclear);
    const bool readable = batch && PQresultStatus(batch.get()) == PGRES_TUPLES_OK;
    QStringList header;
    std::vector<bool> numbers;  // each column: a floating or decimal number
    if (readable) {
        // The server gives unquoted names in lower case: the file keeps the
        // names the columns are asked by ("column" or the name after "as").
        for (int i = 0; i < PQnfields(batch.get()); ++i) {
            const QString asked = i < columns.size() ? columns[i].trimmed() : QString();
            const qsizetype as = asked.lastIndexOf(u" as "_s, -1, Qt::CaseInsensitive);
            header << (asked.isEmpty() ? QString::fromUtf8(PQfname(batch.get(), i))
                       : as >= 0       ? asked.mid(as + 4).trimmed()
                                       : asked);
            numbers.push_back(isFloatingOrDecimal(PQftype(batch.get(), i)));
        }
    }
    int row = 0;
    const bool saved = SaveCsvLines(path, header, [&](CsvLine& line) {
        if (!readable)
            return CsvRow::Failed;
        if (row == PQntuples(batch.get())) {
            // The batch is read: the next one, empty after the last row.
            batch = fetchBatch();
            row = 0;
            if (PQresultStatus(batch.get()) != PGRES_TUPLES_OK)
                return CsvRow::Failed;
            if (PQntuples(batch.get()) == 0)
                return CsvRow::End;
        }
        // Integers and texts as the server writes them, as SQLite's are.
        for (int i = 0; i < int(numbers.size()); ++i) {
            const char* text = PQgetvalue(batch.get(), row, i);
            if (PQgetisnull(batch.get(), row, i))
                line.addEmpty();
            else if (numbers[size_t(i)])
                line.addNumber(std::strtod(text, nullptr));
            else
                line.addUtf8(text, PQgetlength(batch.get(), row, i));
        }
        ++row;
        return CsvRow::Written;
    });
    batch.reset();
    if (began)
        execute(m_db, u"commit"_s, {}, nullptr);
    return saved;
}

bool WorkTable::saveCsv(const QString& path, const QStringList& columns) const
{
    if (m_filled && m_db.engine() == Engine::PostgreSQL)
        return saveServerCsv(path, columns);
    sqlite3* handle = m_filled ? sqliteHandle(m_db) : nullptr;
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = readAllSql(columns).toUtf8();
    if (handle && sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    QStringList header;
    const int count = statement ? sqlite3_column_count(statement) : 0;
    for (int column = 0; column < count; ++column)
        header << QString::fromUtf8(sqlite3_column_name(statement, column));
    const bool saved = SaveCsvLines(path, header, [&](CsvLine& line) {
        if (!statement)
            return CsvRow::Failed;
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            return CsvRow::End;
        if (step != SQLITE_ROW)
            return CsvRow::Failed;
        for (int column = 0; column < count; ++column) {
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_NULL: line.addEmpty(); break;
            case SQLITE_FLOAT: line.addNumber(sqlite3_column_double(statement, column)); break;
            default: {
                // Integers as decimal text; text and bytes as stored (UTF-8).
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                line.addUtf8(text, sqlite3_column_bytes(statement, column));
            }
            }
        }
        return CsvRow::Written;
    });
    sqlite3_finalize(statement);
    return saved;
}

Money WorkTable::sum(const QString& column) const
{
    if (!m_filled || !isPlainName(column))
        return {};
    // A column the work table holds is summed there, without the joins.
    const QString rows = m_joined.columns.isEmpty() || m_keyColumns.contains(column.toLower())
                             ? privateTable(m_db, m_name) + u" w"_s
                             : numberedRowsSql();
    const QVariant total =
        m_db.scalar(u"select sum(cast(round("_s + column + u" * 10000) as bigint)) from "_s + rows, {}, 0);
    return Money::fromRaw(total.toLongLong());
}

}  // namespace korvel
