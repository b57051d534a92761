/*
 * Builds SQL expression text by joining strings; nothing here runs a statement, and every argument
 * is pasted in as SQL, so callers pass column names or expressions and keep values in binds. The
 * fixed-point helpers nest: fixed gives whole ten-thousandths, fixedProduct and fixedRoundedTo2
 * stay in that unit, and fromFixed divides once at the end.
 */
#include "core/reports/report_sql.h"

using namespace Qt::StringLiterals;

namespace korvel::report_sql {

QString dateKey(const QString& column)
{
    // Example: "13/05/2026" gives "2026" + "05" + "13" = "20260513", the same text dateKeyOf
    // makes, provided the column holds zero-padded dd/mm/yyyy.
    return u"substr("_s + column + u",7,4) || substr("_s + column + u",4,2) || substr("_s + column + u",1,2)"_s;
}

QString dateKeyOf(const QDate& date)
{
    return date.toString(u"yyyyMMdd"_s);
}

QString productStock(const QString& alias)
{
    return u"(coalesce(round("_s + alias
           + u".pro_total * 10000), 0) + coalesce((select sum(s.qty_in - s.qty_out) "_s
             u"from stock_lot s where s.pro_no = "_s
           + alias + u".pro_no), 0)) / 10000.0"_s;
}

QString like(const QString& column, const QString& pattern)
{
    return u"lower("_s + column + u") like lower("_s + pattern + u")"_s;
}

QString exactSum(const QString& column)
{
    return u"sum(cast(round("_s + column + u" * 10000) as bigint)) / 10000.0"_s;
}

QString fixed(const QString& column)
{
    return u"cast(round(coalesce("_s + column + u", 0) * 10000) as bigint)"_s;
}

// Example: 12345 (1.2345) + 50 = 12395, / 100 = 123, * 100 = 12300 (1.23); -12350 - 50 = -12400, /
// 100 = -124, * 100 = -12400 (-1.24).
QString fixedRoundedTo2(const QString& fixedValue)
{
    // Integer division cuts toward zero: adding half a step away from zero first rounds halves away from it.
    return u"((case when ("_s + fixedValue + u") >= 0 then ("_s + fixedValue + u") + 50 else ("_s + fixedValue
           + u") - 50 end) / 100 * 100)"_s;
}

// Two ten-thousandth integers multiply into hundred-millionths, so 5000 is added or taken away
// before dividing by 10000 to round back, halves away from zero. Example: 1.5 * 0.0001 is 15000 *
// 1 = 15000, + 5000 = 20000, / 10000 = 2 (0.0002).
QString fixedProduct(const QString& left, const QString& right)
{
    const QString product = u"("_s + fixed(left) + u" * "_s + fixed(right) + u")"_s;
    return u"((case when "_s + product + u" >= 0 then "_s + product + u" + 5000 else "_s + product
           + u" - 5000 end) / 10000)"_s;
}

QString fromFixed(const QString& fixedValue)
{
    return u"(("_s + fixedValue + u") / 10000.0)"_s;
}

}  // namespace korvel::report_sql
