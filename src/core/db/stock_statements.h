#pragma once

#include <QString>

// The statements behind the stock figures. The sums of received and sold
// quantities are kept per product and lot in stock_lot (in ten-thousandths)
// by the triggers of order1 and invoice1, so a figure is one indexed read
// however many lines a product has; the tests compare them with the sums of
// the lines themselves and check the query plans.
namespace korvel::stock_sql {

using namespace Qt::StringLiterals;

inline const QString lotStock = u"select qty_in - qty_out from stock_lot "
                                u"where pro_no = :mPro_No and attrib = :p_sn and attrib_null = 0"_s;
inline const QString productStock = u"select sum(qty_in - qty_out) from stock_lot where pro_no = :mPro_No"_s;
// The stock of a lot, the net unit prices of its goods-received lines added
// up, and their number.
inline const QString lotRow = u"select qty_in - qty_out, cost_sum, cost_rows from stock_lot "
                              u"where pro_no = :mPro_No and attrib = :p_sn and attrib_null = 0"_s;
inline const QString lotExists =
    u"select pro_no from order1 where pro_no = :mPro_No and attrib = :p_sn and stk_post = 2.00 limit 1"_s;
// The first goods-received line of a lot is the one entered first.
inline const QString firstReceivedPrice = u"select unit_price, discount from order1 where pro_no = :mPro_No "
                                          u"and attrib = :p_sn and stk_post = 2.00 order by auto limit 1"_s;

}  // namespace korvel::stock_sql
