#pragma once

#include "core/app/money.h"
#include "core/db/connection.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace korvel {

class Db;
class Tx;

// Stock is never a balance kept by the program: it is the goods-received
// lines (order1, stk_post 2) less the sale lines (invoice1, stk_post 1) of a
// product and lot, each quantity taken with four decimals. Purchase orders,
// quotations and free-text lines never count. The database keeps these sums
// per product and lot (stock_lot, written by triggers on the line tables), so
// each figure is one indexed read.

// Stock of one lot of a product; the empty lot is the lines without a lot.
Money lotStock(Db& db, const QString& proNo, const QString& lot);
// Stock of a product over all its lots.
Money productStock(Db& db, const QString& proNo);
// The opening quantity keyed in on the product (product.pro_total).
Money openingQuantity(Db& db, const QString& proNo);
// The balance the document screens show and check: pro_total + lot stock.
Money lotBalance(Db& db, const QString& proNo, const QString& lot);

// The quantity checks of a confirmed line. `balance` is lotBalance() of the
// line's product and lot; `oldQty` is the line's quantity before an edit
// (nullopt for a new line).
//  - sales (kinds 1, 2) of a stock product (cut_stock "1"): a new line needs
//    balance >= qty, an edited one old + balance >= qty;
//  - goods received (kinds 3, 4): an edited line is refused when
//    old - balance > qty; new lines are not checked;
//  - purchase orders and quotations: never checked.
bool lineQuantityFits(int kind, const QString& cutStock, Money qty, Money balance, std::optional<Money> oldQty);
// The same, showing the refusal ("จำนวนไม่พอ...") in the screen language; the
// English text is the sales screen's for kinds 1 and 2, the purchase
// screen's for the others, and Lao shows nothing.
bool checkLineQuantity(int kind, const QString& cutStock, Money qty, Money balance, std::optional<Money> oldQty);

// A lot is received at most once per product: true when a goods-received
// line of the product already names the lot.
bool isLotReceived(Db& db, const QString& proNo, const QString& lot);
// The check of a new goods-received line: refuses (with its message) a lot
// the product has already received. A line without a lot passes.
bool checkNewReceivedLot(Db& db, const QString& proNo, const QString& lot);

// A goods-received line may be deleted only while its lot still holds its
// quantity (lot stock without pro_total); else the refusal is shown.
bool checkReceivedLineDelete(Db& db, const QString& proNo, const QString& lot, Money qty);

// Whether saving a line sets the product's prices and default lot: goods
// received (kinds 3, 4) of a stock product.
bool receivedLineUpdatesProduct(int kind, const QString& cutStock);

// What a goods-received line writes back to its product.
struct ReceivedPrices {
    QString proNo;
    Money purchasePrice;              // the line's unit price before its discount
    std::array<Money, 5> salePrices;  // pro_sprice, pro_sp2 ... pro_sp5
    QString typePrice;
    std::optional<QString> lotDefault;  // nullopt keeps the product's default lot
};
// Runs in the transaction that saves the line.
void updateProductFromReceivedLine(Tx& tx, const ReceivedPrices& prices);

// Asks whether the lot of a new goods-received line becomes the product's
// default lot; on Yes says so and gives the lot, on No gives nullopt.
std::optional<QString> askLotDefault(const QString& lot);

// The cost per unit of a sold item, from the goods-received lines of the
// product and lot, each at its unit price less its line discount: with a lot,
// the first such line; without one, the plain average of the lines without a
// lot; 0 when there is none.
Money costPerUnit(Db& db, const QString& proNo, const QString& lot);

// Every write that checks a product's stock or lots (a sold line, a received
// line's lot, a line deleted or moved) first locks the product's row, so that
// two tills' checks of one product run one after the other: the second waits
// for the first's commit and then counts its line. On SQLite BEGIN IMMEDIATE
// already makes writes wait for each other and nothing is locked here.
// Codes are locked in one order (sorted), so two writes that lock the same
// products cannot each wait for the other. Throws DbError on failure.
class ProductRowLock {
public:
    explicit ProductRowLock(Db& db);
    // Inside a write: locks the row of each product named (empty codes skipped).
    void lock(QStringList codes);

private:
    std::optional<Statement> m_lock;  // only on a server
};
// The same with a lock made for one write.
void lockProductRows(Tx& tx, const QStringList& codes);

// The stock of a lot and the cost per unit of an item sold from it, as
// lotStock and costPerUnit give them.
struct LotFigures {
    Money stock;
    Money costPerUnit;
};

// Reads LotFigures with its statements kept prepared on one connection, in one
// read of stock_lot (and, for a lot, its first goods-received line): the till
// reads them for every line it enters. A failed read throws DbError, so that
// inside a write the transaction rolls back. Lives no longer than its Db.
class LotFiguresReader {
public:
    explicit LotFiguresReader(Db& db);
    LotFigures read(const QString& proNo, const QString& lot);

private:
    Statement m_lotRow;
    Statement m_firstReceived;
};

}  // namespace korvel
