// The document list and search page the document screens share, driven
// headless over a small set of goods-received and sales documents.
#include "core/db/connection.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/backoffice/document_browser.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::DocumentNavigator;
using korvel::DocumentSearchPage;
using korvel::LoadedDocument;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// Writes one header row by splicing the values into the SQL text. sumTotal goes in unquoted, as a
// number. Every header gets the same time of 10:00:00, and the sales search by time relies on
// that.
void addHeader(const TempDataFolder& folder, const QString& table, const QString& number, const QString& date,
    const QString& name, const QString& sumTotal = u"0"_s)
{
    folder.exec(u"insert into "_s + table + u" (inv_no, inv_date, inv_time, cust_name, sum_total) values ('"_s + number
                + u"', '"_s + date + u"', '10:00:00', '"_s + name + u"', "_s + sumTotal + u")"_s);
}

// Writes a line row that carries only its document number and product name. That is all the
// navigator's lineNames() check reads.
void addLine(const TempDataFolder& folder, const QString& table, const QString& number, const QString& name)
{
    folder.exec(u"insert into "_s + table + u" (inv_no, pro_name) values ('"_s + number + u"', '"_s + name + u"')"_s);
}

// Goods received of kinds 3 and 4 in order0, and one under an old prefix.
void addPurchases(const TempDataFolder& folder)
{
    // Within series RECV4 the dates disagree with the number order. RECV4000001 has 04/05/...,
    // RECV4000002 has 05/02/... and RECV4000003 has 15/05/..., so a date search for "05/" finds
    // only RECV4000002, which shows the match is on the start of the text. "Alpha" in kind 3 and
    // "alpha co" in kind 4 differ in case for the name search.
    addHeader(folder, u"order0"_s, u"RECV3000001"_s, u"05/01/2024"_s, u"Alpha"_s);
    addHeader(folder, u"order0"_s, u"RECV4000001"_s, u"04/05/2024"_s, u"Zeta"_s);
    addHeader(folder, u"order0"_s, u"RECV4000002"_s, u"05/02/2024"_s, u"Gamma"_s);
    addHeader(folder, u"order0"_s, u"RECV4000003"_s, u"15/05/2024"_s, u"alpha co"_s);
    // Same kind 4 as the RECV4 documents but another head, so the old-prefix row shows the list is
    // chosen by head as well as kind.
    addHeader(folder, u"order0"_s, u"OLDP4000009"_s, u"05/03/2024"_s, u"Old"_s);
    // RECV4000003's two lines are split by a line of RECV4000002, so the loaded document must
    // gather its own lines in insert order: "first", "second".
    addLine(folder, u"order1"_s, u"RECV4000003"_s, u"first"_s);
    addLine(folder, u"order1"_s, u"RECV4000002"_s, u"other"_s);
    addLine(folder, u"order1"_s, u"RECV4000003"_s, u"second"_s);
}

// Collects the display text of one column for every row, so whole model contents can be compared
// against a list of document numbers.
QStringList column(const QAbstractItemModel* model, int col = 0)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, col).data().toString();
    return values;
}

// Product names of a loaded document's lines, in the order the navigator returned them.
QStringList lineNames(const LoadedDocument& document)
{
    QStringList names;
    for (const QSqlRecord& line : document.lines)
        names << line.value(u"pro_name"_s).toString();
    return names;
}

// A document screen reduced to what the list needs: its number box and what it shows.
struct Screen {
    // db, navigator and search are declared in that order further down, so each is built before
    // the next takes a reference to it. The Db gets its own connection name on the folder's
    // database path.
    explicit Screen(const TempDataFolder& folder, int kind = 4, const QString& head = u"RECV4"_s)
        : db(u"screen"_s, folder.databasePath()), navigator(db), search(db, navigator)
    {
        navigator.setSeries(kind, head);
        // The navigator asks this lambda for the number the screen shows, so a test sets numberBox
        // before Refresh to steer where the list lands.
        navigator.setShownNumber([this] { return numberBox; });
        // Every documentLoaded is recorded in order, so tests can count loads and see which
        // numbers were loaded, not only where the navigator ended.
        QObject::connect(&navigator, &DocumentNavigator::documentLoaded,
            [this](const LoadedDocument& document) { loaded << document; });
        // Records each listLoaded flag. One true entry means the series had no documents.
        QObject::connect(&navigator, &DocumentNavigator::listLoaded, [this](bool empty) { emptyLists << empty; });
        QObject::connect(&search, &DocumentSearchPage::closed, [this] { ++closed; });
    }
    QStringList loadedNumbers() const
    {
        QStringList numbers;
        for (const LoadedDocument& document : loaded)
            numbers << document.header.value(u"inv_no"_s).toString();
        return numbers;
    }
    // Looks the name up among the navigator's children first, then the search page's, so a name
    // found in both would always reach the navigator's button.
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QAbstractButton* button(const QString& name)
    {
        if (auto* found = navigator.findChild<QAbstractButton*>(name))
            return found;
        return search.findChild<QAbstractButton*>(name);
    }
    // Only sets the search column and text. Nothing runs until a test clicks btnList or btnAll.
    void choose(int choice, const QString& text)
    {
        search.findChild<QComboBox*>(u"cbSearchBy"_s)->setCurrentIndex(choice);
        search.findChild<QLineEdit*>(u"edSearch"_s)->setText(text);
    }

    Db db;
    DocumentNavigator navigator;
    DocumentSearchPage search;
    // Empty until a test sets it; read through the lambda given to setShownNumber.
    QString numberBox;
    QList<LoadedDocument> loaded;
    QList<bool> emptyLists;
    // Counts closed signals from the search page, so tests can tell closing from staying open.
    int closed = 0;
};

// Sales of kinds 1 and 2 in invoice.
void addSales(const TempDataFolder& folder)
{
    // Only BILL1 documents are in the kind 1 list. "mart" is in both "Somart shop" and "Smart
    // VAT", and 1200 is the total of BILL1000001 and BILL2000001, so the series filter leaves one
    // match in each case.
    addHeader(folder, u"invoice"_s, u"BILL1000001"_s, u"01/06/2024"_s, u"Somchai"_s, u"1200"_s);
    addHeader(folder, u"invoice"_s, u"BILL1000002"_s, u"02/06/2024"_s, u"Somart shop"_s, u"300"_s);
    addHeader(folder, u"invoice"_s, u"BILL2000001"_s, u"02/06/2024"_s, u"Smart VAT"_s, u"1200"_s);
}

// A data folder filled with documents, and the dialogs the screen shows.
struct Documents {
    // The folder member is initialised before this body runs, so fill writes into the seeded
    // database.
    explicit Documents(void (*fill)(const TempDataFolder&)) { fill(folder); }
    TempDataFolder folder {TempDataFolder::Content::Seed};
    ScriptedDialogs dialogs;
};

// The purchase screen's list of a series of addPurchases(), loaded as the screen opens it.
struct PurchaseScreen : Documents, Screen {
    // Documents is listed before Screen, so the folder is filled before Screen opens its
    // connection. The list the screen reads already holds the rows.
    explicit PurchaseScreen(int kind = 4, const QString& head = u"RECV4"_s)
        : Documents(addPurchases), Screen(folder, kind, head)
    {
        // Reads the list and loads its last document, as a screen does on opening.
        navigator.load();
    }
};

// The sales screen's list of kind 1 of addSales(), searched as that screen searches.
struct SaleScreen : Documents, Screen {
    SaleScreen() : Documents(addSales), Screen(folder, 1, u"BILL1"_s)
    {
        // The layout is set before load(), so the sales columns and matching rules apply to every
        // search in these tests.
        search.setSearchLayout(korvel::SearchLayout::sales());
        navigator.load();
    }
};

}  // namespace

class TestDocumentBrowser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadShowsOnlyItsSeries_data();
    void loadShowsOnlyItsSeries();
    void navigatorMovesLoadTheDocument();
    void movesLoadNothingWhileEditing();
    void emptyList();
    void refreshKeepsTheShownNumber_data();
    void refreshKeepsTheShownNumber();
    void reloadAfterSaveLoadsNothing();
    void search_data();
    void search();
    void backShowsTheChosenDocument();
    void backWithoutResult_data();
    void backWithoutResult();
    void enterInResultGrid();
    void salesSearch_data();
    void salesSearch();
    void salesTypingMovesTheResult();
};

void TestDocumentBrowser::loadShowsOnlyItsSeries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("numbers");
    // Numbers come back in ascending order, and each list has three columns.
    QTest::newRow("kind 4") << 4 << u"RECV4"_s << QStringList {u"RECV4000001"_s, u"RECV4000002"_s, u"RECV4000003"_s};
    QTest::newRow("kind 3") << 3 << u"RECV3"_s << QStringList {u"RECV3000001"_s};
    QTest::newRow("old prefix") << 4 << u"OLDP4"_s << QStringList {u"OLDP4000009"_s};
}

void TestDocumentBrowser::loadShowsOnlyItsSeries()
{
    QFETCH(int, kind);
    QFETCH(QString, head);
    QFETCH(QStringList, numbers);
    PurchaseScreen screen(kind, head);
    QCOMPARE(column(screen.navigator.model()), numbers);
    QCOMPARE(screen.navigator.model()->columnCount(), 3);
    // The last document, the highest number, is loaded.
    QCOMPARE(screen.navigator.currentNumber(), numbers.last());
    // Opening loads exactly one document and reports exactly one non-empty list.
    QCOMPARE(screen.loadedNumbers(), QStringList {numbers.last()});
    QCOMPARE(screen.emptyLists, QList<bool> {false});
}

void TestDocumentBrowser::navigatorMovesLoadTheDocument()
{
    PurchaseScreen screen;
    // After opening, the current document is the last one, so Next has nowhere to go.
    QCOMPARE(lineNames(screen.loaded.last()), (QStringList {u"first"_s, u"second"_s}));
    QVERIFY(!screen.button(u"nbNext"_s)->isEnabled());

    // The positions run from RECV4000003 at opening, then First gives 000001, Next 000002, Last
    // 000003 and Prior 000002: five loads in all.
    screen.click(u"nbFirst"_s);
    screen.click(u"nbNext"_s);
    screen.click(u"nbLast"_s);
    screen.click(u"nbPrior"_s);
    QCOMPARE(screen.loadedNumbers(),
        (QStringList {u"RECV4000003"_s, u"RECV4000001"_s, u"RECV4000002"_s, u"RECV4000003"_s, u"RECV4000002"_s}));
    QCOMPARE(screen.loaded.last().header.value(u"cust_name"_s).toString(), u"Gamma"_s);
    QCOMPARE(lineNames(screen.loaded.last()), QStringList {u"other"_s});
}

void TestDocumentBrowser::movesLoadNothingWhileEditing()
{
    PurchaseScreen screen;
    screen.loaded.clear();
    // While not browsing, neither a button move nor load() emits documentLoaded. Once browsing
    // again, First loads normally.
    screen.navigator.setBrowsing(false);
    screen.click(u"nbFirst"_s);
    screen.navigator.load();
    QVERIFY(screen.loaded.isEmpty());
    screen.navigator.setBrowsing(true);
    screen.click(u"nbFirst"_s);
    QCOMPARE(screen.loadedNumbers(), QStringList {u"RECV4000001"_s});
}

void TestDocumentBrowser::emptyList()
{
    // No header starts with NONE4, so the list is empty, nothing loads, there is no current number
    // and all four move buttons are disabled.
    PurchaseScreen screen(4, u"NONE4"_s);
    QCOMPARE(screen.emptyLists, QList<bool> {true});
    QVERIFY(screen.loaded.isEmpty());
    QCOMPARE(screen.navigator.currentNumber(), QString());
    for (const QString& name : {u"nbFirst"_s, u"nbPrior"_s, u"nbNext"_s, u"nbLast"_s})
        QVERIFY(!screen.button(name)->isEnabled());
}

void TestDocumentBrowser::refreshKeepsTheShownNumber_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("current");
    // The shown number is matched to the list ignoring letter case and outer blanks. A number not
    // in the list, such as a temporary one, lands on the last document, which after this refresh
    // is the newly added RECV4000004.
    QTest::newRow("letter case ignored") << u"recv4000002"_s << u"RECV4000002"_s;
    QTest::newRow("blanks trimmed") << u"  RECV4000001 "_s << u"RECV4000001"_s;
    QTest::newRow("temporary number") << u"TEMP4711"_s << u"RECV4000004"_s;
    QTest::newRow("saved elsewhere meanwhile") << u"RECV4000004"_s << u"RECV4000004"_s;
}

void TestDocumentBrowser::refreshKeepsTheShownNumber()
{
    QFETCH(QString, shown);
    QFETCH(QString, current);
    PurchaseScreen screen;
    // Another workstation saves a document; Refresh reads the list again.
    addHeader(screen.folder, u"order0"_s, u"RECV4000004"_s, u"20/05/2024"_s, u"Delta"_s);
    screen.numberBox = shown;
    // Cleared so only the load done by Refresh is counted.
    screen.loaded.clear();
    screen.click(u"btnRefresh"_s);
    QCOMPARE(screen.navigator.count(), 4);
    QCOMPARE(screen.navigator.currentNumber(), current);
    QCOMPARE(screen.loadedNumbers(), QStringList {current});
}

void TestDocumentBrowser::reloadAfterSaveLoadsNothing()
{
    PurchaseScreen screen;
    screen.loaded.clear();
    addHeader(screen.folder, u"order0"_s, u"RECV4000004"_s, u"20/05/2024"_s, u"Delta"_s);
    // Unlike Refresh, reloadKeeping rereads the list and keeps the given number current without
    // emitting documentLoaded.
    screen.navigator.reloadKeeping(u"RECV4000002"_s);
    QCOMPARE(screen.navigator.count(), 4);
    QCOMPARE(screen.navigator.currentNumber(), u"RECV4000002"_s);
    QVERIFY(screen.loaded.isEmpty());
}

void TestDocumentBrowser::search_data()
{
    QTest::addColumn<int>("choice");  // 0 number, 1 date, 2 name
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("messages");
    // "05/" matches RECV4000002 only: RECV4000001 and RECV4000003 contain "05/" but do not begin
    // with it.
    QTest::newRow("date 05/") << 1 << u"05/"_s << u"btnList"_s << QStringList {u"RECV4000002"_s} << QStringList();
    QTest::newRow("number") << 0 << u"RECV4000"_s << u"btnList"_s
                            << QStringList {u"RECV4000001"_s, u"RECV4000002"_s, u"RECV4000003"_s} << QStringList();
    // Letter case is ignored, so "ALPHA" finds "alpha co". The upper-case "Alpha" is kind 3 and
    // outside the list.
    QTest::newRow("name, any letter case")
        << 2 << u"ALPHA"_s << u"btnList"_s << QStringList {u"RECV4000003"_s} << QStringList();
    // An apostrophe in the text yields an empty result and no message.
    QTest::newRow("quote in the text") << 2 << u"O'Neil"_s << u"btnList"_s << QStringList() << QStringList();
    // List with empty text finds nothing and shows one message.
    QTest::newRow("empty text") << 0 << u""_s << u"btnList"_s << QStringList() << QStringList {u"ไม่มีรายการค้นหา..."_s};
    // All ignores the text "zzz" and orders by the chosen name column in byte order: upper-case
    // "Gamma" and "Zeta" before lower-case "alpha co".
    QTest::newRow("all by name") << 2 << u"zzz"_s << u"btnAll"_s
                                 << QStringList {u"RECV4000002"_s, u"RECV4000001"_s, u"RECV4000003"_s} << QStringList();
}

void TestDocumentBrowser::search()
{
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QStringList, found);
    QFETCH(QStringList, messages);
    PurchaseScreen screen;
    screen.choose(choice, text);
    screen.click(button);
    QCOMPARE(column(screen.search.resultModel()), found);
    QCOMPARE(screen.dialogs.texts(), messages);
    // Searching never closes the page; only Back or Return in the grid does.
    QCOMPARE(screen.closed, 0);
}

void TestDocumentBrowser::backShowsTheChosenDocument()
{
    PurchaseScreen screen;
    screen.choose(1, u"05/"_s);
    screen.click(u"btnList"_s);
    screen.loaded.clear();
    // Back with a result closes the page, narrows the navigator's list to the result and loads its
    // document, without any dialog.
    screen.click(u"btnBack"_s);
    QCOMPARE(screen.closed, 1);
    QCOMPARE(column(screen.navigator.model()), QStringList {u"RECV4000002"_s});
    QCOMPARE(screen.loadedNumbers(), QStringList {u"RECV4000002"_s});
    QVERIFY(screen.dialogs.shown.isEmpty());

    // Refresh brings the whole list back.
    screen.numberBox = u"RECV4000002"_s;
    // Refresh rereads the whole series and, from numberBox, stays on RECV4000002.
    screen.click(u"btnRefresh"_s);
    QCOMPARE(screen.navigator.count(), 3);
    QCOMPARE(screen.navigator.currentNumber(), u"RECV4000002"_s);
}

void TestDocumentBrowser::backWithoutResult_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("searchText");  // null: no search run
    QTest::addColumn<QString>("message");
    QTest::newRow("no search") << u"0"_s << QString() << u"ไม่พบรายการที่ค้นหา...."_s;
    QTest::newRow("nothing found") << u"0"_s << u"zzz"_s << u"ไม่พบรายการที่ค้นหา...."_s;
    QTest::newRow("english") << u"1"_s << u"zzz"_s << u"Not Found..."_s;
}

void TestDocumentBrowser::backWithoutResult()
{
    QFETCH(QString, langque);
    QFETCH(QString, searchText);
    QFETCH(QString, message);
    PurchaseScreen screen;
    // Set after the screen opened, so the message language is read when Back is pressed.
    screen.folder.setSetting(u"langque"_s, langque);
    if (!searchText.isNull()) {
        screen.choose(0, searchText);
        screen.click(u"btnList"_s);
    }
    // Back with no search, or with an empty result, still closes the page and shows one message.
    // The navigator keeps its full list of 3.
    screen.click(u"btnBack"_s);
    QCOMPARE(screen.dialogs.texts(), QStringList {message});
    QCOMPARE(screen.closed, 1);
    QCOMPARE(screen.navigator.count(), 3);
}

void TestDocumentBrowser::enterInResultGrid()
{
    PurchaseScreen screen;
    // All by date with empty text orders rows by date text: 04/05, 05/02, 15/05. Row 1 is
    // therefore RECV4000002.
    screen.choose(1, u""_s);
    screen.click(u"btnAll"_s);
    auto* grid = screen.search.findChild<QTableView*>(u"grdResult"_s);
    grid->setCurrentIndex(screen.search.resultModel()->index(1, 0));
    // Return copies the current row's date into the search box, closes the page and narrows the
    // list to that document.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(screen.search.findChild<QLineEdit*>(u"edSearch"_s)->text(), u"05/02/2024"_s);
    QCOMPARE(screen.closed, 1);
    QCOMPARE(column(screen.navigator.model()), QStringList {u"RECV4000002"_s});
}

void TestDocumentBrowser::salesSearch_data()
{
    QTest::addColumn<int>("choice");  // number, customer name, date, time, grand total
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The sales layout matches names by containment, unlike the purchase name search, which found
    // "alpha co" from its start.
    QTest::newRow("name contains") << 1 << u"mart"_s << QStringList {u"BILL1000002"_s};
    QTest::newRow("grand total equals") << 4 << u"1200"_s << QStringList {u"BILL1000001"_s};
    // Both BILL1 documents match "10:" because addHeader gives every header the same time.
    QTest::newRow("time begins with") << 3 << u"10:"_s << QStringList {u"BILL1000001"_s, u"BILL1000002"_s};
}

void TestDocumentBrowser::salesSearch()
{
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    SaleScreen screen;
    screen.choose(choice, text);
    screen.click(u"btnList"_s);
    QCOMPARE(column(screen.search.resultModel()), found);
    // The sales layout shows five result columns, against three in the purchase list.
    QCOMPARE(screen.search.resultModel()->columnCount(), 5);
}

// The sales screen moves its result grid while the user types, and says
// "No Data..." on back without a result.
void TestDocumentBrowser::salesTypingMovesTheResult()
{
    SaleScreen screen;
    // Back before any search on the sales screen shows a different text from the purchase
    // screen's.
    screen.click(u"btnBack"_s);
    QCOMPARE(screen.dialogs.texts(), QStringList {u"ไม่มีรายการค้นหา..."_s});

    screen.choose(0, u""_s);
    screen.click(u"btnAll"_s);
    auto* text = screen.search.findChild<QLineEdit*>(u"edSearch"_s);
    auto* grid = screen.search.findChild<QTableView*>(u"grdResult"_s);
    // Typing in the number box moves the grid's current row to the matching number, ignoring case.
    // Back then takes that row, not row 0.
    QTest::keyClicks(text, u"bill1000002"_s);
    QCOMPARE(grid->currentIndex().row(), 1);
    screen.click(u"btnBack"_s);
    QCOMPARE(column(screen.navigator.model()), QStringList {u"BILL1000002"_s});
}

QTEST_MAIN(TestDocumentBrowser)
#include "tst_document_browser.moc"
