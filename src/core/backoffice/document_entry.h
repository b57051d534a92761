#pragma once

#include "core/app/lang.h"
#include "core/app/money.h"
#include "core/db/document_kinds.h"
#include "core/db/numbering.h"
#include "core/pos/sale_pricing.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

// The document core of the back office: goods received (kinds 3, 4) and sales
// documents (kinds 1, 2) share their header, lines, totals, saving, deleting
// and the authorisation prompt. A screen gathers what the user typed, calls
// these functions and shows the result; every change is one write
// transaction whose checks run again inside it, so what is stored and what
// the screen re-reads after the commit are the same.
namespace korvel {

class Db;
class Tx;

// ---- The kind and its rules ----

// What a document screen works with: its kind and the price mode of the shop.
struct DocumentRules {
    int kind = 3;
    QString typeVat = QStringLiteral("0");  // velmsys.type_vat: "1" prices include VAT
    QString branchNo = QStringLiteral("000");
    // The shared VAT rate (7): the sales documents tax every taxed line at it.
    Money vatRate = Money::fromUnits(7);

    const DocumentKind& documentKind() const { return korvel::documentKind(kind); }
    bool isSale() const { return kind == 1 || kind == 2; }
    bool isGoodsReceived() const { return kind == 3 || kind == 4; }
    bool isVat() const { return kind % 2 == 0; }
    TaxMode taxMode() const { return TaxMode {kind, typeVat}; }
    // Goods received add each line's gross unrounded and tax it at its own
    // rate; a sales document rounds the gross to two decimals and taxes at the
    // shared rate. Neither gives a document without lines 0: its grand total is
    // 0 − discount.
    TotalsRule totalsRule() const;
};

// The rules of a document screen for its base kind (3 purchase, 1 sale) and
// the settings of velmsys: have_vat turns it to the VAT kind.
DocumentRules documentRulesFor(Db& db, int baseKind);

// ---- Credit terms ----

// The credit list of the document screens by position: 0 cash, 1 to 16 days,
// 17 to 23 months and 24 "M", a due date typed by hand. The Thai list serves
// Thai and Lao.
const QStringList& creditList(Lang lang);
inline constexpr int kCashTerm = 0;
inline constexpr int kTypedDueTerm = 24;
// The position of a party's stored credit term: a position ("5") or a label
// of either list, blanks trimmed; nullopt when it names no entry.
std::optional<int> creditPosition(const QString& term);
// The due date of a document date and a credit position; the typed due date
// for "M". The document date carries the calendar year.
QString documentDueDate(const QString& date, int position, const QString& typedDueDate = {});

// ---- Totals ----

// One stored line as the totals read it.
struct DocumentTotals {
    Money total;     // the nets (less the tax when prices include VAT)
    Money discount;  // the header discount (lump-sum kinds only)
    Money tax;
    Money sumTotal;       // the grand total
    Money afterDiscount;  // total − discount
    Money deposit;        // earn: the deposit received (sales)
    Money netPayable() const { return sumTotal - deposit; }
};
DocumentTotals documentTotals(
    const DocumentRules& rules, const QList<TotalsLine>& lines, Money discount, Money deposit = {});
// A stored line (pro_qty, unit_price, discount, tax_rate, v_status) as the totals read it.
TotalsLine totalsLineOf(const QSqlRecord& line);
// Inside the caller's write: the header's totals computed again from the
// lines stored now and written to it. Throws DbError when the header is gone.
DocumentTotals rewriteDocumentTotals(Tx& tx, const DocumentRules& rules, const QString& number);

// ---- The header ----

// A stored header (order0 / invoice), as loaded with the document; an edit
// writes back what the screen does not change.
struct DocumentHeader {
    QString inv_no, of_no, ret_no, ref_bill, p_bill, inv_type, inv_date, inv_time, warn_date, ret_date;
    QString cust_no, cust_name, cust_card, cust_birth, sale_no, sale_name, ref_order;
    Money tax_rate, total, discount, tax, sum_total, after_discount;
    QString due_date, get_bill, get_money, money_ok;
    int fg_bill = 0, fg_money = 0, fg_ok = 0;
    QString cust_cre;
    Money cust_disc, earn;
    QString fp, fg_end, fg_bye;

    static DocumentHeader fromRecord(const QSqlRecord& record);
};

// What the header fields of the screen hold when Save is pressed.
struct HeaderInput {
    QString cust_no, cust_name, cust_card, cust_birth;
    QString inv_date;  // "dd/mm/yyyy", calendar year
    QString inv_time;  // of a new header: the time Add was pressed
    std::optional<int> creditPosition;
    QString typedDueDate;  // the due date typed with the term "M"
    QString ref_order;
    QString sale_name;
    Money discount;   // the header discount (kinds 1 and 3; ignored under VAT)
    Money cust_disc;  // sales: the customer's discount percent
    Money deposit;    // sales: earn
};

// Why a Save is refused, in the order the checks run.
enum class HeaderProblem { None, Date, Credit, Staff, Party };
HeaderProblem checkHeader(const HeaderInput& input);
// The refusal shown for a problem; the two screens word it their own way and
// Lao shows nothing.
Tr headerProblemMessage(const DocumentRules& rules, HeaderProblem problem);

// p_bill of a header: "0", the year (two digits) and month of the due date,
// the kind digit and the party code.
QString headerPBill(const QString& dueDate, int kind, const QString& partyCode);

// The staff code of the first staff row with the name; empty when none.
QString staffNumber(Db& db, const QString& staffName);

// The new header, inside the caller's write: every column written, the
// totals those of a document without lines.
void insertHeader(Tx& tx, const DocumentRules& rules, const QString& number, const HeaderInput& input);

struct SaveHeaderResult {
    bool saved = false;
    QString number;
};
// Saves a header in one transaction. A new header (`stored` nullopt) takes
// the next number of `plan` (planNextNumber, made before); an edited one
// keeps the columns the screen does not change, gets its totals again from its
// stored lines, and its lines take the header's date and party code.
// `failure` is shown when the write fails.
SaveHeaderResult saveHeader(Db& db, const DocumentRules& rules, const HeaderInput& input,
    const std::optional<DocumentHeader>& stored, const NumberPlan* plan, const Tr& failure);

// The lock message of a failed document write.
Tr documentLockMessage();

// ---- Lines ----

// What the line panel holds when a line is confirmed.
struct LineInput {
    std::optional<qint64> autoId;  // the line edited; nullopt for a new line
    QString pro_no;                // empty: a free-text line (goods received only)
    QString pro_name, pro_mix, attrib, attrib2, exp_date, pro_unit;
    // The warranty: a period from the list ends at WarrantyEndForTerm of
    // today; without one an edited line keeps its stored end (new lines: empty).
    QString warrantyPeriod;
    Money quantity, unitPrice, discount;
    PriceLevels salePrices {};
    QString type_price;
    Money taxRate;
    QString cut_stock = QStringLiteral("0");
    Money costPrice;  // s_price: the cost per unit of a sold item
    // Sales: the balance the line is checked against includes the product's
    // opening quantity, except for a lot picked from the lot list.
    bool balanceWithOpening = true;
    // Goods received: the lot the product takes as its default (the answer
    // to the lot-default question of a new line); nullopt keeps it.
    std::optional<QString> lotDefault;
};

enum class LineProblem {
    None,
    NoProduct,
    BadQuantity,  // quantity 0 or less
    BadPrice,     // a negative price
    BadDiscount,  // below 0 or above 100
    BadExpiry,    // an expiry date that is neither empty nor a date
    NotEnoughStock,
    DuplicateLot,
    LotStockTooLow,  // the lot a changed line leaves no longer holds its quantity
    ProductChanged,  // a sales line cannot take another product
    NoDocument,      // the header is gone
    WriteFailed,
};

// Checks of the values alone, before anything is read.
LineProblem checkLineValues(const DocumentRules& rules, const LineInput& input);

struct LineResult {
    LineProblem problem = LineProblem::None;
    qint64 autoId = 0;  // the line written
    Money balance;      // the balance that refused the quantity
    bool saved() const { return problem == LineProblem::None; }
};

// Saves a line of the document `number` in one transaction: the stock and
// duplicate-lot checks, the line, the product's prices and default lot (goods
// received of a stock product, from its latest receipt line), the totals from
// the stored lines and the header. A refusal or failure writes nothing.
LineResult saveLine(Db& db, const DocumentRules& rules, const QString& number, const LineInput& input);

// The refusal shown for a line problem (nothing for None and WriteFailed,
// whose message is documentLockMessage()).
std::optional<Tr> lineProblemMessage(const DocumentRules& rules, LineProblem problem, const LineInput& input);

enum class DeleteLineResult { Deleted, NotFound, LotStockTooLow, Failed };
// Deletes a line and writes the totals of the lines left, in one
// transaction. A goods-received line is deleted only while its lot still holds
// its quantity.
DeleteLineResult deleteLine(Db& db, const DocumentRules& rules, const QString& number, qint64 autoId);

enum class DeleteDocumentResult { Deleted, HasLines, Failed };
// Deletes a header that has no lines and sets the counters to the highest
// numbers left, in one transaction.
DeleteDocumentResult deleteDocument(Db& db, const DocumentRules& rules, const QString& number);

// The totals of a document from its stored lines (read inside a write, or
// on the screen's connection).
QList<TotalsLine> storedTotalsLines(Db& db, const DocumentRules& rules, const QString& number);

// ---- Prices of a line ----

// Prices paid to a supplier (charged to a customer) for a product before.
QList<Money> earlierPrices(Db& db, const DocumentRules& rules, const QString& proNo, const QString& partyNo);
// The lots received for a product, in lot order.
QStringList receivedLots(Db& db, const QString& proNo);
// The five sale prices of a sold line: those of the lot's goods-received line,
// or of the last line received without a lot, for a stock product; the
// product's own otherwise. nullopt when there is none.
std::optional<PriceLevels> saleLevelsForLot(Db& db, const QString& proNo, const QString& lot, const QString& cutStock);

// The price level that applies to a sold quantity (type_price "0", by the
// shop's thresholds) or to a customer's grade ("1", "A" to "E"); nullopt when
// none does.
std::optional<int> applicableLevel(
    const QString& typePrice, const Thresholds& thresholds, Money quantity, const QString& customerGrade);
// The unit price of a sold line: the applicable level of the lot's five
// prices (saleLevelsForLot); 0 when no level applies or there are no prices.
Money saleUnitPrice(Db& db, const QString& proNo, const QString& lot, const QString& cutStock, const QString& typePrice,
    const Thresholds& thresholds, Money quantity, const QString& customerGrade);

// ---- The authorisation prompt ----

// Whether an account may change saved document lines: its login name (letter
// case counting) and password must match. The sales documents also need its
// flag 9.
bool authoriseDocumentChange(Db& db, const DocumentRules& rules, const QString& name, const QString& password);

}  // namespace korvel
