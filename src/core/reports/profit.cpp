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

namespace {

// A period longer than this sells nearly every product the shop received:
// working out the cost of every product and lot received, reading the
// goods-received lines once, is then cheaper than finding the sold ones first.
constexpr int kDaysCostingEveryProduct = 92;

// The purchase price of each product and lot the statement `pairs` gives
// (pro_no, lot; '' for no lot): with a lot, the unit price of the lot's
// first goods-received line (the lowest entry number, found in the index
// itself); without one, the average over the lines without a lot weighted
// by their quantities. A pair never received has no price (null): its
// lines cost 0.
QString costsOfPairs(const QString& pairs)
{
    return u"select k.pro_no, k.lot, case when k.lot <> '' then (select r.unit_price from order1 r "_s
           u"where r.auto = (select min(f.auto) from order1 f where f.pro_no = k.pro_no and f.attrib = k.lot)) "_s
           u"else (select round(sum(r.pro_qty * r.unit_price) / sum(r.pro_qty), 4) from order1 r "_s
           u"where r.pro_no = k.pro_no and r.attrib = '' having sum(r.pro_qty) <> 0) end as min_price from ("_s
           + pairs + u") k"_s;
}

// The same prices for every product and lot received, by the same rules.
QString costsOfEveryProduct()
{
    return u"select g.pro_no, g.lot, r.unit_price as min_price from (select f.pro_no, f.attrib as lot, "_s
           u"min(f.auto) as first_row from order1 f where f.attrib <> '' group by f.pro_no, f.attrib) g "_s
           u"cross join order1 r on r.auto = g.first_row union all "_s
           u"select r.pro_no, '' as lot, round(sum(r.pro_qty * r.unit_price) / sum(r.pro_qty), 4) as min_price "_s
           u"from order1 r where r.attrib = '' group by r.pro_no having sum(r.pro_qty) <> 0"_s;
}

}  // namespace

ReportQuery grossProfitQuery(const GrossProfitCriteria& criteria)
{
    ReportQuery query;
    // The sold lines of the period, found through the index on the lines'
    // date key (a line carries its document's date: saving a header's date
    // rewrites its lines'), of bills that exist, each with its product.
    QString soldWhere = u" where "_s + report_sql::dateKey(u"l.inv_date"_s)
                        + u" between :pbegin and :pend and l.pro_no is not null"_s
                          u" and exists (select 1 from invoice h where h.inv_no = l.inv_no)"_s;
    query.binds = {
        {u":pbegin"_s, report_sql::dateKeyOf(criteria.from)}, {u":pend"_s, report_sql::dateKeyOf(criteria.to)}};
    if (!criteria.branch.isEmpty()) {
        soldWhere += u" and l.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
    }
    if (!criteria.productName.isNull()) {
        soldWhere += u" and "_s + report_sql::like(u"l.pro_name"_s, u":ppro_name"_s);
        query.binds.append({u":ppro_name"_s, criteria.productName.trimmed()});
    }
    if (!criteria.lot.isNull()) {
        soldWhere += u" and "_s + report_sql::like(u"l.attrib"_s, u":pattrib || '%'"_s);
        query.binds.append({u":pattrib"_s, criteria.lot.trimmed()});
    }
    // First the purchase price of each product and lot, once, kept with an
    // index that holds the price itself: each sold line then finds its cost
    // in the index alone.
    const bool everyProduct = criteria.productName.isNull() && criteria.lot.isNull()
                              && criteria.from.daysTo(criteria.to) >= kDaysCostingEveryProduct;
    const QString costs =
        everyProduct
            ? costsOfEveryProduct()
            : costsOfPairs(u"select distinct l.pro_no, coalesce(l.attrib, '') as lot from invoice1 l"_s + soldWhere);
    query.steps = {{u"gross_profit_costs"_s, costs, everyProduct ? Binds {} : query.binds,
        {u"pro_no"_s, u"lot"_s, u"min_price"_s}}};
    // The sold lines with what the report works out for them, kept by their
    // entry number; their order is sorted afterwards, and the grid reads a
    // page of lines and bills by those numbers.
    const QString cost = u"coalesce(c.min_price, 0)"_s;
    const QString unitPrice = u"round(case when coalesce(l.discount, 0) > 0 then l.unit_price - l.unit_price * "_s
                              u"l.discount / 100 else l.unit_price end, 4)"_s;
    query.sql = u"select "_s + cost + u" as min_price, round("_s + cost
                + u" * l.pro_qty, 4) as msum_aver_price_in, round("_s + unitPrice
                + u" * l.pro_qty, 4) as msum_total, l.inv_no as h_inv_no, l.auto as line_row, "_s
                  u"l.pro_no as sort_pro_no from invoice1 l left join gross_profit_costs c "_s
                  u"on c.pro_no = l.pro_no and c.lot = coalesce(l.attrib, '')"_s
                + soldWhere;
    query.order =
        criteria.order == GrossProfitOrder::Product ? u"sort_pro_no, h_inv_no, line_row"_s : u"h_inv_no, line_row"_s;
    // What a page shows of a line that its stored values give is worked out there.
    query.joined = {u"k.min_price, "_s + unitPrice
                        + u" as munit_price, k.msum_aver_price_in, k.msum_total, "_s
                          u"k.msum_total - k.msum_aver_price_in as mbalance, k.h_inv_no, h.inv_date as h_inv_date, "_s
                          u"h.cust_no as h_cust_no, h.sale_no as h_sale_no, l.*"_s,
        u"left join invoice1 l on l.auto = k.line_row left join invoice h on h.inv_no = k.h_inv_no"_s};
    return query;
}

}  // namespace korvel
