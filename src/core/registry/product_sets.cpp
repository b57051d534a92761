#include "core/registry/product_sets.h"

#include "core/db/connection.h"
#include "core/db/stock.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

bool isQuotation(int kind)
{
    return kind == 7 || kind == 8;
}

}  // namespace

QStringList setCodes(Db& db)
{
    QStringList codes;
    QSqlQuery query = db.select(u"select suit_no from suit order by suit_no"_s);
    while (query.next())
        codes.append(query.value(0).toString());
    return codes;
}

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

SetEntry enterSet(
    Db& db, const SetTarget& target, const QString& setCode, const std::function<DocumentTotals(Tx&)>& totalsOf)
{
    const QList<SetLine> lines = readSetLines(db, setCode);
    const bool quotation = isQuotation(target.kind);
    const TaxMode mode {target.kind, target.typeVat};
    SetEntry entry;
    const WriteResult written = db.tryWrite([&](Tx& tx) {
        // Quotations move no stock; sales check each product once, its quantities added up.
        if (!quotation) {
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
                if (productStock(db, code) - wanted.value(code) < Money()) {
                    entry.status = SetEntry::Status::NotEnoughStock;
                    entry.productCode = code;
                    tx.fail(u"not enough stock"_s);
                }
            }
        }
        const QString lineTable = quotation ? u"quotation1"_s : u"invoice1"_s;
        for (const SetLine& line : lines) {
            QSqlQuery product = tx.exec(
                u"select lot_default, pro_bprice from product where pro_no = :pcode"_s, {{u":pcode"_s, line.pro_no}});
            QString lot = u""_s;
            Money costPrice;
            if (product.next()) {
                lot = textValue(product.value(0).toString());
                costPrice = Money::fromVariant(product.value(1));
            }
            product.finish();
            const LineAmounts amounts = saleLineAmounts(line.unit_price, line.pro_qty, Money(), line.tax_rate, mode);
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
        const DocumentTotals totals = totalsOf(tx);
        const Row header {{u"total"_s, totals.total.toVariant()}, {u"discount"_s, totals.discount.toVariant()},
            {u"after_discount"_s, totals.afterDiscount.toVariant()}, {u"tax"_s, totals.tax.toVariant()},
            {u"sum_total"_s, totals.sumTotal.toVariant()}};
        Binds binds = updateBinds(header);
        binds.append({u":pinv_no"_s, target.number});
        const QString headerTable = quotation ? u"quotation"_s : u"invoice"_s;
        if (tx.exec(updateSql(headerTable, columnsOf(header), u"where inv_no = :pinv_no"_s), binds).numRowsAffected()
            != 1)
            tx.fail(u"the document header is missing"_s);
    });
    if (written)
        return entry;
    if (entry.status == SetEntry::Status::NotEnoughStock) {
        entry.message = sameInAll(u"สินค้ารหัส  "_s + entry.productCode + u"  มีจำนวนไม่พอ ..."_s);
        return entry;
    }
    entry.status = SetEntry::Status::Failed;
    entry.message = sameInAll(u"ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ "_s);
    return entry;
}

}  // namespace korvel
