/*
 * Answers the stock, balance, lot and cost questions of the document screens and the till from the
 * per-lot sums in stock_lot and from the goods-received lines, and shows each refusal through
 * inform. Every read binds the product code and lot through lotBinds, so an empty lot selects the
 * lines without a lot. lineQuantityFits only decides, while the check functions add the message.
 * LotFiguresReader keeps its two statements prepared for repeated reads. ProductRowLock and
 * lockProductRows lock product rows in sorted order, and only where the engine gives a row lock
 * clause.
 */
#include "core/db/stock.h"

#include "core/app/dialog_service.h"
#include "core/db/connection.h"
#include "core/db/stock_statements.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// A sum kept in ten-thousandths; no row is 0.
Money keptSum(Db& db, const QString& sql, const Binds& binds)
{
    QSqlQuery query = db.select(sql, binds);
    return query.next() ? Money::fromRaw(query.value(0).toLongLong()) : Money();
}

// Lines without a lot hold empty text; a null QString would bind as NULL and
// match none of them.
Binds lotBinds(const QString& proNo, const QString& lot)
{
    return {{u":mPro_No"_s, proNo}, {u":p_sn"_s, textValue(lot)}};
}

bool isSale(int kind)
{
    return kind == 1 || kind == 2;
}

bool isGoodsReceived(int kind)
{
    return kind == 3 || kind == 4;
}

Money netPrice(Money unitPrice, Money discount)
{
    // The discount goes through Money::percentOf of the unit price, and the result is taken off
    // that price.
    return unitPrice - Money::percentOf(unitPrice, discount);
}

// The net price of the first goods-received line of a lot, read from
// firstReceivedPrice; 0 when the lot has none.
Money firstNetPrice(QSqlQuery& first)
{
    return first.next() ? netPrice(Money::fromVariant(first.value(0)), Money::fromVariant(first.value(1))) : Money();
}

// The plain average of the lines without a lot, from the sum of their net
// prices kept in stock_lot and their number; 0 when there is none.
Money averageCost(const QVariant& costSum, const QVariant& costRows)
{
    const qint64 rows = costRows.toLongLong();
    // The rows > 0 test keeps a lot with no lines from dividing by zero. For example, net prices
    // 10 and 14 give cost_sum 24 and cost_rows 2, so the cost is 24 / 2 = 12.
    return rows > 0 ? Money::fromRaw(costSum.toLongLong()) / Money::fromUnits(rows) : Money();
}

}  // namespace

Money lotStock(Db& db, const QString& proNo, const QString& lot)
{
    return keptSum(db, stock_sql::lotStock, lotBinds(proNo, lot));
}

Money productStock(Db& db, const QString& proNo)
{
    // Summing over no stock_lot rows still gives one row, holding NULL, and toLongLong reads that
    // NULL as 0.
    return keptSum(db, stock_sql::productStock, {{u":mPro_No"_s, proNo}});
}

Money openingQuantity(Db& db, const QString& proNo)
{
    return Money::fromVariant(
        db.scalar(u"select pro_total from product where pro_no = :mPro_No"_s, {{u":mPro_No"_s, proNo}}));
}

Money lotBalance(Db& db, const QString& proNo, const QString& lot)
{
    // The opening quantity is added whatever the lot is, so every lot of a product shows the
    // product's pro_total in its balance.
    return openingQuantity(db, proNo) + lotStock(db, proNo, lot);
}

bool lineQuantityFits(int kind, const QString& cutStock, Money qty, Money balance, std::optional<Money> oldQty)
{
    if (isSale(kind)) {
        if (cutStock != u"1"_s)
            return true;
        // For example, with balance 5, editing a line from 3 to 8 passes because 3 + 5 >= 8, while
        // 9 is refused. A new line counts its old quantity as 0.
        return oldQty.value_or(Money()) + balance >= qty;
    }
    if (isGoodsReceived(kind) && oldQty)
        return !(*oldQty - balance > qty);
    // New goods-received lines reach this line, since oldQty is nullopt, as do all other kinds.
    return true;
}

bool checkLineQuantity(int kind, const QString& cutStock, Money qty, Money balance, std::optional<Money> oldQty)
{
    if (lineQuantityFits(kind, cutStock, qty, balance, oldQty))
        return true;
    // The sales screen and the purchase screen each spell the English text their own way.
    const QString english = isSale(kind) ? u"Quantity not enough..."_s : u"Quantity not enauge..."_s;
    inform(Tr {u"จำนวนไม่พอ..."_s, english, {}});
    return false;
}

bool isLotReceived(Db& db, const QString& proNo, const QString& lot)
{
    return db.select(stock_sql::lotExists, lotBinds(proNo, lot)).next();
}

bool checkNewReceivedLot(Db& db, const QString& proNo, const QString& lot)
{
    // A line without a lot never queries order1.
    if (lot.isEmpty() || !isLotReceived(db, proNo, lot))
        return true;
    const QString named = proNo + u"  "_s + lot;
    inform(Tr {u"รหัสสินค้า และ Lot-NO. หรือ SN ซ้ำ "_s + named + u" ไม่สามารถบันทึกได้ ตรวจสอบด้วย... "_s,
        u"Duplicate Lot-NO. or SN : "_s + named + u" Cannot save... "_s,
        u"Duplicate  Lot-NO. or  SN : "_s + named + u" Cannot save... "_s});
    return false;
}

bool checkReceivedLineDelete(Db& db, const QString& proNo, const QString& lot, Money qty)
{
    // Here the lot stock is used without pro_total, unlike lotBalance. For example, a lot holding
    // 3 refuses the deletion of a line of 5.
    if (lotStock(db, proNo, lot) >= qty)
        return true;
    inform(Tr {u"Product not enought ไม่สามารถลบได้ จำนวนที่เหลือไม่พอ... "_s, u"Cannot Delete... Product not enought."_s,
        u"Product not enought ໄມ່ສາມາຮຸລບໄດ້ ຂຳນວນທີ່ເຫລືອໄມ່ພອ"_s});
    return false;
}

bool receivedLineUpdatesProduct(int kind, const QString& cutStock)
{
    return isGoodsReceived(kind) && cutStock == u"1"_s;
}

void updateProductFromReceivedLine(Tx& tx, const ReceivedPrices& prices)
{
    Row values;
    if (prices.lotDefault)
        values.append({u"lot_default"_s, textValue(*prices.lotDefault)});
    values.append({u"pro_bprice"_s, prices.purchasePrice.toVariant()});
    static const std::array<QString, 5> saleColumns {
        u"pro_sprice"_s, u"pro_sp2"_s, u"pro_sp3"_s, u"pro_sp4"_s, u"pro_sp5"_s};
    // salePrices[i] is paired by position with the column names, so salePrices[0] goes to
    // pro_sprice.
    for (size_t i = 0; i < saleColumns.size(); ++i)
        values.append({saleColumns[i], prices.salePrices[i].toVariant()});
    values.append({u"type_price"_s, textValue(prices.typePrice)});
    tx.update(u"product"_s, values, u"where pro_no = :ppro_no"_s, {{u":ppro_no"_s, prices.proNo}});
}

std::optional<QString> askLotDefault(const QString& lot)
{
    const Answer answer = ask(Tr {
        u"ต้องการให้ Lot No. หรือ S/N นี้ เป็น ค่าปริยาย ที่จะขายหรือไม่... "_s, u"Use Lot No. or S/N as lot default ?... "_s, {}});
    // Any answer but Yes gives nullopt and shows no confirming message.
    if (answer != Answer::Yes)
        return std::nullopt;
    inform(Tr {u"ใช้  "_s + lot + u"  เป็น Lot Default..."_s, u"Use  "_s + lot + u"  as Lot Default..."_s,
        u"ໃຊ້  "_s + lot + u"  ເປັນ Lot Default..."_s});
    return lot;
}

Money costPerUnit(Db& db, const QString& proNo, const QString& lot)
{
    const Binds binds = lotBinds(proNo, lot);
    if (!lot.isEmpty()) {
        QSqlQuery first = db.select(stock_sql::firstReceivedPrice, binds);
        return firstNetPrice(first);
    }
    QSqlQuery row = db.select(stock_sql::lotRow, binds);
    // Column 0, the stock, is not needed here. Columns 1 and 2 hold cost_sum and cost_rows.
    return row.next() ? averageCost(row.value(1), row.value(2)) : Money();
}

LotFiguresReader::LotFiguresReader(Db& db)
    : m_lotRow(db, stock_sql::lotRow), m_firstReceived(db, stock_sql::firstReceivedPrice)
{
}

LotFigures LotFiguresReader::read(const QString& proNo, const QString& lot)
{
    const Binds binds = lotBinds(proNo, lot);
    LotFigures figures;
    QSqlQuery& row = m_lotRow.run(binds);
    if (row.next()) {
        figures.stock = Money::fromRaw(row.value(0).toLongLong());
        // This is the average of the lines without a lot. For a lot, it is replaced below.
        figures.costPerUnit = averageCost(row.value(1), row.value(2));
    }
    // Each statement is finished after its read, before the next call runs it again.
    m_lotRow.finish();
    if (!lot.isEmpty()) {
        // When stock_lot has no row for the lot, the stock stays 0 while the cost still comes from
        // the first goods-received line.
        figures.costPerUnit = firstNetPrice(m_firstReceived.run(binds));
        m_firstReceived.finish();
    }
    return figures;
}

namespace {

const QString kLockProductRow = u"select pro_no from product where pro_no = :ppro_no"_s;

// The codes whose rows are locked, in the one order every writer takes them.
QStringList lockOrder(QStringList codes)
{
    codes.removeAll(QString());  // an empty text too
    // Sorting gives every writer the same order. For example, {"B", "A", "B"} locks A and then B,
    // once each.
    codes.sort();
    codes.removeDuplicates();
    return codes;
}

}  // namespace

ProductRowLock::ProductRowLock(Db& db)
{
    // An empty clause leaves m_lock unset, so lock() returns without any query.
    const QString lock = rowLockClause(db.engine());
    if (!lock.isEmpty())
        m_lock.emplace(db, kLockProductRow + lock);
}

void ProductRowLock::lock(QStringList codes)
{
    if (!m_lock)
        return;
    for (const QString& code : lockOrder(std::move(codes))) {
        m_lock->run({{u":ppro_no"_s, code}});
        // The row is held by the surrounding write, so only the result is finished before the next
        // code.
        m_lock->finish();
    }
}

void lockProductRows(Tx& tx, const QStringList& codes)
{
    const QString lock = rowLockClause(tx.db().engine());
    if (lock.isEmpty())
        return;
    for (const QString& code : lockOrder(codes))
        tx.exec(kLockProductRow + lock, {{u":ppro_no"_s, code}}).finish();
}

}  // namespace korvel
