#pragma once

#include "core/reports/report_rows.h"

namespace korvel {

// The three register reports: staff (sale), customers (customer) and
// suppliers (supply). They differ only in their table and its columns.
enum class RegisterKind { Staff, Customers, Suppliers };

// The search items, in the order the screens list them. "Part of name" and
// "part of code" search as name and code do: the text is a like pattern in
// which the user types % and _ as wildcards.
enum class RegisterSearch { Name, PartOfName, Code, PartOfCode, Group, Province, All };
enum class RegisterOrder { Name, Code, Group };

// Every column of the register's table and m_sum_cust_add1, the address
// printed under each person: the first address line, then each of district,
// province and postcode that is not empty after a blank, then " Tel. " and
// the telephone (customers and suppliers: then " Fax. " and the fax), at
// most 200 characters.
ReportQuery registerQuery(RegisterKind kind, RegisterSearch search, const QString& text, RegisterOrder order);

// The column a search item compares, which a click in the grid copies into
// the search text; empty for All.
QString registerSearchColumn(RegisterKind kind, RegisterSearch search);

}  // namespace korvel
