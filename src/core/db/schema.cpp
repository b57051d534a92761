/*
 * Lists the tables the program needs, reads the SQL scripts from the program's resources, splits
 * them into statements and turns schema.sql into PostgreSQL's dialect. splitSqlScript underlies
 * every script read here: schemaStatements and identityColumns both go through it. rowIdColumnOf
 * builds its table once, on first call, from identityColumns; withRowIdLast uses it while
 * converting indexes, so the schema resource must be readable by then, or every table stays
 * without a row id for the rest of the run. identityResyncStatements uses the same identity
 * columns to move each PostgreSQL sequence past the loaded ids.
 */
#include "core/db/schema.h"

#include "core/db/connection.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace korvel {

const QStringList& requiredTables()
{
    static const QStringList tables = {
        u"velmsys"_s,
        u"que"_s,
        u"product"_s,
        u"customer"_s,
        u"supply"_s,
        u"sale"_s,
        u"market"_s,
        u"how"_s,
        u"scale"_s,
        u"scale_mix"_s,
        u"suit"_s,
        u"suit1"_s,
        u"declare_product"_s,
        u"money_ext"_s,
        u"invoice"_s,
        u"invoice1"_s,
        u"order0"_s,
        u"order1"_s,
        u"tmpord"_s,
        u"tmpord1"_s,
        u"quotation"_s,
        u"quotation1"_s,
        u"memory_stock"_s,
        u"tmp_pro_point"_s,
        u"stock_lot"_s,
    };
    return tables;
}

QStringList missingTables(Db& db)
{
    QSet<QString> present;
    // Both queries lower the names, so the comparison with the lower-case required names ignores
    // case; on PostgreSQL only the current schema counts.
    const QString tablesSql = db.engine() == Engine::PostgreSQL
                                  ? u"select lower(table_name) from information_schema.tables "
                                    u"where table_schema = current_schema()"_s
                                  : u"select lower(name) from sqlite_master where type = 'table'"_s;
    // When the query fails, nothing is present and every required table is reported missing.
    if (auto query = db.trySelect(tablesSql)) {
        while (query->next())
            present.insert(query->value(0).toString());
    }
    QStringList missing;
    for (const QString& table : requiredTables()) {
        if (!present.contains(table))
            missing << table;
    }
    return missing;
}

QString databaseScript(const QString& name)
{
    // A name with no resource gives empty text, which splitSqlScript turns into no statements.
    QFile file(u":/db/"_s + name + u".sql"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

namespace {

// A trigger's body holds statements of its own: its semicolons end the
// statement only after the body's END.
bool insideTriggerBody(const QString& statement)
{
    const QString text = statement.trimmed();
    static const QRegularExpression begin(u"\\bbegin\\b"_s, QRegularExpression::CaseInsensitiveOption);
    // PostgreSQL's triggers name a function and have no body of their own.
    if (!text.startsWith(u"create trigger"_s, Qt::CaseInsensitive) || !begin.match(text).hasMatch())
        return false;
    // Ends the body only at a whole word END: "...; end" ends it, "...append" does not. The text
    // never holds the semicolon being judged, so at "begin update t set a = 1;" the body is still
    // open and the semicolon is kept, while at the one after "end" the statement ends.
    return !(text.endsWith(u"end"_s, Qt::CaseInsensitive)
             && (text.size() == 3 || !text[text.size() - 4].isLetterOrNumber()));
}

}  // namespace

QStringList splitSqlScript(const QString& script)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    bool inComment = false;
    bool inDollarQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        // A comment runs to the end of its line; the newline itself is dropped with it.
        if (inComment) {
            if (c == u'\n')
                inComment = false;
            continue;
        }
        if (!inQuote && !inDollarQuote && c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            inComment = true;
            continue;
        }
        // Only the first "$" of a pair toggles, since the second is not followed by another "$".
        if (!inQuote && c == u'$' && i + 1 < script.size() && script[i + 1] == u'$')
            inDollarQuote = !inDollarQuote;
        // A doubled quote inside a string ('it''s') toggles twice, so the string stays open.
        if (c == u'\'' && !inDollarQuote)
            inQuote = !inQuote;
        // The semicolon itself is dropped, and empty statements (";;") give nothing.
        if (c == u';' && !inQuote && !inDollarQuote && !insideTriggerBody(current)) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement needs no closing semicolon.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

namespace {

// A statement of schema.sql that is written in SQLite's own dialect and
// comes from schema-postgresql.sql on PostgreSQL.
bool isSqliteDialectOnly(const QString& statement)
{
    return statement.startsWith(u"create trigger"_s, Qt::CaseInsensitive)
           || statement.contains(u"without rowid"_s, Qt::CaseInsensitive)
           || statement.contains(u" collate "_s, Qt::CaseInsensitive)
           || (statement.startsWith(u"create index"_s, Qt::CaseInsensitive)
               && statement.contains(u"substr("_s, Qt::CaseInsensitive));
}

// SQLite keeps the keys of an index that are equal in row id order (each
// entry ends with it): the lines of a bill, or of one product and lot, come
// from their index in entry order. The server's index gets the row id column
// last, so that it gives them in the same order without sorting them.
QString withRowIdLast(const QString& statement)
{
    // Only a plain index matches: a name, a table and bare column names. A unique index, an
    // expression or a where clause leaves the statement as it stands.
    static const QRegularExpression plainIndex(u"^(create index\\s+\\w+\\s+on\\s+(\\w+)\\s*\\(([\\w\\s,]+))\\)\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch index = plainIndex.match(statement);
    if (!index.hasMatch())
        return statement;
    const QString rowId = rowIdColumnOf(index.captured(2));
    if (rowId.isEmpty())
        return statement;
    // Leaves an index that already lists the row id column unchanged, so no column appears twice.
    // Otherwise, for a table whose row id is auto, "create index ix on t (a)" becomes "create
    // index ix on t (a, auto)".
    for (const QString& column : index.captured(3).split(u','))
        if (column.trimmed().compare(rowId, Qt::CaseInsensitive) == 0)
            return statement;
    return index.captured(1) + u", "_s + rowId + u')';
}

QString inPostgresDialect(QString statement)
{
    static const QRegularExpression rowId(u"\\bINTEGER PRIMARY KEY\\b"_s, QRegularExpression::CaseInsensitiveOption);
    // The lookahead keeps a DOUBLE PRECISION already written from becoming DOUBLE PRECISION
    // PRECISION.
    static const QRegularExpression doubleType(
        u"\\bDOUBLE\\b(?! PRECISION)"_s, QRegularExpression::CaseInsensitiveOption);
    statement.replace(rowId, u"INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"_s);
    statement.replace(doubleType, u"DOUBLE PRECISION"_s);
    return withRowIdLast(statement);
}

// The tables whose row id is an identity column on PostgreSQL, with that column.
QList<std::pair<QString, QString>> identityColumns()
{
    static const QRegularExpression table(u"^create table (\\w+)"_s, QRegularExpression::CaseInsensitiveOption);
    // Takes the first column declared INTEGER PRIMARY KEY in each create table statement; the
    // script is read again on each call.
    static const QRegularExpression rowId(
        u"\\b(\\w+)\\s+INTEGER PRIMARY KEY\\b"_s, QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<QString, QString>> columns;
    for (const QString& statement : splitSqlScript(databaseScript(u"schema"_s))) {
        const QRegularExpressionMatch name = table.match(statement);
        const QRegularExpressionMatch key = rowId.match(statement);
        if (name.hasMatch() && key.hasMatch())
            columns.append({name.captured(1), key.captured(1)});
    }
    return columns;
}

}  // namespace

QStringList schemaStatements(Engine engine)
{
    const QStringList statements = splitSqlScript(databaseScript(u"schema"_s));
    if (engine == Engine::SQLite)
        return statements;
    QStringList result;
    for (const QString& statement : statements) {
        if (!isSqliteDialectOnly(statement))
            result << inPostgresDialect(statement);
    }
    // The PostgreSQL script comes last, so its triggers and indexes run after the tables they need
    // exist.
    return result + splitSqlScript(databaseScript(u"schema-postgresql"_s));
}

QString rowIdColumnOf(const QString& table)
{
    static const QHash<QString, QString> columns = [] {
        QHash<QString, QString> byTable;
        for (const auto& [name, column] : identityColumns())
            byTable.insert(name.toLower(), column);
        return byTable;
    }();
    // Keys are lower case, so the lookup ignores the case of the table name.
    return columns.value(table.toLower());
}

QStringList identityResyncStatements()
{
    // With is_called false the next id is max + 1: a table whose highest id is 41 goes on at 42,
    // and an empty table starts at 1.
    QStringList statements;
    for (const auto& [table, column] : identityColumns())
        statements << u"select setval(pg_get_serial_sequence('%1', '%2'), coalesce(max(%2), 0) + 1, false) from %1"_s
                          .arg(table, column);
    return statements;
}

}  // namespace korvel
