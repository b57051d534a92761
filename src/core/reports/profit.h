#pragma once

#include "core/app/money.h"
#include "core/reports/report_rows.h"

#include <QDate>

namespace korvel {

// What the shop sold and bought in a period: the grand totals of the sales
// documents (invoice) and of the goods-received documents (order0) dated in
// it, of one branch or all, each document's total first rounded to two
// decimals.
struct SalesAndPurchases {
    Money sales;
    Money purchases;
    Money balance() const { return sales - purchases; }
};
// nullopt when a statement failed (error given).
std::optional<SalesAndPurchases> salesAndPurchases(
    Db& db, const QDate& from, const QDate& to, const QString& branch, QString* error = nullptr);

// Every sold line of a period (by its document's date) with its purchase cost
// and its sale value before VAT:
//  - min_price, the purchase price per unit of the line's product and lot:
//    with a lot, the unit price of the lot's first goods-received line; without
//    one, the average of the goods-received lines without a lot weighted by
//    their quantities; 0 when nothing was received;
//  - munit_price, the unit price less the line discount;
//  - msum_aver_price_in = min_price × pro_qty, msum_total = pro_qty ×
//    munit_price, mbalance = their difference;
// then the line's document, date, customer and salesperson and every column
// of the line.
enum class GrossProfitOrder { Document, Product };
struct GrossProfitCriteria {
    QDate from;
    QDate to;
    QString branch;       // empty: every branch
    QString productName;  // a like pattern; null: every product
    QString lot;          // the beginning of the lot; null: every lot
    GrossProfitOrder order = GrossProfitOrder::Product;
};
ReportQuery grossProfitQuery(const GrossProfitCriteria& criteria);

}  // namespace korvel
