#pragma once

#include <QString>

// The statements behind the stock figures. Each one is answered from the
// stock indexes (pro_no, attrib, stk_post, pro_qty) of its line table; the
// tests check their query plans.
namespace korvel::stock_sql {

using namespace Qt::StringLiterals;

inline const QString lotReceived =
    u"select pro_qty from order1 where pro_no = :mPro_No and attrib = :p_sn and stk_post = 2.00"_s;
inline const QString lotSold =
    u"select pro_qty from invoice1 where pro_no = :mPro_No and attrib = :p_sn and stk_post = 1.00"_s;
inline const QString productReceived = u"select pro_qty from order1 where pro_no = :mPro_No and stk_post = 2.00"_s;
inline const QString productSold = u"select pro_qty from invoice1 where pro_no = :mPro_No and stk_post = 1.00"_s;
inline const QString lotExists =
    u"select pro_no from order1 where pro_no = :mPro_No and attrib = :p_sn and stk_post = 2.00 limit 1"_s;
// The first goods-received line is the one entered first.
inline const QString receivedPrices = u"select unit_price, discount from order1 where pro_no = :mPro_No "
                                      u"and attrib = :p_sn and stk_post = 2.00 order by auto"_s;

}  // namespace korvel::stock_sql
