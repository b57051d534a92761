#pragma once

#include <QDate>
#include <QString>

// Fragments the report statements share.
namespace korvel::report_sql {

// The yyyymmdd key of a "dd/mm/yyyy" date column, as the date indexes of the
// line tables are built: ranges across a year end compare correctly.
QString dateKey(const QString& column);
// The key of a date as a bound value ("20261214").
QString dateKeyOf(const QDate& date);
// A product's stock over all its lots plus its opening quantity, for the
// product row of `alias` (the stock sums of stock_lot, counted in
// ten-thousandths and divided once).
QString productStock(const QString& alias);
// The sum of a quantity or amount column, each value taken with four decimals.
QString exactSum(const QString& column);

}  // namespace korvel::report_sql
