#include "core/reports/product_analyses.h"

#include "core/db/engine.h"
#include "core/reports/report_sql.h"

using namespace Qt::StringLiterals;

namespace korvel {

ReportQuery rankingQuery(const RankingCriteria& criteria)
{
    const bool sales = criteria.mode == RankingMode::BestSold;
    const bool vat = criteria.haveVat == u"1"_s;
    const QString kind = sales ? (vat ? u"2"_s : u"1"_s) : (vat ? u"4"_s : u"3"_s);
    const QString table = sales ? u"invoice1"_s : u"order1"_s;
    ReportQuery query;
    // The period is found through the lines' date index.
    query.sql = u"select l.pro_no, l.pro_name, "_s + report_sql::exactSum(u"l.pro_qty"_s) + u" as sqty, "_s
                + report_sql::exactSum(u"l.total"_s) + u" as st from "_s + table + u" l where "_s
                + report_sql::dateKey(u"l.inv_date"_s)
                + u" between :pbegin and :pend and substr(l.inv_no,5,1) = :pkind"_s;
    query.binds = {{u":pbegin"_s, report_sql::dateKeyOf(criteria.from)},
        {u":pend"_s, report_sql::dateKeyOf(criteria.to)}, {u":pkind"_s, kind}};
    if (!criteria.branch.isEmpty()) {
        query.sql += u" and l.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
    }
    query.sql += u" group by l.pro_no, l.pro_name"_s;
    query.sql = u"select pro_no, pro_name, sqty, st, sqty as msum_pro_qty, st as msum_total from ("_s + query.sql
                + u") q order by "_s
                + (criteria.order == RankingOrder::Quantity ? u"sqty desc nulls last"_s : u"st desc nulls last"_s)
                + u", pro_no"_s;
    return query;
}

ReportQuery reorderQuery(bool atReorderPointOnly, ReorderOrder order)
{
    ReportQuery query;
    // The products are read in file order and sorted in memory (the keys are
    // expressions, so no index walk fetches them one by one in random order).
    query.sql = u"select pro_no, pro_name, mpro_total, mpro_rorder from (select p.pro_no, p.pro_name, "_s
                + report_sql::productStock(u"p"_s)
                + u" as mpro_total, coalesce(p.pro_rorder, 0.0) as mpro_rorder from product p) q"_s
                + (atReorderPointOnly ? u" where mpro_total <= mpro_rorder"_s : QString())
                + (order == ReorderOrder::Code ? u" order by pro_no || ''"_s
                                               : u" order by pro_name || '' nulls first, pro_no"_s);
    return query;
}

ReportQuery expiryQuery(Engine engine, const ExpiryCriteria& criteria)
{
    // The expiry key as a number yyyymmdd, the Buddhist-era year read as its
    // calendar year. Each part is the number its text begins with: a date
    // stored as free text ("31/02", "-") reads as an early key and shows as
    // expired, on every engine.
    const QString year = leadingIntegerOf(engine, u"substr(o.exp_date,7,4)"_s);
    const QString expiryKey = u"((case when "_s + year + u" > 2400 then "_s + year + u" - 543 else "_s + year
                              + u" end) * 10000 + "_s + leadingIntegerOf(engine, u"substr(o.exp_date,4,2)"_s)
                              + u" * 100 + "_s + leadingIntegerOf(engine, u"substr(o.exp_date,1,2)"_s) + u")"_s;
    ReportQuery query;
    QString where = u" where o.exp_date <> '' and "_s + expiryKey + u" <= :puntil"_s;
    query.binds.append(
        {u":puntil"_s, criteria.until.year() * 10000 + criteria.until.month() * 100 + criteria.until.day()});
    const QString text = criteria.text.trimmed();
    switch (criteria.search) {
    case ExpirySearch::Name: where += u" and "_s + report_sql::like(u"o.pro_name"_s, u":ptext"_s); break;
    case ExpirySearch::Code: where += u" and "_s + report_sql::like(u"o.pro_no"_s, u":ptext"_s); break;
    case ExpirySearch::ExpiryDate: where += u" and "_s + report_sql::like(u"o.exp_date"_s, u":ptext || '%'"_s); break;
    case ExpirySearch::All: break;
    }
    if (criteria.search != ExpirySearch::All)
        query.binds.append({u":ptext"_s, text});
    const bool oneBranch = !criteria.branch.isEmpty();
    if (oneBranch) {
        where += u" and o.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
    }
    // The received lines are read once in file order into a table of their
    // own: no index holds their expiry dates, and each line is read where it
    // lies rather than product by product. Their lots are then taken once
    // each in the order of the lines' stock index, which the look-ups below
    // follow. A line counts while its product is in the registry.
    query.steps = {{u"expiry_lines"_s,
        u"select o.pro_no, o.pro_name, o.attrib, o.pro_unit, o.exp_date, o.inv_no, "_s + expiryKey
            + u" as mexp_key from order1 o"_s + where,
        query.binds}};
    query.binds = {};
    if (oneBranch) {
        query.binds.append({u":pbranch_in"_s, criteria.branch});
        query.binds.append({u":pbranch_out"_s, criteria.branch});
    }
    const QString lots = u"select pro_no, attrib, inv_no, pro_name, pro_unit, exp_date, mexp_key from expiry_lines "_s
                         u"group by pro_no, attrib, inv_no, pro_name, pro_unit, exp_date, mexp_key"_s;
    // What was sold of a lot: over every branch, the sales the stock sums
    // count (stk_post 1, kept by lot in stock_lot, in ten-thousandths) and
    // the few other sale lines of the lot, found in the lines' stock index;
    // of one branch, the sale lines of that branch.
    const QString sold =
        oneBranch ? u"coalesce((select "_s + report_sql::exactSum(u"i.pro_qty"_s)
                        + u" from invoice1 i where i.pro_no = d.pro_no and i.attrib = d.attrib"_s
                          u" and i.of_no = :pbranch_out), 0)"_s
                  : u"coalesce((select s.qty_out from stock_lot s where s.pro_no = d.pro_no and s.attrib = d.attrib "_s
                    u"and s.attrib_null = 0), 0) + coalesce((select sum(cast(round(i.pro_qty * 10000) as bigint)) "_s
                    u"from invoice1 i where i.pro_no = d.pro_no and i.attrib = d.attrib "_s
                    u"and (i.stk_post is null or i.stk_post < 1 or i.stk_post > 1)), 0)"_s;
    query.sql = u"select d.inv_no, d.pro_no, d.pro_name, d.attrib, "_s
                u"(coalesce((select "_s
                + report_sql::exactSum(u"r.pro_qty"_s)
                + u" from order1 r where r.pro_no = d.pro_no and r.attrib = d.attrib and r.inv_no = d.inv_no"_s
                + (oneBranch ? u" and r.of_no = :pbranch_in"_s : QString()) + u"), 0) - "_s
                + (oneBranch ? sold : u"("_s + sold + u") / 10000.0"_s)
                + u") as mtotal, d.pro_unit, d.exp_date from ("_s + lots
                + u") d where exists (select 1 from product p where p.pro_no = d.pro_no) order by "_s;
    switch (criteria.order) {
    case ExpiryOrder::Name: query.sql += u"d.pro_name, d.pro_no, "_s; break;
    case ExpiryOrder::Code: query.sql += u"d.pro_no, "_s; break;
    case ExpiryOrder::ExpiryDate: query.sql += u"d.mexp_key, d.pro_no, "_s; break;
    }
    // Rows the chosen order leaves level keep one order from run to run.
    query.sql += u"d.attrib, d.exp_date, d.inv_no, d.pro_name, d.pro_unit"_s;
    return query;
}

}  // namespace korvel
