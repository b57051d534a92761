#pragma once

#include "core/app/money.h"

#include <QString>

#include <optional>

// The shop's shared rules the till calls: document numbering, lot stock, the
// cost of a sold item and the check of typed numbers. Each is one small
// function so the till reaches the shared routine through exactly one place.
namespace korvel {

class Db;
class Tx;

// How the next bill number of a kind will be issued, decided before the write
// transaction: when the counter does not continue the series head, the first
// running number is asked for here (never while the database is locked).
struct BillNumberPlan {
    int kind = 1;
    QString head; // prefix + kind digit
    std::optional<QString> firstRunning; // six digits, when the series starts
};

// nullopt when the number may not be used (the reason has been shown).
std::optional<BillNumberPlan> planBillNumber(Db& db, int kind, const QString& prefix);

// Inside the transaction that inserts the header: reads the counter under the
// write lock, computes the next number, stores it in the counter and returns
// it. Throws DbError when the number may not be used.
QString issueBillNumber(Tx& tx, const BillNumberPlan& plan);

// Lot stock of a product: received (order1, stk_post 2) less sold (invoice1,
// stk_post 1) for that product and lot. Throws DbError when it cannot be read.
Money lotStock(Db& db, const QString& productNo, const QString& lot);

// Cost per unit of a sold item of a product and lot: the net purchase price
// of the lot's goods-received line, or the plain average over the lines
// without a lot; 0 when nothing was received. Throws DbError on a failed read.
Money soldItemCost(Db& db, const QString& productNo, const QString& lot);

// A typed number: nullopt (with the message shown) when the text is not one.
std::optional<Money> numberEntry(const QString& text);

} // namespace korvel
