#include "core/reports/purchase_sale_history.h"

#include "core/app/common_routines.h"
#include "core/reports/report_sql.h"

#include <QTime>

using namespace Qt::StringLiterals;
using namespace korvel::report_sql;

namespace korvel {
namespace {

// The moment of a bill as the sales listing compares it: the yyyymmdd key of
// its date followed by its time.
QString billMoment(const QString& header)
{
    return dateKey(header + u".inv_date"_s) + u" || coalesce("_s + header + u".inv_time, '')"_s;
}

QString kindOf(LotListingMode mode, const TaxSettings& tax)
{
    if (mode == LotListingMode::Purchases)
        return tax.vat() ? u"4"_s : u"3"_s;
    return tax.vat() ? u"2"_s : u"1"_s;
}

// The conditions on the bills of the sales listing: the period between two
// moments, the kind and the salesperson or customer searched for.
QString salesBillConditions(const SalesListingCriteria& criteria, Binds& binds)
{
    QString where = billMoment(u"h"_s) + u" between :pbegin and :pend and substr(h.inv_no,5,1) = :pkind"_s;
    binds.append({u":pbegin"_s, dateKeyOf(criteria.from) + listingTime(criteria.fromTime).value_or(QString())});
    binds.append({u":pend"_s, dateKeyOf(criteria.to) + listingTime(criteria.toTime).value_or(QString())});
    binds.append({u":pkind"_s, kindOf(LotListingMode::Sales, criteria.tax)});
    const bool salesperson = criteria.party == SalesParty::Salesperson;
    switch (criteria.search) {
    case PartySearch::Code:
        where += salesperson ? u" and h.sale_no = :pparty"_s : u" and h.cust_no = :pparty"_s;
        binds.append({u":pparty"_s, textValue(criteria.text.trimmed())});
        break;
    case PartySearch::Name:
        where += u" and "_s + like(salesperson ? u"h.sale_name"_s : u"h.cust_name"_s, u":pparty || '%'"_s);
        binds.append({u":pparty"_s, textValue(criteria.text.trimmed())});
        break;
    case PartySearch::All: break;
    }
    return where;
}

// The sum of the discounts of the headers a statement selects, in fixed point.
std::optional<Money> discountTotal(Db& db, const QString& sql, const Binds& binds, QString* error)
{
    QSqlQuery rows(db.handle());
    rows.setForwardOnly(true);
    if (!runStatement(rows, sql, binds, error))
        return std::nullopt;
    return Money::fromRaw(rows.next() ? rows.value(0).toLongLong() : 0);
}

QString discountSum(const QString& header)
{
    return u"select coalesce(sum("_s + fixed(header + u".discount"_s) + u"), 0) "_s;
}

}  // namespace

QStringList salesListingCsvColumns()
{
    return {u"tt_price"_s, u"total_price"_s, u"total_rate_vat"_s, u"commission"_s, u"total_all"_s, u"INV_NO"_s,
        u"INV_DATE"_s, u"INV_TIME"_s, u"REF_ORDER"_s, u"OF_NO"_s, u"CUST_NO"_s, u"CUST_NAME"_s, u"SALE_NO"_s,
        u"SALE_NAME"_s, u"CUST_DISC"_s, u"TOTAL"_s, u"DISCOUNT"_s, u"TAX"_s, u"SUM_TOTAL"_s, u"INV_NO_1"_s, u"PRO_NO"_s,
        u"PRO_NAME"_s, u"ATTRIB"_s, u"ATTRIB2"_s, u"PRO_QTY"_s, u"PRO_UNIT"_s, u"UNIT_PRICE"_s, u"DISCOUNT_1"_s,
        u"PRICE"_s, u"TAX_RATE"_s, u"TAX_1"_s, u"TOTAL_1"_s, u"STK_POST"_s, u"TYPE_PRICE"_s};
}

QStringList lotListingCsvColumns()
{
    return {u"tt_price"_s, u"total_price"_s, u"mvat"_s, u"total_rate_vat"_s, u"INV_NO"_s, u"INV_DATE"_s, u"REF_ORDER"_s,
        u"OF_NO"_s, u"CUST_NAME"_s, u"CUST_DISC"_s, u"INV_NO_1"_s, u"PRO_NO"_s, u"PRO_NAME"_s, u"ATTRIB"_s,
        u"ATTRIB2"_s, u"PRO_QTY"_s, u"PRO_UNIT"_s, u"UNIT_PRICE"_s, u"DISCOUNT"_s, u"PRICE"_s, u"TAX_RATE"_s, u"TAX"_s,
        u"TOTAL"_s, u"STK_POST"_s, u"TYPE_PRICE"_s};
}

HistoryTotals historyTotals(const WorkTable& rows, Money discount)
{
    return HistoryTotals {rows.sum(u"total_price"_s), discount, rows.sum(u"total_rate_vat"_s)};
}

std::optional<QString> listingTime(const QString& text)
{
    const QString padded = PadTimeText(text.trimmed());
    if (!QTime::fromString(padded, u"hh:mm:ss"_s).isValid())
        return std::nullopt;
    return padded;
}

ReportQuery salesListingQuery(const SalesListingCriteria& criteria)
{
    const QString price = fixed(u"l.price"_s);
    const QString vat = criteria.tax.vat() ? fixedRoundedTo2(fixed(u"l.tax"_s)) : u"0"_s;
    QString net = price;
    QString all = price;
    if (criteria.tax.pricesIncludeVat()) {
        // The stored price holds the VAT: the line's amount is the price less
        // it, and what the customer pays is the price, the line's total.
        net = u"("_s + price + u" - "_s + vat + u")"_s;
        all = fixed(u"l.total"_s);
    } else if (criteria.tax.vat()) {
        all = u"("_s + price + u" + "_s + vat + u")"_s;
    }
    // The run keeps each line's row number, its bill's number, its amount
    // and VAT for the totals and the values its order sorts on; the grid,
    // the layout and the file read the line and its bill by those numbers.
    // A year of lines is then a narrow table, filled and sorted in a
    // fraction of the time the whole rows would take.
    static const QString lastly = u"INV_NO, line_no"_s;
    QString keys;
    ReportQuery query;
    switch (criteria.order) {
    case SalesListingOrder::Bill: query.order = lastly; break;
    // By the date's key, so that the days of two months or years keep their order.
    case SalesListingOrder::Date:
        keys = u", h.inv_date as INV_DATE, h.inv_time as INV_TIME"_s;
        query.order = dateKey(u"INV_DATE"_s) + u", INV_TIME, "_s + lastly;
        break;
    case SalesListingOrder::Time:
        keys = u", h.inv_time as INV_TIME"_s;
        query.order = u"INV_TIME, "_s + lastly;
        break;
    case SalesListingOrder::Salesperson:
        keys = u", h.sale_no as SALE_NO"_s;
        query.order = u"SALE_NO, "_s + lastly;
        break;
    case SalesListingOrder::Customer:
        keys = u", h.cust_no as CUST_NO"_s;
        query.order = u"CUST_NO, "_s + lastly;
        break;
    case SalesListingOrder::ProductCode:
        keys = u", l.pro_no as PRO_NO"_s;
        query.order = u"PRO_NO, "_s + lastly;
        break;
    case SalesListingOrder::ProductName:
        keys = u", l.pro_name as PRO_NAME, l.pro_no as PRO_NO"_s;
        query.order = u"PRO_NAME, PRO_NO, "_s + lastly;
        break;
    }
    query.sql = u"select l.auto as line_no, h.inv_no as INV_NO, "_s + fromFixed(net) + u" as total_price, "_s
                + fromFixed(vat) + u" as total_rate_vat"_s
                + keys
                // The bills of the period first, each bill's lines through their index.
                + u" from invoice h cross join invoice1 l on l.inv_no = h.inv_no where "_s
                + salesBillConditions(criteria, query.binds);
    if (!criteria.branch.isEmpty()) {
        query.sql += u" and l.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
    }
    query.joined.columns =
        fromFixed(fixedProduct(u"l.pro_qty"_s, u"l.unit_price"_s))
        + u" as tt_price, k.total_price, k.total_rate_vat, "_s + u"'' as commission, "_s + fromFixed(all)
        + u" as total_all, "_s
        + u"h.inv_no as INV_NO, h.inv_date as INV_DATE, h.inv_time as INV_TIME, h.ref_order as REF_ORDER, "_s
          u"h.of_no as OF_NO, h.cust_no as CUST_NO, h.cust_name as CUST_NAME, h.sale_no as SALE_NO, "_s
          u"h.sale_name as SALE_NAME, h.cust_disc as CUST_DISC, h.total as TOTAL, h.discount as DISCOUNT, "_s
          u"h.tax as TAX, h.sum_total as SUM_TOTAL, l.inv_no as INV_NO_1, l.pro_no as PRO_NO, "_s
          u"l.pro_name as PRO_NAME, l.attrib as ATTRIB, l.attrib2 as ATTRIB2, l.pro_qty as PRO_QTY, "_s
          u"l.pro_unit as PRO_UNIT, l.unit_price as UNIT_PRICE, l.discount as DISCOUNT_1, l.price as PRICE, "_s
          u"l.tax_rate as TAX_RATE, l.tax as TAX_1, l.total as TOTAL_1, l.stk_post as STK_POST, "_s
          u"l.type_price as TYPE_PRICE, k.line_no as line_no"_s;
    query.joined.joins = u"left join invoice1 l on l.auto = k.line_no left join invoice h on h.inv_no = k.INV_NO"_s;
    return query;
}

std::optional<Money> salesListingDiscount(Db& db, const SalesListingCriteria& criteria, QString* error)
{
    Binds binds;
    QString sql = discountSum(u"h"_s) + u"from invoice h where "_s + salesBillConditions(criteria, binds);
    if (!criteria.branch.isEmpty()) {
        sql += u" and h.of_no = :pbranch"_s;
        binds.append({u":pbranch"_s, criteria.branch});
    }
    return discountTotal(db, sql, binds, error);
}

ReportQuery lotListingQuery(const LotListingCriteria& criteria)
{
    const bool purchases = criteria.mode == LotListingMode::Purchases;
    const QString header = purchases ? u"order0"_s : u"invoice"_s;
    const QString lines = purchases ? u"order1"_s : u"invoice1"_s;
    const QString price = fixed(u"l.price"_s);
    const QString tax = criteria.tax.vat() ? fixed(u"l.tax"_s) : u"0"_s;
    QString net = price;
    QString total = u"("_s + price + u" + "_s + tax + u")"_s;
    if (criteria.tax.pricesIncludeVat()) {
        // The stored price holds the VAT: the amount is the price less it, the net the line's total.
        net = u"("_s + price + u" - "_s + tax + u")"_s;
        total = fixed(u"l.total"_s);
    }
    const QString roundedVat =
        criteria.tax.vat() ? fromFixed(fixedRoundedTo2(fixed(u"l.tax"_s))) : u"cast(null as double precision)"_s;
    // As the sales listing: the run keeps the line's and the document's
    // numbers and the amounts of the totals; the rows are read through them.
    ReportQuery query;
    query.sql = u"select l.auto as line_no, h.inv_no as INV_NO, "_s + fromFixed(net) + u" as total_price, "_s
                + fromFixed(tax)
                + u" as total_rate_vat "_s
                // The documents of the period first, each document's lines through their index.
                + u"from "_s + header + u" h cross join "_s + lines + u" l on l.inv_no = h.inv_no where "_s
                + dateKey(u"h.inv_date"_s) + u" between :pbegin and :pend and substr(h.inv_no,5,1) = :pkind"_s;
    query.binds = {{u":pbegin"_s, dateKeyOf(criteria.from)}, {u":pend"_s, dateKeyOf(criteria.to)},
        {u":pkind"_s, kindOf(criteria.mode, criteria.tax)}};
    if (!criteria.branch.isEmpty()) {
        query.sql += u" and l.of_no = :pbranch"_s;
        query.binds.append({u":pbranch"_s, criteria.branch});
    }
    query.order = u"INV_NO, line_no"_s;
    query.joined.columns =
        fromFixed(fixedProduct(u"l.pro_qty"_s, u"l.unit_price"_s)) + u" as tt_price, k.total_price, "_s + roundedVat
        + u" as mvat, k.total_rate_vat, "_s
        + u"h.inv_no as INV_NO, h.inv_date as INV_DATE, h.ref_order as REF_ORDER, h.of_no as OF_NO, "_s
          u"h.cust_name as CUST_NAME, h.cust_disc as CUST_DISC, l.inv_no as INV_NO_1, "_s
          u"l.pro_no as PRO_NO, l.pro_name as PRO_NAME, l.attrib as ATTRIB, l.attrib2 as ATTRIB2, "_s
          u"l.pro_qty as PRO_QTY, l.pro_unit as PRO_UNIT, l.unit_price as UNIT_PRICE, "_s
          u"l.discount as DISCOUNT, l.price as PRICE, l.tax_rate as TAX_RATE, l.tax as TAX, "_s
        + fromFixed(total) + u" as TOTAL, l.stk_post as STK_POST, l.type_price as TYPE_PRICE, k.line_no as line_no"_s;
    query.joined.joins =
        u"left join "_s + lines + u" l on l.auto = k.line_no left join "_s + header + u" h on h.inv_no = k.INV_NO"_s;
    return query;
}

std::optional<Money> lotListingDiscount(Db& db, const LotListingCriteria& criteria, QString* error)
{
    const QString header = criteria.mode == LotListingMode::Purchases ? u"order0"_s : u"invoice"_s;
    QString sql = discountSum(u"h"_s) + u"from "_s + header + u" h where "_s + dateKey(u"h.inv_date"_s)
                  + u" between :pbegin and :pend and substr(h.inv_no,5,1) = :pkind"_s;
    Binds binds {{u":pbegin"_s, dateKeyOf(criteria.from)}, {u":pend"_s, dateKeyOf(criteria.to)},
        {u":pkind"_s, kindOf(criteria.mode, criteria.tax)}};
    if (!criteria.branch.isEmpty()) {
        sql += u" and h.of_no = :pbranch"_s;
        binds.append({u":pbranch"_s, criteria.branch});
    }
    return discountTotal(db, sql, binds, error);
}

}  // namespace korvel
