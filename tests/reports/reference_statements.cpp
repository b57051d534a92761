/*
 * Builds reference SQL for the gross profit and expiry reports and compares a report statement's
 * rows with it. Each builder grows its SQL clause by clause from the criteria and appends a named
 * bind for each placeholder it adds. compareReports runs both statements through ReportRows into
 * two result tables on one connection. It then checks the columns, the row count, the sequence of
 * the order columns and finally every row as text.
 */
#include "reference_statements.h"

#include "core/reports/report_rows.h"
#include "core/reports/report_sql.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvel::test {

// Sold lines are those whose invoice date key falls in from..to inclusive; both limits go through
// report_sql::dateKeyOf so that they compare with the column's key.
ReportQuery referenceGrossProfitQuery(const GrossProfitCriteria& criteria)
{
    ReportQuery query;
    // The sold lines are kept by their entry number with what the report
    // works out for them; the grid reads a page of lines by those numbers.
    QString sold = u"select h.inv_no as h_inv_no, h.inv_date as h_inv_date, h.cust_no as h_cust_no, "_s
                   u"h.sale_no as h_sale_no, l.auto, l.pro_no, l.attrib, l.pro_qty, l.unit_price, l.discount "_s
                   u"from invoice h cross join invoice1 l on l.inv_no = h.inv_no where "_s
                   + report_sql::dateKey(u"h.inv_date"_s) + u" between :pbegin and :pend"_s;
    query.binds = {
        {u":pbegin"_s, report_sql::dateKeyOf(criteria.from)}, {u":pend"_s, report_sql::dateKeyOf(criteria.to)}};
    if (!criteria.branch.isEmpty()) {
        sold += u" and l.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
    }
    // A null name skips the filter, but an empty non-null name still adds it; the trimmed text
    // goes to like with no wildcard added.
    if (!criteria.productName.isNull()) {
        sold += u" and l.pro_name like :ppro_name"_s;
        query.binds.append({u":ppro_name"_s, criteria.productName.trimmed()});
    }
    if (!criteria.lot.isNull()) {
        // The lot is a prefix match: the lot "A1" also keeps lines whose lot is "A12".
        sold += u" and l.attrib like :pattrib || '%'"_s;
        query.binds.append({u":pattrib"_s, criteria.lot.trimmed()});
    }
    // One cost per product and lot sold, each found through the goods-received
    // lines' index; the costs are worked out once before the lines are joined
    // to them (otherwise the engine looks them up again for every sold line).
    const QString costs =
        u"select k.pro_no, k.lot, case when k.lot <> '' then coalesce((select r.unit_price from order1 r "_s
        u"where r.pro_no = k.pro_no and r.attrib = k.lot order by r.auto limit 1), 0) "_s
        u"else coalesce((select round(sum(r.pro_qty * r.unit_price) / sum(r.pro_qty), 4) from order1 r "_s
        u"where r.pro_no = k.pro_no and r.attrib = '' having sum(r.pro_qty) <> 0), 0) end as min_price "_s
        u"from (select distinct pro_no, coalesce(attrib, '') as lot from sold) k"_s;
    // Net price per unit, with the discount as a percentage: price 100 with discount 5 gives 100 -
    // 100*5/100 = 95, and a null or non-positive discount keeps the price. The text is repeated in
    // each column that needs it.
    const QString unitPrice = u"round(case when coalesce(s.discount, 0) > 0 then s.unit_price - s.unit_price * "_s
                              u"s.discount / 100 else s.unit_price end, 4)"_s;
    // Per sold line this gives the unit cost, net price, cost total, sales total and their
    // difference: cost 80, price 95 and quantity 2 give 160, 190 and a balance of 30. A null
    // attrib meets the costs row with lot '' through the same coalesce. Product order puts product
    // before invoice, and the entry number breaks ties.
    query.sql =
        u"with sold as ("_s + sold + u"), costs as materialized ("_s + costs + u") select c.min_price, "_s + unitPrice
        + u" as munit_price, round(c.min_price * s.pro_qty, 4) as msum_aver_price_in, round("_s + unitPrice
        + u" * s.pro_qty, 4) as msum_total, round("_s + unitPrice
        + u" * s.pro_qty, 4) - round(c.min_price * s.pro_qty, 4) as mbalance, s.h_inv_no, s.h_inv_date, "_s
          u"s.h_cust_no, s.h_sale_no, s.auto as line_row from sold s "_s
          u"join costs c on c.pro_no = s.pro_no and c.lot = coalesce(s.attrib, '') order by "_s
        + (criteria.order == GrossProfitOrder::Product ? u"s.pro_no, s.h_inv_no, s.auto"_s : u"s.h_inv_no, s.auto"_s);
    // The joined columns read the statement's results under the alias k and bring back the whole
    // invoice line through line_row.
    query.joined = {u"k.min_price, k.munit_price, k.msum_aver_price_in, k.msum_total, k.mbalance, k.h_inv_no, "_s
                    u"k.h_inv_date, k.h_cust_no, k.h_sale_no, l.*"_s,
        u"left join invoice1 l on l.auto = k.line_row"_s};
    return query;
}

ReportQuery referenceExpiryQuery(const ExpiryCriteria& criteria)
{
    // The expiry key as a number yyyymmdd, the Buddhist-era year read as its calendar year.
    const QString year = u"cast(substr(o.exp_date,7,4) as integer)"_s;
    // The day is read from characters 1–2, the month from 4–5 and the year from 7–10, so
    // "15/03/2567" gives 2567 - 543 = 2024 and the key 20240315.
    const QString expiryKey = u"((case when "_s + year + u" > 2400 then "_s + year + u" - 543 else "_s + year
                              + u" end) * 10000 + cast(substr(o.exp_date,4,2) as integer) * 100 "_s
                                u"+ cast(substr(o.exp_date,1,2) as integer))"_s;
    ReportQuery query;
    QString where = u" where o.exp_date <> '' and "_s + expiryKey + u" <= :puntil"_s;
    // The limit takes the same yyyymmdd form, so the comparison is numeric and inclusive.
    query.binds.append(
        {u":puntil"_s, criteria.until.year() * 10000 + criteria.until.month() * 100 + criteria.until.day()});
    const QString text = criteria.text.trimmed();
    switch (criteria.search) {
    case ExpirySearch::Name: where += u" and o.pro_name like :ptext"_s; break;
    case ExpirySearch::Code: where += u" and o.pro_no like :ptext"_s; break;
    case ExpirySearch::ExpiryDate: where += u" and o.exp_date like :ptext || '%'"_s; break;
    case ExpirySearch::All: break;
    }
    // The text is bound only when a search clause uses it; name and code get no wildcard, while an
    // expiry date is matched as a prefix.
    if (criteria.search != ExpirySearch::All)
        query.binds.append({u":ptext"_s, text});
    const bool oneBranch = !criteria.branch.isEmpty();
    if (oneBranch) {
        where += u" and o.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
        // The branch appears at three places in the statement, each under its own placeholder
        // name, so it is bound three times.
        query.binds.append({u":pbranch_in"_s, criteria.branch});
        query.binds.append({u":pbranch_out"_s, criteria.branch});
    }
    // The lines are reached product by product through their product index.
    const QString lots = u"select distinct o.pro_no, o.pro_name, o.attrib, o.pro_unit, o.exp_date, o.inv_no, "_s
                         + expiryKey + u" as mexp_key from product p cross join order1 o on o.pro_no = p.pro_no"_s
                         + where;
    // mtotal is what that invoice received of the product and lot, minus everything sold of that
    // product and lot across all invoices. Each sum goes through report_sql::exactSum and counts
    // as 0 when there are no lines; with one branch, both sums are limited to it.
    query.sql = u"select d.inv_no, d.pro_no, d.pro_name, d.attrib, "_s
                u"(coalesce((select "_s
                + report_sql::exactSum(u"r.pro_qty"_s)
                + u" from order1 r where r.pro_no = d.pro_no and r.attrib = d.attrib and r.inv_no = d.inv_no"_s
                + (oneBranch ? u" and r.of_no = :pbranch_in"_s : QString()) + u"), 0) - coalesce((select "_s
                + report_sql::exactSum(u"i.pro_qty"_s)
                + u" from invoice1 i where i.pro_no = d.pro_no and i.attrib = d.attrib"_s
                + (oneBranch ? u" and i.of_no = :pbranch_out"_s : QString())
                + u"), 0)) as mtotal, "_s
                  u"d.pro_unit, d.exp_date from ("_s
                + lots + u") d order by "_s;
    switch (criteria.order) {
    case ExpiryOrder::Name: query.sql += u"d.pro_name, d.pro_no"_s; break;
    case ExpiryOrder::Code: query.sql += u"d.pro_no"_s; break;
    // Expiry order sorts by the numeric key, so the year weighs before the month and day.
    case ExpiryOrder::ExpiryDate: query.sql += u"d.mexp_key, d.pro_no"_s; break;
    }
    return query;
}

namespace {

// Every row as text, columns in the rows' order; empty on failure (error given).
QList<QStringList> rowTexts(const ReportRows& rows, const QStringList& columns)
{
    QList<QStringList> texts;
    for (int row = 0; row < rows.count(); ++row) {
        QStringList values;
        for (const QString& column : columns) {
            const QVariant value = rows.value(row, column);
            // A null is shown as "<null>" so that it differs from an empty string.
            values << (value.isNull() ? u"<null>"_s : value.toString());
        }
        texts << values;
    }
    return texts;
}

}  // namespace

QString compareReports(
    Db& db, const ReportQuery& expected, const ReportQuery& actual, const QStringList& orderColumns, int* rowCount)
{
    // Each statement fills its own named result table, so both sets of rows can be read at once.
    ReportRows before(db, u"reference_rows"_s);
    ReportRows after(db, u"report_rows"_s);
    QString error;
    if (!before.run(expected, &error))
        return u"reference: "_s + error;
    if (!after.run(actual, &error))
        return u"report: "_s + error;
    // The count is set as soon as the report statement has run, even when a later check fails.
    if (rowCount)
        *rowCount = after.count();
    const QStringList columns = before.table().columns();
    // The columns must match by name and in the same sequence.
    if (after.table().columns() != columns)
        return u"columns "_s + after.table().columns().join(u',') + u" instead of "_s + columns.join(u',');
    if (after.count() != before.count())
        return QString::number(after.count()) + u" rows instead of "_s + QString::number(before.count());
    if (!orderColumns.isEmpty()) {
        const auto wantedOrder = rowTexts(before, orderColumns);
        const auto order = rowTexts(after, orderColumns);
        // Both lists have the same length here, since the row counts were checked above.
        for (int row = 0; row < order.size(); ++row) {
            if (order[row] != wantedOrder[row])
                return u"row "_s + QString::number(row) + u" in order "_s + order[row].join(u'|') + u" instead of "_s
                       + wantedOrder[row].join(u'|');
        }
    }
    auto wanted = rowTexts(before, columns);
    auto got = rowTexts(after, columns);
    // Sorting both lists makes the full-row check a comparison of sets of rows. Without order
    // columns nothing is sorted, so the rows must match in the order the statements return them.
    if (!orderColumns.isEmpty()) {
        std::sort(wanted.begin(), wanted.end());
        std::sort(got.begin(), got.end());
    }
    for (int row = 0; row < got.size(); ++row) {
        if (got[row] != wanted[row])
            return u"row "_s + QString::number(row) + u": "_s + got[row].join(u'|') + u" instead of "_s
                   + wanted[row].join(u'|');
    }
    // An empty string means the reports agree.
    return {};
}

}  // namespace korvel::test
