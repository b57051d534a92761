/*
 * Builds the register reports' statements from one description per register kind. tableOf gives
 * the table and its column names, addressSql joins the address columns into one text, and
 * registerQuery selects every column plus that text, filters on a search item's column with a like
 * pattern, and orders the rows. registerSearchColumn maps a search item to a column through the
 * same description, so the filter and the column the grid copies always agree.
 */
#include "core/reports/registers.h"

#include "core/reports/report_sql.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The names one register's statement needs. The staff table and the customer and supplier tables
// differ only in these.
struct RegisterTable {
    QString table;
    QString prefix;  // of the address columns: "sale_" or "cust_"
    QString code;
    QString name;
    QString group;
    bool hasFax;
};

const RegisterTable& tableOf(RegisterKind kind)
{
    // Each description is static, so the reference tableOf returns stays valid for the whole run.
    // Staff has no fax column.
    static const RegisterTable staff {u"sale"_s, u"sale_"_s, u"sale_no"_s, u"sale_name"_s, u"div_no"_s, false};
    static const RegisterTable customers {
        u"customer"_s, u"cust_"_s, u"cust_no"_s, u"cust_name"_s, u"cust_group"_s, true};
    static const RegisterTable suppliers {u"supply"_s, u"cust_"_s, u"cust_no"_s, u"cust_name"_s, u"cust_group"_s, true};
    switch (kind) {
    case RegisterKind::Staff: return staff;
    case RegisterKind::Customers: return customers;
    case RegisterKind::Suppliers: return suppliers;
    }
    // Reached only for a value outside the enum, which then reads the staff table.
    return staff;
}

// Appends the lead and then the column only when the column holds text. For example, add2 "North"
// with lead " " adds " North", while a null or empty add2 adds nothing, so no stray blanks appear.
QString whenFilled(const QString& column, const QString& lead)
{
    return u" || case when coalesce("_s + column + u", '') <> '' then '"_s + lead + u"' || "_s + column
           + u" else '' end"_s;
}

QString addressSql(const RegisterTable& table)
{
    const QString& p = table.prefix;
    // add1 is coalesced because a null in an SQL || chain makes the whole address null.
    QString sql = u"substr(coalesce("_s + p + u"add1, '')"_s + whenFilled(p + u"add2"_s, u" "_s)
                  + whenFilled(p + u"add4"_s, u" "_s) + whenFilled(p + u"zip"_s, u" "_s)
                  + whenFilled(p + u"tel"_s, u" Tel. "_s);
    if (table.hasFax)
        sql += whenFilled(p + u"fax"_s, u" Fax. "_s);
    // substr from the first character keeps at most 200 characters of the joined text.
    return sql + u", 1, 200)"_s;
}

}  // namespace

QString registerSearchColumn(RegisterKind kind, RegisterSearch search)
{
    const RegisterTable& table = tableOf(kind);
    switch (search) {
    case RegisterSearch::Name:
    case RegisterSearch::PartOfName: return table.name;
    case RegisterSearch::Code:
    case RegisterSearch::PartOfCode: return table.code;
    case RegisterSearch::Group: return table.group;
    case RegisterSearch::Province: return table.prefix + u"add4"_s;
    case RegisterSearch::All: return {};
    }
    return {};
}

ReportQuery registerQuery(RegisterKind kind, RegisterSearch search, const QString& text, RegisterOrder order)
{
    const RegisterTable& table = tableOf(kind);
    const QString pattern = text.trimmed();
    ReportQuery query;
    query.sql = u"select *, "_s + addressSql(table) + u" as m_sum_cust_add1 from "_s + table.table;
    if (search != RegisterSearch::All) {
        query.sql += u" where "_s + report_sql::like(registerSearchColumn(kind, search), u":ptext"_s);
        // The trimmed text is bound as it stands, so % and _ typed by the user act as wildcards.
        query.binds.append({u":ptext"_s, pattern});
    } else if (kind == RegisterKind::Suppliers && !pattern.isEmpty()) {
        // The supplier register's "all" leaves out the codes that match a typed pattern.
        query.sql += u" where not ("_s + report_sql::like(u"cust_no"_s, u":ptext"_s) + u")"_s;
        query.binds.append({u":ptext"_s, pattern});
    }
    // Rows without the value first on every engine, equal values by code.
    switch (order) {
    case RegisterOrder::Name: query.sql += u" order by "_s + table.name + u" nulls first, "_s + table.code; break;
    case RegisterOrder::Code: query.sql += u" order by "_s + table.code + u" nulls first"_s; break;
    case RegisterOrder::Group: query.sql += u" order by "_s + table.group + u" nulls first, "_s + table.code; break;
    }
    return query;
}

}  // namespace korvel
