#pragma once

#include "core/app/money.h"
#include "core/reports/report_rows.h"

#include <QDate>

#include <optional>

// The history listings of document lines with their headers: the sales of a
// period by date and time, salesperson or customer, and the purchases or
// sales of a period with their lot or serial numbers. Both keep to the
// documents of the tax system in force (kinds 1 and 3 without VAT, 2 and 4
// with it: the 5th character of the number) and give the same five totals.
namespace korvel {

// The tax settings of velmsys the listings read.
struct TaxSettings {
    QString haveVat;  // "1": value-added tax
    QString typeVat;  // "1": prices include the VAT
    bool vat() const { return haveVat == QLatin1StringView("1"); }
    bool pricesIncludeVat() const { return vat() && typeVat == QLatin1StringView("1"); }
};

// The totals under the grid and in the printed footer: the sum of the lines
// (net of VAT where prices include it), the document discounts, the VAT and
// what is left after each.
struct HistoryTotals {
    Money sum;
    Money discount;
    Money vat;
    Money afterDiscount() const { return sum - discount; }
    Money net() const { return afterDiscount() + vat; }
};

// The sum and VAT of the rows a listing gave (its total_price and
// total_rate_vat columns) with the discount total.
HistoryTotals historyTotals(const WorkTable& rows, Money discount);

// ---- Sales by date, time and salesperson or customer ----

enum class SalesParty { Salesperson, Customer };
enum class PartySearch { Code, Name, All };
enum class SalesListingOrder { Bill, Date, Time, Salesperson, Customer, ProductCode, ProductName };

struct SalesListingCriteria {
    QDate from;
    QDate to;
    // "hh:mm:ss" on the first and on the last day; an hour typed with one
    // digit ("9:00:00") is read as "09:00:00".
    QString fromTime = QStringLiteral("00:00:00");
    QString toTime = QStringLiteral("23:59:59");
    QString branch;  // empty: every branch; else the branch of the lines
    SalesParty party = SalesParty::Salesperson;
    PartySearch search = PartySearch::All;
    QString text;  // the code, or the beginning of the name (a like pattern)
    SalesListingOrder order = SalesListingOrder::ProductName;
    TaxSettings tax;
};

// A time text as the listing compares it; nullopt when it is no time of day.
std::optional<QString> listingTime(const QString& text);

// Every sale line between the two points of time (of the bill's date and
// time) with its bill. The columns, in order:
//  - tt_price: quantity × unit price;
//  - total_rate_vat: with VAT the line's tax rounded to two decimals, else 0;
//  - total_price: the line amount, net of that VAT where prices include it;
//  - commission: empty;
//  - total_all: with VAT added to prices, total_price + total_rate_vat; where
//    prices include it, the line's stored total; without VAT, total_price;
//  - the bill's INV_NO ... SUM_TOTAL and the line's INV_NO_1 ... TYPE_PRICE,
//    the line's columns that share a name with the bill's taking "_1";
//  - line_no, the line's place among the lines (not in the file).
ReportQuery salesListingQuery(const SalesListingCriteria& criteria);
// The columns of the listing's CSV file, in order.
QStringList salesListingCsvColumns();
// The discount total: the discounts of the bills of the same period, kind and
// salesperson or customer, of the branch of the bill.
std::optional<Money> salesListingDiscount(Db& db, const SalesListingCriteria& criteria, QString* error = nullptr);

// ---- Purchases or sales with their lot and serial numbers ----

enum class LotListingMode { Purchases, Sales };

struct LotListingCriteria {
    LotListingMode mode = LotListingMode::Sales;
    QDate from;
    QDate to;
    QString branch;  // empty: every branch; else the branch of the lines
    TaxSettings tax;
};

// Every goods-received (order0/order1) or sale (invoice/invoice1) line of the
// period, in document order. The columns, in order:
//  - tt_price: quantity × unit price;
//  - total_price: the line amount, net of the VAT where prices include it;
//  - mvat: with VAT the line's tax rounded to two decimals, else empty;
//  - total_rate_vat: with VAT the line's tax, else 0;
//  - the document's INV_NO ... CUST_DISC and the line's INV_NO_1 ... TYPE_PRICE,
//    where TOTAL is the line's net: total_price + total_rate_vat, or the
//    line's stored total where prices include the VAT;
//  - line_no, the line's place among the lines (not in the file).
ReportQuery lotListingQuery(const LotListingCriteria& criteria);
// The columns of the listing's CSV file, in order.
QStringList lotListingCsvColumns();
// The discounts of the documents of the period and kind, of the branch of the document.
std::optional<Money> lotListingDiscount(Db& db, const LotListingCriteria& criteria, QString* error = nullptr);

}  // namespace korvel
