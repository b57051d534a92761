#include "core/db/work_table.h"

#include <QRegularExpression>
#include <QSqlError>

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

QString WorkTable::orderedRows() const
{
    if (!m_ordered)
        return u"temp."_s + m_name + u" t"_s;
    return u"temp."_s + m_name + u"_order o cross join temp."_s + m_name + u" t on t.rowid = o.src_row"_s;
}

bool WorkTable::fill(const QString& selectSql, const Binds& binds, QString* error, const QString& orderBy)
{
    m_filled = true;  // whatever was there goes
    clear();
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
    auto shape = m_db.trySelect(u"select * from temp."_s + m_name + u" where 0"_s);
    if (!shape) {
        if (error)
            *error = u"the rows of the report could not be read"_s;
        return false;
    }
    const QSqlRecord record = shape->record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
    shape->finish();
    m_rowCount = m_db.scalar(u"select count(*) from temp."_s + m_name, {}, 0).toInt();
    m_filled = true;
    return true;
}

bool WorkTable::read(int first, int count, const std::function<void(const QSqlQuery&)>& row) const
{
    if (!m_filled || count <= 0)
        return m_filled;
    const QString position = m_ordered ? u"o.rowid"_s : u"t.rowid"_s;
    auto query = m_db.trySelect(u"select t.* from "_s + orderedRows() + u" where "_s + position + u" > :pfirst and "_s
                                    + position + u" <= :plast order by "_s + position,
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
    const QString list = columns.isEmpty() ? u"t.*"_s : columns.join(u", "_s);
    QSqlQuery query(m_db.handle());
    query.setForwardOnly(true);
    if (!query.exec(u"select "_s + list + u" from "_s + orderedRows() + u" order by "_s
                    + (m_ordered ? u"o.rowid"_s : u"t.rowid"_s)))
        return std::nullopt;
    return query;
}

Money WorkTable::sum(const QString& column) const
{
    if (!m_filled || !isPlainName(column))
        return {};
    const QVariant total =
        m_db.scalar(u"select sum(cast(round("_s + column + u" * 10000) as integer)) from temp."_s + m_name, {}, 0);
    return Money::fromRaw(total.toLongLong());
}

bool usePrivateCopy(Db& db, const QString& table, QString* error)
{
    if (!isPlainName(table))
        return false;
    return execute(db,
        u"create temp table if not exists "_s + table + u" as select * from main."_s + table + u" where 0"_s, {},
        error);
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
