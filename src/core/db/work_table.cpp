#include "core/db/work_table.h"

#include "core/app/csv_lines.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>
#include <sqlite3.h>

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

}  // namespace

WorkTable::WorkTable(Db& db, const QString& name) : m_db(db), m_name(isPlainName(name) ? name : u"work_rows"_s)
{
    // The connection's own tables live in memory: nothing of them needs to
    // outlive the connection, and a report fills them in one go.
    execute(m_db, u"pragma temp_store = memory"_s, {}, nullptr);
}

WorkTable::~WorkTable()
{
    clear();
}

void WorkTable::clear()
{
    if (m_filled || !m_columns.isEmpty() || m_ordered) {
        execute(m_db, u"drop table if exists temp."_s + m_name, {}, nullptr);
        execute(m_db, u"drop table if exists temp."_s + m_name + u"_order"_s, {}, nullptr);
    }
    m_columns.clear();
    m_rowCount = 0;
    m_filled = false;
    m_ordered = false;
}

bool WorkTable::fill(
    const QString& selectSql, const Binds& binds, QString* error, const JoinedRows& joined, const QString& orderBy)
{
    m_filled = true;  // whatever was there goes
    clear();
    m_joined = joined;
    // The rows are numbered in the statement's order as they are inserted.
    if (!execute(m_db, u"create temp table "_s + m_name + u" as "_s + selectSql, binds, error))
        return false;
    if (!orderBy.isEmpty()) {
        m_ordered = true;
        if (!execute(m_db,
                u"create temp table "_s + m_name + u"_order as select rowid as src_row from temp."_s + m_name
                    + u" order by "_s + orderBy,
                {}, error)) {
            clear();
            return false;
        }
    }
    auto shape = m_db.trySelect(rowsSql(u" where 0"_s));
    if (!shape) {
        if (error)
            *error = u"the rows of the report could not be read"_s;
        return false;
    }
    const QSqlRecord record = shape->record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    shape->finish();
    m_keyColumns.clear();
    if (!m_joined.columns.isEmpty()) {
        if (auto keys = m_db.trySelect(u"select * from temp."_s + m_name + u" where 0"_s)) {
            const QSqlRecord keyRecord = keys->record();
            for (int i = 0; i < keyRecord.count(); ++i)
                m_keyColumns << keyRecord.fieldName(i).toLower();
        }
    }
    m_rowCount = m_db.scalar(u"select count(*) from temp."_s + m_name, {}, 0).toInt();
    m_filled = true;
    return true;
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

QString WorkTable::rowSource() const
{
    if (!m_ordered)
        return u"temp."_s + m_name + u" k"_s;
    return u"temp."_s + m_name + u"_order o cross join temp."_s + m_name + u" k on k.rowid = o.src_row"_s;
}

QString WorkTable::position() const
{
    return m_ordered ? u"o.rowid"_s : u"k.rowid"_s;
}

QString WorkTable::rowsSql(const QString& where) const
{
    const QString columns = m_joined.columns.isEmpty() ? u"k.*"_s : m_joined.columns;
    return u"select "_s + columns + u" from "_s + rowSource() + u" "_s + m_joined.joins + where + u" order by "_s
           + position();
}

QString WorkTable::numberedRowsSql() const
{
    const QString columns = m_joined.columns.isEmpty() ? u"k.*"_s : m_joined.columns;
    return u"(select "_s + position() + u" as work_row, "_s + columns + u" from "_s + rowSource() + u" "_s
           + m_joined.joins + u")"_s;
}

bool WorkTable::read(int first, int count, const std::function<void(const QSqlQuery&)>& row) const
{
    if (!m_filled || count <= 0)
        return m_filled;
    auto query =
        m_db.trySelect(rowsSql(u" where "_s + position() + u" > :pfirst and "_s + position() + u" <= :plast"_s),
            {{u":pfirst"_s, first}, {u":plast"_s, first + count}});
    if (!query)
        return false;
    while (query->next())
        row(*query);
    return true;
}

std::optional<QSqlQuery> WorkTable::readAll(const QStringList& columns) const
{
    if (!m_filled)
        return std::nullopt;
    QSqlQuery query(m_db.handle());
    query.setForwardOnly(true);
    if (!query.exec(readAllSql(columns)))
        return std::nullopt;
    return query;
}

QString WorkTable::readAllSql(const QStringList& columns) const
{
    if (columns.isEmpty())
        return rowsSql();
    return u"select "_s + columns.join(u", "_s) + u" from "_s + numberedRowsSql() + u" order by work_row"_s;
}

bool WorkTable::saveCsv(const QString& path, const QStringList& columns) const
{
    const QVariant native = m_db.handle().driver()->handle();
    sqlite3* handle = m_filled && qstrcmp(native.typeName(), "sqlite3*") == 0
                          ? *static_cast<sqlite3* const*>(native.constData())
                          : nullptr;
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
    const QString rows =
        m_joined.columns.isEmpty() || m_keyColumns.contains(column.toLower()) ? u"temp."_s + m_name : numberedRowsSql();
    const QVariant total =
        m_db.scalar(u"select sum(cast(round("_s + column + u" * 10000) as integer)) from "_s + rows, {}, 0);
    return Money::fromRaw(total.toLongLong());
}

QStringList queryPlan(Db& db, const QString& sql, const Binds& binds)
{
    QStringList lines;
    auto plan = db.trySelect(u"explain query plan "_s + sql, binds);
    if (!plan)
        return {u"the plan could not be read"_s};
    while (plan->next())
        lines << plan->value(3).toString();
    return lines;
}

QStringList fullScansOf(Db& db, const QString& sql, const Binds& binds, const QStringList& tables)
{
    static const QStringList keywords = {u"where"_s, u"on"_s, u"join"_s, u"left"_s, u"inner"_s, u"cross"_s, u"order"_s,
        u"group"_s, u"limit"_s, u"natural"_s, u"using"_s, u"union"_s, u"indexed"_s, u"not"_s};
    QStringList names;
    for (const QString& table : tables) {
        names << table;
        const QRegularExpression alias(u"\\b(?:from|join)\\s+(?:main\\.)?"_s + table + u"\\s+(?:as\\s+)?(\\w+)"_s,
            QRegularExpression::CaseInsensitiveOption);
        for (auto match = alias.globalMatch(sql); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (!keywords.contains(name.toLower()))
                names << name;
        }
    }
    QStringList scans;
    for (const QString& line : queryPlan(db, sql, binds)) {
        for (const QString& name : names) {
            const QRegularExpression scan(u"^SCAN "_s + QRegularExpression::escape(name) + u"\\b"_s);
            if (scan.match(line).hasMatch())
                scans << line;
        }
    }
    return scans;
}

}  // namespace korvel
