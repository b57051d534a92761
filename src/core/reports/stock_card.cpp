/*
 * Builds the stock card of one product. movements() unions the product's lines from the
 * order0/order1 and invoice/invoice1 tables and tags each line with its document kind (the fifth
 * character of its number), its half and its date key. stockBroughtForward sums that union before
 * the start date into a Money. stockCardQuery runs the same union over the period and starts its
 * running balance from that sum, so the forward value must be worked out first and passed in.
 */
#include "core/reports/stock_card.h"

#include "core/reports/report_sql.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The lines of the product in both document kinds, with the header's date,
// due date, customer and total, before the start date or within the period.
// Each half starts from the product's lines through their index.
QString movements(bool period)
{
    // Each half gets its own numbered placeholders (:pro_no1, :pbegin2 and so on), so the two
    // selects of the union never share a name; movementBinds must make exactly these names for the
    // same `period`. Dates are compared through the yyyymmdd key, so plain text comparison follows
    // calendar order.
    auto half = [&](const QString& header, const QString& lines, int order) {
        const QString n = QString::number(order);
        const QString dates = period ? u" between :pbegin"_s + n + u" and :pend"_s + n : u" < :pbegin"_s + n;
        return u"select h.inv_no, h.inv_date, l.inv_time, h.due_date, h.cust_no, h.cust_name, h.sum_total, "_s
               u"h.fg_ok, l.pro_no, l.pro_name, l.pro_qty, l.pro_unit, l.unit_price, l.tax_rate, l.price, "_s
               u"substr(h.inv_no,5,1) as kind, l.auto as entry, "_s
               + QString::number(order) + u" as half, "_s + report_sql::dateKey(u"h.inv_date"_s) + u" as dk from "_s
               + lines + u" l cross join "_s + header + u" h on h.inv_no = l.inv_no where l.pro_no = :pro_no"_s + n
               + u" and "_s + report_sql::dateKey(u"h.inv_date"_s) + dates;
    };
    return half(u"order0"_s, u"order1"_s, 1) + u" union all "_s + half(u"invoice"_s, u"invoice1"_s, 2);
}

Binds movementBinds(const StockCardCriteria& criteria, bool period)
{
    Binds binds;
    // :pend is bound only for the period form, because movements(false) has no :pend placeholder.
    for (int half = 1; half <= 2; ++half) {
        const QString n = QString::number(half);
        binds.append({u":pro_no"_s + n, criteria.proNo});
        binds.append({u":pbegin"_s + n, report_sql::dateKeyOf(criteria.from)});
        if (period)
            binds.append({u":pend"_s + n, report_sql::dateKeyOf(criteria.to)});
    }
    return binds;
}

const QString kIn = u"kind in ('3','4')"_s;
const QString kOut = u"kind in ('1','2')"_s;

}  // namespace

std::optional<Money> stockBroughtForward(Db& db, const StockCardCriteria& criteria, QString* error)
{
    QString sql = movements(false);
    // Quantities become ten-thousandth integers before summing, so the total is exact. Kinds
    // outside 1 to 4 add zero, and coalesce turns an empty union into 0, so one row always comes
    // back. Example: in 2.5 and out 1 gives 25000 - 10000 = 15000, a Money of 1.5.
    sql = u"select coalesce(sum(case when "_s + kIn + u" then q when "_s + kOut
          + u" then -q else 0 end), 0) from (select kind, cast(round(pro_qty * 10000) as bigint) as q from ("_s + sql
          + u") m) q"_s;
    QSqlQuery query(db.handle());
    query.setForwardOnly(true);
    // Returns nullopt when the statement fails or gives no row; runStatement is left to fill
    // `error`.
    if (!runStatement(query, sql, movementBinds(criteria, false), error) || !query.next())
        return std::nullopt;
    return Money::fromRaw(query.value(0).toLongLong());
}

ReportQuery stockCardQuery(const StockCardCriteria& criteria, Money broughtForward)
{
    // haveVat and typeVat are compared as the text "1"; any other value, empty included, counts as
    // off.
    const bool vat = criteria.haveVat == u"1"_s;
    const bool included = vat && criteria.typeVat == u"1"_s;
    // The price without VAT and the VAT of a line, by the tax system.
    const QString net = u"round(case when tax_rate = 7 then price / 1.07 when tax_rate = 10 then price / 1.1 "_s
                        u"else price end, 4)"_s;
    const QString price = included ? net : u"price"_s;
    const QString rate = u"case when tax_rate in (7, 10) then tax_rate else 0 end"_s;
    // Only kinds 2 and 4 carry tax. Example: price 100 at rate 7 gives 7.0000; kinds 1 and 3 give
    // 0.
    const QString vatOfKind =
        u"case when kind in ('2','4') then round("_s + price + u" * "_s + rate + u" / 100, 4) else 0 end"_s;
    // Under the lump-sum tax a sale or receipt of the non-VAT kinds carries no tax value.
    const QString tax = vat ? vatOfKind
                            : u"case when kind in ('2','4') then round("_s
                                  + (criteria.typeVat == u"1"_s ? net : u"price"_s) + u" * "_s + rate
                                  + u" / 100, 4) else null end"_s;
    // Lines without a time first, as SQLite orders them, on every engine.
    const QString order = u"dk, half, inv_time nulls first, entry"_s;
    ReportQuery query;
    // mbalance is a window running sum in ten-thousandths, started from :pforward and divided
    // once. Example: a forward of 15000 followed by an out row of 0.5 gives (15000 - 5000) / 10000
    // = 1.0. The window uses the same `order` as the outer order by; if the two differed, the
    // balances would not follow the rows. The null columns keep the column positions of the
    // layout.
    query.sql = u"select case when "_s + kIn + u" then pro_qty else 0 end as min, case when "_s + kOut
                + u" then pro_qty else 0 end as mout, (:pforward + sum(case when "_s + kIn
                + u" then cast(round(pro_qty * 10000) as bigint) when "_s + kOut
                + u" then -cast(round(pro_qty * 10000) as bigint) else 0 end) over (order by "_s + order
                + u" rows between unbounded preceding and current row)) / 10000.0 as mbalance, "_s
                  u"inv_no, inv_date, inv_time, due_date, cust_no, cust_name, sum_total, fg_ok, pro_no, pro_name, "_s
                  u"null as attrib, pro_qty, pro_unit, null as unit_bprice, unit_price, tax_rate, null as bprice, "_s
                + price + u" as price, "_s + tax + u" as tax from ("_s + movements(true) + u") m order by "_s + order;
    query.binds = movementBinds(criteria, true);
    // The raw ten-thousandths are bound because the window sum adds :pforward before its single
    // division.
    query.binds.append({u":pforward"_s, broughtForward.raw()});
    return query;
}

}  // namespace korvel
