#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"
#include "core/backoffice/document_entry.h"
#include "core/pos/sale_pricing.h"

#include <QList>
#include <QString>

#include <functional>

// Product sets (suit, suit1): named lists of products with quantities and
// unit prices that a sales document takes in one step.
namespace korvel {

class Db;
class Tx;

struct SetLine {
    qint64 autoId = 0;
    QString pro_no, pro_name, pro_unit, pro_group, cut_stock, warn_date;
    Money pro_qty, unit_price, earn, discount, tax_rate;
    int stk_post = 1;
};

// The set codes in order, and the lines of one set in the order they were added.
QStringList setCodes(Db& db);
QList<SetLine> readSetLines(Db& db, const QString& setCode);

// The open document a set goes into, as the sales document gives it.
struct SetTarget {
    int kind = 1;  // 1, 2: invoice; 7, 8: quotation
    QString number;
    QString customerCode;
    QString branch;
    QString date;  // the header's date and time, copied onto each line
    QString time;
    QString typeVat = QStringLiteral("1");
};

struct SetEntry {
    enum class Status { Entered, NotEnoughStock, Failed } status = Status::Entered;
    QString productCode;  // the product short of stock
    Tr message;
    explicit operator bool() const { return status == Status::Entered; }
};

// Enters every line of the set into the document, in one transaction: the
// stock check of each stock-counted product (its quantities on the set added
// up, against its stock over all lots), the lines with their tax and total by
// the document's kind, and the header totals `totalsOf` computes from the
// document's lines inside the same transaction. Nothing is written when any
// check or statement fails.
SetEntry enterSet(
    Db& db, const SetTarget& target, const QString& setCode, const std::function<DocumentTotals(Tx&)>& totalsOf);

}  // namespace korvel
