// The product registry and the product set editor driven as a user does:
// add, edit and delete with keys and clicks; refused saves that keep what
// was typed; a stock product edited without losing its prices; Add copy; a
// picture chosen and written; a label sheet read back by a scanner; a set
// made with a line.
#include "core/db/connection.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/registry/cRef_Part_Sql.h"
#include "ui/registry/cfsuit_product.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::TRef_Part_Sql;
using korvel::test::RecordingOutput;
using korvel::test::ScriptedDialogs;
using korvel::test::storedValues;
using korvel::test::TempDataFolder;

namespace {

// Finds a named control of type W anywhere under the window. A missing name stops the whole run
// through qFatal instead of handing back a null pointer.
template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

QLineEdit* edit(QWidget& window, const QString& name)
{
    return child<QLineEdit>(window, name);
}

void click(QWidget& window, const QString& button)
{
    // A disabled button fails the check, naming the button, before the click is sent.
    auto* target = child<QPushButton>(window, button);
    QVERIFY2(target->isEnabled(), qPrintable(button));
    target->click();
}

// Types into an empty field with keys, as a user does.
void typeKeys(QWidget& window, const QString& name, const QString& text)
{
    // Fails on a read-only field. Otherwise it selects all and deletes with Backspace, then types
    // with real key events, so the form's key and text handlers run as they do for a user.
    QLineEdit* line = edit(window, name);
    QVERIFY2(!line->isReadOnly(), qPrintable(name));
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
}

void enter(QWidget& window, const QString& name)
{
    // Sends Return to the named control, which these forms use to move to the next field or to
    // save.
    QTest::keyClick(child<QWidget>(window, name), Qt::Key_Return);
}

QVariant scalar(const QString& sql)
{
    // Reads through a separate "check" connection, so the assertions see what the screen actually
    // wrote to the database.
    Db db(u"check"_s);
    return db.scalar(sql);
}

bool isEditing(QWidget& window)
{
    // The tests take an enabled Save button as the sign that the screen is adding or editing, and
    // a disabled one as browsing.
    return child<QPushButton>(window, u"BitBtnSave"_s)->isEnabled();
}

// Defines a product counted in stock, with default lot L1, opening quantity 5, purchase 20 and
// sale levels 30 down to 26; the demo data has no receiving line for L1. warn_term, pro_mix and
// price1_mix are never typed in these tests. Checking them after a save therefore shows the screen
// keeping columns it was not asked to change.
const QString kStockProduct =
    u"INSERT INTO product (pro_no, pro_name, pro_unit, cut_stock, tax_rate, type_price, lot_default, pro_bprice, "
    u"pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_total, pro_rorder, warn_term, pro_mix, price1_mix) "
    u"VALUES ('ZS1', 'Stocked soap', 'pc', '1', 7, '0', 'L1', 20, 30, 29, 28, 27, 26, 5, 2, '1Y', 'M01', 4)"_s;

}  // namespace

// Drives the real registry screen and set editor with keys and clicks. ScriptedDialogs answers
// message boxes and file choosers from queues and records the text they showed.
class TestProductScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void addEditDeleteWithKeysAndClicks();
    void refusedSaveKeepsTheTypedValues_data();
    void refusedSaveKeepsTheTypedValues();
    void stockProductEditedKeepsItsPrices();
    void addCopyStartsWithoutLotOrStock();
    void pictureChosenAndWritten();
    void labelSheetReadsBack();
    void setMadeWithALine();

private:
    // Reset in cleanup, so each test function and data row works on a fresh copy of the demo data.
    std::unique_ptr<TempDataFolder> m_folder;
};

void TestProductScreen::init()
{
    // The demo data holds product 8850999220017, priced 7. Tests use it as a code already in use
    // and as a product to show.
    m_folder = std::make_unique<TempDataFolder>(TempDataFolder::Content::Demo);
    QVERIFY(m_folder->isValid());
    // The multiplier labels beside the price levels come from this row; level 2 shows "x 6" from
    // scale2.
    m_folder->exec(u"UPDATE scale SET scale1 = 1, scale2 = 6, scale3 = 12, scale4 = 24, scale5 = 48"_s);
}

void TestProductScreen::cleanup()
{
    m_folder.reset();
}

void TestProductScreen::addEditDeleteWithKeysAndClicks()
{
    ScriptedDialogs dialogs;
    TRef_Part_Sql screen;
    screen.show();
    screen.activateWindow();
    // The focus checks below need the window to be the active one.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    const int before = scalar(u"select count(*) from product"_s).toInt();
    // The screen opens on the first product, so the position label starts at record 1 of the
    // total.
    QVERIFY(child<QLabel>(screen, u"LabelPosition"_s)->text().startsWith(u"  NO. :1/"_s));
    QCOMPARE(child<QLabel>(screen, u"LabelLevel2"_s)->text(), u"x 6"_s);

    // A new product starts with tax 7, not counted in stock, and price basis 0.
    click(screen, u"BitBtnAdd"_s);
    QCOMPARE(edit(screen, u"tax_rate"_s)->text(), u"7"_s);
    QCOMPARE(edit(screen, u"cut_stock"_s)->text(), u"0"_s);
    QCOMPARE(edit(screen, u"type_price"_s)->text(), u"0"_s);
    // The code is typed with blanks, which are trimmed on save, as the code field shows
    // afterwards.
    typeKeys(screen, u"pro_no"_s, u" P100 "_s);
    enter(screen, u"pro_no"_s);
    QVERIFY(edit(screen, u"pro_name"_s)->hasFocus());
    // Thai text goes in as an input method gives it, not as key codes.
    edit(screen, u"pro_name"_s)->insert(u"สบู่ก้อน"_s);
    typeKeys(screen, u"pro_unit"_s, u"pc"_s);
    // Enter on price 1 of a new product copies it to the other levels.
    typeKeys(screen, u"pro_sprice"_s, u"20"_s);
    // On a new product, Enter on price 1 copies 20 to every level (pro_sp5 checks the last) and
    // moves to price 2. Each level is then typed over.
    enter(screen, u"pro_sprice"_s);
    QCOMPARE(edit(screen, u"pro_sp5"_s)->text(), u"20"_s);
    QVERIFY(edit(screen, u"pro_sp2"_s)->hasFocus());
    typeKeys(screen, u"pro_sp2"_s, u"19.5"_s);
    typeKeys(screen, u"pro_sp3"_s, u"19"_s);
    typeKeys(screen, u"pro_sp4"_s, u"18"_s);
    typeKeys(screen, u"pro_sp5"_s, u"17.25"_s);
    typeKeys(screen, u"pro_bprice"_s, u"12"_s);
    // Not counted in stock: from price 5 Enter goes to the opening quantity, and from there saves.
    enter(screen, u"pro_sp5"_s);
    QVERIFY(edit(screen, u"pro_total"_s)->hasFocus());
    typeKeys(screen, u"pro_total"_s, u"5"_s);
    enter(screen, u"pro_total"_s);
    // Enter on the opening quantity saved the product, so Save is disabled again.
    QVERIFY(!isEditing(screen));
    // Prices, tax and quantity come back as real, while the stock digit is kept as text "0".
    QCOMPARE(storedValues(u"product"_s,
                 {u"pro_name"_s, u"pro_sprice"_s, u"pro_sp2"_s, u"pro_sp5"_s, u"pro_bprice"_s, u"tax_rate"_s,
                     u"cut_stock"_s, u"pro_total"_s},
                 u"pro_no = 'P100'"_s),
        (QStringList {u"สบู่ก้อน:text"_s, u"20:real"_s, u"19.5:real"_s, u"17.25:real"_s, u"12:real"_s, u"7:real"_s,
            u"0:text"_s, u"5:real"_s}));
    QCOMPARE(scalar(u"select count(*) from product"_s).toInt(), before + 1);
    // The screen stands on the saved product, its stock the opening quantity.
    QCOMPARE(edit(screen, u"pro_no"_s)->text(), u"P100"_s);
    // With no document lines, the all-lots stock equals the opening quantity 5.
    QCOMPARE(child<QLabel>(screen, u"LabelStockAll"_s)->text(), u"5"_s);

    click(screen, u"BitBtnEdit"_s);
    typeKeys(screen, u"pro_name"_s, u"Soap bar"_s);
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(scalar(u"select pro_name from product where pro_no = 'P100'"_s).toString(), u"Soap bar"_s);

    // The queued Yes answers the delete confirmation, whose text is checked next.
    dialogs.answers.enqueue(korvel::Answer::Yes);
    click(screen, u"BitBtnDelete"_s);
    QVERIFY(dialogs.sawText(u"ต้องการลบข้อมูลนี้ ?"_s));
    QCOMPARE(scalar(u"select count(*) from product where pro_no = 'P100'"_s).toInt(), 0);
    QCOMPARE(scalar(u"select count(*) from product"_s).toInt(), before);
}

// Each row makes the save refuse. message is the expected message box text, and focused is the
// field that must hold focus afterwards. Tax 07 and 7.0 fail as text, abc fails as no number,
// 8850999220017 is already in the demo data, and blanks are a missing code.
void TestProductScreen::refusedSaveKeepsTheTypedValues_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("tax 07") << u"P200"_s << u"07"_s << u"10"_s << u"อัตราภาษีผิด..."_s << u"tax_rate"_s;
    QTest::newRow("tax 7.0") << u"P200"_s << u"7.0"_s << u"10"_s << u"อัตราภาษีผิด..."_s << u"tax_rate"_s;
    QTest::newRow("price abc") << u"P200"_s << u"7"_s << u"abc"_s << u"ตัวเลข...ไม่ถูกต้อง "_s << u"pro_sprice"_s;
    QTest::newRow("code in use") << u"8850999220017"_s << u"7"_s << u"10"_s << u"รหัสข้อมูลซ้ำ ..."_s << u"pro_no"_s;
    QTest::newRow("no code") << u"  "_s << u"7"_s << u"10"_s << u"ข้อมูลไม่ครบ ...."_s << u"pro_no"_s;
}

void TestProductScreen::refusedSaveKeepsTheTypedValues()
{
    QFETCH(QString, code);
    QFETCH(QString, tax);
    QFETCH(QString, price);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    ScriptedDialogs dialogs;
    TRef_Part_Sql screen;
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    const int before = scalar(u"select count(*) from product"_s).toInt();
    click(screen, u"BitBtnAdd"_s);
    // Typed without leaving the code field, so the check of the save itself answers.
    edit(screen, u"pro_no"_s)->setText(code);
    edit(screen, u"pro_name"_s)->setText(u"Typed name"_s);
    edit(screen, u"tax_rate"_s)->setText(tax);
    edit(screen, u"pro_sprice"_s)->setText(price);
    click(screen, u"BitBtnSave"_s);
    // lastText is the most recent message the screen showed.
    QCOMPARE(dialogs.lastText(), message);
    // After the refusal the screen is still editing and focus sits on the failing field. Every
    // typed value is left as typed, and no product was added.
    QVERIFY(isEditing(screen));
    QVERIFY(edit(screen, focused)->hasFocus());
    QCOMPARE(edit(screen, u"pro_no"_s)->text(), code);
    QCOMPARE(edit(screen, u"pro_name"_s)->text(), u"Typed name"_s);
    QCOMPARE(edit(screen, u"tax_rate"_s)->text(), tax);
    QCOMPARE(edit(screen, u"pro_sprice"_s)->text(), price);
    QCOMPARE(scalar(u"select count(*) from product"_s).toInt(), before);
}

void TestProductScreen::stockProductEditedKeepsItsPrices()
{
    m_folder->exec(kStockProduct);
    ScriptedDialogs dialogs;
    TRef_Part_Sql screen;
    screen.show();
    // showKey moves the screen to ZS1 and reports whether it was found.
    QVERIFY(screen.showKey(u"ZS1"_s));
    // The default lot has no goods-received line: the page shows 0 and the prices cannot be typed.
    QCOMPARE(edit(screen, u"pro_sprice"_s)->text(), u"0.00"_s);
    // The all-lots stock is the opening 5, since ZS1 has no document lines.
    QCOMPARE(child<QLabel>(screen, u"LabelStockAll"_s)->text(), u"5"_s);
    click(screen, u"BitBtnEdit"_s);
    // While editing, a stock product's prices are read-only and its opening quantity is disabled.
    QVERIFY(edit(screen, u"pro_sprice"_s)->isReadOnly());
    QVERIFY(edit(screen, u"pro_bprice"_s)->isReadOnly());
    QVERIFY(!edit(screen, u"pro_total"_s)->isEnabled());
    typeKeys(screen, u"pro_name"_s, u"Soap renamed"_s);
    click(screen, u"BitBtnSave"_s);
    QVERIFY(!isEditing(screen));
    // The stored 20, 30 and 26 survive although the page showed 0.00. The columns no field touched
    // keep their values, and so does the lot.
    QCOMPARE(storedValues(u"product"_s,
                 {u"pro_name"_s, u"pro_bprice"_s, u"pro_sprice"_s, u"pro_sp5"_s, u"warn_term"_s, u"pro_mix"_s,
                     u"price1_mix"_s, u"lot_default"_s},
                 u"pro_no = 'ZS1'"_s),
        (QStringList {u"Soap renamed:text"_s, u"20:real"_s, u"30:real"_s, u"26:real"_s, u"1Y:text"_s, u"M01:text"_s,
            u"4:real"_s, u"L1:text"_s}));

    // A stock digit other than 0 or 1 is put back to 1.
    click(screen, u"BitBtnEdit"_s);
    // Typing 5 brings the data-error message, and the field goes back to 1.
    typeKeys(screen, u"cut_stock"_s, u"5"_s);
    QVERIFY(dialogs.sawText(u"ข้อมูลผิดพลาด <Data Error>"_s));
    QCOMPARE(edit(screen, u"cut_stock"_s)->text(), u"1"_s);
    // Made a product not counted in stock, its prices can be typed at once.
    typeKeys(screen, u"cut_stock"_s, u"0"_s);
    // After 0 is typed, the prices open for typing and the stock combo box follows the digit to
    // index 0.
    QVERIFY(!edit(screen, u"pro_sprice"_s)->isReadOnly());
    QCOMPARE(child<QComboBox>(screen, u"cut_stock_list"_s)->currentIndex(), 0);
    // Cancel drops the edit, and the screen stays on ZS1.
    click(screen, u"BitBtnCancel"_s);
    QCOMPARE(edit(screen, u"pro_no"_s)->text(), u"ZS1"_s);
}

void TestProductScreen::addCopyStartsWithoutLotOrStock()
{
    m_folder->exec(kStockProduct);
    ScriptedDialogs dialogs;
    TRef_Part_Sql screen;
    screen.show();
    QVERIFY(screen.showKey(u"ZS1"_s));
    // Add copy starts from the shown product's values but clears the default lot, the opening
    // quantity and the stock label.
    click(screen, u"BitBtnAddCopy"_s);
    QCOMPARE(edit(screen, u"pro_name"_s)->text(), u"Stocked soap"_s);
    QCOMPARE(child<QComboBox>(screen, u"lot_default"_s)->currentText(), u""_s);
    QCOMPARE(edit(screen, u"pro_total"_s)->text(), u"0"_s);
    QVERIFY(child<QLabel>(screen, u"LabelStockAll"_s)->text().isEmpty());
    typeKeys(screen, u"pro_no"_s, u"ZS2"_s);
    click(screen, u"BitBtnSave"_s);
    // The saved copy keeps the name, warn_term and pro_mix, with an empty lot and an opening
    // quantity of 0.
    QCOMPARE(storedValues(u"product"_s, {u"pro_name"_s, u"lot_default"_s, u"pro_total"_s, u"warn_term"_s, u"pro_mix"_s},
                 u"pro_no = 'ZS2'"_s),
        (QStringList {u"Stocked soap:text"_s, u":text"_s, u"0:real"_s, u"1Y:text"_s, u"M01:text"_s}));
}

// A 1600 × 1200 photo is written as 1024 × 768. Its longer side is brought to 1024 and the 4:3
// shape is kept: 1200 × 1024 / 1600 = 768.
void TestProductScreen::pictureChosenAndWritten()
{
    QTemporaryDir pictures;
    const QString file = pictures.filePath(u"photo.png"_s);
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QVERIFY(photo.save(file));

    ScriptedDialogs dialogs;
    TRef_Part_Sql screen;
    screen.show();
    QVERIFY(screen.showKey(u"8850999220017"_s));
    click(screen, u"BitBtnEdit"_s);
    click(screen, u"BitBtnPicture"_s);
    // The scripted chooser hands out this queued path when Choose file opens it.
    dialogs.files.enqueue(file);
    click(screen, u"BitBtnChooseFile"_s);
    click(screen, u"BitBtnPictureUse"_s);
    // The picture is named after the product code, not after the chosen file.
    QCOMPARE(child<QLabel>(screen, u"LabelPictureName"_s)->text(), u"8850999220017.jpg"_s);
    const QString written = m_folder->path() + u"picture/8850999220017.jpg"_s;
    // Removing any earlier copy lets the next check show that nothing is written before Save.
    QFile::remove(written);
    QVERIFY(!QFile::exists(written));  // written only at Save
    click(screen, u"BitBtnSave"_s);
    QCOMPARE(QImage(written).size(), QSize(1024, 768));

    // A code that would leave the picture folder cannot name a picture: refused, nothing written.
    const int before = scalar(u"select count(*) from product"_s).toInt();
    // A new product with code ../X is tried. Use is refused with the message and the panel is
    // cancelled; the screen is still adding, no product was saved, and no X.jpg appears at the
    // folder's top.
    click(screen, u"BitBtnAdd"_s);
    edit(screen, u"pro_no"_s)->setText(u"../X"_s);
    click(screen, u"BitBtnPicture"_s);
    dialogs.files.enqueue(file);
    click(screen, u"BitBtnChooseFile"_s);
    click(screen, u"BitBtnPictureUse"_s);
    QVERIFY(dialogs.lastText().startsWith(u"รหัสสินค้านี้ ใช้ตั้งชื่อรูปสินค้าไม่ได้"_s));
    click(screen, u"BitBtnPictureCancel"_s);
    QVERIFY(isEditing(screen));
    QCOMPARE(scalar(u"select count(*) from product"_s).toInt(), before);
    QVERIFY(!QFile::exists(m_folder->path() + u"X.jpg"_s));
}

void TestProductScreen::labelSheetReadsBack()
{
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
    // Without both tools on the path the test fails rather than being skipped.
    QVERIFY2(!zbarimg.isEmpty() && !pdftoppm.isEmpty(), "zbarimg and pdftoppm are needed");
    ScriptedDialogs dialogs;
    // RecordingOutput records each document the screen sends, with its action and PDF path.
    RecordingOutput output;
    TRef_Part_Sql screen;
    screen.show();
    QVERIFY(screen.showKey(u"8850999220017"_s));
    click(screen, u"BitBtnBarcode"_s);
    child<QCheckBox>(screen, u"Row1"_s)->setChecked(true);
    QVERIFY(child<QCheckBox>(screen, u"Barcode4"_s)->isChecked());
    QVERIFY(!child<QCheckBox>(screen, u"Barcode5"_s)->isChecked());
    child<QCheckBox>(screen, u"Barcode40"_s)->setChecked(true);
    click(screen, u"BitBtnEan13"_s);
    // The message box names the product's code and name, and exactly one sheet was sent.
    QVERIFY(dialogs.lastText().startsWith(u"Product Code : 8850999220017\nProduct Name :"_s));
    QCOMPARE(output.sent.size(), 1);
    QCOMPARE(output.sent[0].action, u"sheet"_s);

    QTemporaryDir dir;
    // pdftoppm renders the sheet at 200 dpi in gray to PNG files named from the "sheet" prefix;
    // sheet-1.png is the first page.
    QCOMPARE(QProcess::execute(pdftoppm,
                 {u"-r"_s, u"200"_s, u"-gray"_s, u"-png"_s, output.sent[0].pdfPath, dir.filePath(u"sheet"_s)}),
        0);
    QProcess scan;
    // With -q, zbarimg prints one "TYPE:data" line per symbol found. There must be at least one
    // line, and every line must be the EAN-13 of the code.
    scan.start(zbarimg, {u"-q"_s, dir.filePath(u"sheet-1.png"_s)});
    QVERIFY(scan.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    for (const QString& line : lines)
        QCOMPARE(line, u"EAN-13:8850999220017"_s);

    // A code that is no EAN-13 is refused with a message; no sheet is made.
    click(screen, u"BitBtnBarcodeBack"_s);
    // This 12-digit code cannot be an EAN-13. The EAN-13 button sends nothing (count stays 1),
    // while Code 128 makes a sheet (count 2).
    m_folder->exec(u"INSERT INTO product (pro_no, pro_name, cut_stock, tax_rate) VALUES ('885099922001', 'Short', "
                   u"'0', 7)"_s);
    // Refresh makes the screen read the products again, so it can show the row inserted directly.
    click(screen, u"BitBtnRefresh"_s);
    QVERIFY(screen.showKey(u"885099922001"_s));
    click(screen, u"BitBtnBarcode"_s);
    click(screen, u"BitBtnEan13"_s);
    QCOMPARE(output.sent.size(), 1);
    click(screen, u"BitBtnCode128"_s);
    QCOMPARE(output.sent.size(), 2);
}

void TestProductScreen::setMadeWithALine()
{
    ScriptedDialogs dialogs;
    korvel::Tfsuit_product editor;
    editor.show();
    editor.activateWindow();
    // The focus-driven Enter steps below need the editor to be the active window.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    click(editor, u"BitBtnAdd"_s);
    typeKeys(editor, u"EditSuitNo"_s, u"SET1"_s);
    enter(editor, u"EditSuitNo"_s);
    edit(editor, u"EditSuitName"_s)->insert(u"ชุดน้ำดื่ม"_s);
    enter(editor, u"EditSuitName"_s);
    // Enter on the code, then on the name, saves the set at once, before any line exists.
    // currentSetCode reports the set now shown.
    QCOMPARE(scalar(u"select suit_name from suit where suit_no = 'SET1'"_s).toString(), u"ชุดน้ำดื่ม"_s);
    QCOMPARE(editor.currentSetCode(), u"SET1"_s);

    click(editor, u"BitBtnLineAdd"_s);
    // Line add opens the product panel. The search by code then fills the product code and the
    // product's price 7.
    QVERIFY(child<QWidget>(editor, u"PanelProduct"_s)->isVisible());
    typeKeys(editor, u"EditSearch"_s, u"8850999220017"_s);
    enter(editor, u"EditSearch"_s);
    QCOMPARE(child<QLabel>(editor, u"LabelProductCode"_s)->text(), u"8850999220017"_s);
    QCOMPARE(edit(editor, u"EditPrice"_s)->text(), u"7"_s);
    typeKeys(editor, u"EditQty"_s, u"6"_s);
    // Quantity 6 at 7 gives a sum of 42, and Line save closes the panel.
    click(editor, u"BitBtnLineSave"_s);
    QVERIFY(!child<QWidget>(editor, u"PanelProduct"_s)->isVisible());
    QCOMPARE(storedValues(u"suit1"_s, {u"pro_qty"_s, u"unit_price"_s, u"sum"_s, u"stk_post"_s}, u"suit_no = 'SET1'"_s),
        (QStringList {u"6:real"_s, u"7:real"_s, u"42:real"_s, u"1:real"_s}));

    // A set with lines is not deleted.
    click(editor, u"BitBtnDelete"_s);
    // Delete is refused while the line exists, and the set row stays.
    QCOMPARE(dialogs.lastText(), u"ต้องลบรายการสินค้าย่อย ออกให้หมดก่อน..."_s);
    QCOMPARE(scalar(u"select count(*) from suit where suit_no = 'SET1'"_s).toInt(), 1);
    // Adding a code in use is refused when the code field is left.
    click(editor, u"BitBtnAdd"_s);
    // Adding SET1 again fails when Enter leaves the code field: the duplicate message appears and
    // the field is emptied.
    typeKeys(editor, u"EditSuitNo"_s, u"SET1"_s);
    enter(editor, u"EditSuitNo"_s);
    QCOMPARE(dialogs.lastText(), u"รหัสซ้ำ..."_s);
    QVERIFY(edit(editor, u"EditSuitNo"_s)->text().isEmpty());
}

QTEST_MAIN(TestProductScreen)
#include "tst_product_screen.moc"
