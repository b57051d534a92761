#pragma once

#include "core/app/money.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Checks, after several tills have sold at once, that the database holds
// exactly what the tills wrote: each bill once under its own number, its
// lines neither lost nor doubled, its header totals those of its lines, and
// the stock sums of every product sold those of its lines.
namespace korvel {

class Db;

// A bill as the till that wrote it knows it after its last commit.
struct WrittenBill {
    QString number;
    Money sumTotal;
    QStringList productCodes;  // one per line the till saw committed
};

struct TillRunAudit {
    int bills = 0;  // bills checked
    int lines = 0;  // lines checked
    // What does not hold, one text per fault, grouped by check in the order
    // of `checks`; empty when all is well.
    QStringList problems;
    // The checks made and how many faults each found.
    QMap<QString, int> faultsByCheck;
    bool passed() const { return problems.isEmpty(); }
};

// The names of the checks, in the order they run.
QStringList tillRunChecks();

// Checks the bills the tills wrote against the database. `lineMark` is the
// highest line id (invoice1.auto) before the tills started: every line above
// it must belong to a written bill.
TillRunAudit auditTillRun(Db& db, const QList<WrittenBill>& written, qint64 lineMark);

}  // namespace korvel
