#pragma once

#include "core/db/connection.h"
#include "core/reports/product_analyses.h"
#include "core/reports/profit.h"

namespace korvel::test {

// The gross profit and expiry statements as they stood before they were made
// fast: each looks up every product's cost and every lot's sales in the
// document lines themselves. The reports' rows are compared with theirs.
ReportQuery referenceGrossProfitQuery(const GrossProfitCriteria& criteria);
ReportQuery referenceExpiryQuery(const ExpiryCriteria& criteria);

// The rows of two report statements on one connection, compared column by
// column (every column of the rows, values as text, so that a difference of
// a ten-thousandth shows). `orderColumns`: the columns whose sequence must be
// the same row for row; the rest of each row must match as a set of rows
// (rows the order leaves level may come in any order). Empty when they agree,
// else the first difference.
QString compareReports(Db& db, const ReportQuery& expected, const ReportQuery& actual,
    const QStringList& orderColumns = {}, int* rowCount = nullptr);

}  // namespace korvel::test
