// The product registry's rules: codes stored trimmed and checked for
// duplicates inside the write, numbers stored as numbers, the prices a stock
// product keeps on edit, the stock figures and prices the page shows, the
// picture files, and the set editor's writes.
#include "core/app/money.h"
#include "core/db/connection.h"
#include "core/registry/product_rules.h"
#include "core/registry/product_sets.h"
#include "temp_data_folder.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::Money;
using korvel::Record;
using korvel::RegistryOutcome;
using korvel::test::storedValues;
using korvel::test::TempDataFolder;

namespace {

using Status = RegistryOutcome::Status;

Record product(const QString& code, const QString& name = u"Soap"_s)
{
    return Record {{u"pro_no"_s, code}, {u"pro_name"_s, name}, {u"pro_unit"_s, u"pc"_s}, {u"tax_rate"_s, u"7"_s},
        {u"cut_stock"_s, u"0"_s}, {u"type_price"_s, u"0"_s}, {u"pro_bprice"_s, u"8"_s}, {u"pro_sprice"_s, u"10"_s},
        {u"pro_sp2"_s, u"9.5"_s}, {u"pro_sp3"_s, u"9"_s}, {u"pro_sp4"_s, u"8.75"_s}, {u"pro_sp5"_s, u"8.5"_s},
        {u"pro_total"_s, u"0"_s}, {u"pro_rorder"_s, u"0"_s}};
}

QVariant scalar(const QString& sql)
{
    Db db(u"check"_s);
    return db.scalar(sql);
}

int productCount()
{
    return scalar(u"select count(*) from product"_s).toInt();
}

}  // namespace

class TestProductRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void codesAndDuplicates();
    void fieldChecks_data();
    void fieldChecks();
    void numbersStoredAsNumbersWithTheThresholds();
    void storedPricesKeptOnEdit_data();
    void storedPricesKeptOnEdit();
    void stockFigures();
    void averagePriceOfLinesWithoutLot();
    void picturePaths_data();
    void picturePaths();
    void pictureWrittenScaled();
    void setEditorWrites();

private:
    std::unique_ptr<TempDataFolder> m_folder;
};

void TestProductRules::init()
{
    m_folder = std::make_unique<TempDataFolder>(TempDataFolder::Content::Seed);
    QVERIFY(m_folder->isValid());
}

void TestProductRules::cleanup()
{
    m_folder.reset();
}

void TestProductRules::codesAndDuplicates()
{
    Db db(u"test"_s);
    // Stored without its blanks, so that the till, which trims what is scanned, finds it.
    RegistryOutcome added = korvel::saveProduct(db, product(u"  X1 "_s), std::nullopt);
    // The blanks around "  X1 " are dropped, so the outcome's key and the stored pro_no are both
    // "X1". A third argument of nullopt means adding; an original code in its place means editing
    // the row with that code.
    QVERIFY(added);
    QCOMPARE(added.key, u"X1"_s);
    QCOMPARE(scalar(u"select count(*) from product where pro_no = 'X1'"_s).toInt(), 1);

    // Adding the code again, and editing another product onto it, are refused; nothing is written.
    RegistryOutcome again = korvel::saveProduct(db, product(u"X1"_s, u"Other"_s), std::nullopt);
    // A second add under the same code is refused with the duplicate message, even though the name
    // differs.
    QCOMPARE(again.status, Status::Refused);
    QCOMPARE(again.message.th, u"รหัสข้อมูลซ้ำ ..."_s);
    QVERIFY(korvel::saveProduct(db, product(u"Y1"_s), std::nullopt));
    // Editing Y1 so that its code becomes X1 collides with the other row, so it is refused as
    // well.
    RegistryOutcome onto = korvel::saveProduct(db, product(u"X1"_s, u"Renamed"_s), u"Y1"_s);
    QCOMPARE(onto.status, Status::Refused);
    // There are still two rows and Y1 keeps the name Soap, so the refused edit changed nothing.
    QCOMPARE(productCount(), 2);
    QCOMPARE(scalar(u"select pro_name from product where pro_no = 'Y1'"_s).toString(), u"Soap"_s);

    // Editing without changing the code, and changing it to a free code, pass.
    QVERIFY(korvel::saveProduct(db, product(u"Y1"_s, u"Kept"_s), u"Y1"_s));
    // The Kept save passes because a row's own code does not count as a duplicate of itself. Here
    // the blank in " Z1" is trimmed and the row moves from Y1 to Z1; no third row is added.
    QVERIFY(korvel::saveProduct(db, product(u" Z1"_s, u"Moved"_s), u"Y1"_s));
    QCOMPARE(scalar(u"select pro_name from product where pro_no = 'Z1'"_s).toString(), u"Moved"_s);

    // A product another workstation deleted: the update changes no row, a failure.
    RegistryOutcome gone = korvel::saveProduct(db, product(u"Q1"_s), u"Q1"_s);
    // Q1 was never stored, so the edit by original key matches no row. The status is Failed, not
    // Refused, and no row is inserted in its place.
    QCOMPARE(gone.status, Status::Failed);
    QCOMPARE(productCount(), 2);
}

// Each row overrides one column of the base product; an empty refusal means the save must pass.
// Tax is checked as text, so 7.0 and 07 fail although their value is 7, and 8 fails next to the
// accepted 0, 7 and 10. Prices and quantities must be plain non-negative numbers without a
// grouping comma. A code of blanks counts as missing because it is trimmed first, and a code of 14
// characters is over the length limit.
void TestProductRules::fieldChecks_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    QTest::newRow("tax 7") << u"tax_rate"_s << u"7"_s << u""_s;
    QTest::newRow("tax 10") << u"tax_rate"_s << u"10"_s << u""_s;
    QTest::newRow("tax 0") << u"tax_rate"_s << u"0"_s << u""_s;
    QTest::newRow("tax 7.0") << u"tax_rate"_s << u"7.0"_s << u"อัตราภาษีผิด..."_s;
    QTest::newRow("tax 07") << u"tax_rate"_s << u"07"_s << u"อัตราภาษีผิด..."_s;
    QTest::newRow("tax 8") << u"tax_rate"_s << u"8"_s << u"อัตราภาษีผิด..."_s;
    QTest::newRow("price text") << u"pro_sprice"_s << u"abc"_s << u"ตัวเลข...ไม่ถูกต้อง "_s;
    QTest::newRow("price grouped") << u"pro_sp3"_s << u"1,000"_s << u"ตัวเลข...ไม่ถูกต้อง "_s;
    QTest::newRow("price negative") << u"pro_bprice"_s << u"-1"_s << u"ตัวเลข...ไม่ถูกต้อง "_s;
    QTest::newRow("quantity text") << u"pro_total"_s << u"5x"_s << u"ตัวเลข...ไม่ถูกต้อง "_s;
    QTest::newRow("stock digit 2") << u"cut_stock"_s << u"2"_s << u"ข้อมูลผิดพลาด <Data Error>"_s;
    QTest::newRow("basis digit x") << u"type_price"_s << u"x"_s << u"ข้อมูลผิดพลาด <Data Error>"_s;
    QTest::newRow("empty code") << u"pro_no"_s << u"   "_s << u"ข้อมูลไม่ครบ ...."_s;
    QTest::newRow("code of 14") << u"pro_no"_s << u"12345678901234"_s << u"ข้อมูลยาวเกินกำหนด..."_s;
}

// A refused row must carry that row's exact message. It must also name the probed column in
// outcome.column, so the page can focus it, and it must leave the product table empty.
void TestProductRules::fieldChecks()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    Db db(u"test"_s);
    Record record = product(u"C1"_s);
    // Only the probed column differs from the base record; every other field keeps its passing
    // value.
    record.insert(column, value);
    const RegistryOutcome outcome = korvel::saveProduct(db, record, std::nullopt);
    if (refusal.isEmpty()) {
        QVERIFY(outcome);
        return;
    }
    QCOMPARE(outcome.status, Status::Refused);
    QCOMPARE(outcome.message.th, refusal);
    QCOMPARE(outcome.column, column);
    QCOMPARE(productCount(), 0);
}

// The thresholds are set in the scale table first, and the save copies them into the product's
// scale1 to scale5. storedValues gives "value:type" for each column. The expected list therefore
// checks both the number and that text input such as " 12.5 " and "7" was stored as real, while
// pro_search is trimmed but stays text.
void TestProductRules::numbersStoredAsNumbersWithTheThresholds()
{
    m_folder->exec(u"UPDATE scale SET scale1 = 1, scale2 = 6, scale3 = 12, scale4 = 24, scale5 = 48"_s);
    Db db(u"test"_s);
    Record record = product(u"N1"_s);
    record.insert(u"pro_sprice"_s, u" 12.5 "_s);
    record.insert(u"pro_search"_s, u"  for bikes  "_s);
    QVERIFY(korvel::saveProduct(db, record, std::nullopt));
    QCOMPARE(storedValues(u"product"_s,
                 {u"pro_sprice"_s, u"tax_rate"_s, u"pro_search"_s, u"scale1"_s, u"scale3"_s, u"scale5"_s}),
        (QStringList {u"12.5:real"_s, u"7:real"_s, u"for bikes:text"_s, u"1:real"_s, u"12:real"_s, u"48:real"_s}));
    // pro_function was never supplied, and it reads back as an empty string.
    QCOMPARE(scalar(u"select pro_function from product"_s).toString(), u""_s);
}

// lot is the product's default lot, or empty for none. received adds an order1 line for that lot.
// The double columns are the purchase, level 1 and level 5 prices expected in the row after the
// edit. The product stores 20, 30 and 26; the line carries 21, 33 and 29.
void TestProductRules::storedPricesKeptOnEdit_data()
{
    QTest::addColumn<QString>("lot");
    QTest::addColumn<bool>("received");  // a goods-received line for the lot
    QTest::addColumn<double>("purchase");
    QTest::addColumn<double>("level1");
    QTest::addColumn<double>("level5");
    // No line for the default lot: the page shows 0, the stored prices stay.
    QTest::newRow("default lot without line") << u"L1"_s << false << 20.0 << 30.0 << 26.0;
    // The lot's first line gives the prices shown, and they are written.
    QTest::newRow("default lot with line") << u"L1"_s << true << 21.0 << 33.0 << 29.0;
    // No lot and no line: the purchase price stays, the sale prices are the product's own.
    QTest::newRow("no lot without line") << u""_s << false << 20.0 << 30.0 << 26.0;
    // The line without a lot sets the purchase price as the quantity-weighted average of such
    // lines: one line, 4 at 21, gives 21. The sale prices stay the stored 30 and 26.
    QTest::newRow("no lot with line") << u""_s << true << 21.0 << 30.0 << 26.0;
}

// Replays what the page does when a stock product is edited. It reads the row and computes the
// prices the page would show for the lot. It puts them into the typed record with a new name, asks
// which price columns keep their stored values, and saves with that list. In the first row the
// shown prices are 0, so the stored 20, 30 and 26 survive only because keptPriceColumns names
// them.
void TestProductRules::storedPricesKeptOnEdit()
{
    QFETCH(QString, lot);
    QFETCH(bool, received);
    QFETCH(double, purchase);
    QFETCH(double, level1);
    QFETCH(double, level5);
    // The product is counted in stock (cut_stock '1'), and its default lot comes from the data
    // row.
    m_folder->exec(u"INSERT INTO product (pro_no, pro_name, cut_stock, tax_rate, type_price, lot_default, pro_bprice, "
                   u"pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_total, pro_rorder) "
                   u"VALUES ('S1', 'Stocked', '1', 7, '0', '"_s
                   + lot + u"', 20, 30, 29, 28, 27, 26, 0, 0)"_s);
    if (received) {
        // This is the lot's line: quantity 4 at 21, with sale prices 33 down to 29.
        m_folder->exec(
            u"INSERT INTO order1 (inv_no, pro_no, attrib, pro_qty, unit_price, pro_sprice, pro_sp2, pro_sp3, "
            u"pro_sp4, pro_sp5, stk_post, cut_stock) VALUES ('R1', 'S1', '"_s
            + lot + u"', 4, 21, 33, 32, 31, 30, 29, 2, '1')"_s);
    }
    Db db(u"test"_s);
    // S1 was inserted just above, so the read is expected to find it, and the result is
    // dereferenced without a check.
    const Record stored = *korvel::readRecord(db, korvel::productTable(), u"S1"_s);
    const korvel::ShownPrices shown = korvel::shownPrices(db, stored, lot);
    // What the page shows is what it saves: the shown prices in the typed record.
    Record typed = stored;
    typed.insert(u"pro_name"_s, u"Renamed"_s);
    typed.insert(u"pro_bprice"_s, shown.purchase.toText());
    // salePriceColumns lists the sale columns in level order, from pro_sprice to pro_sp5, matching
    // the indexes of shown.sale.
    for (int level = 0; level < 5; ++level)
        typed.insert(korvel::salePriceColumns()[level], shown.sale[level].toText());
    // true marks an edit, and the stock digit comes from the typed record. Adding, as checked at
    // the end, keeps nothing.
    const QStringList kept = korvel::keptPriceColumns(true, typed.value(u"cut_stock"_s), shown);
    QVERIFY(korvel::saveProduct(db, typed, u"S1"_s, kept));
    QCOMPARE(scalar(u"select pro_name from product"_s).toString(), u"Renamed"_s);
    QCOMPARE(scalar(u"select pro_bprice from product"_s).toDouble(), purchase);
    QCOMPARE(scalar(u"select pro_sprice from product"_s).toDouble(), level1);
    QCOMPARE(scalar(u"select pro_sp5 from product"_s).toDouble(), level5);
    // Adding never keeps anything.
    QVERIFY(korvel::keptPriceColumns(false, u"1"_s, korvel::ShownPrices()).isEmpty());
}

void TestProductRules::stockFigures()
{
    // Opening 5, received 10 on lot L1, sold 3 from it: 12 over all lots and 12 in L1.
    m_folder->exec(u"INSERT INTO product (pro_no, pro_name, cut_stock, lot_default, pro_total) "
                   u"VALUES ('S1', 'Stocked', '1', 'L1', 5), ('S2', 'Untouched', '1', '', 7)"_s);
    // The order1 line adds its 10 and the invoice1 line takes away its 3, so 5 + 10 - 3 = 12.
    m_folder->exec(u"INSERT INTO order1 (inv_no, pro_no, attrib, pro_qty, unit_price, stk_post, cut_stock) "
                   u"VALUES ('R1', 'S1', 'L1', 10, 4, 2, '1')"_s);
    m_folder->exec(u"INSERT INTO invoice1 (inv_no, pro_no, attrib, pro_qty, unit_price, stk_post, cut_stock) "
                   u"VALUES ('T1', 'S1', 'L1', 3, 6, 1, '1')"_s);
    Db db(u"test"_s);
    // The third argument picks the lot for defaultLot, while allLots adds every lot's lines to the
    // opening quantity.
    const korvel::StockFigures figures = korvel::productStockFigures(db, u"S1"_s, u"L1"_s);
    QCOMPARE(figures.allLots, Money::fromUnits(12));
    QCOMPARE(figures.defaultLot, Money::fromUnits(12));
    // Another lot of the same product has only the opening quantity.
    QCOMPARE(korvel::productStockFigures(db, u"S1"_s, u"L2"_s).defaultLot, Money::fromUnits(5));
    // No document lines: the opening quantity.
    QCOMPARE(korvel::productStockFigures(db, u"S2"_s, u""_s).allLots, Money::fromUnits(7));
    // L1 is listed once, and L2, which is on no line, is not listed.
    QCOMPARE(korvel::productLots(db, u"S1"_s), QStringList {u"L1"_s});
}

// Lines without a lot give a purchase price weighted by quantity: (2 × 10 + 1 × 13) / (2 + 1) = 33
// / 3 = 11, where a plain average of the two prices would give 11.5. Sale level 1 stays the
// product's own 15.
void TestProductRules::averagePriceOfLinesWithoutLot()
{
    m_folder->exec(u"INSERT INTO product (pro_no, pro_name, cut_stock, lot_default, pro_sprice) "
                   u"VALUES ('S1', 'Stocked', '1', 'L1', 15), ('S2', 'Empty', '1', '', 15)"_s);
    m_folder->exec(
        u"INSERT INTO order1 (inv_no, pro_no, attrib, pro_qty, unit_price, stk_post, cut_stock) VALUES "
        u"('R1', 'S1', '', 2, 10, 2, '1'), ('R2', 'S1', '', 1, 13, 2, '1'), ('R3', 'S2', '', 0, 9, 2, '1')"_s);
    Db db(u"test"_s);
    Record stored = *korvel::readRecord(db, korvel::productTable(), u"S1"_s);
    const korvel::ShownPrices chosen = korvel::chosenLotPrices(db, stored, u""_s);
    QCOMPARE(chosen.purchase, Money::fromUnits(11));
    QCOMPARE(chosen.sale[0], Money::fromUnits(15));
    // Quantities that add up to 0 give 0, not a division by zero.
    stored = *korvel::readRecord(db, korvel::productTable(), u"S2"_s);
    // S2's only line has quantity 0, so the quantities sum to 0 and the purchase price comes back
    // as an empty Money.
    QCOMPARE(korvel::chosenLotPrices(db, stored, u""_s).purchase, Money());
}

// The code becomes a file name. A code with either slash, with ".." anywhere (even inside, as in
// x..y), or an empty code names no picture; Thai letters are allowed.
void TestProductRules::picturePaths_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("named");
    QTest::newRow("plain") << u"8850999220017"_s << true;
    QTest::newRow("Thai") << u"สบู่01"_s << true;
    QTest::newRow("slash") << u"A/B"_s << false;
    QTest::newRow("backslash") << u"A\\B"_s << false;
    QTest::newRow("parent") << u".."_s << false;
    QTest::newRow("dots inside") << u"x..y"_s << false;
    QTest::newRow("leading up") << u"../x"_s << false;
    QTest::newRow("empty") << u""_s << false;
}

// An accepted code maps to the folder's picture subfolder, then the code, then ".jpg"; the folder
// is passed with its trailing slash. saveProductPicture must give the same verdict for the same
// code.
void TestProductRules::picturePaths()
{
    QFETCH(QString, code);
    QFETCH(bool, named);
    const auto path = korvel::productPicturePath(u"/data/"_s, code);
    QCOMPARE(path.has_value(), named);
    if (path)
        QCOMPARE(*path, u"/data/picture/"_s + code + u".jpg"_s);
    QCOMPARE(korvel::saveProductPicture(m_folder->path(), code, QImage(8, 8, QImage::Format_RGB32)), named);
}

void TestProductRules::pictureWrittenScaled()
{
    // A 2400 × 1200 image is scaled so its longer side is 1024 and its 2:1 shape is kept: 1200 ×
    // 1024 / 2400 = 512.
    QImage wide(2400, 1200, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    // The data folder is emptied and made again without its picture subfolder. The save must then
    // create that subfolder, and the listing below sees only what the save left.
    QDir(m_folder->path()).removeRecursively();
    QDir().mkpath(m_folder->path());
    QVERIFY(korvel::saveProductPicture(m_folder->path(), u"P1"_s, wide));
    const QImage written(m_folder->path() + u"picture/P1.jpg"_s);
    QCOMPARE(written.size(), QSize(1024, 512));
    // Only the picture is left in the folder: the temporary file was renamed.
    QCOMPARE(QDir(m_folder->path() + u"picture"_s).entryList(QDir::Files), QStringList {u"P1.jpg"_s});
    // The rename moves P1.jpg to P2.jpg and leaves no file under the old code.
    QVERIFY(korvel::renameProductPicture(m_folder->path(), u"P1"_s, u"P2"_s));
    QVERIFY(QFile::exists(m_folder->path() + u"picture/P2.jpg"_s));
    QVERIFY(!QFile::exists(m_folder->path() + u"picture/P1.jpg"_s));
}

void TestProductRules::setEditorWrites()
{
    m_folder->exec(u"INSERT INTO product (pro_no, pro_name, pro_unit, pro_group, tax_rate, cut_stock, pro_sprice) "
                   u"VALUES ('P1', 'Soap', 'pc', 'GRP', 7, '1', 25)"_s);
    Db db(u"test"_s);
    // saveSet takes the code, the name, and true for adding or false for editing. An empty code is
    // refused before anything else.
    QCOMPARE(korvel::saveSet(db, u""_s, u"x"_s, true).message.th, u"ไม่มีรหัสข้อมูล..."_s);
    QVERIFY(korvel::saveSet(db, u"S1"_s, u"First"_s, true));
    QCOMPARE(korvel::saveSet(db, u"S1"_s, u"Again"_s, true).message.th, u"รหัสซ้ำ..."_s);
    QVERIFY(korvel::saveSet(db, u"S1"_s, u"Renamed"_s, false));
    // S9 was never added, so editing it changes no row and fails, the same way as an edit of a
    // vanished product.
    QCOMPARE(korvel::saveSet(db, u"S9"_s, u"Nobody"_s, false).status, Status::Failed);
    QCOMPARE(scalar(u"select suit_name from suit"_s).toString(), u"Renamed"_s);

    // A line left at quantity 1 and the product's price 25.
    RegistryOutcome line = korvel::saveSetLine(db, {u"S1"_s, u"P1"_s, u""_s, u"25"_s, std::nullopt});
    // The line fields are set code, product code, quantity text, price text and line id, where
    // nullopt adds a new line. The empty quantity becomes 1, sum is 1 × 25, and unit, group, tax
    // and stock digit are copied from product P1, the stock digit staying text.
    QVERIFY(line);
    QCOMPARE(storedValues(u"suit1"_s, {u"pro_qty"_s, u"unit_price"_s, u"sum"_s, u"total"_s, u"stk_post"_s,
                                          u"pro_unit"_s, u"pro_group"_s, u"tax_rate"_s, u"cut_stock"_s}),
        (QStringList {u"1:real"_s, u"25:real"_s, u"25:real"_s, u"0:real"_s, u"1:real"_s, u"pc:text"_s, u"GRP:text"_s,
            u"7:real"_s, u"1:text"_s}));
    // No product loaded, a quantity that is no number, no set: refused, nothing written.
    QCOMPARE(korvel::saveSetLine(db, {u"S1"_s, u""_s, u"1"_s, u"25"_s, std::nullopt}).message.th,
        u"ยังไม่ได้ใส่รายการสินค้า...."_s);
    // A quantity that is no number is refused naming EditQty, the form field, rather than a table
    // column.
    QCOMPARE(korvel::saveSetLine(db, {u"S1"_s, u"P1"_s, u"two"_s, u"25"_s, std::nullopt}).column, u"EditQty"_s);
    QCOMPARE(korvel::saveSetLine(db, {u""_s, u"P1"_s, u"1"_s, u"25"_s, std::nullopt}).message.en,
        u"No Product sets Name..."_s);
    // All three refusals wrote nothing: the single line from before is still the only one.
    QCOMPARE(scalar(u"select count(*) from suit1"_s).toInt(), 1);
    // Editing the line: 3 at 20 makes a sum of 60.
    QVERIFY(korvel::saveSetLine(db, {u"S1"_s, u"P1"_s, u"3"_s, u"20"_s, line.key.toLongLong()}));
    // The new line's key, given back as the id, turns the save into an edit of that line: 3 × 20 =
    // 60.
    QCOMPARE(scalar(u"select sum from suit1"_s).toDouble(), 60.0);

    // A set with lines is not deleted; without them it is.
    QCOMPARE(korvel::deleteSet(db, u"S1"_s).message.th, u"ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน..."_s);
    // The set was refused deletion while this line existed. Once the line is gone, the set itself
    // can be deleted.
    QVERIFY(korvel::deleteSetLine(db, line.key.toLongLong()));
    QVERIFY(korvel::deleteSet(db, u"S1"_s));
    QCOMPARE(scalar(u"select count(*) from suit"_s).toInt() + scalar(u"select count(*) from suit1"_s).toInt(), 0);
}

QTEST_MAIN(TestProductRules)
#include "tst_product_rules.moc"
