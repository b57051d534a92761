#include "core/reports/profit.h"

#include "core/reports/report_sql.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

std::optional<Money> documentTotals(
    Db& db, const QString& table, const QDate& from, const QDate& to, const QString& branch, QString* error)
{
    QString sql = u"select sum_total from "_s + table + u" where "_s + report_sql::dateKey(u"inv_date"_s)
                  + u" between :pbegin and :pend"_s;
    Binds binds {{u":pbegin"_s, report_sql::dateKeyOf(from)}, {u":pend"_s, report_sql::dateKeyOf(to)}};
    if (!branch.isEmpty()) {
        sql += u" and of_no = :pbranch"_s;
        binds.append({u":pbranch"_s, branch});
    }
    QSqlQuery rows(db.handle());
    rows.setForwardOnly(true);
    if (!runStatement(rows, sql, binds, error))
        return std::nullopt;
    Money total;
    while (rows.next())
        total += Money::fromVariant(rows.value(0)).roundedTo2();
    return total;
}

}  // namespace

std::optional<SalesAndPurchases> salesAndPurchases(
    Db& db, const QDate& from, const QDate& to, const QString& branch, QString* error)
{
    const auto sales = documentTotals(db, u"invoice"_s, from, to, branch, error);
    const auto purchases = sales ? documentTotals(db, u"order0"_s, from, to, branch, error) : std::nullopt;
    if (!sales || !purchases)
        return std::nullopt;
    return SalesAndPurchases {*sales, *purchases};
}

ReportQuery grossProfitQuery(const GrossProfitCriteria& criteria)
{
    ReportQuery query;
    // The sold lines of the period, found through the index on the lines'
    // date key (a line carries its document's date: saving a header's date
    // rewrites its lines'), each with its document's header.
    QString sold = u"from invoice1 l cross join invoice h on h.inv_no = l.inv_no where "_s
                   + report_sql::dateKey(u"l.inv_date"_s) + u" between :pbegin and :pend"_s;
    query.binds = {
        {u":pbegin"_s, report_sql::dateKeyOf(criteria.from)}, {u":pend"_s, report_sql::dateKeyOf(criteria.to)}};
    if (!criteria.branch.isEmpty()) {
        sold += u" and l.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
    }
    if (!criteria.productName.isNull()) {
        sold += u" and "_s + report_sql::like(u"l.pro_name"_s, u":ppro_name"_s);
        query.binds.append({u":ppro_name"_s, criteria.productName.trimmed()});
    }
    if (!criteria.lot.isNull()) {
        sold += u" and "_s + report_sql::like(u"l.attrib"_s, u":pattrib || '%'"_s);
        query.binds.append({u":pattrib"_s, criteria.lot.trimmed()});
    }
    // First each product and lot sold ('' for no lot), once; then the
    // purchase price of each, looked up once in the order of the
    // goods-received lines' index: with a lot, the unit price of the lot's
    // first line (the lowest entry number, found in the index itself);
    // without one, the average over the lines without a lot weighted by
    // their quantities.
    const QString pairs = u"select distinct l.pro_no, coalesce(l.attrib, '') as lot "_s + sold;
    const QString costs =
        u"select k.pro_no, k.lot, case when k.lot <> '' then coalesce((select r.unit_price from order1 r "_s
        u"where r.auto = (select min(f.auto) from order1 f where f.pro_no = k.pro_no and f.attrib = k.lot)), 0) "_s
        u"else coalesce((select round(sum(r.pro_qty * r.unit_price) / sum(r.pro_qty), 4) from order1 r "_s
        u"where r.pro_no = k.pro_no and r.attrib = '' having sum(r.pro_qty) <> 0), 0) end as min_price "_s
        u"from gross_profit_pairs k order by k.pro_no, k.lot"_s;
    const QStringList key {u"pro_no"_s, u"lot"_s};
    query.steps = {{u"gross_profit_pairs"_s, pairs, query.binds, key}, {u"gross_profit_costs"_s, costs, {}, key}};
    // The sold lines with their price, each searching its cost: kept by
    // their entry number with what the report works out for them; the grid
    // reads a page of lines by those numbers.
    const QString unitPrice = u"round(case when coalesce(l.discount, 0) > 0 then l.unit_price - l.unit_price * "_s
                              u"l.discount / 100 else l.unit_price end, 4)"_s;
    query.sql =
        u"select c.min_price, "_s + unitPrice + u" as munit_price, round(c.min_price * l.pro_qty, 4) "_s
        + u"as msum_aver_price_in, round("_s + unitPrice + u" * l.pro_qty, 4) as msum_total, round("_s + unitPrice
        + u" * l.pro_qty, 4) - round(c.min_price * l.pro_qty, 4) as mbalance, h.inv_no as h_inv_no, "_s
          u"h.inv_date as h_inv_date, h.cust_no as h_cust_no, h.sale_no as h_sale_no, l.auto as line_row "_s
        + sold.replace(u" where "_s,
            u" cross join gross_profit_costs c on c.pro_no = l.pro_no and c.lot = coalesce(l.attrib, '') "_s
            u"where "_s)
        + u" order by "_s
        + (criteria.order == GrossProfitOrder::Product ? u"l.pro_no, h.inv_no, l.auto"_s : u"h.inv_no, l.auto"_s);
    query.joined = {u"k.min_price, k.munit_price, k.msum_aver_price_in, k.msum_total, k.mbalance, k.h_inv_no, "_s
                    u"k.h_inv_date, k.h_cust_no, k.h_sale_no, l.*"_s,
        u"left join invoice1 l on l.auto = k.line_row"_s};
    return query;
}

}  // namespace korvel
