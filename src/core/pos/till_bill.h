#pragma once

#include "core/app/money.h"
#include "core/db/document_kinds.h"
#include "core/pos/sale_pricing.h"
#include "core/registry/parties.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The rules of a bill at the till: finding the customer, starting the bill,
// entering, repricing and deleting lines, the discounts and the totals. The
// bill has no unsaved state: every change is one write transaction, and what
// the bill holds in memory is what the last commit stored.
namespace korvel {

class Db;
class Tx;

// The settings of velmsys the till keeps while it is open.
struct TillSettings {
    QString of_name, of_add1, of_add2;
    QString prefix1, prefix2, prefix3, prefix4;
    QString line1, line2, line3, line4, line5;
    QString view1, have_vat, type_vat, auto_mix, pos_pass, touch, pos_chk_stk, app_path, com_port;

    // Kind 1 (lump-sum tax) unless the shop is under VAT.
    int kind() const { return have_vat == QLatin1StringView("1") ? 2 : 1; }
    TaxMode taxMode() const { return TaxMode {kind(), type_vat}; }
    QString prefix() const { return kind() == 2 ? prefix2 : prefix1; }
    bool touchMode() const { return touch == QLatin1StringView("1"); }
    bool autoMix() const { return auto_mix == QLatin1StringView("1"); }
    bool asksSalesperson() const { return pos_pass != QLatin1StringView("0"); }
};

TillSettings readTillSettings(Db& db);

// One stored line of the bill (invoice1).
struct BillLine {
    qint64 autoId = 0;
    QString pro_no, pro_name, pro_mix, attrib, pro_unit, cut_stock;
    Money quantity, unitPrice, discount, price, costPrice, taxRate, tax, total;
};

// A stored bill as the reprint list shows it.
struct StoredBill {
    QString inv_no, inv_date, cust_name, cust_cre, due_date;
    Money sum_total;
};
// The bills of a series (head = prefix + kind digit) in number order. A failed
// read is reported and gives an empty list.
QList<StoredBill> billsOfHead(Db& db, const QString& head);

class TillBill {
public:
    TillBill(Db& db, TillSettings settings, Thresholds thresholds);
    ~TillBill();

    const TillSettings& settings() const { return m_settings; }

    // ---- Starting and ending ----
    enum class StartResult { Started, NumberRefused, WriteFailed };
    // Issues the next number of the kind and inserts the header with zero
    // totals, in one transaction. The salesperson is appState()'s.
    StartResult start(const Customer& customer);
    // Forgets the bill (the header and lines stay as stored).
    void close();

    enum class ResumeResult { Resumed, NotFound, ReadFailed };
    // Makes a stored bill the open bill again (a held bill continued): its
    // customer, its lines and, on a lump-sum bill, the cash discount its
    // header holds. Nothing is written.
    ResumeResult resume(const QString& number);

    bool isOpen() const { return !m_number.isEmpty(); }
    const QString& number() const { return m_number; }
    const Customer& customer() const { return m_customer; }
    const QString& dueDate() const { return m_dueDate; }
    const QString& billDate() const { return m_date; }
    const QString& billTime() const { return m_time; }

    // ---- Lines ----
    enum class LineStatus { Entered, NotFound, NotEnoughStock, WriteFailed };
    struct LineResult {
        LineStatus status = LineStatus::NotFound;
        Money available;   // the stock that refused the quantity
        QString mixGroup;  // the product's promotion group
    };
    // Looks the product up by its trimmed code, checks the stock, prices the
    // line and inserts it with the header totals, in one transaction. The
    // quantity and discount are the caller's checked values.
    LineResult enterLine(const QString& code, Money quantity, Money discountPercent);

    enum class RepriceResult { NotNeeded, Repriced, WriteFailed };
    // Mixed-item promotion: reprices the bill's lines of a group, when the
    // shop uses it (auto_mix "1") and the group exists in scale_mix.
    RepriceResult repriceMixGroup(const QString& group);

    // Deletes one line and rewrites the header totals; the group of the
    // deleted line is given back for repricing.
    bool deleteLine(qint64 autoId, QString* mixGroup = nullptr);

    // ---- Discounts ----
    // The cash discount of a lump-sum bill, written with the header totals;
    // false, with nothing written, for a negative amount or one above the
    // total. Whenever the lines change, a discount above their new total is
    // brought down to it, so the grand total never goes below zero.
    bool setCashDiscount(Money amount);
    // The same percent on every line; each line's price, tax and total are
    // rewritten together.
    bool applyPercentToAllLines(Money percent);

    // ---- Ending the bill ----
    // Records how the bill was paid: the cash received, the position of the
    // currency in the till's list ("0" the home currency) and the amount due
    // in that currency, with the totals paid. A negative grand total is never
    // paid: false, nothing written.
    bool recordPayment(Money received, int currencyIndex, Money amountDue);

    enum class DeleteResult { Deleted, DeletedCountersKept, Failed };
    // Deletes the bill's lines and header in one transaction, then sets the
    // document counters to the highest numbers left, so that deleting the
    // last bill of the series gives its number out again. A failed counter
    // update leaves the counters as they were; the bill is deleted all the
    // same. The bill is forgotten unless the deletion failed.
    DeleteResult deleteBill();

    // ---- What is stored ----
    const QList<BillLine>& lines() const { return m_lines; }
    const BillTotals& totals() const { return m_totals; }
    Money cashDiscount() const { return m_cashDiscount; }
    // Lines entered since the bill started (less the deleted ones).
    int lineCounter() const { return m_lineCounter; }
    // Re-reads the bill's lines and recomputes the totals; false when the
    // read failed (what was shown stays).
    bool reload();

private:
    struct Statements;
    QList<BillLine> readLines() const;
    BillTotals totalsOf(const QList<BillLine>& lines, Money cashDiscount) const;
    // The cash discount the lines can take: the bill's own, at most their total.
    Money fittingDiscount(const QList<BillLine>& lines) const;
    void writeHeaderTotals(Tx& tx, const BillTotals& totals, bool withSalesperson);
    void adopt(const QList<BillLine>& lines, const BillTotals& totals);

    Db& m_db;
    std::unique_ptr<Statements> m_statements;
    TillSettings m_settings;
    Thresholds m_thresholds;

    QString m_number;
    Customer m_customer;
    QString m_dueDate;
    QString m_date;
    QString m_time;
    QList<BillLine> m_lines;
    BillTotals m_totals;
    Money m_cashDiscount;
    int m_lineCounter = 0;
};

}  // namespace korvel
