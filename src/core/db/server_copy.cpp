#include "core/db/server_copy.h"

#include "core/db/schema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Rows go over this many at a time, as one bound value: a JSON array the
// server turns into rows of the table (json_populate_recordset). Binding
// each value on its own costs the server far more: it parses and converts
// every literal of the statement.
constexpr int kRowsPerInsert = 5000;

// The tables whose lines keep the stock sums by their triggers.
const QStringList kStockLineTables = {u"order1"_s, u"invoice1"_s};

// The stock sums of every product and lot made from the lines in one
// statement: each line's values rounded to four decimals as the triggers
// round them (halves away from zero), the net unit price u - u * d / 100
// rounded once, in ten-thousandths.
const QString kStockSumsFromLines = uR"(
insert into stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
select pro_no, attrib, attrib_null, sum(qty_in), sum(qty_out), sum(cost), sum(cost_rows)
from (
  select pro_no, attrib, attrib_null, q as qty_in, 0 as qty_out,
         u - (u * d + (case when u * d < 0 then -500000 else 500000 end)) / 1000000 as cost, 1 as cost_rows
  from (select pro_no, coalesce(attrib, '') as attrib, case when attrib is null then 1 else 0 end as attrib_null,
               cast(round(cast(coalesce(pro_qty, 0) * 10000 as numeric)) as bigint) as q,
               cast(round(cast(coalesce(unit_price, 0) * 10000 as numeric)) as bigint) as u,
               cast(round(cast(coalesce(discount, 0) * 10000 as numeric)) as bigint) as d
        from order1 where stk_post = 2 and pro_no is not null) received
  union all
  select pro_no, coalesce(attrib, ''), case when attrib is null then 1 else 0 end,
         0, cast(round(cast(coalesce(pro_qty, 0) * 10000 as numeric)) as bigint), 0, 0
  from invoice1 where stk_post = 1 and pro_no is not null
) line
group by pro_no, attrib, attrib_null)"_s;

QString insertStatement(const QString& table, const QStringList& columns)
{
    const QString names = columns.join(u',');
    return u"insert into "_s + table + u" ("_s + names + u") select "_s + names
           + u" from json_populate_recordset(cast(null as "_s + table + u"), cast(:rows as json))"_s;
}

QJsonValue jsonValue(const QVariant& value)
{
    if (value.isNull())
        return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::Double: return value.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong: return value.toLongLong();
    default: return value.toString();
    }
}

// Copies one table; returns an error text or empty.
QString copyTable(QSqlDatabase& file, QSqlDatabase& server, const QString& table)
{
    QSqlQuery read(file);
    read.setForwardOnly(true);
    if (!read.exec(u"select * from "_s + table))
        return read.lastError().text() + u" reading "_s + table;
    const QSqlRecord record = read.record();
    QStringList columns;
    for (int c = 0; c < record.count(); ++c)
        columns << record.fieldName(c).toLower();
    QSqlQuery insert(server);
    if (!insert.prepare(insertStatement(table, columns)))
        return insert.lastError().text() + u" preparing the rows of "_s + table;
    QJsonArray rows;
    auto flush = [&]() -> QString {
        if (rows.isEmpty())
            return {};
        insert.bindValue(u":rows"_s, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)));
        if (!insert.exec())
            return insert.lastError().text() + u" writing the rows of "_s + table;
        rows = QJsonArray();
        return {};
    };
    while (read.next()) {
        QJsonObject row;
        for (int c = 0; c < columns.size(); ++c)
            row.insert(columns[c], jsonValue(read.value(c)));
        rows.append(row);
        if (rows.size() == kRowsPerInsert) {
            if (const QString error = flush(); !error.isEmpty())
                return error;
        }
    }
    if (read.lastError().isValid())
        return read.lastError().text() + u" reading "_s + table;
    return flush();
}

}  // namespace

QString copyDatabaseFileToServer(QSqlDatabase& serverDb, const QString& databaseFile)
{
    QSqlQuery server(serverDb);
    static std::atomic<int> counter {0};
    const QString name = u"korvel-copy-to-server#"_s + QString::number(++counter);
    QString error;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        file.setDatabaseName(databaseFile);
        file.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        if (!file.open())
            error = file.lastError().text();
        // The lines go over without their stock triggers: the sums are made
        // once after, and the triggers are back before the transaction ends.
        for (const QString& table : kStockLineTables) {
            if (error.isEmpty() && !server.exec(u"alter table "_s + table + u" disable trigger user"_s))
                error = server.lastError().text();
        }
        for (const QString& table : requiredTables()) {
            if (error.isEmpty() && table != u"stock_lot"_s)
                error = copyTable(file, serverDb, table);
        }
        if (error.isEmpty() && !server.exec(kStockSumsFromLines))
            error = server.lastError().text() + u" making the stock sums"_s;
        for (const QString& table : kStockLineTables) {
            if (error.isEmpty() && !server.exec(u"alter table "_s + table + u" enable trigger user"_s))
                error = server.lastError().text();
        }
        for (const QString& statement : identityResyncStatements()) {
            if (error.isEmpty() && !server.exec(statement))
                error = server.lastError().text() + u" in "_s + statement;
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

}  // namespace korvel
