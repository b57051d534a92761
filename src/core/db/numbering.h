#pragma once

#include "core/app/lang.h"

#include <QString>

namespace korvel {

class Db;
class Tx;

// Document numbers: the head of the series (prefix + kind digit) followed by
// a six-digit running number, ABCD4000001. The counter of each kind in `que`
// holds the last number issued in its series.
//
// A new header is saved in two steps, so that the first-number dialog is
// never open while the database is locked and two workstations are never
// handed the same number:
//
//     const NumberPlan plan = planNextNumber(db, kind);      // may ask the user
//     if (!plan.usable) { /* refuse the save with the screen's message */ }
//     db.write(lockMessage, [&](Tx& tx) {
//         const QString number = takeNumber(tx, plan);       // re-reads and writes the counter
//         tx.insert(documentKind(kind).headerTable, Row{{u"inv_no"_s, number}, ...});
//     });
//
// The transaction of Db::write begins with BEGIN IMMEDIATE on SQLite, and
// takeNumber() locks the counter row (select ... for update) on PostgreSQL: a
// second till waits for the first to commit, then takeNumber() finds the
// advanced counter and issues the following number. The unique key on inv_no
// is the last guard.

// What planNextNumber() found before the save transaction.
struct NumberPlan {
    int kind = 0;
    QString head;         // prefix + kind digit
    QString number;       // the number as the counter stood when planned
    bool usable = false;  // false: the save must be refused; nothing is written
};

// Reads the counter of the kind and computes the next number. When the counter
// does not continue the head, asks for the first running number (proposed and
// on cancel "000001") and warns about an answer that is not six digits.
// Must not be called inside a write transaction.
NumberPlan planNextNumber(Db& db, int kind);
// The same for the head a screen keeps from the settings it read when it
// opened (the till), without reading them again.
NumberPlan planNextNumber(Db& db, int kind, const QString& head);

// Inside the save transaction, before the header is inserted: reads the
// counter again, issues the number (the one after the counter when the series
// has been continued meanwhile, else the planned one) and writes the counter.
// Throws DbError, so the transaction rolls back, when no number can be issued.
QString takeNumber(Tx& tx, const NumberPlan& plan);

// The highest number of the series of `head` in the kind's header table, or
// empty text when it has none.
QString highestNumber(Db& db, int kind, const QString& head);
QString highestNumber(Tx& tx, int kind, const QString& head);

// After a document has been deleted: sets every counter to the highest number
// left in its series (empty text when none) and empties the two service
// counters, in one statement. The Tx form runs inside the caller's transaction
// and throws DbError on failure.
void resyncCounters(Tx& tx);
// The same in a transaction of its own; on failure shows `failure` (by
// default the back office's message) and the counters keep what they had.
bool resyncCounters(Db& db);
bool resyncCounters(Db& db, const Tr& failure);

// The message shown when the counters could not be re-synchronised.
Tr resyncFailedMessage();

}  // namespace korvel
