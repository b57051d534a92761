/*
 * Checks and saves back-office documents: a header row and its line rows, in the tables named by
 * the DocumentKind of the rules. Each write runs in a db.write or db.tryWrite lambda. There,
 * tx.fail throws DbError, which ends the lambda and makes the write report failure. saveLine and
 * deleteLine read the stored header and line, lock the product rows, check the stock, write, and
 * then rewrite the header's totals from the stored lines within that same write. The reason for a
 * refusal leaves the lambda through a captured variable, because the write itself reports only
 * success or failure. Amounts are computed in Money and bound as doubles.
 */
#include "core/backoffice/document_entry.h"

#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "core/app/common_routines.h"
#include "core/db/connection.h"
#include "core/db/kept_statements.h"
#include "core/db/numbering.h"
#include "core/db/stock.h"
#include "core/db/stock_statements.h"
#include "core/users/password_hash.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// The upper limit of a line's discount percentage in checkLineValues.
const Money kHundred = Money::fromUnits(100);

QString textOf(const QSqlRecord& record, const char* column)
{
    return record.value(QString::fromLatin1(column)).toString();
}

Money moneyOf(const QSqlRecord& record, const char* column)
{
    return Money::fromVariant(record.value(QString::fromLatin1(column)));
}

// A lot or product code as the line columns hold it (never NULL).
Binds lotBinds(const QString& proNo, const QString& lot)
{
    return {{u":mPro_No"_s, textValue(proNo)}, {u":p_sn"_s, textValue(lot)}};
}

// Lot stock read inside a write, so the check and the write see the same rows.
Money lotStockIn(Tx& tx, const QString& proNo, const QString& lot)
{
    // The statement gives the lot balance already as a raw count of ten-thousandths, hence fromRaw
    // rather than fromVariant; with no row the balance is zero.
    QSqlQuery query = tx.exec(stock_sql::lotStock, lotBinds(proNo, lot));
    return query.next() ? Money::fromRaw(query.value(0).toLongLong()) : Money();
}

// The product's own pro_total, which is zero when the product has no row. checkStockIn adds it to
// a sale's lot balance when balanceWithOpening is set.
Money openingIn(Tx& tx, const QString& proNo)
{
    QSqlQuery query =
        tx.exec(u"select pro_total from product where pro_no = :mPro_No"_s, {{u":mPro_No"_s, textValue(proNo)}});
    return query.next() ? Money::fromVariant(query.value(0)) : Money();
}

// Another goods-received line of the product names the lot (the line being
// edited does not count).
bool lotTakenIn(Tx& tx, const QString& proNo, const QString& lot, qint64 exceptAuto)
{
    // exceptAuto leaves out the line being saved, and limit 1 is used because a single match is
    // enough to refuse.
    QSqlQuery query = tx.exec(u"select auto from order1 where pro_no = :mPro_No and attrib = :p_sn "
                              u"and stk_post = 2.00 and auto <> :pauto limit 1"_s,
        lotBinds(proNo, lot) + Binds {{u":pauto"_s, exceptAuto}});
    return query.next();
}

// The line being edited, as stored.
struct StoredLine {
    QString pro_no, attrib, warn_date, p_bill;
    Money quantity, earn;
    QString v_status;
    int fg_bill = 0;
    int stk_post = 0;
};

// Both the auto id and the document number must match, so an id that belongs to another document
// counts as not found.
std::optional<StoredLine> storedLineIn(Tx& tx, const DocumentRules& rules, const QString& number, qint64 autoId)
{
    QSqlQuery query = tx.exec(u"select pro_no, attrib, warn_date, p_bill, pro_qty, earn, v_status, fg_bill, stk_post "
                              u"from "_s
                                  + rules.documentKind().lineTable + u" where auto = :pauto and inv_no = :pinv_no"_s,
        {{u":pauto"_s, autoId}, {u":pinv_no"_s, number}});
    if (!query.next())
        return std::nullopt;
    StoredLine line;
    line.pro_no = query.value(0).toString();
    line.attrib = query.value(1).toString();
    line.warn_date = query.value(2).toString();
    line.p_bill = query.value(3).toString();
    line.quantity = Money::fromVariant(query.value(4));
    line.earn = Money::fromVariant(query.value(5));
    line.v_status = query.value(6).toString();
    line.fg_bill = query.value(7).toInt();
    // stk_post is stored as a number (the statements compare it with 2.00), so it is rounded to an
    // integer rather than cut off.
    line.stk_post = qRound(query.value(8).toDouble());
    return line;
}

QList<TotalsLine> totalsLinesFrom(QSqlQuery& query)
{
    QList<TotalsLine> lines;
    while (query.next())
        lines.append(totalsLineOf(query.record()));
    return lines;
}

QString totalsLinesSql(const DocumentRules& rules)
{
    // Ordering by auto gives the totals the lines in the order they were entered.
    return u"select pro_qty, unit_price, discount, tax_rate, v_status from "_s + rules.documentKind().lineTable
           + u" where inv_no = :pinv_no order by auto"_s;
}

// The header's totals rewritten from the lines stored now, with the
// header's discount and deposit as the write read them. Throws DbError when
// the header is gone.
DocumentTotals rewriteTotalsWith(
    Tx& tx, const DocumentRules& rules, const QString& number, const Money& discount, const Money& deposit)
{
    const DocumentKind& kind = rules.documentKind();
    QSqlQuery lines = tx.exec(totalsLinesSql(rules), {{u":pinv_no"_s, number}});
    const DocumentTotals totals = documentTotals(rules, totalsLinesFrom(lines), discount, deposit);
    // Only a sale header gets after_discount, in the same way headerRow writes it only for sales.
    Row values {{u"total"_s, totals.total.toVariant()}, {u"discount"_s, totals.discount.toVariant()},
        {u"tax"_s, totals.tax.toVariant()}, {u"sum_total"_s, totals.sumTotal.toVariant()}};
    if (rules.isSale())
        values.append({u"after_discount"_s, totals.afterDiscount.toVariant()});
    // The update must touch exactly one row. Zero rows means the header was deleted during the
    // write, and the write then fails.
    if (tx.update(kind.headerTable, values, u"where inv_no = :pinv_no"_s, {{u":pinv_no"_s, number}}) != 1)
        tx.fail(u"no document "_s + number);
    return totals;
}

// The header's discount and deposit, and its totals rewritten from the lines
// stored now. Throws DbError when the header is gone.
DocumentTotals rewriteTotalsIn(Tx& tx, const DocumentRules& rules, const QString& number)
{
    QSqlQuery header =
        tx.exec(u"select discount, earn from "_s + rules.documentKind().headerTable + u" where inv_no = :pinv_no"_s,
            {{u":pinv_no"_s, number}});
    if (!header.next())
        tx.fail(u"no document "_s + number);
    const Money discount = Money::fromVariant(header.value(0));
    const Money deposit = Money::fromVariant(header.value(1));
    // finish() releases the header query before the next statement runs in the same transaction.
    header.finish();
    return rewriteTotalsWith(tx, rules, number, discount, deposit);
}

// What a line copies from its header, and the header's discount and deposit
// its totals need: one read of the header per line saved.
struct HeaderCopies {
    QString inv_date, inv_time, cust_no;
    Money discount, deposit;
};

// The values are read in the order of the select: date, time and party are copied into the line
// row, and the discount and deposit (earn) feed rewriteTotalsWith.
std::optional<HeaderCopies> headerCopiesIn(Tx& tx, const DocumentRules& rules, const QString& number)
{
    QSqlQuery query = tx.exec(u"select inv_date, inv_time, cust_no, discount, earn from "_s
                                  + rules.documentKind().headerTable + u" where inv_no = :pinv_no"_s,
        {{u":pinv_no"_s, number}});
    if (!query.next())
        return std::nullopt;
    HeaderCopies copies {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
        Money::fromVariant(query.value(3)), Money::fromVariant(query.value(4))};
    query.finish();
    return copies;
}

// The quantity checks of a line inside the write. Goods received: a new line
// naming a lot another line has received is refused; an edited line of the
// same lot may be lowered only as far as its lot's own stock allows (a lot
// never goes below zero); a line moved to another product or lot must leave
// its old lot holding the old quantity. Sales of a stock product: the
// quantity may never exceed the balance, the old quantity counted back when
// the line keeps its lot.
LineProblem checkStockIn(Tx& tx, const DocumentRules& rules, const LineInput& input,
    const std::optional<StoredLine>& old, Money* balanceShown)
{
    // A line without a product code skips every stock check. sameLot needs both the product and
    // the lot to be unchanged from the stored line.
    const bool registered = !input.pro_no.isEmpty();
    const bool sameLot = old && old->pro_no == input.pro_no && old->attrib == input.attrib;
    if (rules.isGoodsReceived()) {
        // Moving a received line to another product or lot takes its old quantity out of the old
        // lot. For example, a lot that received 10 and sold 4 holds 6, which is less than 10, so
        // the move is refused.
        if (old && !sameLot && old->stk_post == 2 && lotStockIn(tx, old->pro_no, old->attrib) < old->quantity)
            return LineProblem::LotStockTooLow;
        // The line's own id is excluded only when it is an edit; a new line passes 0.
        if (registered && !input.attrib.isEmpty() && !sameLot
            && lotTakenIn(tx, input.pro_no, input.attrib, old ? input.autoId.value_or(0) : 0))
            return LineProblem::DuplicateLot;
        // balanceShown must point to a value. It is set before the check so the caller can show
        // the stock even when the line is refused.
        if (registered && sameLot && old->stk_post == 2) {
            const Money stock = lotStockIn(tx, input.pro_no, input.attrib);
            *balanceShown = stock;
            if (!lineQuantityFits(rules.kind, input.cut_stock, input.quantity, stock, old->quantity))
                return LineProblem::NotEnoughStock;
        }
        return LineProblem::None;
    }
    if (rules.isSale() && registered) {
        Money balance = lotStockIn(tx, input.pro_no, input.attrib);
        // With balanceWithOpening the product's pro_total is added to the lot's balance before the
        // check.
        if (input.balanceWithOpening)
            balance += openingIn(tx, input.pro_no);
        *balanceShown = balance;
        // The stored quantity is counted back only when the line keeps its product and lot; after
        // a move the old quantity was never in the new lot.
        const std::optional<Money> oldQty = sameLot ? std::optional<Money>(old->quantity) : std::nullopt;
        if (!lineQuantityFits(rules.kind, input.cut_stock, input.quantity, balance, oldQty))
            return LineProblem::NotEnoughStock;
    }
    return LineProblem::None;
}

// Only the latest receipt of a product sets its prices, so that correcting an
// old receipt line does not put back the prices of that time.
bool isLatestReceipt(Tx& tx, const QString& proNo, qint64 autoId)
{
    // The latest receipt is the largest auto among the product's lines with stk_post 2. Any other
    // line, even a newer edit of an older receipt, returns false.
    QSqlQuery query = tx.exec(
        u"select max(auto) from order1 where pro_no = :mPro_No and stk_post = 2.00"_s, {{u":mPro_No"_s, proNo}});
    return query.next() && query.value(0).toLongLong() == autoId;
}

}  // namespace

// ---- The kind and its rules ----

TotalsRule DocumentRules::totalsRule() const
{
    // Sales round the gross and the net amounts and use the shared VAT rate of the rules; the
    // other kinds do neither. emptyIsZero is false for every kind.
    TotalsRule rule;
    rule.roundGross = isSale();
    if (isSale())
        rule.sharedRate = vatRate;
    rule.emptyIsZero = false;
    rule.roundNet = isSale();
    // A sales line stores the VAT mode it was priced in; a purchase line's
    // v_status is not a price mode.
    rule.lineVatMode = isSale();
    return rule;
}

DocumentRules documentRulesFor(Db& db, int baseKind)
{
    DocumentRules rules;
    rules.kind = settleKind(db, baseKind);
    // type_vat is read from the database at this moment, while the branch and the VAT rate come
    // from the shared AppState.
    rules.typeVat = db.scalar(u"select type_vat from velmsys"_s).toString();
    rules.branchNo = appState().branch_no;
    rules.vatRate = Money::fromDouble(appState().vat_rate);
    return rules;
}

// ---- Credit terms ----

const QStringList& creditList(Lang lang)
{
    // Each list is built once, on the first call. Both lists hold the same 25 entries in the same
    // order: cash, one day with a trailing space, 15 day terms, 0 to 6 months, then "M". Any
    // language other than English gets the Thai list.
    static const QStringList thai = [] {
        QStringList list {u"สด"_s, u"1 ว. "_s};
        for (int days : {3, 7, 15, 30, 45, 60, 90, 120, 150, 180, 210, 270, 300, 330, 365})
            list << QString::number(days) + u" ว."_s;
        for (int months = 0; months <= 6; ++months)
            list << QString::number(months) + u" ด."_s;
        list << u"M"_s;
        return list;
    }();
    static const QStringList english = [] {
        QStringList list {u"CASH"_s, u"1 d. "_s};
        for (int days : {3, 7, 15, 30, 45, 60, 90, 120, 150, 180, 210, 270, 300, 330, 365})
            list << QString::number(days) + u" d."_s;
        for (int months = 0; months <= 6; ++months)
            list << QString::number(months) + u" m."_s;
        list << u"M"_s;
        return list;
    }();
    return lang == Lang::English ? english : thai;
}

std::optional<int> creditPosition(const QString& term)
{
    // A negative position from CreditTermPosition means the term is not known, and the result is
    // nullopt.
    const int position = CreditTermPosition(term);
    return position >= 0 ? std::optional<int>(position) : std::nullopt;
}

QString documentDueDate(const QString& date, int position, const QString& typedDueDate)
{
    // The term typed by hand uses the typed date, trimmed and unchecked. Any other term passes its
    // position as text to DocumentDueDateForTerm.
    if (position == kTypedDueTerm)
        return typedDueDate.trimmed();
    return DocumentDueDateForTerm(date.trimmed(), QString::number(position));
}

// ---- Totals ----

DocumentTotals rewriteDocumentTotals(Tx& tx, const DocumentRules& rules, const QString& number)
{
    return rewriteTotalsIn(tx, rules, number);
}

TotalsLine totalsLineOf(const QSqlRecord& line)
{
    TotalsLine totals {Money::fromVariant(line.value(u"pro_qty"_s)), Money::fromVariant(line.value(u"unit_price"_s)),
        Money::fromVariant(line.value(u"discount"_s)), Money::fromVariant(line.value(u"tax_rate"_s))};
    // Only "0" or "1" sets pricesIncludeVat. Anything else, such as an empty or purchase-specific
    // v_status, leaves the field as TotalsLine starts it.
    const QString vatMode = line.value(u"v_status"_s).toString().trimmed();
    if (vatMode == u"0"_s || vatMode == u"1"_s)
        totals.pricesIncludeVat = vatMode == u"1"_s;
    return totals;
}

DocumentTotals documentTotals(const DocumentRules& rules, const QList<TotalsLine>& lines, Money discount, Money deposit)
{
    const BillTotals bill = billTotals(lines, rules.taxMode(), discount, rules.totalsRule());
    DocumentTotals totals;
    totals.total = bill.total;
    totals.discount = bill.discount;
    totals.tax = bill.tax;
    totals.sumTotal = bill.sumTotal;
    // The discount here is the one billTotals settled on. For example, a total of 1000 with a
    // discount of 50 gives 950. The deposit passes through unchanged.
    totals.afterDiscount = bill.total - bill.discount;
    totals.deposit = deposit;
    return totals;
}

// ---- The header ----

DocumentHeader DocumentHeader::fromRecord(const QSqlRecord& r)
{
    DocumentHeader h;
    h.inv_no = textOf(r, "inv_no");
    h.of_no = textOf(r, "of_no");
    h.ret_no = textOf(r, "ret_no");
    h.ref_bill = textOf(r, "ref_bill");
    h.p_bill = textOf(r, "p_bill");
    h.inv_type = textOf(r, "inv_type");
    h.inv_date = textOf(r, "inv_date");
    h.inv_time = textOf(r, "inv_time");
    h.warn_date = textOf(r, "warn_date");
    h.ret_date = textOf(r, "ret_date");
    h.cust_no = textOf(r, "cust_no");
    h.cust_name = textOf(r, "cust_name");
    h.cust_card = textOf(r, "cust_card");
    h.cust_birth = textOf(r, "cust_birth");
    h.sale_no = textOf(r, "sale_no");
    h.sale_name = textOf(r, "sale_name");
    h.ref_order = textOf(r, "ref_order");
    h.tax_rate = moneyOf(r, "tax_rate");
    h.total = moneyOf(r, "total");
    h.discount = moneyOf(r, "discount");
    h.tax = moneyOf(r, "tax");
    h.sum_total = moneyOf(r, "sum_total");
    h.after_discount = moneyOf(r, "after_discount");
    h.due_date = textOf(r, "due_date");
    h.get_bill = textOf(r, "get_bill");
    // A missing or NULL flag column reads as 0.
    h.fg_bill = r.value(u"fg_bill"_s).toInt();
    h.get_money = textOf(r, "get_money");
    h.fg_money = r.value(u"fg_money"_s).toInt();
    h.money_ok = textOf(r, "money_ok");
    h.fg_ok = r.value(u"fg_ok"_s).toInt();
    h.cust_cre = textOf(r, "cust_cre");
    h.cust_disc = moneyOf(r, "cust_disc");
    h.earn = moneyOf(r, "earn");
    h.fp = textOf(r, "fp");
    h.fg_end = textOf(r, "fg_end");
    h.fg_bye = textOf(r, "fg_bye");
    return h;
}

HeaderProblem checkHeader(const HeaderInput& input)
{
    // The checks run in a fixed order and only the first problem is returned, so a bad date hides
    // a missing staff member or party.
    if (!IsValidDocumentDateText(input.inv_date))
        return HeaderProblem::Date;
    if (!input.creditPosition)
        return HeaderProblem::Credit;
    // A due date typed by hand is empty or a date.
    if (*input.creditPosition == kTypedDueTerm && !input.typedDueDate.trimmed().isEmpty()
        && !IsValidDocumentDateText(input.typedDueDate))
        return HeaderProblem::Date;
    if (input.sale_name.trimmed().isEmpty())
        return HeaderProblem::Staff;
    if (input.cust_no.trimmed().isEmpty())
        return HeaderProblem::Party;
    return HeaderProblem::None;
}

Tr headerProblemMessage(const DocumentRules& rules, HeaderProblem problem)
{
    const bool sale = rules.isSale();
    switch (problem) {
    case HeaderProblem::None: return {};
    case HeaderProblem::Date:
        // The third language is left empty in every header message.
        return {u"ข้อมูล วันที่ ไม่ถูกต้อง ..."_s, sale ? u"Date incorrect ..."_s : u"Data Date Error ..."_s, {}};
    case HeaderProblem::Credit:
        return {u"ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ..."_s, sale ? u"Credit incorrect ..."_s : u"Data Credit Error ..."_s, {}};
    case HeaderProblem::Staff:
        return {u"ข้อมูล พนักงาน ไม่ถูกต้อง ..."_s, sale ? u"Sales incorrect ..."_s : u"Data Sales Error ..."_s, {}};
    case HeaderProblem::Party:
        if (sale)
            return {u"ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ "_s, u"Custermer incorrect..."_s, {}};
        return {u"ขาดรายละเอียดผู้ขาย ไม่สามรถบันทึกได้ "_s, u"Sales incorrect..."_s, {}};
    }
    return {};
}

QString headerPBill(const QString& dueDate, int kind, const QString& partyCode)
{
    // The due date's characters 8–9 and 3–4 are taken. A due date written "25/12/2024", kind 3 and
    // party "C001" give "02412" + "3" + "C001". An empty due date gives "0" followed by the kind
    // and the party.
    return u"0"_s + dueDate.mid(8, 2) + dueDate.mid(3, 2) + QString::number(kind) + partyCode;
}

QString staffNumber(Db& db, const QString& staffName)
{
    // Two staff of one name: the lower code, the same on every engine.
    return db
        .scalar(u"select sale_no from sale where sale_name = :psale_name order by sale_no limit 1"_s,
            {{u":psale_name"_s, staffName}}, QString())
        .toString();
}

Tr documentLockMessage()
{
    return sameInAll(u"ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "_s);
}

namespace {

// The columns a Save writes from the screen; the rest are the stored ones
// (an edit) or empty (a new header).
Row headerRow(const DocumentRules& rules, const DocumentHeader& h)
{
    // inv_no is not in the row: insertHeader adds it in front of the row, and saveHeader uses it
    // only in the where clause.
    Row row {
        {u"of_no"_s, textValue(h.of_no)},
        {u"ret_no"_s, textValue(h.ret_no)},
        {u"ref_bill"_s, textValue(h.ref_bill)},
        {u"p_bill"_s, textValue(h.p_bill)},
        {u"inv_type"_s, textValue(h.inv_type)},
        {u"inv_date"_s, textValue(h.inv_date)},
        {u"inv_time"_s, textValue(h.inv_time)},
        {u"warn_date"_s, textValue(h.warn_date)},
        {u"ret_date"_s, textValue(h.ret_date)},
        {u"cust_no"_s, textValue(h.cust_no)},
        {u"cust_name"_s, textValue(h.cust_name)},
        {u"cust_card"_s, textValue(h.cust_card)},
        {u"sale_no"_s, textValue(h.sale_no)},
        {u"sale_name"_s, textValue(h.sale_name)},
        {u"ref_order"_s, textValue(h.ref_order)},
        {u"tax_rate"_s, h.tax_rate.toVariant()},
        {u"total"_s, h.total.toVariant()},
        {u"tax"_s, h.tax.toVariant()},
        {u"sum_total"_s, h.sum_total.toVariant()},
        {u"due_date"_s, textValue(h.due_date)},
        {u"get_bill"_s, textValue(h.get_bill)},
        {u"fg_bill"_s, h.fg_bill},
        {u"get_money"_s, textValue(h.get_money)},
        {u"fg_money"_s, h.fg_money},
        {u"money_ok"_s, textValue(h.money_ok)},
        {u"fg_ok"_s, h.fg_ok},
        {u"cust_cre"_s, textValue(h.cust_cre)},
        {u"cust_disc"_s, h.cust_disc.toVariant()},
        {u"earn"_s, h.earn.toVariant()},
        {u"discount"_s, h.discount.toVariant()},
        {u"fp"_s, textValue(h.fp)},
        {u"fg_end"_s, textValue(h.fg_end)},
        {u"fg_bye"_s, textValue(h.fg_bye)},
    };
    if (rules.isSale()) {
        row.append({u"cust_birth"_s, textValue(h.cust_birth)});
        row.append({u"after_discount"_s, h.after_discount.toVariant()});
    }
    return row;
}

// The header as the screen's fields make it, over the stored one.
DocumentHeader headerFromInput(
    const DocumentRules& rules, const HeaderInput& input, DocumentHeader h, const QString& saleNo)
{
    // A missing credit position counts as cash. fg_ok is 1 only for cash, and cust_cre stores the
    // position as text.
    const int position = input.creditPosition.value_or(kCashTerm);
    h.cust_no = input.cust_no.trimmed();
    h.cust_name = input.cust_name;
    h.cust_card = input.cust_card;
    h.cust_birth = input.cust_birth;
    h.inv_date = input.inv_date.trimmed();
    h.sale_name = input.sale_name;
    h.sale_no = saleNo;
    h.ref_order = input.ref_order;
    h.fg_ok = position == kCashTerm ? 1 : 0;
    h.cust_cre = QString::number(position);
    h.due_date = documentDueDate(h.inv_date, position, input.typedDueDate);
    h.p_bill = headerPBill(h.due_date, rules.kind, h.cust_no);
    // Kinds that isVat marks store no header discount. A purchase header copies its discount into
    // cust_disc. A sale keeps the typed cust_disc and turns a negative deposit into zero.
    const Money discount = rules.isVat() ? Money() : input.discount;
    h.discount = discount;
    if (rules.isSale()) {
        h.cust_disc = input.cust_disc;
        h.earn = input.deposit.isNegative() ? Money() : input.deposit;
    } else {
        h.cust_disc = discount;
    }
    return h;
}

}  // namespace

void insertHeader(Tx& tx, const DocumentRules& rules, const QString& number, const HeaderInput& input)
{
    // Branch, document type digit, time and the kind's tax rate are set only here, so an edited
    // header keeps its stored values of them.
    DocumentHeader h;
    h.of_no = rules.branchNo;
    h.inv_type = QString(rules.documentKind().digit());
    h.inv_time = input.inv_time;
    h.tax_rate = Money::fromUnits(rules.documentKind().newTaxRate);
    // The staff lookup goes through the write's own connection.
    h = headerFromInput(rules, input, h, staffNumber(tx.db(), input.sale_name));
    // A new header has no lines yet, so its totals come from an empty line list with the header's
    // discount and deposit.
    const DocumentTotals totals = documentTotals(rules, {}, h.discount, h.earn);
    h.total = totals.total;
    h.discount = totals.discount;
    h.tax = totals.tax;
    h.sum_total = totals.sumTotal;
    h.after_discount = totals.afterDiscount;
    tx.insert(rules.documentKind().headerTable, Row {{u"inv_no"_s, number}} + headerRow(rules, h));
}

SaveHeaderResult saveHeader(Db& db, const DocumentRules& rules, const HeaderInput& input,
    const std::optional<DocumentHeader>& stored, const NumberPlan* plan, const Tr& failure)
{
    SaveHeaderResult result;
    const DocumentKind& kind = rules.documentKind();
    // With no stored header, the number is taken inside the same write as the insert, so the two
    // succeed or fail together. A new header without a plan fails the write.
    result.saved = db.write(failure, [&](Tx& tx) {
        if (!stored) {
            if (!plan)
                tx.fail(u"a new header without a number"_s);
            result.number = takeNumber(tx, *plan);
            insertHeader(tx, rules, result.number, input);
            return;
        }
        result.number = stored->inv_no;
        // An edit starts from the stored header, so any column the screen does not set is written
        // back as it was read.
        const DocumentHeader h = headerFromInput(rules, input, *stored, staffNumber(db, input.sale_name));
        tx.update(kind.headerTable, headerRow(rules, h), u"where inv_no = :pinv_no"_s, {{u":pinv_no"_s, h.inv_no}});
        // The lines keep copies of the header's date and party.
        tx.exec(u"update "_s + kind.lineTable
                    + u" set inv_date = :pinv_date, cust_no = :pcust_no where inv_no = :pinv_no"_s,
            {{u":pinv_date"_s, h.inv_date}, {u":pcust_no"_s, h.cust_no}, {u":pinv_no"_s, h.inv_no}});
        // The totals are rewritten because the edit may have changed the header's discount.
        rewriteTotalsIn(tx, rules, h.inv_no);
    });
    return result;
}

// ---- Lines ----

LineProblem checkLineValues(const DocumentRules& rules, const LineInput& input)
{
    // A sale line must name a product code. A line of another kind may have no code as long as it
    // has a name.
    if (input.pro_no.trimmed().isEmpty() && (rules.isSale() || input.pro_name.trimmed().isEmpty()))
        return LineProblem::NoProduct;
    // A zero quantity is refused along with a negative one.
    if (input.quantity <= Money())
        return LineProblem::BadQuantity;
    if (input.unitPrice.isNegative() || input.costPrice.isNegative())
        return LineProblem::BadPrice;
    for (const Money& price : input.salePrices) {
        if (price.isNegative())
            return LineProblem::BadPrice;
    }
    // The discount is a percentage: 0 and 100 are allowed, and anything outside that range is
    // refused.
    if (input.discount.isNegative() || input.discount > kHundred)
        return LineProblem::BadDiscount;
    // The expiry report reads the date: it is empty or a date.
    if (!input.exp_date.trimmed().isEmpty() && !IsValidDocumentDateText(input.exp_date))
        return LineProblem::BadExpiry;
    return LineProblem::None;
}

LineResult saveLine(Db& db, const DocumentRules& rules, const QString& number, const LineInput& input)
{
    LineResult result;
    result.problem = checkLineValues(rules, input);
    if (result.problem != LineProblem::None)
        return result;

    const DocumentKind& kind = rules.documentKind();
    const bool registered = !input.pro_no.isEmpty();
    LineProblem refusal = LineProblem::None;
    const KeptStatements kept(db);  // every line saved runs them again
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        // refuse records the reason and then throws through tx.fail. The code after each refuse
        // call runs only when nothing was refused, which is why header and old can be used without
        // further checks.
        auto refuse = [&](LineProblem problem) {
            refusal = problem;
            tx.fail(u"refused"_s);
        };
        const std::optional<HeaderCopies> header = headerCopiesIn(tx, rules, number);
        if (!header)
            refuse(LineProblem::NoDocument);
        std::optional<StoredLine> old;
        if (input.autoId) {
            old = storedLineIn(tx, rules, number, *input.autoId);
            if (!old)
                refuse(LineProblem::NoDocument);
            // An edited sale line may change its lot but not its product.
            if (rules.isSale() && old->pro_no != input.pro_no)
                refuse(LineProblem::ProductChanged);
        }
        // Both the new and the old product codes are passed, so a line moved between products
        // covers both. A new line passes an empty old code.
        lockProductRows(tx, {input.pro_no, old ? old->pro_no : QString()});
        const LineProblem stock = checkStockIn(tx, rules, input, old, &result.balance);
        if (stock != LineProblem::None)
            refuse(stock);

        const LineAmounts amounts =
            saleLineAmounts(input.unitPrice, input.quantity, input.discount, input.taxRate, rules.taxMode());
        const QString today = DateToDisplayText(korvel::today());
        // The warranty end is kept from the stored line unless a period is typed. A typed period
        // is counted from today, not from the document's date.
        QString warnDate = old ? old->warn_date : QString();
        if (!input.warrantyPeriod.trimmed().isEmpty())
            warnDate = WarrantyEndForTerm(today, input.warrantyPeriod);
        // An edit keeps the stored v_status. A new sale line takes type_vat as documentRulesFor
        // read it, and a new line of another kind gets "0".
        const QString vStatus = old ? old->v_status : (rules.isSale() ? rules.typeVat : u"0"_s);

        // earn is 1.0 on a new line. fg_bill, p_bill and earn come from the stored line on an
        // edit, so a line's save never resets them.
        Row row {
            {u"inv_no"_s, number},
            {u"of_no"_s, textValue(rules.branchNo)},
            {u"inv_date"_s, header->inv_date},
            {u"inv_time"_s, header->inv_time},
            {u"cust_no"_s, header->cust_no},
            {u"pro_no"_s, textValue(input.pro_no)},
            {u"pro_name"_s, textValue(input.pro_name)},
            {u"pro_mix"_s, textValue(input.pro_mix)},
            {u"attrib"_s, textValue(input.attrib)},
            {u"attrib2"_s, textValue(input.attrib2)},
            {u"pro_qty"_s, input.quantity.toVariant()},
            {u"pro_unit"_s, textValue(input.pro_unit)},
            {u"unit_price"_s, input.unitPrice.toVariant()},
            {u"earn"_s, old ? old->earn.toVariant() : QVariant(1.0)},
            {u"warn_date"_s, textValue(warnDate)},
            {u"discount"_s, input.discount.toVariant()},
            {u"v_status"_s, textValue(vStatus)},
            {u"price"_s, amounts.price.toVariant()},
            {u"s_price"_s, rules.isSale() ? input.costPrice.toVariant() : QVariant(0.0)},
            {u"fg_bill"_s, old ? old->fg_bill : 0},
            {u"p_bill"_s, old ? textValue(old->p_bill) : u""_s},
            {u"tax_rate"_s, input.taxRate.toVariant()},
            {u"tax"_s, amounts.tax.toVariant()},
            {u"total"_s, amounts.total.toVariant()},
            {u"cut_stock"_s, textValue(input.cut_stock)},
            {u"stk_post"_s, movementCodeOf(rules.kind, registered)},
        };
        // Only kinds other than sales store the price type, the expiry date and the five sale
        // price levels, in the order of the levels array.
        if (!rules.isSale()) {
            row.append({u"type_price"_s, textValue(input.type_price)});
            row.append({u"exp_date"_s, textValue(input.exp_date)});
            static const std::array<QString, 5> levels {
                u"pro_sprice"_s, u"pro_sp2"_s, u"pro_sp3"_s, u"pro_sp4"_s, u"pro_sp5"_s};
            for (size_t i = 0; i < levels.size(); ++i)
                row.append({levels[i], input.salePrices[i].toVariant()});
        }
        if (old) {
            // The update matches on auto alone; storedLineIn has already checked that the id
            // belongs to this document.
            tx.update(kind.lineTable, row, u"where auto = :pauto"_s, {{u":pauto"_s, *input.autoId}});
            result.autoId = *input.autoId;
        } else {
            // insert returns the new line's auto id, which isLatestReceipt then compares.
            result.autoId = tx.insert(kind.lineTable, row);
        }
        // The product's prices change only for the kinds and cut_stock values that
        // receivedLineUpdatesProduct accepts, and only from the product's latest receipt line. The
        // lot default is passed only for a new line.
        if (registered && receivedLineUpdatesProduct(rules.kind, input.cut_stock)
            && isLatestReceipt(tx, input.pro_no, result.autoId)) {
            updateProductFromReceivedLine(tx, ReceivedPrices {input.pro_no, input.unitPrice, input.salePrices,
                                                  input.type_price, old ? std::nullopt : input.lotDefault});
        }
        // The header as read at the start: a line's save changes only its totals.
        rewriteTotalsWith(tx, rules, number, header->discount, header->deposit);
    });
    // A recorded refusal is reported as itself. Any other failure of the write becomes
    // WriteFailed, for which lineProblemMessage has no text.
    if (!written)
        result.problem = refusal != LineProblem::None ? refusal : LineProblem::WriteFailed;
    return result;
}

std::optional<Tr> lineProblemMessage(const DocumentRules& rules, LineProblem problem, const LineInput& input)
{
    const bool sale = rules.isSale();
    // The product code and lot, separated by two spaces, as quoted in the duplicate-lot messages.
    const QString named = input.pro_no + u"  "_s + input.attrib;
    switch (problem) {
    case LineProblem::None:
    case LineProblem::WriteFailed: return std::nullopt;
    case LineProblem::NoProduct:
        if (sale)
            return Tr {u"ยังไม่ได้ใส่รายการสินค้า...."_s, u"No product data...."_s, {}};
        return Tr {u"ยังไม่มีรายกา สินค้า ...."_s, u"No product data ...."_s, u"ຍິງໄມ່ມີຮາຍກາຮສຶນຕ້າ ...."_s};
    case LineProblem::BadQuantity:
        return Tr {u"จำนวนต้องมากกว่า 0 ..."_s, u"Quantity must be above 0 ..."_s, u"ຈຳນວນຕ້ອງຫລາຍກວ່າ 0 ..."_s};
    case LineProblem::BadPrice:
        return Tr {u"ราคาต้องไม่ติดลบ ..."_s, u"Prices cannot be negative ..."_s, u"ລາຄາຕ້ອງບໍ່ຕິດລົບ ..."_s};
    case LineProblem::BadDiscount:
        return Tr {u"ส่วนลดต้องอยู่ระหว่าง 0 ถึง 100 % ..."_s, u"Discount must be 0 to 100 % ..."_s,
            u"ສ່ວນຫລຸດຕ້ອງຢູ່ລະຫວ່າງ 0 ຫາ 100 % ..."_s};
    case LineProblem::BadExpiry:
        return Tr {u"ข้อมูล วันสิ้นอายุ ไม่ถูกต้อง ..."_s, u"Expire date incorrect ..."_s, u"ວັນໝົດອາຍຸ ບໍ່ຖືກຕ້ອງ ..."_s};
    case LineProblem::NotEnoughStock:
        return Tr {u"จำนวนไม่พอ..."_s, sale ? u"Quantity not enough..."_s : u"Quantity not enauge..."_s, {}};
    case LineProblem::DuplicateLot:
        return Tr {u"รหัสสินค้า และ Lot-NO. หรือ SN ซ้ำ "_s + named + u" ไม่สามารถบันทึกได้ ตรวจสอบด้วย... "_s,
            u"Duplicate Lot-NO. or SN : "_s + named + u" Cannot save... "_s,
            u"Duplicate  Lot-NO. or  SN : "_s + named + u" Cannot save... "_s};
    case LineProblem::LotStockTooLow:
        return Tr {u"Product not enought ไม่สามารถลบได้ จำนวนที่เหลือไม่พอ... "_s, u"Cannot Delete... Product not enought."_s,
            u"Product not enought ໄມ່ສາມາຮຸລບໄດ້ ຂຳນວນທີ່ເຫລືອໄມ່ພອ"_s};
    case LineProblem::ProductChanged:
        return sameInAll(u"การแก้ไข ไม่สามารถเปลี่ยนเป็นสินค้าอื่นได้...\nถ้าต้องการเปลี่ยน ต้องลบรายการนี้ก่อน แล้วเพิ่มใหม่"_s);
    case LineProblem::NoDocument: return Tr {u"ไม่พบใบสำคัญนี้ ..."_s, u"Document not found ..."_s, u"ບໍ່ພົບໃບສຳຄັນນີ້ ..."_s};
    }
    return std::nullopt;
}

DeleteLineResult deleteLine(Db& db, const DocumentRules& rules, const QString& number, qint64 autoId)
{
    // Failed stays the answer when the write fails for a reason other than the two checked ones.
    DeleteLineResult refusal = DeleteLineResult::Failed;
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        const std::optional<StoredLine> line = storedLineIn(tx, rules, number, autoId);
        if (!line) {
            refusal = DeleteLineResult::NotFound;
            tx.fail(u"no line"_s);
        }
        lockProductRows(tx, {line->pro_no});
        // A received line with stk_post 2 can be deleted only if its lot still holds its whole
        // quantity. For example, 10 received and 7 sold leaves 3, which is less than 10, so the
        // result is LotStockTooLow.
        if (rules.isGoodsReceived() && line->stk_post == 2
            && lotStockIn(tx, line->pro_no, line->attrib) < line->quantity) {
            refusal = DeleteLineResult::LotStockTooLow;
            tx.fail(u"lot stock"_s);
        }
        tx.exec(u"delete from "_s + rules.documentKind().lineTable + u" where auto = :p_inv_auto"_s,
            {{u":p_inv_auto"_s, autoId}});
        // The header's totals are rewritten in the same write, from the lines that remain.
        rewriteTotalsIn(tx, rules, number);
    });
    return written ? DeleteLineResult::Deleted : refusal;
}

DeleteDocumentResult deleteDocument(Db& db, const DocumentRules& rules, const QString& number)
{
    const DocumentKind& kind = rules.documentKind();
    bool hasLines = false;
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        // A document is deleted only when it has no lines left. The lines go first, one by one,
        // through deleteLine and its stock check.
        QSqlQuery lines = tx.exec(
            u"select auto from "_s + kind.lineTable + u" where inv_no = :pinv_no limit 1"_s, {{u":pinv_no"_s, number}});
        if (lines.next()) {
            hasLines = true;
            tx.fail(u"the document has lines"_s);
        }
        lines.finish();
        QSqlQuery removed =
            tx.exec(u"delete from "_s + kind.headerTable + u" where inv_no = :pinv_no"_s, {{u":pinv_no"_s, number}});
        // Exactly one header row must be removed, or the write fails and nothing is deleted.
        if (removed.numRowsAffected() != 1)
            tx.fail(u"no header "_s + number);
        // The counters are resynced within the same write, after the header is removed.
        resyncCounters(tx);
    });
    if (written)
        return DeleteDocumentResult::Deleted;
    return hasLines ? DeleteDocumentResult::HasLines : DeleteDocumentResult::Failed;
}

QList<TotalsLine> storedTotalsLines(Db& db, const DocumentRules& rules, const QString& number)
{
    QSqlQuery query = db.select(totalsLinesSql(rules), {{u":pinv_no"_s, number}});
    return totalsLinesFrom(query);
}

// ---- Prices of a line ----

QList<Money> earlierPrices(Db& db, const DocumentRules& rules, const QString& proNo, const QString& partyNo)
{
    // The distinct prices this kind's lines have used for the product and party, from lowest to
    // highest. The list is empty when there are none.
    QSqlQuery query = db.select(u"select distinct unit_price from "_s + rules.documentKind().lineTable
                                    + u" where pro_no = :ppro_no and cust_no = :pcust_no order by unit_price"_s,
        {{u":ppro_no"_s, proNo}, {u":pcust_no"_s, partyNo}});
    QList<Money> prices;
    while (query.next())
        prices.append(Money::fromVariant(query.value(0)));
    return prices;
}

QStringList receivedLots(Db& db, const QString& proNo)
{
    // The lots are taken from every order1 line of the product, whatever its stk_post; empty lot
    // texts are left out.
    QSqlQuery query =
        db.select(u"select distinct attrib from order1 where pro_no = :qpro_no and attrib <> '' order by attrib"_s,
            {{u":qpro_no"_s, proNo}});
    QStringList lots;
    while (query.next())
        lots << query.value(0).toString();
    return lots;
}

std::optional<PriceLevels> saleLevelsForLot(Db& db, const QString& proNo, const QString& lot, const QString& cutStock)
{
    QSqlQuery query;
    // With cut_stock "1" the prices come from the lot's own latest receipt line; with any other
    // value they come from the product row.
    if (cutStock == u"1"_s) {
        // "The last row" is the last line received, by entry order.
        query = db.select(u"select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from order1 where pro_no = :ppro_no "
                          u"and attrib = :pattrib and stk_post = 2.00 order by auto desc limit 1"_s,
            {{u":ppro_no"_s, proNo}, {u":pattrib"_s, textValue(lot)}});
    } else {
        query =
            db.select(u"select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from product where pro_no = :ppro_no"_s,
                {{u":ppro_no"_s, proNo}});
    }
    if (!query.next())
        return std::nullopt;
    // The five columns are read in select order, from pro_sprice as level 0 to pro_sp5 as level 4.
    PriceLevels levels {};
    for (int i = 0; i < 5; ++i)
        levels[i] = Money::fromVariant(query.value(i));
    return levels;
}

std::optional<int> applicableLevel(
    const QString& typePrice, const Thresholds& thresholds, Money quantity, const QString& customerGrade)
{
    // With price type "0", thresholds {1, 10, 50, 100, 500} and a quantity of 60 give level 2. A
    // quantity below the first threshold gives no level.
    if (typePrice == u"0"_s) {
        // The highest level whose threshold the quantity reaches.
        for (int level = 4; level >= 0; --level) {
            if (quantity >= thresholds[level])
                return level;
        }
        return std::nullopt;
    }
    if (typePrice == u"1"_s) {
        // With price type "1", a single grade letter A to E gives levels 0 to 4. The match is
        // case-sensitive, so "c", "AB" or an empty grade give no level, and so does any other
        // price type.
        const qsizetype level = customerGrade.trimmed().size() == 1 ? u"ABCDE"_s.indexOf(customerGrade.trimmed()) : -1;
        if (level >= 0)
            return int(level);
    }
    return std::nullopt;
}

Money saleUnitPrice(Db& db, const QString& proNo, const QString& lot, const QString& cutStock, const QString& typePrice,
    const Thresholds& thresholds, Money quantity, const QString& customerGrade)
{
    const std::optional<PriceLevels> levels = saleLevelsForLot(db, proNo, lot, cutStock);
    const std::optional<int> level = applicableLevel(typePrice, thresholds, quantity, customerGrade);
    // The price is zero when there is no price row or no level applies.
    return levels && level ? (*levels)[*level] : Money();
}

// ---- The authorisation prompt ----

bool authoriseDocumentChange(Db& db, const DocumentRules& rules, const QString& name, const QString& password)
{
    if (name.isEmpty())
        return false;
    QSqlQuery query =
        db.select(u"select passwd, ac1, ac9 from market where usrname = :pusrname"_s, {{u":pusrname"_s, name}});
    // Every row of that user name is tried. The first row whose password matches, whose ac1 is at
    // most 3 and, for sales, whose ac9 is not 0 grants the change.
    while (query.next()) {
        if (!verifyPassword(password, query.value(0).toString()))
            continue;
        if (query.value(1).toInt() > 3)
            continue;
        if (rules.isSale() && query.value(2).toInt() == 0)
            continue;
        return true;
    }
    return false;
}

}  // namespace korvel
