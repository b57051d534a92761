#pragma once

#include "core/app/lang.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QSqlRecord;

namespace korvel {

class Db;

enum class Party { Customer, Supplier };

// One of the eight document kinds. Odd kinds are documents under the
// lump-sum tax system, even kinds the same documents under VAT:
// 1/2 sales, 3/4 goods received, 5/6 purchase orders, 7/8 quotations.
struct DocumentKind {
    int kind = 0;
    QString headerTable;    // invoice, order0, tmpord, quotation
    QString lineTable;      // invoice1, order1, tmpord1, quotation1
    QString prefixColumn;   // of velmsys; 6 and 8 share the prefix of 5 and 7
    QString counterColumn;  // of que: the last number issued in the series
    int newTaxRate = 0;     // tax_rate of a new header
    Party party = Party::Customer;
    int movementCode = 0;  // stk_post of a line naming a registered product
    Tr counterName;        // how the number set-up screen labels the series

    QChar digit() const { return QChar(u'0' + kind); }
    bool isVat() const { return kind % 2 == 0; }
};

bool isDocumentKind(int kind);
// The kind 1 to 8; any other value gives an empty kind (kind 0, no tables).
const DocumentKind& documentKind(int kind);
// Kinds 1 to 8 in order.
const QList<DocumentKind>& documentKinds();

// stk_post of a new line: sale lines always count (1); on the other kinds a
// line without a registered product is free text (0).
int movementCodeOf(int kind, bool registeredProduct);

// The kind in force for the base kind a screen is opened with: have_vat "1"
// turns an odd kind into the next even one; anything else keeps the base kind.
int settleKind(int baseKind, const QString& haveVat);
// The same with have_vat read from velmsys.
int settleKind(Db& db, int baseKind);

// The head of a series: the kind's prefix exactly as stored, then the kind digit.
QString documentHead(const QSqlRecord& settings, int kind);
// The same with the prefix read from velmsys.
QString documentHead(Db& db, int kind);

// The numbers of a series are those that begin with its head. Statements find
// them as a range of the key on inv_no, [head, seriesEnd(head)), so that a
// series is read without looking at the other series' documents.
QString seriesEnd(const QString& head);
// The condition on inv_no of the series bound to :phead, for a where clause
// ("inv_no >= :phead and inv_no < :pheadEnd and substr(inv_no,1,5) = :phead";
// the last term keeps the meaning of a head shorter than five characters).
QString seriesCondition();
// The values of :phead and :pheadEnd.
QList<std::pair<QString, QVariant>> seriesBinds(const QString& head);

// The number a new document shows until its header is first saved: "TEMP"
// and a random whole number from 0 to 999998.
QString temporaryNumber();

}  // namespace korvel
