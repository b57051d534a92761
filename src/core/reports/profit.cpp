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
    if (!criteria.productName.isNull()) {
        sold += u" and l.pro_name like :ppro_name"_s;
        query.binds.append({u":ppro_name"_s, criteria.productName.trimmed()});
    }
    if (!criteria.lot.isNull()) {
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
    const QString unitPrice = u"round(case when coalesce(s.discount, 0) > 0 then s.unit_price - s.unit_price * "_s
                              u"s.discount / 100 else s.unit_price end, 4)"_s;
    query.sql =
        u"with sold as ("_s + sold + u"), costs as materialized ("_s + costs + u") select c.min_price, "_s + unitPrice
        + u" as munit_price, round(c.min_price * s.pro_qty, 4) as msum_aver_price_in, round("_s + unitPrice
        + u" * s.pro_qty, 4) as msum_total, round("_s + unitPrice
        + u" * s.pro_qty, 4) - round(c.min_price * s.pro_qty, 4) as mbalance, s.h_inv_no, s.h_inv_date, "_s
          u"s.h_cust_no, s.h_sale_no, s.auto as line_row from sold s "_s
          u"join costs c on c.pro_no = s.pro_no and c.lot = coalesce(s.attrib, '') order by "_s
        + (criteria.order == GrossProfitOrder::Product ? u"s.pro_no, s.h_inv_no, s.auto"_s : u"s.h_inv_no, s.auto"_s);
    query.joined = {u"k.min_price, k.munit_price, k.msum_aver_price_in, k.msum_total, k.mbalance, k.h_inv_no, "_s
                    u"k.h_inv_date, k.h_cust_no, k.h_sale_no, l.*"_s,
        u"left join invoice1 l on l.auto = k.line_row"_s};
    return query;
}

}  // namespace korvel
