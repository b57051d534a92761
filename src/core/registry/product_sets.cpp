/*
 * Reads and edits product sets (the suit table and its suit1 lines) and copies a set's lines into
 * an open invoice or quotation. Every change runs inside one db.tryWrite call. The lambda records
 * in a captured flag which check it failed (duplicate code, missing set or product, short stock),
 * and after a failed write the outcome returned is chosen from that flag. enterSet reads the set's
 * lines with readSetLines before its write begins, and hands the header totals to the caller's
 * totalsOf, which runs on the same transaction after the lines are inserted.
 */
#include "core/registry/product_sets.h"

#include "core/db/connection.h"
#include "core/db/stock.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Kinds 7 and 8 are quotations. Any other kind is handled as an invoice, so its lines go to
// invoice1 and its stock is checked.
bool isQuotation(int kind)
{
    return kind == 7 || kind == 8;
}

using Status = RegistryOutcome::Status;

// Builds a Refused outcome with no key; `column` names the input field to point the user at, empty
// when there is none.
RegistryOutcome refusal(const Tr& message, const QString& column = {})
{
    return RegistryOutcome {Status::Refused, message, column, {}};
}

// Shared by saveSet and saveSetLine for a failed write that no captured flag explains.
const Tr kSaveFailed = sameInAll(u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s);
// Unlike the sameInAll texts, this one carries separate Thai, English and third-language texts.
const Tr kNoSetName {u"ไม่มีรายชื่อสินค้าจักเป็นชุด..."_s, u"No Product sets Name..."_s, u"No Product sets Name..."_s};

}  // namespace

// Codes only, in the database's ordering of suit_no; readSets returns the same rows with their
// names.
QStringList setCodes(Db& db)
{
    QStringList codes;
    QSqlQuery query = db.select(u"select suit_no from suit order by suit_no"_s);
    while (query.next())
        codes.append(query.value(0).toString());
    return codes;
}

// Columns are read by position through `c`, so the select list and the assignments below must stay
// in the same order. An unknown set code gives an empty list.
QList<SetLine> readSetLines(Db& db, const QString& setCode)
{
    QList<SetLine> lines;
    QSqlQuery query = db.select(u"select auto, pro_no, pro_name, pro_unit, pro_group, cut_stock, warn_date, pro_qty, "
                                u"unit_price, earn, discount, tax_rate, stk_post from suit1 where suit_no = :pcode "
                                u"order by auto"_s,
        {{u":pcode"_s, setCode}});
    while (query.next()) {
        SetLine line;
        int c = 0;
        line.autoId = query.value(c++).toLongLong();
        line.pro_no = query.value(c++).toString();
        line.pro_name = query.value(c++).toString();
        line.pro_unit = query.value(c++).toString();
        line.pro_group = query.value(c++).toString();
        line.cut_stock = query.value(c++).toString();
        line.warn_date = query.value(c++).toString();
        line.pro_qty = Money::fromVariant(query.value(c++));
        line.unit_price = Money::fromVariant(query.value(c++));
        line.earn = Money::fromVariant(query.value(c++));
        line.discount = Money::fromVariant(query.value(c++));
        line.tax_rate = Money::fromVariant(query.value(c++));
        line.stk_post = query.value(c++).toInt();
        lines.append(line);
    }
    return lines;
}

// The lines are read before tryWrite starts, outside the transaction. An empty set inserts no
// lines but still recomputes and updates the document header.
SetEntry enterSet(
    Db& db, const SetTarget& target, const QString& setCode, const std::function<DocumentTotals(Tx&)>& totalsOf)
{
    const QList<SetLine> lines = readSetLines(db, setCode);
    const bool quotation = isQuotation(target.kind);
    // The document's kind and VAT type together choose how saleLineAmounts splits each line into
    // price, tax and total.
    const TaxMode mode {target.kind, target.typeVat};
    SetEntry entry;
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        // Quotations move no stock; sales check each product once, its quantities added up.
        if (!quotation) {
            // Quantities are summed per product over lines whose cut_stock is "1", and `order`
            // keeps the products in set order rather than hash order. Example: lines A 2, B 1, A 3
            // give wanted A=5, B=1 and order A, B.
            QHash<QString, Money> wanted;
            QStringList order;
            for (const SetLine& line : lines) {
                if (line.cut_stock != u"1"_s)
                    continue;
                if (!wanted.contains(line.pro_no))
                    order.append(line.pro_no);
                wanted[line.pro_no] += line.pro_qty;
            }
            for (const QString& code : std::as_const(order)) {
                // A product is short when its stock minus the summed quantity is below zero; stock
                // equal to the wanted amount passes. Example: stock 4 with 5 wanted gives -1,
                // which is refused.
                if (productStock(db, code) - wanted.value(code) < Money()) {
                    // The status and code are stored in `entry` before tx.fail, so after tryWrite
                    // returns they still select the stock message.
                    entry.status = SetEntry::Status::NotEnoughStock;
                    entry.productCode = code;
                    tx.fail(u"not enough stock"_s);
                }
            }
        }
        const QString lineTable = quotation ? u"quotation1"_s : u"invoice1"_s;
        for (const SetLine& line : lines) {
            // Each product row supplies its default lot and its buying price. A product that is
            // not found leaves the lot empty and the cost at 0, and the line is still inserted.
            QSqlQuery product = tx.exec(
                u"select lot_default, pro_bprice from product where pro_no = :pcode"_s, {{u":pcode"_s, line.pro_no}});
            QString lot = u""_s;
            Money costPrice;
            if (product.next()) {
                lot = textValue(product.value(0).toString());
                costPrice = Money::fromVariant(product.value(1));
            }
            // Releases the product select before the insert that follows on the same transaction.
            product.finish();
            // The set line's own discount is not used: each line is priced with a zero discount,
            // and its discount column is written as 0.
            const LineAmounts amounts = saleLineAmounts(line.unit_price, line.pro_qty, Money(), line.tax_rate, mode);
            // The header's branch, number, date, time and customer are copied onto every line.
            // Quotation lines get stk_post 4, while invoice lines keep the set line's stk_post.
            tx.insert(lineTable,
                Row {{u"of_no"_s, textValue(target.branch)}, {u"inv_no"_s, target.number},
                    {u"inv_date"_s, textValue(target.date)}, {u"inv_time"_s, textValue(target.time)},
                    {u"cust_no"_s, textValue(target.customerCode)}, {u"pro_qty"_s, line.pro_qty.toVariant()},
                    {u"pro_no"_s, line.pro_no}, {u"pro_name"_s, textValue(line.pro_name)},
                    {u"pro_unit"_s, textValue(line.pro_unit)}, {u"attrib"_s, lot}, {u"earn"_s, line.earn.toVariant()},
                    {u"warn_date"_s, textValue(line.warn_date)}, {u"s_price"_s, costPrice.toVariant()},
                    {u"unit_price"_s, line.unit_price.toVariant()}, {u"discount"_s, Money().toVariant()},
                    {u"price"_s, amounts.price.toVariant()}, {u"tax_rate"_s, line.tax_rate.toVariant()},
                    {u"tax"_s, amounts.tax.toVariant()}, {u"total"_s, amounts.total.toVariant()},
                    {u"cut_stock"_s, textValue(line.cut_stock)}, {u"stk_post"_s, quotation ? 4 : line.stk_post}});
        }
        // totalsOf runs after the inserts and on the same transaction, so its sums include the
        // lines just written.
        const DocumentTotals totals = totalsOf(tx);
        const Row header {{u"total"_s, totals.total.toVariant()}, {u"discount"_s, totals.discount.toVariant()},
            {u"after_discount"_s, totals.afterDiscount.toVariant()}, {u"tax"_s, totals.tax.toVariant()},
            {u"sum_total"_s, totals.sumTotal.toVariant()}};
        Binds binds = updateBinds(header);
        binds.append({u":pinv_no"_s, target.number});
        const QString headerTable = quotation ? u"quotation"_s : u"invoice"_s;
        // Exactly one header row must match the document number. None, or more than one, fails the
        // whole write, so the lines inserted above are not kept either.
        if (tx.exec(updateSql(headerTable, columnsOf(header), u"where inv_no = :pinv_no"_s), binds).numRowsAffected()
            != 1)
            tx.fail(u"the document header is missing"_s);
    });
    // `entry` is still Entered here, with no message.
    if (written)
        return entry;
    // Only the stock check sets NotEnoughStock, so every other failure falls through to the
    // generic Failed message.
    if (entry.status == SetEntry::Status::NotEnoughStock) {
        entry.message = sameInAll(u"สินค้ารหัส  "_s + entry.productCode + u"  มีจำนวนไม่พอ ..."_s);
        return entry;
    }
    entry.status = SetEntry::Status::Failed;
    entry.message = sameInAll(u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s);
    return entry;
}

QList<std::pair<QString, QString>> readSets(Db& db)
{
    QList<std::pair<QString, QString>> sets;
    QSqlQuery query = db.select(u"select suit_no, suit_name from suit order by suit_no"_s);
    while (query.next())
        sets.append({query.value(0).toString(), query.value(1).toString()});
    return sets;
}

// A null scalar means no row matched; the code is matched as given, not trimmed.
bool setExists(Db& db, const QString& code)
{
    return !db.scalar(u"select suit_no from suit where suit_no = :pcode"_s, {{u":pcode"_s, code}}).isNull();
}

// Emptiness is checked on the trimmed code, but the code is stored and matched as given, so any
// surrounding spaces are kept.
RegistryOutcome saveSet(Db& db, const QString& code, const QString& name, bool adding)
{
    if (code.trimmed().isEmpty())
        return refusal(sameInAll(u"ไม่มีรหัสข้อมูล..."_s), u"suit_no"_s);
    bool duplicate = false;
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        // When adding, existing rows with the code are counted inside the write. A match sets
        // `duplicate`, so the caller gets a refusal on suit_no instead of a failure.
        if (adding) {
            QSqlQuery same = tx.exec(u"select count(*) from suit where suit_no = :pcode"_s, {{u":pcode"_s, code}});
            if (same.next() && same.value(0).toInt() > 0) {
                duplicate = true;
                tx.fail(u"duplicate set code"_s);
            }
            tx.insert(u"suit"_s, Row {{u"suit_no"_s, code}, {u"suit_name"_s, textValue(name)}});
            return;
        }
        // A rename matches by code and must change exactly one row; an unknown code ends as Failed
        // with kSaveFailed.
        if (tx.exec(u"update suit set suit_name = :pname where suit_no = :pcode"_s,
                  {{u":pname"_s, textValue(name)}, {u":pcode"_s, code}})
                .numRowsAffected()
            != 1)
            tx.fail(u"no set has the code"_s);
    });
    // The outcome's key is the code exactly as it was passed in.
    if (written)
        return RegistryOutcome {Status::Done, {}, {}, code};
    if (duplicate)
        return refusal(sameInAll(u"รหัสซ้ำ..."_s), u"suit_no"_s);
    return RegistryOutcome {Status::Failed, kSaveFailed, {}, {}};
}

RegistryOutcome deleteSet(Db& db, const QString& code)
{
    // The line count and the delete share one write. A set that still has lines is refused, and
    // deleting a code that no set has ends as Failed.
    bool hasLines = false;
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        QSqlQuery lines = tx.exec(u"select count(*) from suit1 where suit_no = :pcode"_s, {{u":pcode"_s, code}});
        if (lines.next() && lines.value(0).toInt() > 0) {
            hasLines = true;
            tx.fail(u"the set has lines"_s);
        }
        lines.finish();
        if (tx.exec(u"delete from suit where suit_no = :pcode"_s, {{u":pcode"_s, code}}).numRowsAffected() < 1)
            tx.fail(u"no set has the code"_s);
    });
    if (written)
        return RegistryOutcome {Status::Done, {}, {}, code};
    if (hasLines)
        return refusal(sameInAll(u"ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน..."_s));
    return RegistryOutcome {Status::Failed, sameInAll(u"ไม่สามารถลบรายการได้..."_s), {}, {}};
}

RegistryOutcome saveSetLine(Db& db, const SetLineInput& input)
{
    // These checks need no database and run before any write is opened.
    if (input.setCode.isEmpty())
        return refusal(kNoSetName);
    if (input.proNo.isEmpty())
        return refusal(sameInAll(u"ยังไม่ได้ใส่รายการสินค้า...."_s), u"EditSearch"_s);
    // An empty quantity counts as 1 and an empty price as 0, so blank fields add one item at price
    // 0.
    const QString quantityText = input.quantity.trimmed().isEmpty() ? u"1"_s : input.quantity.trimmed();
    const QString priceText = input.unitPrice.trimmed().isEmpty() ? u"0"_s : input.unitPrice.trimmed();
    const auto quantity = Money::fromText(quantityText);
    // Zero passes. Only text that is not a number, or a value below zero, is refused, and the
    // refusal points at EditQty or EditPrice.
    if (!quantity || quantity->isNegative())
        return refusal(sameInAll(u"ตัวเลข...ไม่ถูกต้อง "_s), u"EditQty"_s);
    const auto price = Money::fromText(priceText);
    if (!price || price->isNegative())
        return refusal(sameInAll(u"ตัวเลข...ไม่ถูกต้อง "_s), u"EditPrice"_s);
    bool noSet = false;
    bool noProduct = false;
    // Starts as the edited line's auto, or 0 when adding, and is replaced by the id the insert
    // returns.
    qint64 autoId = input.autoId.value_or(0);
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        QSqlQuery set = tx.exec(u"select count(*) from suit where suit_no = :pcode"_s, {{u":pcode"_s, input.setCode}});
        if (!set.next() || set.value(0).toInt() == 0) {
            noSet = true;
            tx.fail(u"the set is gone"_s);
        }
        set.finish();
        // Name, unit, group, tax rate and stock flag come from the product table, not from the
        // input.
        QSqlQuery product = tx.exec(u"select pro_name, pro_unit, pro_group, tax_rate, cut_stock from product "
                                    u"where pro_no = :pcode"_s,
            {{u":pcode"_s, input.proNo}});
        if (!product.next()) {
            noProduct = true;
            tx.fail(u"the product is gone"_s);
        }
        // sum is quantity times price, while tax and total are stored as 0 and stk_post as 1,
        // whatever the product. Example: quantity 3 at 12.50 gives sum 37.50.
        const Row row {{u"suit_no"_s, input.setCode}, {u"pro_qty"_s, quantity->toVariant()}, {u"pro_no"_s, input.proNo},
            {u"pro_name"_s, textValue(product.value(0).toString())},
            {u"pro_unit"_s, textValue(product.value(1).toString())},
            {u"pro_group"_s, textValue(product.value(2).toString())}, {u"earn"_s, Money().toVariant()},
            {u"warn_date"_s, u""_s}, {u"unit_price"_s, price->toVariant()}, {u"discount"_s, Money().toVariant()},
            {u"sum"_s, (*quantity * *price).toVariant()},
            {u"tax_rate"_s, Money::fromVariant(product.value(3)).toVariant()}, {u"tax"_s, Money().toVariant()},
            {u"total"_s, Money().toVariant()}, {u"cut_stock"_s, textValue(product.value(4).toString())},
            {u"stk_post"_s, 1}};
        product.finish();
        // No autoId means a new line. An update rewrites every column of the row and must hit
        // exactly one line by auto.
        if (!input.autoId) {
            autoId = tx.insert(u"suit1"_s, row);
            return;
        }
        Binds binds = updateBinds(row);
        binds.append({u":pauto"_s, *input.autoId});
        if (tx.exec(updateSql(u"suit1"_s, columnsOf(row), u"where auto = :pauto"_s), binds).numRowsAffected() != 1)
            tx.fail(u"the line is gone"_s);
    });
    // The key carries the line's auto as text, which is the inserted id when adding.
    if (written)
        return RegistryOutcome {Status::Done, {}, {}, QString::number(autoId)};
    if (noSet)
        return refusal(kNoSetName);
    if (noProduct)
        return refusal(sameInAll(u"ยังไม่ได้ใส่รายการสินค้า...."_s), u"EditSearch"_s);
    return RegistryOutcome {Status::Failed, kSaveFailed, {}, {}};
}

RegistryOutcome deleteSetLine(Db& db, qint64 autoId)
{
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        if (tx.exec(u"delete from suit1 where auto = :pauto"_s, {{u":pauto"_s, autoId}}).numRowsAffected() != 1)
            tx.fail(u"the line is gone"_s);
    });
    // Success returns a default outcome with no key, unlike the other deletes here, which return
    // the code.
    if (written)
        return {};
    return RegistryOutcome {Status::Failed, sameInAll(u"ไม่สามารถลบรายการได้..."_s), {}, {}};
}

}  // namespace korvel
