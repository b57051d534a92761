#include "core/db/query_plan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// ---- SQLite: "explain query plan", one step per row ----

// A step that reads a table: "SCAN l", "SCAN l USING COVERING INDEX ix",
// "SEARCH l USING INDEX ix (inv_no=?)", "SEARCH k USING INTEGER PRIMARY KEY
// (rowid>? AND rowid<?)", "SEARCH c USING AUTOMATIC COVERING INDEX (pro_no=?)".
// An automatic index is made by reading the whole table first.
std::optional<TableRead> sqliteRead(const QString& step)
{
    static const QRegularExpression read(u"^(SCAN|SEARCH) (\\S+)(.*)$"_s);
    static const QRegularExpression index(u"USING (?:COVERING )?INDEX (\\S+)"_s);
    const QRegularExpressionMatch match = read.match(step);
    if (!match.hasMatch() || step == u"SCAN CONSTANT ROW"_s)
        return std::nullopt;
    TableRead result;
    result.step = step;
    result.table = match.captured(2);
    const QString rest = match.captured(3);
    const bool automatic = rest.contains(u" AUTOMATIC "_s);
    result.whole = match.captured(1) == u"SCAN"_s || automatic;
    if (automatic)
        return result;
    if (const QRegularExpressionMatch used = index.match(rest); used.hasMatch())
        result.index = used.captured(1);
    else if (rest.contains(u"USING INTEGER PRIMARY KEY"_s))
        result.index = u"rowid"_s;
    else if (rest.contains(u"USING PRIMARY KEY"_s))
        result.index = u"PRIMARY KEY"_s;
    return result;
}

StatementPlan sqlitePlan(Db& db, const QString& sql, const Binds& binds)
{
    StatementPlan plan;
    QStringList steps;
    QSqlQuery query(db.handle());
    query.setForwardOnly(true);
    if (!runStatement(query, u"explain query plan "_s + sql, binds, &plan.error))
        return plan;
    while (query.next()) {
        const QString step = query.value(3).toString();
        steps << step;
        if (std::optional<TableRead> read = sqliteRead(step))
            plan.reads << *read;
        if (step.startsWith(u"USE TEMP B-TREE"_s)) {
            plan.sorts = true;
            plan.sortsForOrder = plan.sortsForOrder || step.contains(u"ORDER BY"_s);
        }
    }
    plan.detail = steps.join(u'\n');
    return plan;
}

// ---- PostgreSQL: "explain (format json)", a tree of nodes ----

// `sql` with each bound name replaced by its value as the driver quotes it,
// in one pass (a value that holds the text of another name stays as it is).
QString withValuesInPlace(const QSqlDriver* driver, const QString& sql, const Binds& binds)
{
    if (binds.isEmpty())
        return sql;
    Binds names = binds;
    // The longest first, so that ":p_sn" is not read as ":p" followed by "_sn".
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    QStringList alternatives;
    QHash<QString, QString> literals;
    for (const auto& [name, value] : names) {
        alternatives << QRegularExpression::escape(name);
        QSqlField field(QString(), value.metaType());
        field.setValue(value);
        literals.insert(name, driver->formatValue(field));
    }
    // Not inside a cast ("::text") or a longer name.
    const QRegularExpression placeholder(u"(?<![:\\w])(?:"_s + alternatives.join(u'|') + u")(?!\\w)"_s);
    QString text;
    qsizetype done = 0;
    for (auto match = placeholder.globalMatch(sql); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        text += QStringView(sql).mid(done, found.capturedStart() - done);
        text += literals.value(found.captured());
        done = found.capturedEnd();
    }
    text += QStringView(sql).mid(done);
    return text;
}

// The nodes whose rows pass through in the order of the node below them: a
// sort under them sorts for the statement's order.
bool keepsOrder(const QString& nodeType)
{
    return nodeType == u"Limit"_s || nodeType == u"Result"_s || nodeType == u"Gather Merge"_s
           || nodeType == u"Subquery Scan"_s;
}

// The first index a bitmap scan goes through (its Bitmap Index Scan, or the
// first of those an And or Or joins).
QString bitmapIndexOf(const QJsonObject& node)
{
    if (node.value(u"Node Type"_s).toString() == u"Bitmap Index Scan"_s)
        return node.value(u"Index Name"_s).toString();
    for (const QJsonValue child : node.value(u"Plans"_s).toArray()) {
        const QString index = bitmapIndexOf(child.toObject());
        if (!index.isEmpty())
            return index;
    }
    return {};
}

// One node as the server's own text form writes it: "Seq Scan on invoice1 l",
// "Index Scan Backward using ix_product_list_no on product".
QString serverStep(const QJsonObject& node)
{
    const QString type = node.value(u"Node Type"_s).toString();
    QString step = node.value(u"Parallel Aware"_s).toBool() ? u"Parallel "_s + type : type;
    if (type == u"Aggregate"_s) {
        const QString strategy = node.value(u"Strategy"_s).toString();
        if (strategy == u"Hashed"_s)
            step = u"HashAggregate"_s;
        else if (strategy == u"Sorted"_s)
            step = u"GroupAggregate"_s;
    }
    const QString join = node.value(u"Join Type"_s).toString();
    if (!join.isEmpty() && join != u"Inner"_s)
        step += u' ' + join + u" Join"_s;
    if (node.value(u"Scan Direction"_s).toString() == u"Backward"_s)
        step += u" Backward"_s;
    const QString index = node.value(u"Index Name"_s).toString();
    const QString relation = node.value(u"Relation Name"_s).toString();
    if (!index.isEmpty())
        step += (relation.isEmpty() ? u" on "_s : u" using "_s) + index;
    if (!relation.isEmpty()) {
        step += u" on "_s + relation;
        const QString alias = node.value(u"Alias"_s).toString();
        if (!alias.isEmpty() && alias != relation)
            step += u' ' + alias;
    }
    return step;
}

struct ServerPlanReader {
    StatementPlan& plan;
    QStringList lines;

    void read(const QJsonObject& node, int depth, bool orderContext)
    {
        const QString type = node.value(u"Node Type"_s).toString();
        const QString parent = node.value(u"Parent Relationship"_s).toString();
        // A subquery's own plan starts its own order.
        if (parent == u"InitPlan"_s || parent == u"SubPlan"_s) {
            orderContext = true;
            lines << QString(2 * depth, u' ') + node.value(u"Subplan Name"_s).toString();
        }
        const QString indent = depth == 0 ? QString() : QString(2 * depth, u' ') + u"->  "_s;
        const QString step = serverStep(node);
        lines << indent + step;
        for (const QString& property :
            {u"Index Cond"_s, u"Recheck Cond"_s, u"Hash Cond"_s, u"Merge Cond"_s, u"Join Filter"_s, u"Filter"_s}) {
            const QString value = node.value(property).toString();
            if (!value.isEmpty())
                lines << QString(2 * depth + 6, u' ') + property + u": "_s + value;
        }
        const QJsonArray keys = node.value(u"Sort Key"_s).toArray();
        if (!keys.isEmpty()) {
            QStringList texts;
            for (const QJsonValue key : keys)
                texts << key.toString();
            lines << QString(2 * depth + 6, u' ') + u"Sort Key: "_s + texts.join(u", "_s);
        }

        const QString relation = node.value(u"Relation Name"_s).toString();
        if (!relation.isEmpty()) {
            TableRead read;
            read.step = step;
            read.table = relation;
            const QString alias = node.value(u"Alias"_s).toString();
            read.alias = alias == relation ? QString() : alias;
            if (type == u"Seq Scan"_s || type == u"Sample Scan"_s) {
                read.whole = true;
            } else if (type == u"Index Scan"_s || type == u"Index Only Scan"_s) {
                read.index = node.value(u"Index Name"_s).toString();
                // Without a condition the whole index is walked, every row in its order.
                read.whole = !node.contains(u"Index Cond"_s);
            } else if (type == u"Bitmap Heap Scan"_s) {
                read.index = bitmapIndexOf(node);
            }
            plan.reads << read;
        }
        if (type == u"Sort"_s || type == u"Incremental Sort"_s) {
            plan.sorts = true;
            plan.sortsForOrder = plan.sortsForOrder || orderContext;
        }
        const bool passOrder = orderContext && (keepsOrder(type) || type == u"Sort"_s || type == u"Incremental Sort"_s);
        for (const QJsonValue child : node.value(u"Plans"_s).toArray())
            read(child.toObject(), depth + 1, passOrder);
    }
};

StatementPlan serverPlan(Db& db, const QString& sql, const Binds& binds)
{
    StatementPlan plan;
    const QString text = withValuesInPlace(db.handle().driver(), sql, binds);
    QString json;
    {
        QSqlQuery query(db.handle());
        query.setForwardOnly(true);
        // As if every table were large, and every join a look-up through an
        // index for each row (the one way SQLite joins): a table is then
        // read whole only where no index can serve the statement. On a small
        // shop the server would otherwise read small tables whole by choice.
        for (const QString& setting : {u"enable_seqscan"_s, u"enable_hashjoin"_s, u"enable_mergejoin"_s})
            runStatement(query, u"set "_s + setting + u" = off"_s, {}, nullptr);
        // runStatement turns the statement into the server's dialect, as it
        // does every statement the program runs.
        if (runStatement(query, u"explain (format json, costs off) "_s + text, {}, &plan.error) && query.next())
            json = query.value(0).toString();
        else if (plan.error.isEmpty())
            plan.error = u"the server gave no plan"_s;
        for (const QString& setting : {u"enable_seqscan"_s, u"enable_hashjoin"_s, u"enable_mergejoin"_s})
            runStatement(query, u"reset "_s + setting, {}, nullptr);
    }
    if (!plan.error.isEmpty())
        return plan;
    const QJsonArray document = QJsonDocument::fromJson(json.toUtf8()).array();
    const QJsonObject root =
        document.isEmpty() ? QJsonObject() : document.first().toObject().value(u"Plan"_s).toObject();
    if (root.isEmpty()) {
        plan.error = u"the server's plan could not be read"_s;
        return plan;
    }
    ServerPlanReader reader {plan, {}};
    reader.read(root, 0, true);
    plan.detail = reader.lines.join(u'\n');
    return plan;
}

}  // namespace

StatementPlan planOf(Db& db, const QString& sql, const Binds& binds)
{
    StatementPlan plan = db.engine() == Engine::PostgreSQL ? serverPlan(db, sql, binds) : sqlitePlan(db, sql, binds);
    if (!plan.error.isEmpty() && plan.detail.isEmpty())
        plan.detail = plan.error;
    for (const TableRead& read : plan.reads) {
        plan.readsWholeTable = plan.readsWholeTable || read.whole;
        plan.readsWithoutIndex = plan.readsWithoutIndex || (read.whole && read.index.isEmpty());
    }
    return plan;
}

QStringList fullScansOf(Db& db, const QString& sql, const Binds& binds, const QStringList& tables)
{
    const StatementPlan plan = planOf(db, sql, binds);
    if (!plan.error.isEmpty())
        return {u"the plan could not be read: "_s + plan.error};
    QStringList names;
    for (const QString& table : tables)
        names << table.toLower();
    if (db.engine() == Engine::SQLite) {
        // SQLite's plan names a table by the alias the statement gives it.
        static const QStringList keywords = {u"where"_s, u"on"_s, u"join"_s, u"left"_s, u"inner"_s, u"cross"_s,
            u"order"_s, u"group"_s, u"limit"_s, u"natural"_s, u"using"_s, u"union"_s, u"indexed"_s, u"not"_s};
        for (const QString& table : tables) {
            const QRegularExpression alias(
                u"\\b(?:from|join)\\s+(?:\\w+\\.)?"_s + QRegularExpression::escape(table) + u"\\s+(?:as\\s+)?(\\w+)"_s,
                QRegularExpression::CaseInsensitiveOption);
            for (auto match = alias.globalMatch(sql); match.hasNext();) {
                const QString name = match.next().captured(1).toLower();
                if (!keywords.contains(name))
                    names << name;
            }
        }
    }
    QStringList scans;
    for (const TableRead& read : plan.reads) {
        if (read.whole && names.contains(read.table.toLower()))
            scans << read.step;
    }
    return scans;
}

}  // namespace korvel
