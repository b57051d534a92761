// The quick-sale button set-up: setting, clearing and cancelling a button,
// the picture a product brings, texts with apostrophes, and the information
// box of a row.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/pos/product_list_model.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/registry/cRef_declare.h"
#include "ui/shell/cmain.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::ProductListModel;
using korvel::TRef_declare;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// A missing control name aborts the whole run with its name, instead of failing later on a null
// pointer.
template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

void addProducts(const TempDataFolder& folder)
{
    // The doubled apostrophe is SQL quoting, so the stored name is Kid's milk. The codes 003, 017
    // and 020 are picked to exercise the picture rule checked in pictureOfAProduct.
    folder.exec(u"INSERT INTO product (pro_no, pro_name, lot_default) VALUES "
                u"('A100', 'Soap', ''), ('003', 'Kid''s milk', ''), ('017', 'Tea', ''), ('020', 'Coffee', '')"_s);
}

// de_show, de_aliase, de_pro_no, de_pro_name, de_pict of a slot as stored;
// a NULL shows as "NULL" (the till reads '' and NULL differently).
QStringList storedButton(const QString& slot)
{
    korvel::Db db(u"check"_s);
    auto query = db.trySelect(
        u"select de_show, de_aliase, de_pro_no, de_pro_name, de_pict from declare_product where de_no = :s"_s,
        {{u":s"_s, slot}});
    QStringList values;
    // When the slot has no row, the list stays empty, so value(0) on it gives an empty string.
    if (query && query->next()) {
        for (int column = 0; column < 5; ++column)
            values << (query->value(column).isNull() ? u"NULL"_s : query->value(column).toString());
    }
    return values;
}

QTableView* pageGrid(TRef_declare& screen, int page)
{
    // Page 1 maps to DBGrid1, and any other page number maps to DBGrid2.
    return child<QTableView>(screen, page == 1 ? u"DBGrid1"_s : u"DBGrid2"_s);
}

void selectSlot(TRef_declare& screen, int page, const QString& slot)
{
    // Switches tab before touching the grid, because each page has its own grid.
    child<QTabWidget>(screen, u"PageControl1"_s)->setCurrentIndex(page - 1);
    QTableView* grid = pageGrid(screen, page);
    // The slot text is read as a number for the row: "005" becomes row 4, in column 1.
    grid->setCurrentIndex(grid->model()->index(slot.toInt() - 1, 1));
}

void chooseProduct(TRef_declare& screen, const QString& code)
{
    auto* grid = child<QTableView>(screen, u"DBGrid3"_s);
    auto* products = qobject_cast<ProductListModel*>(grid->model());
    // findPrefix can land on a longer code that starts the same way, so the next line checks for
    // an exact match.
    const int row = products->findPrefix(code);
    QCOMPARE(products->code(row), code);
    const QModelIndex index = products->index(row, ProductListModel::NameColumn);
    // Scrolls first, since the visual rect of a row outside the viewport would not be under the
    // click.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

bool browsing(TRef_declare& screen)
{
    // Browsing means Button1 to Button3 are all enabled and the edit panel Panel1 is hidden.
    // Editing changes at least one of these.
    bool enabled = true;
    for (const QString& name : {u"Button1"_s, u"Button2"_s, u"Button3"_s})
        enabled = enabled && child<QPushButton>(screen, name)->isEnabled();
    return enabled && !child<QFrame>(screen, u"Panel1"_s)->isVisible();
}

}  // namespace

class TestRefDeclare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveStoresTheButton_data();
    void saveStoresTheButton();
    void cancelLeavesTheRowUnchanged();
    void pictureOfAProduct_data();
    void pictureOfAProduct();
    void rowClickNamesTheRealPictureFolder();
    void opensFromTheMenu();
};

void TestRefDeclare::saveStoresTheButton_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("product");  // empty: none chosen
    QTest::addColumn<QString>("typed");    // null: caption not touched
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QStringList>("stored");  // de_aliase, de_pro_no, de_pro_name, de_pict

    // Clearing via Button2 empties the product code and name but leaves the slot's picture as it
    // was.
    QTest::newRow("clear 005 keeps its picture") << 1 << u"005"_s << true << QString() << QString() << false
                                                 << QStringList {u"ว่าง"_s, u""_s, u""_s, u"mama1.jpg"_s};
    // With no caption typed, the caption takes the product code. A100 is outside the picture rule,
    // so the slot keeps its existing picture, which is empty here.
    QTest::newRow("A100, caption untouched") << 1 << u"011"_s << false << u"A100"_s << QString() << false
                                             << QStringList {u"A100"_s, u"A100"_s, u"Soap"_s, u""_s};
    // 003 is one of the codes that brings its own picture. Its name also checks that the
    // apostrophe survives the save.
    QTest::newRow("003 takes 003.jpg, apostrophe in the name")
        << 1 << u"001"_s << false << u"003"_s << QString() << false
        << QStringList {u"003"_s, u"003"_s, u"Kid's milk"_s, u"003.jpg"_s};
    // 017 brings no picture, so slot 001 keeps water.jpg.
    QTest::newRow("017 keeps the picture") << 1 << u"001"_s << false << u"017"_s << QString() << false
                                           << QStringList {u"017"_s, u"017"_s, u"Tea"_s, u"water.jpg"_s};
    QTest::newRow("typed caption with an apostrophe, saved by Enter")
        << 1 << u"002"_s << false << u"A100"_s << u"Joe's"_s << true
        << QStringList {u"Joe's"_s, u"A100"_s, u"Soap"_s, u"water15.jpg"_s};
    // No product is chosen, so the demo product already on slot 002 stays.
    QTest::newRow("new caption alone keeps the product")
        << 1 << u"002"_s << false << QString() << u"Big water"_s << false
        << QStringList {u"Big water"_s, u"8850999220024"_s, u"น้ำดื่มตราช้าง 1.5 ลิตร"_s, u"water15.jpg"_s};
    // Seventeen typed characters; only the first 15 are stored.
    QTest::newRow("caption cut to the column's 15 characters")
        << 1 << u"011"_s << false << u"A100"_s << u"1234567890ABCDEFG"_s << false
        << QStringList {u"1234567890ABCDE"_s, u"A100"_s, u"Soap"_s, u""_s};
    QTest::newRow("set from the second page") << 2 << u"012"_s << false << u"020"_s << QString() << false
                                              << QStringList {u"020"_s, u"020"_s, u"Coffee"_s, u"020.jpg"_s};
}

void TestRefDeclare::saveStoresTheButton()
{
    QFETCH(int, page);
    QFETCH(QString, slot);
    QFETCH(bool, clear);
    QFETCH(QString, product);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QStringList, stored);
    TempDataFolder folder(TempDataFolder::Content::Demo);
    addProducts(folder);
    ScriptedDialogs dialogs;
    TRef_declare screen;
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // de_show is read before any change because the save must leave it as it was. It becomes the
    // first expected column.
    const QString number = storedButton(slot).value(0);

    selectSlot(screen, page, slot);
    QTest::mouseClick(child<QPushButton>(screen, clear ? u"Button2"_s : u"Button1"_s), Qt::LeftButton);
    QVERIFY(!browsing(screen));
    auto* caption = child<QLineEdit>(screen, u"Edit1"_s);
    // Entering edit mode must put the caption field in focus, ready for typing.
    QVERIFY(caption->hasFocus());
    if (!product.isEmpty())
        chooseProduct(screen, product);
    // A null string means the caption is left untouched. An empty one would still type nothing.
    // selectAll makes the typed text replace the caption instead of adding to it.
    if (!typed.isNull()) {
        caption->selectAll();
        QTest::keyClicks(caption, typed);
    }
    if (byEnter) {
        // Return in the caption field moves focus to the name field, and Return there saves.
        QTest::keyClick(caption, Qt::Key_Return);
        auto* name = child<QLineEdit>(screen, u"Edit2"_s);
        QVERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Return);
    } else {
        QTest::mouseClick(child<QPushButton>(screen, u"Button4"_s), Qt::LeftButton);
    }

    QCOMPARE(storedButton(slot), QStringList {number} + stored);
    // On failure, the message lists the texts of any dialogs shown.
    QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
    QVERIFY(browsing(screen));
    // The list shows the new row and stays on it.
    QTableView* grid = pageGrid(screen, page);
    QCOMPARE(grid->currentIndex().row(), slot.toInt() - 1);
    // Column 3 of the grid shows the product code, which is stored.at(1).
    QCOMPARE(grid->model()->index(slot.toInt() - 1, 3).data().toString(), stored.at(1));
}

void TestRefDeclare::cancelLeavesTheRowUnchanged()
{
    TempDataFolder folder(TempDataFolder::Content::Demo);
    addProducts(folder);
    ScriptedDialogs dialogs;
    TRef_declare screen;
    screen.show();
    const QStringList before = storedButton(u"001"_s);

    selectSlot(screen, 1, u"001"_s);
    QTest::mouseClick(child<QPushButton>(screen, u"Button1"_s), Qt::LeftButton);
    // Starting an edit loads slot 001's stored caption and product name into the two fields.
    QCOMPARE(child<QLineEdit>(screen, u"Edit1"_s)->text(), u"น้ำ 600"_s);
    QCOMPARE(child<QLineEdit>(screen, u"Edit2"_s)->text(), u"น้ำดื่มตราช้าง 600 มล."_s);
    chooseProduct(screen, u"003"_s);
    QCOMPARE(child<QLineEdit>(screen, u"Edit1"_s)->text(), u"003"_s);
    QCOMPARE(child<QLineEdit>(screen, u"Edit2"_s)->text(), u"Kid's milk"_s);
    // Button5 cancels, after the product choice has already changed both fields.
    QTest::mouseClick(child<QPushButton>(screen, u"Button5"_s), Qt::LeftButton);

    QCOMPARE(storedButton(u"001"_s), before);
    QVERIFY(browsing(screen));
}

void TestRefDeclare::pictureOfAProduct_data()
{
    // Codes 001, 016, 018 and 020 get <code>.jpg. The rows for 017, 021, 000, a code without its
    // leading zeros, a four-digit code and an empty code expect the fallback passed in.
    QTest::addColumn<QString>("proNo");
    QTest::addColumn<QString>("picture");
    QTest::newRow("001") << u"001"_s << u"001.jpg"_s;
    QTest::newRow("016") << u"016"_s << u"016.jpg"_s;
    QTest::newRow("017 is not among them") << u"017"_s << u"old.jpg"_s;
    QTest::newRow("018") << u"018"_s << u"018.jpg"_s;
    QTest::newRow("020") << u"020"_s << u"020.jpg"_s;
    QTest::newRow("021") << u"021"_s << u"old.jpg"_s;
    QTest::newRow("000") << u"000"_s << u"old.jpg"_s;
    QTest::newRow("1 without zeros") << u"1"_s << u"old.jpg"_s;
    QTest::newRow("0010 longer") << u"0010"_s << u"old.jpg"_s;
    QTest::newRow("empty") << u""_s << u"old.jpg"_s;
}

void TestRefDeclare::pictureOfAProduct()
{
    QFETCH(QString, proNo);
    QFETCH(QString, picture);
    // A static function, so no screen or data folder is needed.
    QCOMPARE(TRef_declare::pictureForProduct(proNo, u"old.jpg"_s), picture);
}

void TestRefDeclare::rowClickNamesTheRealPictureFolder()
{
    TempDataFolder folder(TempDataFolder::Content::Demo);
    ScriptedDialogs dialogs;
    TRef_declare screen;
    screen.show();
    QTableView* grid = pageGrid(screen, 1);
    // Clicking a row of page 1 shows one information box describing that button.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    QCOMPARE(dialogs.shown.size(), 1);
    // The expected path is built from the temporary folder itself, so the box must name the data
    // folder in use, with native separators, followed by the slot's picture.
    QCOMPARE(dialogs.lastText(), u"ชื่อปุ่ม 001\n"_s
                                 u"กำหนดให้ตรงกับรหัสสินค้า 8850999220017\n"_s
                                 u"กำหนดให้ตรงกับชื่อสินค้า น้ำดื่มตราช้าง 600 มล.\n"_s
                                 u"กำหนดรูปภาพ โดยเก็บไว้ที่  "_s
                                     + QDir::toNativeSeparators(folder.path() + u"pict_button/"_s) + u"water.jpg"_s);
}

void TestRefDeclare::opensFromTheMenu()
{
    TempDataFolder folder(TempDataFolder::Content::Demo);
    ScriptedDialogs dialogs;
    korvel::Tmain window;
    // The menu command opens the screen as a new top-level window. It is found by scanning the
    // application's top-level widgets.
    window.runCommand(u"mmref_short"_s);
    TRef_declare* screen = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TRef_declare*>(widget))
            screen = found;
    }
    QVERIFY(screen);
    QVERIFY(screen->isVisible());
    // Page 1 of the demo data has 28 button rows.
    QCOMPARE(pageGrid(*screen, 1)->model()->rowCount(), 28);
    screen->close();
}

QTEST_MAIN(TestRefDeclare)
#include "tst_ref_declare.moc"
