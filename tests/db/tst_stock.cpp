// Stock from document lines: lot and product figures, the checks of a
// confirmed line, the duplicate lot, the delete guard, what goods received
// write back to the product, and the cost of a sold item.
#include "core/app/money.h"
#include "core/db/connection.h"
#include "core/db/query_plan.h"
#include "core/db/stock.h"
#include "core/db/stock_statements.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Money;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

// Registers Money with Qt's meta-type system so it can be a QTest data column type and travel
// inside a QVariant, as the oldQty column of lineQuantityCheck does.
Q_DECLARE_METATYPE(Money)

namespace korvel {
// Shows amounts in failure messages.
char* toString(const Money& value)
{
    // QTest calls this for both sides of a failed QCOMPARE on Money and frees the buffer with
    // delete[], so the buffer must come from qstrdup. It sits in Money's namespace so
    // argument-dependent lookup finds it.
    return qstrdup(value.toText().toUtf8().constData());
}
}  // namespace korvel

namespace {

Money m(const char* text)
{
    // Builds an amount from a literal in the test tables. The result of fromText is dereferenced
    // without a check, so each text passed here must parse as an amount.
    return *Money::fromText(QString::fromLatin1(text));
}

void addProduct(const TempDataFolder& folder, const QString& code, const QString& proTotal, const QString& cutStock)
{
    // The code serves as both number and name. lot_default starts as OLD, which
    // goodsReceivedUpdateTheProduct expects to remain after a No answer, and type_price starts as
    // 0 so that test can see it become 1. proTotal goes in unquoted as a number, cutStock quoted.
    folder.exec(u"insert into product (pro_no, pro_name, pro_total, cut_stock, lot_default, type_price) values ('"_s
                + code + u"', '"_s + code + u"', "_s + proTotal + u", '"_s + cutStock + u"', 'OLD', '0')"_s);
}

// One document line; only the columns stock looks at.
void addLine(const TempDataFolder& folder, const QString& table, const QString& product, const QString& lot,
    const QString& qty, int stkPost, const QString& unitPrice = u"0"_s, const QString& discount = u"0"_s)
{
    // stkPost is the movement code: in these tests received stock is order1 with code 2 and sold
    // stock is invoice1 with code 1. Quantity, price and discount go in unquoted, so they must be
    // numeric literals. Product and lot are quoted, so an empty lot is stored as empty text, not
    // NULL.
    folder.exec(u"insert into "_s + table + u" (inv_no, pro_no, attrib, pro_qty, stk_post, unit_price, discount) "_s
                + u"values ('X', '"_s + product + u"', '"_s + lot + u"', "_s + qty + u", "_s + QString::number(stkPost)
                + u", "_s + unitPrice + u", "_s + discount + u")"_s);
}

// Product P with pro_total 5: lot L1 received 10, 3 of it sold.
void addLotExample(const TempDataFolder& folder)
{
    addProduct(folder, u"P"_s, u"5"_s, u"1"_s);
    // Lot L1 then holds 10 received less 3 sold = 7. pro_total 5 stays apart from that figure.
    addLine(folder, u"order1"_s, u"P"_s, u"L1"_s, u"10"_s, 2);
    addLine(folder, u"invoice1"_s, u"P"_s, u"L1"_s, u"3"_s, 1);
}

}  // namespace

// QTest runs each private slot in declaration order. A slot with a _data twin runs once per row
// the twin adds and reads that row with QFETCH.
class TestStock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lotExample_data();
    void lotExample();
    void linesThatNeverMoveStock_data();
    void linesThatNeverMoveStock();
    void quantitiesTakenWithFourDecimals();
    void noLotGivenAsNullText();
    void lineQuantityCheck_data();
    void lineQuantityCheck();
    void duplicateLot_data();
    void duplicateLot();
    void receivedLineDelete_data();
    void receivedLineDelete();
    void goodsReceivedUpdateTheProduct_data();
    void goodsReceivedUpdateTheProduct();
    void costPerUnit_data();
    void costPerUnit();
    void sumsUseTheStockIndexes_data();
    void sumsUseTheStockIndexes();
    void keptSumsFollowEveryWrite();
};

// Lot stock is received minus sold for the product and lot. Balance is pro_total 5 plus that lot
// stock, so L1 gives 5 + 7 = 12 and a lot with no lines gives 5 + 0 = 5.
void TestStock::lotExample_data()
{
    QTest::addColumn<QString>("lot");
    QTest::addColumn<Money>("lotStock");
    QTest::addColumn<Money>("balance");
    QTest::newRow("received lot") << u"L1"_s << m("7") << m("12");
    QTest::newRow("lines without a lot") << u""_s << m("0") << m("5");
    QTest::newRow("lot never received") << u"L9"_s << m("0") << m("5");
}

void TestStock::lotExample()
{
    QFETCH(QString, lot);
    QFETCH(Money, lotStock);
    QFETCH(Money, balance);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addLotExample(folder);
    addLine(folder, u"order1"_s, u"OTHER"_s, lot, u"40"_s, 2);  // another product's lot of the same name
    Db db(u"test"_s, folder.databasePath());
    // The OTHER line of 40 under the same lot name leaves P's figures unchanged, so the lot sums
    // are keyed on product as well as lot.
    QCOMPARE(korvel::lotStock(db, u"P"_s, lot), lotStock);
    QCOMPARE(korvel::lotBalance(db, u"P"_s, lot), balance);
    // productStock counts P's lines over every lot, here only L1, and leaves pro_total out: 7
    // rather than 12.
    QCOMPARE(korvel::productStock(db, u"P"_s), m("7"));
}

// Pairs of table and movement code whose lines must change no figure: code 3 on tmpord1, 4 on
// quotation1, and 0 on order1 or tmpord1.
void TestStock::linesThatNeverMoveStock_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("stkPost");
    QTest::newRow("purchase order line") << u"tmpord1"_s << 3;
    QTest::newRow("quotation line") << u"quotation1"_s << 4;
    QTest::newRow("free-text goods-received line") << u"order1"_s << 0;
    QTest::newRow("free-text purchase order line") << u"tmpord1"_s << 0;
}

void TestStock::linesThatNeverMoveStock()
{
    QFETCH(QString, table);
    QFETCH(int, stkPost);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addLotExample(folder);
    // A line of 50 under L1 and another under no lot. Had either counted, the expected 7 and 5
    // below would move.
    addLine(folder, table, u"P"_s, u"L1"_s, u"50"_s, stkPost);
    addLine(folder, table, u"P"_s, u""_s, u"50"_s, stkPost);
    Db db(u"test"_s, folder.databasePath());
    QCOMPARE(korvel::lotStock(db, u"P"_s, u"L1"_s), m("7"));
    QCOMPARE(korvel::lotBalance(db, u"P"_s, u""_s), m("5"));
    QCOMPARE(korvel::productStock(db, u"P"_s), m("7"));
}

// Each quantity counts with four decimals, as stored; a sum of the raw
// doubles would give 1.
void TestStock::quantitiesTakenWithFourDecimals()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProduct(folder, u"P"_s, u"0"_s, u"1"_s);
    for (int i = 0; i < 3; ++i)
        addLine(folder, u"order1"_s, u"P"_s, u"L1"_s, u"0.33333"_s, 2);
    Db db(u"test"_s, folder.databasePath());
    QCOMPARE(korvel::lotStock(db, u"P"_s, u"L1"_s), m("0.9999"));
    QCOMPARE(korvel::productStock(db, u"P"_s), m("0.9999"));
}

// A product without a default lot hands over a null text: it names the lines
// without a lot, as the empty text does.
void TestStock::noLotGivenAsNullText()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addLine(folder, u"order1"_s, u"P"_s, u""_s, u"3"_s, 2);
    Db db(u"test"_s, folder.databasePath());
    QCOMPARE(korvel::lotStock(db, u"P"_s, QString()), m("3"));
    QCOMPARE(korvel::lotStock(db, u"P"_s, QString()), korvel::lotStock(db, u"P"_s, u""_s));
}

// In the sale rows (kinds 1 and 2) the quantity may reach the balance plus the line's old
// quantity. So an edit from 5 to 12 with 7 left passes, as 12 ≤ 7 + 5, and 13 fails. In a receipt
// edit, lowering the quantity takes stock out: 10 to 3 removes 7, which the 7 left covers, while
// 10 to 2 removes 8. A cutStock of 0 skips the check. langque picks the message, and 2 refuses
// with none.
void TestStock::lineQuantityCheck_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cutStock");
    QTest::addColumn<Money>("qty");
    QTest::addColumn<Money>("balance");
    QTest::addColumn<QVariant>("oldQty");  // null for a new line
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    // An invalid QVariant, which lineQuantityCheck turns into std::nullopt for a line not saved
    // before.
    const QVariant newLine;
    const QString thai = u"จำนวนไม่พอ..."_s;
    // Wraps an old quantity in a QVariant so it fits the QVariant column; this relies on the Money
    // meta-type declared above.
    auto old = [](const char* qty) { return QVariant::fromValue(m(qty)); };
    QTest::newRow("sale of 13 with 12 left") << u"0"_s << 1 << u"1"_s << m("13") << m("12") << newLine << false << thai;
    QTest::newRow("sale of all 12") << u"0"_s << 2 << u"1"_s << m("12") << m("12") << newLine << true << u""_s;
    QTest::newRow("sale of a non-stock product")
        << u"0"_s << 1 << u"0"_s << m("13") << m("12") << newLine << true << u""_s;
    QTest::newRow("sale edited 5 to 12 with 7 left")
        << u"0"_s << 1 << u"1"_s << m("12") << m("7") << old("5") << true << u""_s;
    QTest::newRow("sale edited 5 to 13 with 7 left")
        << u"0"_s << 1 << u"1"_s << m("13") << m("7") << old("5") << false << thai;
    QTest::newRow("sale refused in english")
        << u"1"_s << 2 << u"1"_s << m("13") << m("12") << newLine << false << u"Quantity not enough..."_s;
    QTest::newRow("sale refused in lao, silently")
        << u"2"_s << 1 << u"1"_s << m("13") << m("12") << newLine << false << u""_s;
    // A new receipt of kind 3 passes even against a balance of -4, while the same kind with an old
    // quantity is checked.
    QTest::newRow("new goods received never checked")
        << u"0"_s << 3 << u"1"_s << m("1000") << m("-4") << newLine << true << u""_s;
    QTest::newRow("receipt edited 10 to 3 with 7 left")
        << u"0"_s << 4 << u"1"_s << m("3") << m("7") << old("10") << true << u""_s;
    QTest::newRow("receipt edited 10 to 2 with 7 left")
        << u"0"_s << 3 << u"1"_s << m("2") << m("7") << old("10") << false << thai;
    QTest::newRow("receipt refused in english")
        << u"1"_s << 3 << u"1"_s << m("2") << m("7") << old("10") << false << u"Quantity not enauge..."_s;
    // Kinds 5 and 8 pass in these rows whatever the figures.
    QTest::newRow("purchase order never checked")
        << u"0"_s << 5 << u"1"_s << m("2") << m("7") << old("10") << true << u""_s;
    QTest::newRow("quotation never checked") << u"0"_s << 8 << u"1"_s << m("13") << m("12") << newLine << true << u""_s;
}

void TestStock::lineQuantityCheck()
{
    QFETCH(QString, langque);
    QFETCH(int, kind);
    QFETCH(QString, cutStock);
    QFETCH(Money, qty);
    QFETCH(Money, balance);
    QFETCH(QVariant, oldQty);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // The langque setting chooses the message language and is set before the check runs.
    folder.setSetting(u"langque"_s, langque);
    // Records the texts of dialogs shown while it lives; the last QCOMPARE reads them.
    ScriptedDialogs dialogs;
    const std::optional<Money> old = oldQty.isValid() ? std::optional(oldQty.value<Money>()) : std::nullopt;
    QCOMPARE(korvel::checkLineQuantity(kind, cutStock, qty, balance, old), accepted);
    // An accepted line shows no dialog and a refused one exactly one, except the langque 2 row,
    // which refuses without a dialog.
    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList {message});
}

// Only a lot already received for the same product counts as a duplicate. The same lot under Q, an
// empty lot, a lot only on a purchase order and a lot only on a free-text line all pass. The
// message shows product and lot with two spaces between them.
void TestStock::duplicateLot_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::newRow("received lot again") << u"0"_s << u"P"_s << u"L1"_s
                                        << u"รหัสสินค้า และ Lot-NO. หรือ SN ซ้ำ P  L1 ไม่สามารถบันทึกได้ ตรวจสอบด้วย... "_s;
    QTest::newRow("english") << u"1"_s << u"P"_s << u"L1"_s << u"Duplicate Lot-NO. or SN : P  L1 Cannot save... "_s;
    QTest::newRow("lao") << u"2"_s << u"P"_s << u"L1"_s << u"Duplicate  Lot-NO. or  SN : P  L1 Cannot save... "_s;
    QTest::newRow("same lot, another product") << u"0"_s << u"Q"_s << u"L1"_s << u""_s;
    QTest::newRow("no lot") << u"0"_s << u"P"_s << u""_s << u""_s;
    QTest::newRow("lot only on a purchase order") << u"0"_s << u"P"_s << u"L5"_s << u""_s;
    QTest::newRow("lot only on a free-text line") << u"0"_s << u"P"_s << u"L6"_s << u""_s;
}

void TestStock::duplicateLot()
{
    QFETCH(QString, langque);
    QFETCH(QString, product);
    QFETCH(QString, lot);
    QFETCH(QString, message);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.setSetting(u"langque"_s, langque);
    addLotExample(folder);
    addProduct(folder, u"Q"_s, u"0"_s, u"1"_s);
    // Lines that must not count as earlier receipts of a lot: a receipt with no lot, L5 on tmpord1
    // with code 3, and L6 on order1 with code 0.
    addLine(folder, u"order1"_s, u"P"_s, u""_s, u"1"_s, 2);
    addLine(folder, u"tmpord1"_s, u"P"_s, u"L5"_s, u"1"_s, 3);
    addLine(folder, u"order1"_s, u"P"_s, u"L6"_s, u"1"_s, 0);
    ScriptedDialogs dialogs;
    Db db(u"test"_s, folder.databasePath());
    // True means the lot may be saved. A refusal shows exactly one message in the chosen language.
    QCOMPARE(korvel::checkNewReceivedLot(db, product, lot), message.isEmpty());
    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList {message});
}

void TestStock::receivedLineDelete_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("sold");
    QTest::addColumn<QString>("message");  // empty: the line may go
    QTest::newRow("3 of 10 sold") << u"0"_s << u"3"_s << u"Product not enought ไม่สามารถลบได้ จำนวนที่เหลือไม่พอ... "_s;
    QTest::newRow("english") << u"1"_s << u"3"_s << u"Cannot Delete... Product not enought."_s;
    QTest::newRow("lao") << u"2"_s << u"3"_s << u"Product not enought ໄມ່ສາມາຮຸລບໄດ້ ຂຳນວນທີ່ເຫລືອໄມ່ພອ"_s;
    QTest::newRow("nothing sold") << u"0"_s << u"0"_s << u""_s;
}

void TestStock::receivedLineDelete()
{
    QFETCH(QString, langque);
    QFETCH(QString, sold);
    QFETCH(QString, message);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.setSetting(u"langque"_s, langque);
    // pro_total does not count: the lot itself must still hold the line.
    addProduct(folder, u"P"_s, u"100"_s, u"1"_s);
    addLine(folder, u"order1"_s, u"P"_s, u"L1"_s, u"10"_s, 2);
    // With 3 sold, lot L1 holds 10 - 3 = 7, short of the 10 passed below, so the delete is
    // refused. With nothing sold, 10 covers 10 and no dialog appears.
    addLine(folder, u"invoice1"_s, u"P"_s, u"L1"_s, sold, 1);
    ScriptedDialogs dialogs;
    Db db(u"test"_s, folder.databasePath());
    QCOMPARE(korvel::checkReceivedLineDelete(db, u"P"_s, u"L1"_s, m("10")), message.isEmpty());
    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList {message});
}

// A Yes answer stores L7 as lot_default and shows a notice in the chosen language. A No keeps OLD
// and shows nothing after the question.
void TestStock::goodsReceivedUpdateTheProduct_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("lotDefault");
    QTest::newRow("lot becomes the default") << u"0"_s << true << u"ใช้  L7  เป็น Lot Default..."_s << u"L7"_s;
    QTest::newRow("english") << u"1"_s << true << u"Use  L7  as Lot Default..."_s << u"L7"_s;
    QTest::newRow("lao") << u"2"_s << true << u"ໃຊ້  L7  ເປັນ Lot Default..."_s << u"L7"_s;
    QTest::newRow("default kept") << u"0"_s << false << u""_s << u"OLD"_s;
}

void TestStock::goodsReceivedUpdateTheProduct()
{
    QFETCH(QString, langque);
    QFETCH(bool, yes);
    QFETCH(QString, notice);
    QFETCH(QString, lotDefault);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.setSetting(u"langque"_s, langque);
    addProduct(folder, u"P"_s, u"0"_s, u"1"_s);
    ScriptedDialogs dialogs;
    // The single queued answer is consumed by the question askLotDefault shows, so it must be
    // queued before that call.
    dialogs.answers.enqueue(yes ? korvel::Answer::Yes : korvel::Answer::No);
    Db db(u"test"_s, folder.databasePath());

    // A line of kind 4 on a product with cut stock 1 is expected to write back to the product.
    QVERIFY(korvel::receivedLineUpdatesProduct(4, u"1"_s));
    korvel::ReceivedPrices prices;
    prices.proNo = u"P"_s;
    prices.purchasePrice = m("100");
    // The checks below find the first sale price in pro_sprice, the second in pro_sp2 and the
    // fifth in pro_sp5.
    prices.salePrices = {m("150"), m("140.5"), m("130"), m("120"), m("110")};
    prices.typePrice = u"1"_s;
    // The question is asked here, before the write; its answer decides what lot_default becomes.
    prices.lotDefault = korvel::askLotDefault(u"L7"_s);
    // The update runs inside tryWrite through its Tx; true means the write went through.
    QVERIFY(db.tryWrite([&](korvel::Tx& tx) { korvel::updateProductFromReceivedLine(tx, prices); }));

    QCOMPARE(dialogs.shown.first().kind, ScriptedDialogs::Kind::Question);
    // The first dialog is the question, so the texts from the second on are the notice, or nothing
    // after a No.
    QCOMPARE(dialogs.texts().mid(1), notice.isEmpty() ? QStringList() : QStringList {notice});
    QSqlQuery product = db.select(u"select * from product where pro_no = 'P'"_s);
    QVERIFY(product.next());
    QCOMPARE(product.value(u"lot_default"_s).toString(), lotDefault);
    QCOMPARE(product.value(u"pro_bprice"_s).toDouble(), 100.0);
    QCOMPARE(product.value(u"pro_sprice"_s).toDouble(), 150.0);
    QCOMPARE(product.value(u"pro_sp2"_s).toDouble(), 140.5);
    QCOMPARE(product.value(u"pro_sp5"_s).toDouble(), 110.0);
    QCOMPARE(product.value(u"type_price"_s).toString(), u"1"_s);
}

void TestStock::costPerUnit_data()
{
    // For a named lot the cost is the first received line's price less its discount. With no lot
    // it is the plain mean of each received line's net price. A lot never received costs 0.
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<Money>("cost");
    QTest::newRow("price 100 less 10 %") << u"P"_s << u"L1"_s << m("90");
    // The first line entered, though another line was entered with a smaller quantity.
    QTest::newRow("lot received twice") << u"P"_s << u"L2"_s << m("50");
    // (100 + 80 + 54.9) / 3, whatever the quantities.
    QTest::newRow("no lot: plain average") << u"P"_s << u""_s << m("78.3");
    QTest::newRow("never received") << u"P"_s << u"L9"_s << m("0");
    // 7.77 less 12.5 % is 7.77 - 0.97125, the discount rounded to 0.9713;
    // (6.7987 + 6.7987 + 1) / 3 = 4.8658.
    QTest::newRow("no lot: halves rounded away from zero") << u"R"_s << u""_s << m("4.8658");
}

void TestStock::costPerUnit()
{
    QFETCH(QString, product);
    QFETCH(QString, lot);
    QFETCH(Money, cost);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // Product R has no product row; its lines alone give its cost.
    addProduct(folder, u"P"_s, u"0"_s, u"1"_s);
    addLine(folder, u"order1"_s, u"R"_s, u""_s, u"1"_s, 2, u"7.77"_s, u"12.5"_s);
    addLine(folder, u"order1"_s, u"R"_s, u""_s, u"2"_s, 2, u"7.77"_s, u"12.5"_s);
    addLine(folder, u"order1"_s, u"R"_s, u""_s, u"1"_s, 2, u"1"_s);
    // Received lines, order1 with code 2, carry the purchase prices. P's three lines without a lot
    // net 100, 80 and 61 less 10 % = 54.9.
    addLine(folder, u"order1"_s, u"P"_s, u"L1"_s, u"10"_s, 2, u"100"_s, u"10"_s);
    addLine(folder, u"order1"_s, u"P"_s, u"L2"_s, u"9"_s, 2, u"50"_s);
    addLine(folder, u"order1"_s, u"P"_s, u"L2"_s, u"1"_s, 2, u"70"_s);
    addLine(folder, u"order1"_s, u"P"_s, u""_s, u"1"_s, 2, u"100"_s);
    addLine(folder, u"order1"_s, u"P"_s, u""_s, u"30"_s, 2, u"80"_s);
    addLine(folder, u"order1"_s, u"P"_s, u""_s, u"2"_s, 2, u"61"_s, u"10"_s);
    // Neither a sale, a purchase order nor a free-text line is a purchase price.
    addLine(folder, u"invoice1"_s, u"P"_s, u""_s, u"1"_s, 1, u"999"_s);
    addLine(folder, u"tmpord1"_s, u"P"_s, u""_s, u"1"_s, 3, u"999"_s);
    addLine(folder, u"order1"_s, u"P"_s, u""_s, u"1"_s, 0, u"999"_s);
    Db db(u"test"_s, folder.databasePath());
    QCOMPARE(korvel::costPerUnit(db, product, lot), cost);
    // The till's reader, its statements run again, gives the same figures.
    korvel::LotFiguresReader reader(db);
    for (int run = 0; run < 2; ++run) {
        const korvel::LotFigures figures = reader.read(product, lot);
        QCOMPARE(figures.costPerUnit, cost);
        QCOMPARE(figures.stock, korvel::lotStock(db, product, lot));
    }
}

// Each row is one statement from stock_sql whose query plan must go through an index.
void TestStock::sumsUseTheStockIndexes_data()
{
    QTest::addColumn<QString>("statement");
    namespace sql = korvel::stock_sql;
    QTest::newRow("lot stock") << sql::lotStock;
    QTest::newRow("product stock") << sql::productStock;
    QTest::newRow("purchase prices without a lot") << sql::lotRow;
    QTest::newRow("lot received before") << sql::lotExists;
    QTest::newRow("first purchase price of a lot") << sql::firstReceivedPrice;
}

// Each figure is found through an index, never by reading a whole table or
// sorting the lines of a product.
void TestStock::sumsUseTheStockIndexes()
{
    QFETCH(QString, statement);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s, folder.databasePath());
    // Every statement gets the product bound as :mPro_No. Only statements that name :p_sn also get
    // a lot bound.
    korvel::Binds binds {{u":mPro_No"_s, u"P"_s}};
    if (statement.contains(u":p_sn"_s))
        binds.append({u":p_sn"_s, u"L1"_s});
    // planOf gives the plan text in detail, plus flags for reading a whole table and for sorting.
    const korvel::StatementPlan plan = korvel::planOf(db, statement, binds);
    const QString& detail = plan.detail;
    // The stock index of the lines, or the key of stock_lot (PRIMARY KEY on SQLite, stock_lot_pkey on PostgreSQL).
    const bool throughIndex =
        detail.contains(u"_stock"_s) || detail.contains(u"PRIMARY KEY"_s) || detail.contains(u"_pkey"_s);
    // On failure the plan text is printed, to show which access path was taken.
    QVERIFY2(throughIndex && !plan.readsWholeTable && !plan.sorts, qPrintable(detail));
}

namespace {

// The stock rules read straight from the lines, row by row: what the kept
// sums must always equal.
Money formulaSum(Db& db, const QString& table, int stkPost, const QString& product, const QVariant& lot)
{
    // An invalid lot drops the lot filter and sums the whole product, NULL lots included. Empty
    // text keeps the filter and matches only lines whose attrib is '', since = never matches NULL.
    QString sql =
        u"select pro_qty from "_s + table + u" where pro_no = :p and stk_post = "_s + QString::number(stkPost);
    korvel::Binds binds {{u":p"_s, product}};
    if (lot.isValid()) {
        sql += u" and attrib = :a"_s;
        binds.append({u":a"_s, lot});
    }
    Money sum;
    QSqlQuery query = db.select(sql, binds);
    while (query.next())
        sum += Money::fromVariant(query.value(0));
    return sum;
}

Money formulaAverageCost(Db& db, const QString& product)
{
    // Only received lines with lot '' count, each once whatever its quantity. NULL lots are left
    // out by the = test.
    QSqlQuery query = db.select(u"select unit_price, discount from order1 where pro_no = :p and attrib = '' "
                                u"and stk_post = 2"_s,
        {{u":p"_s, product}});
    Money sum;
    qint64 rows = 0;
    while (query.next()) {
        const Money unit = Money::fromVariant(query.value(0));
        sum += unit - Money::percentOf(unit, Money::fromVariant(query.value(1)));
        ++rows;
    }
    // The total is divided by the row count as a Money. With no rows the default Money is
    // returned, so nothing is divided by zero.
    return rows == 0 ? Money() : sum / Money::fromUnits(rows);
}

QString sqlValue(const QVariant& value)
{
    // Turns a picked value into an SQL literal: null becomes NULL, text is put in single quotes,
    // and numbers go through toString.
    if (value.isNull())
        return u"NULL"_s;
    if (value.typeId() == QMetaType::QString)
        return u"'"_s + value.toString() + u"'"_s;
    return value.toString();
}

}  // namespace

// A long run of inserts, edits and deletes on every line table, with NULL
// lots, products and quantities, lines that change product, lot or movement
// code, and quantities and prices with four decimals: after each write the
// kept figures equal the sums of the lines.
void TestStock::keptSumsFollowEveryWrite()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    Db db(u"test"_s, folder.databasePath());
    // A fixed seed makes every run replay the same 400 writes, so a failing step can be
    // reproduced.
    QRandomGenerator random(20240611);
    const QStringList tables {u"order1"_s, u"invoice1"_s, u"tmpord1"_s};
    const QVariantList products {u"P"_s, u"Q"_s, QVariant()};
    const QVariantList lots {u""_s, u"L1"_s, u"L2"_s, QVariant()};
    // Each list holds NULL. The quantities also include a negative value and values with four
    // decimals.
    const QVariantList quantities {1, 12, 0.3333, 2.5, 1000.0001, -1, QVariant()};
    const QVariantList prices {100, 61, 0.0001, 35.5, 12.3456, 7.77, QVariant()};
    const QVariantList discounts {0, 10, 12.5, 33.3333, QVariant()};
    const QVariantList movementCodes {0, 1, 2, 3};
    // Returns one element of the list, chosen with the seeded generator.
    auto pick = [&](const QVariantList& values) { return values[random.bounded(int(values.size()))]; };
    const QStringList columns {u"pro_no"_s, u"attrib"_s, u"pro_qty"_s, u"stk_post"_s, u"unit_price"_s, u"discount"_s};
    // Matched by position with columns: columnValues[i] holds the choices for columns[i], so an
    // update writes a value drawn for that column.
    const std::array<QVariantList, 6> columnValues {products, lots, quantities, movementCodes, prices, discounts};

    for (int step = 0; step < 400; ++step) {
        const QString table = tables[random.bounded(int(tables.size()))];
        // Values 0–4 insert a line (half the steps), 5–7 update one column of a random line, and
        // 8–9 delete a random line.
        const int action = random.bounded(10);
        QString sql;
        if (action < 5) {
            sql = u"insert into "_s + table
                  + u" (inv_no, pro_no, attrib, pro_qty, stk_post, unit_price, discount) "
                    u"values ('X', "_s
                  + sqlValue(pick(products)) + u", "_s + sqlValue(pick(lots)) + u", "_s + sqlValue(pick(quantities))
                  + u", "_s + sqlValue(pick(movementCodes)) + u", "_s + sqlValue(pick(prices)) + u", "_s
                  + sqlValue(pick(discounts)) + u")"_s;
        } else if (action < 8) {
            const int column = random.bounded(int(columns.size()));
            sql = u"update "_s + table + u" set "_s + columns[column] + u" = "_s + sqlValue(pick(columnValues[column]))
                  + u" where auto = (select auto from "_s + table + u" order by random() limit 1)"_s;
        } else {
            sql = u"delete from "_s + table + u" where auto = (select auto from "_s + table
                  + u" order by random() limit 1)"_s;
        }
        folder.exec(sql);
        // After every write both products are checked against the row-by-row formulas: product
        // stock, lot stock for '', L1 and L2, and the average cost with no lot. The context names
        // the step, the statement and the product, so a failure shows what to replay.
        for (const QString& product : {u"P"_s, u"Q"_s}) {
            const QString context = u"step "_s + QString::number(step) + u": "_s + sql + u" / "_s + product;
            QVERIFY2(korvel::productStock(db, product)
                         == formulaSum(db, u"order1"_s, 2, product, {}) - formulaSum(db, u"invoice1"_s, 1, product, {}),
                qPrintable(context));
            for (const QString& lot : {u""_s, u"L1"_s, u"L2"_s}) {
                QVERIFY2(korvel::lotStock(db, product, lot)
                             == formulaSum(db, u"order1"_s, 2, product, lot)
                                    - formulaSum(db, u"invoice1"_s, 1, product, lot),
                    qPrintable(context + u" / "_s + lot));
            }
            QVERIFY2(korvel::costPerUnit(db, product, u""_s) == formulaAverageCost(db, product), qPrintable(context));
        }
    }
}

// QTEST_MAIN creates the application object and runs TestStock. The moc include supplies the
// meta-object for the class defined in this .cpp.
QTEST_MAIN(TestStock)
#include "tst_stock.moc"
