// The till's product list: order and incremental search, the stock of each
// product's default lot, the picture, and a list that stays cheap and
// lock-free on a large shared catalogue.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/pos/cshow_product.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::ProductListModel;
using korvel::Tshow_product;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// `count` products "G0000", "G0001" ... named "Item 0000" ..., a few thousand per statement.
void addGeneratedProducts(const TempDataFolder& folder, int count)
{
    // Rows are sent in INSERT statements of at most 5000 rows each, so 100000 products take 20
    // statements.
    constexpr int perStatement = 5000;
    for (int first = 0; first < count; first += perStatement) {
        QStringList rows;
        for (int x = first; x < qMin(count, first + perStatement); ++x) {
            // Pads to at least four digits; from 10000 up the number has five, e.g. 99998 becomes
            // "G99998" and "Item 99998".
            const QString digits = u"%1"_s.arg(x, 4, 10, QLatin1Char('0'));
            // Every generated product has an empty default lot and a pro_total of 0.
            rows << u"('G%1', 'Item %1', '', 0)"_s.arg(digits);
        }
        folder.exec(u"INSERT INTO product (pro_no, pro_name, lot_default, pro_total) VALUES "_s + rows.join(u", "_s));
    }
}

// Products given as SQL value rows "('code', 'name', lot_default, pro_total)".
void addProducts(const TempDataFolder& folder, const QStringList& rows)
{
    // The rows are pasted into the SQL as given, so they must already be valid SQL value lists.
    folder.exec(u"INSERT INTO product (pro_no, pro_name, lot_default, pro_total) VALUES "_s + rows.join(u", "_s));
}

// Document lines given as SQL value rows "('code', 'lot', pro_qty, stk_post)".
void addLines(const TempDataFolder& folder, const QString& table, const QStringList& rows)
{
    folder.exec(u"INSERT INTO "_s + table + u" (pro_no, attrib, pro_qty, stk_post) VALUES "_s + rows.join(u", "_s));
}

// Finds a descendant by object name and stops the run with qFatal when none exists, so a renamed
// control fails loudly instead of dereferencing null.
template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

QString currentCode(Tshow_product& dialog)
{
    // Reads the code of the grid's current row through the model; empty when the grid has no
    // current index.
    const QModelIndex current = child<QTableView>(dialog, u"DBGrid1"_s)->currentIndex();
    return current.isValid() ? dialog.model()->code(current.row()) : QString();
}

// The text the grid shows in a column for the product with this code.
QString shownValue(Tshow_product& dialog, const QString& code, int column)
{
    // findPrefix can land on a longer code that merely starts with this one, so the exact code is
    // checked before the cell is read, and "<missing>" makes a mismatch visible in the failure.
    const int row = dialog.model()->findPrefix(code);
    if (row < 0 || dialog.model()->code(row) != code)
        return u"<missing>"_s;
    return dialog.model()->index(row, column).data().toString();
}

void chooseByName(Tshow_product& dialog)
{
    // Clicking this radio button makes the search, and the order, go by product name.
    QTest::mouseClick(child<QRadioButton>(dialog, u"RadioButton2"_s), Qt::LeftButton);
}

}  // namespace

class TestShowProduct : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionsFollowLanguage_data();
    void captionsFollowLanguage();
    void searchMovesToFirstMatch_data();
    void searchMovesToFirstMatch();
    void enterAndClickCopyTheRowKey();
    void quantityIsTheStockOfTheDefaultLot_data();
    void quantityIsTheStockOfTheDefaultLot();
    void quantityIsComputedWhenTheRowIsShown();
    void pictureOrItsStandIn_data();
    void pictureOrItsStandIn();
    void escapeAndCloseButtonClose_data();
    void escapeAndCloseButtonClose();
    void openListLeavesOtherTillsFreeToWrite();
    void largeCatalogueOpensAndSearchesQuickly();
};

void TestShowProduct::captionsFollowLanguage_data()
{
    QTest::addColumn<QString>("langque");
    // "#n" names grid column n, read from the model's horizontal header.
    QTest::addColumn<QString>("control");  // "#n" is grid column n
    QTest::addColumn<QString>("text");
    QTest::newRow("thai window") << u"0"_s << u"Tshow_product"_s << u"การค้นหาสินค้า"_s;
    QTest::newRow("thai choice") << u"0"_s << u"RadioGroup1"_s << u"  ค้นหาโดย  "_s;
    QTest::newRow("thai lot column") << u"0"_s << u"#2"_s << u"คุณลักษณะ"_s;
    QTest::newRow("thai close") << u"0"_s << u"Button1"_s << u"กลับ ESC"_s;
    QTest::newRow("english window") << u"1"_s << u"Tshow_product"_s << u"Search Product"_s;
    QTest::newRow("english search label") << u"1"_s << u"Label2"_s << u"Search"_s;
    QTest::newRow("english quantity column") << u"1"_s << u"#3"_s << u"Quantity"_s;
    QTest::newRow("lao choice") << u"2"_s << u"RadioGroup1"_s << u" Search Order "_s;
    QTest::newRow("lao name choice") << u"2"_s << u"RadioButton2"_s << u"Product Name"_s;
    QTest::newRow("lao close") << u"2"_s << u"Button1"_s << u"ESC Exit"_s;
}

void TestShowProduct::captionsFollowLanguage()
{
    QFETCH(QString, langque);
    QFETCH(QString, control);
    QFETCH(QString, text);
    // Static, so one folder serves every row of this test.
    static TempDataFolder folder(TempDataFolder::Content::Seed);
    // Set before the dialog is built; the captions checked are the ones present right after
    // construction.
    korvel::appState().langque = langque;
    Tshow_product dialog;
    QString shown;
    // Tried in order: window title, grid header, group box title, button text, and otherwise a
    // label.
    if (control == dialog.objectName())
        shown = dialog.windowTitle();
    else if (control.startsWith(u'#'))
        shown = dialog.model()->headerData(control.mid(1).toInt(), Qt::Horizontal).toString();
    else if (auto* group = dialog.findChild<QGroupBox*>(control))
        shown = group->title();
    else if (auto* button = dialog.findChild<QAbstractButton*>(control))
        shown = button->text();
    else
        shown = child<QLabel>(dialog, control)->text();
    QCOMPARE(shown, text);
}

void TestShowProduct::searchMovesToFirstMatch_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectedCode");
    // Names in list order: none (A050), "AB", "ABC", "ABD", "Ab", "Item 0000" ... "Item 0599", "abc".
    QTest::newRow("name AB is the first of AB*") << true << u"AB"_s << u"A200"_s;
    // In name order "ABC" comes before "ABD", so Z900 is found although A100 comes first by code.
    QTest::newRow("name ABC") << true << u"ABC"_s << u"Z900"_s;
    // The comparison is case-sensitive: "Ab" sorts after every "AB…" name.
    QTest::newRow("name Ab: case counts") << true << u"Ab"_s << u"A300"_s;
    // The lower-case "abc" sorts after all 600 "Item …" names, at the end of the list.
    QTest::newRow("name ab: last row, third page") << true << u"ab"_s << u"A400"_s;
    QTest::newRow("name in the second page") << true << u"Item 03"_s << u"G0300"_s;
    // Typed one key at a time: "A" and "AB" land on A200, and "ABx" matches nothing, so A200 stays
    // current.
    QTest::newRow("no match keeps the row") << true << u"ABx"_s << u"A200"_s;
    QTest::newRow("code prefix") << false << u"G05"_s << u"G0500"_s;
    QTest::newRow("code exact") << false << u"A300"_s << u"A300"_s;
    // Code search is case-sensitive too; "g" matches nothing and the first row stays current.
    QTest::newRow("code lower case finds nothing") << false << u"g"_s << u"A050"_s;
}

void TestShowProduct::searchMovesToFirstMatch()
{
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(QString, expectedCode);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addGeneratedProducts(folder, 600);
    addProducts(folder, {u"('A050', NULL, '', 0)"_s, u"('A100', 'ABD', '', 0)"_s, u"('A200', 'AB', '', 0)"_s,
                            u"('A300', 'Ab', '', 0)"_s, u"('A400', 'abc', '', 0)"_s, u"('Z900', 'ABC', '', 0)"_s});
    Tshow_product dialog;
    dialog.show();
    // Rows start in code order, where A050 sorts before every G and Z code.
    QCOMPARE(currentCode(dialog), u"A050"_s);  // code order, first row
    if (byName)
        chooseByName(dialog);
    // keyClicks sends each character separately, so the search runs after every keystroke.
    QTest::keyClicks(child<QLineEdit>(dialog, u"Edit1"_s), typed);
    QCOMPARE(currentCode(dialog), expectedCode);
    // The row found is on screen.
    auto* grid = child<QTableView>(dialog, u"DBGrid1"_s);
    // The match must also have been scrolled into the grid's viewport.
    QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
}

void TestShowProduct::enterAndClickCopyTheRowKey()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addGeneratedProducts(folder, 40);
    Tshow_product dialog;
    dialog.show();
    dialog.activateWindow();
    // Focus checks below only hold once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* edit = child<QLineEdit>(dialog, u"Edit1"_s);
    auto* grid = child<QTableView>(dialog, u"DBGrid1"_s);
    chooseByName(dialog);
    // Switching to name order puts focus back in the search field.
    QVERIFY(edit->hasFocus());

    QTest::keyClicks(edit, u"Item 001"_s);
    // Return fills the field with the full name of the first match, "Item 0010", and moves focus
    // to the grid.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), u"Item 0010"_s);
    QVERIFY(grid->hasFocus());
    QVERIFY2(dialog.isVisible(), "Enter in the search field must not close the list");

    // Row 25 in code order is G0025, "Item 0025"; it is scrolled into view first so the click
    // lands on a visible cell.
    const QModelIndex row = dialog.model()->index(25, ProductListModel::NameColumn);
    grid->scrollTo(row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
    // Clicking a row copies its name into the search field and makes it the current row.
    QCOMPARE(edit->text(), u"Item 0025"_s);
    QCOMPARE(currentCode(dialog), u"G0025"_s);

    // Back in the search field: emptied for a new search.
    edit->setFocus();
    QVERIFY(edit->text().isEmpty());
}

void TestShowProduct::quantityIsTheStockOfTheDefaultLot_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantity");
    // Stock counts order1 lines posted with stk_post 2 minus invoice1 lines posted with stk_post
    // 1, on the default lot only; the opening pro_total is not added.
    QTest::newRow("received 10 sold 4, opening 50 ignored") << u"P1"_s << u"6"_s;
    QTest::newRow("never moved") << u"P2"_s << u"0"_s;
    QTest::newRow("oversold lot") << u"P3"_s << u"-2"_s;
    QTest::newRow("no default lot counts lines without a lot") << u"P4"_s << u"3"_s;
    QTest::newRow("fractions") << u"P5"_s << u"2.25"_s;
}

void TestShowProduct::quantityIsTheStockOfTheDefaultLot()
{
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // P2's default lot is M, P4 has none, and the others use L or K.
    addProducts(folder, {u"('P1', 'Rice', 'L', 50)"_s, u"('P2', 'Salt', 'M', 5)"_s, u"('P3', 'Sugar', 'L', 0)"_s,
                            u"('P4', 'Oil', NULL, 0)"_s, u"('P5', 'Flour', 'K', 0)"_s});
    // P1: 10 received on lot L minus 4 sold = 6; P3: 1 − 3 = −2; P4 counts its line with an empty
    // lot, 3; P5: 2.5 − 0.25 = 2.25.
    addLines(folder, u"order1"_s,
        {u"('P1', 'L', 10, 2)"_s, u"('P3', 'L', 1, 2)"_s, u"('P4', '', 3, 2)"_s, u"('P5', 'K', 2.5, 2)"_s,
            // None of these count for a default lot: another lot, a free-text line, another product's lot.
            u"('P1', 'L2', 7, 2)"_s, u"('P1', 'L', 100, 0)"_s, u"('P2', 'L', 9, 2)"_s});
    addLines(folder, u"invoice1"_s,
        {u"('P1', 'L', 4, 1)"_s, u"('P3', 'L', 3, 1)"_s, u"('P5', 'K', 0.25, 1)"_s, u"('P1', 'L2', 3, 1)"_s});
    Tshow_product dialog;
    dialog.show();
    // Compared as shown in the grid, so 2.25 must appear unpadded and 0 as "0".
    QCOMPARE(shownValue(dialog, code, ProductListModel::QuantityColumn), quantity);
}

void TestShowProduct::quantityIsComputedWhenTheRowIsShown()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // With 3000 products G2999 sits far below the first screenful.
    addGeneratedProducts(folder, 3000);
    addLines(folder, u"order1"_s, {u"('G2999', '', 10, 2)"_s});
    Tshow_product dialog;
    dialog.show();
    QTest::qWait(50);  // the first screenful is painted
    // A sale made at another till after the list opened, of a product not yet shown.
    addLines(folder, u"invoice1"_s, {u"('G2999', '', 4, 1)"_s});
    // The search runs on codes, the default order.
    QTest::keyClicks(child<QLineEdit>(dialog, u"Edit1"_s), u"G2999"_s);
    QCOMPARE(currentCode(dialog), u"G2999"_s);
    QCOMPARE(shownValue(dialog, u"G2999"_s, ProductListModel::QuantityColumn), u"6"_s);
}

void TestShowProduct::pictureOrItsStandIn_data()
{
    QTest::addColumn<bool>("pictureExists");
    QTest::addColumn<bool>("standInExists");
    QTest::addColumn<QString>("label");
    QTest::newRow("own picture") << true << true << u"P1.jpg"_s;
    QTest::newRow("stand-in") << false << true << u"ไม่พบรูป ..."_s;
    QTest::newRow("no stand-in either") << false << false << u"ไม่พบรูป ..."_s;
}

void TestShowProduct::pictureOrItsStandIn()
{
    QFETCH(bool, pictureExists);
    QFETCH(bool, standInExists);
    QFETCH(QString, label);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder, {u"('P1', 'Rice', '', 0)"_s});
    // Pictures are looked up in the data folder's picture subfolder, by product code.
    const QString pictures = folder.path() + u"picture/"_s;
    if (pictureExists) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(pictures + u"P1.jpg"_s, "JPG"));
    }
    // The seeded folder holds temp.jpg, so removing it must succeed.
    if (!standInExists)
        QVERIFY(QFile::remove(pictures + u"temp.jpg"_s));
    Tshow_product dialog;
    dialog.show();
    // Label3 names the file shown, or shows the text used when the product has no picture of its
    // own.
    QCOMPARE(child<QLabel>(dialog, u"Label3"_s)->text(), label);
    // The pixmap is empty only when neither P1.jpg nor temp.jpg exists.
    QCOMPARE(child<QLabel>(dialog, u"Image1"_s)->pixmap().isNull(), !standInExists && !pictureExists);
}

void TestShowProduct::escapeAndCloseButtonClose_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("close button") << true;
}

void TestShowProduct::escapeAndCloseButtonClose()
{
    QFETCH(bool, byButton);
    TempDataFolder folder(TempDataFolder::Content::Demo);
    Tshow_product dialog;
    dialog.show();
    if (byButton)
        QTest::mouseClick(child<QPushButton>(dialog, u"Button1"_s), Qt::LeftButton);
    else
        QTest::keyClick(child<QLineEdit>(dialog, u"Edit1"_s), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// An open list must not keep a read statement running on the shared file:
// other tills would be unable to commit a sale until it closed.
void TestShowProduct::openListLeavesOtherTillsFreeToWrite()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // Enough products that reading them takes more than one step.
    addGeneratedProducts(folder, 2000);
    Tshow_product dialog;
    dialog.show();
    QTest::keyClicks(child<QLineEdit>(dialog, u"Edit1"_s), u"G10"_s);
    QTest::qWait(20);
    chooseByName(dialog);
    // The waits let any deferred reading after the search and the change of order run before the
    // write.
    QTest::qWait(20);

    // A second connection under its own name acts as another till.
    korvel::Db otherTill(u"otherTill"_s);
    QElapsedTimer timer;
    timer.start();
    // tryWrite reports success and the error in its result, which the checks below read.
    const korvel::WriteResult result = otherTill.tryWrite([](korvel::Tx& tx) {
        tx.exec(u"INSERT INTO invoice1 (pro_no, attrib, pro_qty, stk_post) VALUES ('G0001', '', 1, 1)"_s);
    });
    QVERIFY2(result.committed, qPrintable(result.error));
    // A write blocked by the list's read would wait well past one second.
    QVERIFY2(timer.elapsed() < 1000, "the write waited for the list's lock");
}

void TestShowProduct::largeCatalogueOpensAndSearchesQuickly()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // 100000 products, with five-digit codes from G10000 up.
    addGeneratedProducts(folder, 100000);
    QElapsedTimer timer;
    timer.start();
    Tshow_product dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // G0000 is the first code, so the list opened at its top.
    QCOMPARE(currentCode(dialog), u"G0000"_s);
    chooseByName(dialog);
    QTest::keyClicks(child<QLineEdit>(dialog, u"Edit1"_s), u"Item 99998"_s);
    QCOMPARE(currentCode(dialog), u"G99998"_s);
    QTest::qWait(1);  // the rows now on screen are painted with their stock
    // The time covers opening, the name search and painting the rows found.
    const qint64 elapsed = timer.elapsed();
    // Reading every product or its stock up front takes many seconds here.
    QVERIFY2(elapsed < 3000, qPrintable(u"took %1 ms"_s.arg(elapsed)));
}

QTEST_MAIN(TestShowProduct)
#include "tst_show_product.moc"
