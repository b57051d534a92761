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
// `column` like `pattern` (an SQL expression) whatever the letter case, on
// every engine: SQLite's LIKE ignores the case of ASCII letters, the
// server's does not.
QString like(const QString& column, const QString& pattern);
// The sum of a quantity or amount column, each value taken with four decimals.
QString exactSum(const QString& column);

// Fixed-point arithmetic in SQL, in whole ten-thousandths (integers), as the
// Money type counts: a stored value taken with four decimals (0 for NULL),
// rounded to two decimals with halves away from zero, the product of two
// values rounded once to four decimals, and the value again as a number.
QString fixed(const QString& column);
QString fixedRoundedTo2(const QString& fixedValue);
QString fixedProduct(const QString& left, const QString& right);
QString fromFixed(const QString& fixedValue);

}  // namespace korvel::report_sql
