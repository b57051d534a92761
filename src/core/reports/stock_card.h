#pragma once

#include "core/app/money.h"
#include "core/reports/report_rows.h"

#include <QDate>

namespace korvel {

// The stock card of one product: its movements between two dates counted
// from the documents themselves. A line counts in when its document number
// carries kind 3 or 4 (goods received) and out when it carries kind 1 or 2
// (sales), whatever its movement code, lot or stock flag; purchase orders,
// quotations and the opening quantity never count. Documents are dated by
// their headers.
struct StockCardCriteria {
    QString proNo;
    QDate from;
    QDate to;
    QString haveVat;  // velmsys.have_vat
    QString typeVat;  // velmsys.type_vat
};

// The balance brought forward: in less out before the start date.
std::optional<Money> stockBroughtForward(Db& db, const StockCardCriteria& criteria, QString* error = nullptr);

// The movements of the period with min, mout and mbalance (the balance after
// the row) first, then the columns of memory_stock in table order, with
// price and tax valued by the tax rules. Rows are ordered by date, receipts
// before sales on the same day, then time and entry, so that each balance is
// the stock at a real moment.
ReportQuery stockCardQuery(const StockCardCriteria& criteria, Money broughtForward);

}  // namespace korvel
