#include "core/db/schema.h"

#include "core/db/connection.h"

#include <QFile>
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
    if (auto query = db.trySelect(u"select lower(name) from sqlite_master where type = 'table'"_s)) {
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
    if (!text.startsWith(u"create trigger"_s, Qt::CaseInsensitive))
        return false;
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
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (inComment) {
            if (c == u'\n')
                inComment = false;
            continue;
        }
        if (!inQuote && c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            inComment = true;
            continue;
        }
        if (c == u'\'')
            inQuote = !inQuote;
        if (c == u';' && !inQuote && !insideTriggerBody(current)) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

}  // namespace korvel
