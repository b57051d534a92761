#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"
#include "core/backoffice/document_entry.h"
#include "core/pos/sale_pricing.h"
#include "core/registry/registry_rules.h"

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

// ---- The set editor ----

// The sets as (code, name) pairs, in code order.
QList<std::pair<QString, QString>> readSets(Db& db);
// Whether a set has the code.
bool setExists(Db& db, const QString& code);

// Adds a set (adding) or renames the set of the code, in one write. An empty
// code is refused ("ไม่มีรหัสข้อมูล..."); a code another set has is refused
// inside the write ("รหัสซ้ำ..."); a rename that changes no row is a failure.
RegistryOutcome saveSet(Db& db, const QString& code, const QString& name, bool adding);
// Deletes a set without lines, its lines counted inside the same write: a
// set with lines is refused ("ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน...").
RegistryOutcome deleteSet(Db& db, const QString& code);

// A line of a set as the product panel gives it.
struct SetLineInput {
    QString setCode;
    QString proNo;  // the product loaded in the panel; empty when none is
    QString quantity;
    QString unitPrice;
    std::optional<qint64> autoId;  // the line edited; nullopt adds a line
};
// Adds or updates a line in one write: the set and the product must exist,
// the quantity and the unit price must be numbers of 0 or more. The line
// takes the product's name, unit, group, tax rate and stock flag; its sum is
// quantity x unit price rounded once; earn, discount, tax and total 0;
// stk_post 1. On success `key` holds the line's auto.
RegistryOutcome saveSetLine(Db& db, const SetLineInput& input);
// Deletes one line; a delete that removes no row is a failure.
RegistryOutcome deleteSetLine(Db& db, qint64 autoId);

}  // namespace korvel
