// The staff, customer and supplier registers: what each search finds, the
// address printed under each person, and the screen's commands (first
// activation, process, print, a failed statement).
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/reports/registers.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/reports/crepSale.h"
#include "ui/reports/crepcust.h"
#include "ui/reports/crepsupply.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::RegisterKind;
using korvel::RegisterOrder;
using korvel::RegisterSearch;
using korvel::ReportRows;
using korvel::test::RecordingOutput;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

// Registering both enums as metatypes lets QTest::addColumn and QFETCH carry them as data columns;
// without it the data tables below would not compile.
Q_DECLARE_METATYPE(RegisterKind)
Q_DECLARE_METATYPE(RegisterSearch)

namespace {

// Finds a descendant of the given type by object name. A missing control ends the whole run
// through qFatal, so no caller ever dereferences a null pointer.
template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// The same people in each register: code, name, group, province.
void addPeople(const TempDataFolder& folder)
{
    // The rows test the matching rules: 'som' and 'SOM' differ only in letter case, 'somchai'
    // merely begins with som, the doubled quote stores O'Brien, and nok21 matches the pattern
    // nok_1 when the underscore stands for any one character.
    const QString customers = u"(cust_no, cust_name, cust_group, cust_add1, cust_add4) values "
                              u"('C1', 'som', 'A', 'a1', 'Khon Kaen'), ('C2', 'SOM', 'B', 'a2', 'Udon'), "
                              u"('C3', 'somchai', 'A', 'a3', 'Khon Kaen'), ('D4', 'O''Brien', 'B', 'a4', 'Loei'), "
                              u"('D5', 'nok_1', 'A', 'a5', 'Loei'), ('D6', 'nok21', 'A', 'a6', 'Loei')"_s;
    // Emptying all three tables first keeps the seed's own rows out of the expected code lists.
    for (const QString& table : {u"customer"_s, u"supply"_s, u"sale"_s})
        folder.exec(u"delete from "_s + table);
    folder.exec(u"insert into customer "_s + customers);
    folder.exec(u"insert into supply "_s + customers);
    // The codeless supplier appears only in the supplier register. It is expected first, with an
    // empty code, when all suppliers are listed with an empty text.
    folder.exec(u"insert into supply (cust_no, cust_name) values (null, 'no code')"_s);
    // Staff use sale_ columns, with div_no in the group's place, but hold the same six people.
    folder.exec(u"insert into sale (sale_no, sale_name, div_no, sale_add1, sale_add4) values "
                u"('C1', 'som', 'A', 'a1', 'Khon Kaen'), ('C2', 'SOM', 'B', 'a2', 'Udon'), "
                u"('C3', 'somchai', 'A', 'a3', 'Khon Kaen'), ('D4', 'O''Brien', 'B', 'a4', 'Loei'), "
                u"('D5', 'nok_1', 'A', 'a5', 'Loei'), ('D6', 'nok21', 'A', 'a6', 'Loei')"_s);
}

// Collects each row's code, which is sale_no for staff and cust_no otherwise. A null code comes
// back as an empty string, which is how the codeless supplier shows up in expected lists.
QStringList codesOf(const ReportRows& rows, RegisterKind kind)
{
    const QString column = kind == RegisterKind::Staff ? u"sale_no"_s : u"cust_no"_s;
    QStringList codes;
    for (int row = 0; row < rows.count(); ++row)
        codes << rows.value(row, column).toString();
    return codes;
}

}  // namespace

// Each private slot is one test function; a slot ending in _data feeds rows to the slot of the
// same name without it.
class TestRegisters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchFinds_data();
    void searchFinds();
    void injectionFindsNothingAndChangesNothing();
    void csvHoldsTheValuesAsStored();
    void addressUnderEachPerson_data();
    void addressUnderEachPerson();
    void screenOpensEmptyThenRunsAndPrints();
    void searchItemAndGridClick();
    void failedStatementShowsMessageAndEmptyGrid();
};

// Adds the same eleven searches for each of the three registers, each named after its register,
// then four "all" rows: 37 rows in total.
void TestRegisters::searchFinds_data()
{
    QTest::addColumn<RegisterKind>("kind");
    QTest::addColumn<RegisterSearch>("search");
    QTest::addColumn<QString>("text");
    // Expected codes are listed in the order searchFinds asks for, RegisterOrder::Code.
    QTest::addColumn<QStringList>("codes");  // in code order
    for (RegisterKind kind : {RegisterKind::Staff, RegisterKind::Customers, RegisterKind::Suppliers}) {
        const QString k = kind == RegisterKind::Staff       ? u"staff"_s
                          : kind == RegisterKind::Customers ? u"customers"_s
                                                            : u"suppliers"_s;
        auto row = [&](const char* what, RegisterSearch search, const QString& text, const QStringList& codes) {
            QTest::newRow(qPrintable(k + u": "_s + QLatin1StringView(what))) << kind << search << text << codes;
        };
        // Without a wildcard the name must match whole, so somchai (C3) is left out while SOM (C2)
        // is found.
        row("exact name, any letter case", RegisterSearch::Name, u"som"_s, {u"C1"_s, u"C2"_s});
        row("name begins with", RegisterSearch::Name, u"som%"_s, {u"C1"_s, u"C2"_s, u"C3"_s});
        // Without a wildcard, part of name gives the same two rows as an exact name.
        row("part of name searches as name", RegisterSearch::PartOfName, u"som"_s, {u"C1"_s, u"C2"_s});
        row("name contains", RegisterSearch::PartOfName, u"%CHA%"_s, {u"C3"_s});
        row("a quote finds O'Brien", RegisterSearch::Name, u"O'Brien"_s, {u"D4"_s});
        // 'nok21' matches because the underscore pairs with its '2'.
        row("underscore stands for any one character", RegisterSearch::Name, u"nok_1"_s, {u"D5"_s, u"D6"_s});
        // The surrounding spaces are trimmed before matching, so only C2 is found.
        row("code, text trimmed", RegisterSearch::Code, u" C2 "_s, {u"C2"_s});
        row("code begins with", RegisterSearch::PartOfCode, u"D%"_s, {u"D4"_s, u"D5"_s, u"D6"_s});
        row("group", RegisterSearch::Group, u"B"_s, {u"C2"_s, u"D4"_s});
        // The lower-case pattern still matches 'Khon Kaen', so province matching ignores letter
        // case.
        row("province", RegisterSearch::Province, u"khon%"_s, {u"C1"_s, u"C3"_s});
        // An empty name matches nobody rather than everybody.
        row("empty name finds nobody", RegisterSearch::Name, u""_s, {});
    }
    QTest::newRow("staff: all whatever the text") << RegisterKind::Staff << RegisterSearch::All << u"C%"_s
                                                  << QStringList {u"C1"_s, u"C2"_s, u"C3"_s, u"D4"_s, u"D5"_s, u"D6"_s};
    QTest::newRow("customers: all whatever the text")
        << RegisterKind::Customers << RegisterSearch::All << u"C%"_s
        << QStringList {u"C1"_s, u"C2"_s, u"C3"_s, u"D4"_s, u"D5"_s, u"D6"_s};
    // The empty text sets no condition: a supplier without a code is listed too.
    QTest::newRow("suppliers: all with an empty text")
        << RegisterKind::Suppliers << RegisterSearch::All << u""_s
        << QStringList {u""_s, u"C1"_s, u"C2"_s, u"C3"_s, u"D4"_s, u"D5"_s, u"D6"_s};
    // Unlike staff and customers, the supplier "all" search with a typed pattern expects only D4
    // to D6: neither the C rows nor the codeless row is listed.
    QTest::newRow("suppliers: all leaves out a typed pattern")
        << RegisterKind::Suppliers << RegisterSearch::All << u"C%"_s << QStringList {u"D4"_s, u"D5"_s, u"D6"_s};
}

void TestRegisters::searchFinds()
{
    QFETCH(RegisterKind, kind);
    QFETCH(RegisterSearch, search);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    // Every data row gets its own seeded folder, so no row left by one case reaches the next.
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addPeople(folder);
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    QString error;
    QVERIFY2(rows.run(korvel::registerQuery(kind, search, text, RegisterOrder::Code), &error), qPrintable(error));
    // Compared as an ordered list, so a wrong sort fails the test as surely as a wrong match.
    QCOMPARE(codesOf(rows, kind), codes);
}

void TestRegisters::injectionFindsNothingAndChangesNothing()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addPeople(folder);
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    // Spliced into the statement, the first text would match every customer and the second would
    // empty the table. Both must instead be matched as plain names and find no one.
    for (const QString& text : {u"x' or '1'='1"_s, u"'; delete from customer; --"_s}) {
        QString error;
        QVERIFY2(
            rows.run(korvel::registerQuery(RegisterKind::Customers, RegisterSearch::Name, text, RegisterOrder::Name),
                &error),
            qPrintable(error));
        QCOMPARE(rows.count(), 0);
    }
    // All six customers from addPeople are still there after both searches.
    QCOMPARE(db.scalar(u"select count(*) from customer"_s).toInt(), 6);
}

// The file holds each value as stored, on either engine: texts as they are
// (quoted where a comma or a quote asks for it), Thai included; fractions
// with a point and no exponent; whole numbers whole; a missing value empty.
void TestRegisters::csvHoldsTheValuesAsStored()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    folder.exec(u"delete from customer"_s);
    // C1's Thai name holds a comma and double quotes. C2 has no name, C3 has no discount, and C4's
    // discount is small enough to print in exponent form by default.
    folder.exec(u"insert into customer (cust_no, cust_name, cust_disc) values ('C1', 'ร้าน, \"ดี\"', 0.1), "
                u"('C2', null, 1234567.125), ('C3', 'x', null), ('C4', 'y', -2.5e-7)"_s);
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    QString error;
    QVERIFY2(
        rows.run(korvel::registerQuery(RegisterKind::Customers, RegisterSearch::All, {}, RegisterOrder::Code), &error),
        qPrintable(error));
    const QString path = folder.path() + u"customers.csv"_s;
    // The last column is an expression; its alias 'width' becomes the header. length('C1') is 2,
    // so 2 × 10 gives 20 for every row.
    QVERIFY(rows.saveCsv(path, {u"cust_no"_s, u"cust_name"_s, u"cust_disc"_s, u"length(cust_no) * 10 as width"_s}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every field is wrapped in single quotes and every line ends in CRLF. Null fields are written
    // as '', 1234567.125 keeps all its decimals, and -2.5e-7 is written as -0.00000025.
    QCOMPARE(QString::fromUtf8(file.readAll()),
        u"'cust_no','cust_name','cust_disc','width'\r\n'C1','ร้าน, \"ดี\"','0.1','20'\r\n'C2','','1234567.125','20'\r\n"
        u"'C3','x','','20'\r\n'C4','y','-0.00000025','20'\r\n"_s);
}

void TestRegisters::addressUnderEachPerson_data()
{
    QTest::addColumn<RegisterKind>("kind");
    // Staff rows carry five values because the sale table has no fax column.
    QTest::addColumn<QString>("values");  // add1, add2, add4, zip, tel, fax (staff: no fax)
    QTest::addColumn<QString>("address");
    QTest::newRow("customer: first line alone")
        << RegisterKind::Customers << u"'12 Main', '', '', '', '', ''"_s << u"12 Main"_s;
    QTest::newRow("customer: every part")
        << RegisterKind::Customers << u"'12 Main', 'Nai Muang', 'Khon Kaen', '40000', '081', '043'"_s
        << u"12 Main Nai Muang Khon Kaen 40000 Tel. 081 Fax. 043"_s;
    // Null parts drop out as empty ones do, and the telephone gets a "Tel. " prefix.
    QTest::newRow("customer: only a telephone")
        << RegisterKind::Customers << u"'12 Main', null, null, null, '081', null"_s << u"12 Main Tel. 081"_s;
    // The empty first line still leaves the space before the province, while the empty second line
    // adds nothing; hence the leading space.
    QTest::newRow("supplier: province and fax")
        << RegisterKind::Suppliers << u"'', '', 'Loei', '', '', '043'"_s << u" Loei Fax. 043"_s;
    QTest::newRow("staff: no fax column")
        << RegisterKind::Staff << u"'9 Soi', 'Amphoe', '', '10110', '02'"_s << u"9 Soi Amphoe 10110 Tel. 02"_s;
}

void TestRegisters::addressUnderEachPerson()
{
    QFETCH(RegisterKind, kind);
    QFETCH(QString, values);
    QFETCH(QString, address);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    // Only the inserted statement differs between registers. The address is read from the same
    // m_sum_cust_add1 column for staff too.
    if (kind == RegisterKind::Staff) {
        folder.exec(u"insert into sale (sale_no, sale_name, sale_add1, sale_add2, sale_add4, sale_zip, sale_tel) "
                    u"values ('P1', 'p', "_s
                    + values + u")"_s);
    } else {
        folder.exec(u"insert into "_s + (kind == RegisterKind::Customers ? u"customer"_s : u"supply"_s)
                    + u" (cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_fax) "
                      u"values ('P1', 'p', "_s
                    + values + u")"_s);
    }
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    QString error;
    // The code search for P1 must find exactly the one inserted row.
    QVERIFY(rows.run(korvel::registerQuery(kind, RegisterSearch::Code, u"P1"_s, RegisterOrder::Code), &error));
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.value(0, u"m_sum_cust_add1"_s).toString(), address);
}

void TestRegisters::screenOpensEmptyThenRunsAndPrints()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addPeople(folder);
    // Giving C3 a second address line, a telephone and a discount of 5 lets the printed address
    // and the "5.00" discount be checked below.
    folder.exec(u"update customer set cust_add2 = 'Nai Muang', cust_tel = '081', cust_disc = 5 where cust_no = 'C3'"_s);
    ScriptedDialogs dialogs;
    // output.sent collects what the print button sends, so printing can be checked without a
    // printer.
    RecordingOutput output;
    korvel::Trepcust screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* grid = child<QTableView>(screen, u"DBGrid2"_s);
    auto* print = child<QPushButton>(screen, u"SpeedButton8"_s);
    // The screen opens without running a search: the grid is empty and print stays disabled. The
    // expected title begins with a space.
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(!print->isEnabled());
    QCOMPARE(screen.windowTitle(), u" ทะเบียนลูกค้า"_s);

    // Enter in the search field runs the search.
    auto* field = child<QLineEdit>(screen, u"Edit1"_s);
    field->setText(u"som%"_s);
    // som% matches C1, C2 and C3, hence three rows, and a non-empty grid enables print.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(grid->model()->rowCount(), 3);
    QVERIFY(print->isEnabled());
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), u"รหัสลูกค้า"_s);

    print->click();
    QCOMPARE(output.sent.size(), 1);
    const korvel::PreparedReport& report = output.sent.first().report;
    const QStringList texts = report.texts(1);
    // The address of C3 prints as add1, add2, province and telephone, matching the form checked in
    // addressUnderEachPerson.
    for (const QString& expected :
        {u"ทะเบียนลูกค้า"_s, u"รหัสลูกค้า"_s, u"ส่วนลด %"_s, u"somchai"_s, u"a3 Nai Muang Khon Kaen Tel. 081"_s, u"5.00"_s})
        QVERIFY2(texts.contains(expected), qPrintable(expected + u" not in "_s + texts.join(u" | "_s)));

    // A search that finds nobody disables print again.
    field->setText(u"nobody"_s);
    // Button1 runs the same search as Enter; finding no one empties the grid and disables print
    // again.
    child<QPushButton>(screen, u"Button1"_s)->click();
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(!print->isEnabled());
}

void TestRegisters::searchItemAndGridClick()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addPeople(folder);
    ScriptedDialogs dialogs;
    korvel::Trepsale screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* field = child<QLineEdit>(screen, u"Edit1"_s);
    auto* grid = child<QTableView>(screen, u"DBGrid2"_s);
    field->setText(u"x"_s);
    // Changing the search item clears the typed text and relabels the prompt above the field.
    child<QRadioButton>(screen, u"RadioGroup1_5"_s)->click();  // division
    QVERIFY(field->text().isEmpty());
    QCOMPARE(child<QLabel>(screen, u"Label1"_s)->text(), u"กลุ่ม ที่ต้องการค้นหา"_s);
    field->setText(u"B"_s);
    // Group B holds C2 and D4, so two rows are expected.
    child<QPushButton>(screen, u"Button1"_s)->click();
    QCOMPARE(grid->model()->rowCount(), 2);
    // The salary column is titled as what it holds.
    QCOMPARE(grid->model()->headerData(9, Qt::Horizontal).toString(), u"เงินเดือน"_s);

    // A click copies the searched column of the row; under "all" it empties the field.
    child<QRadioButton>(screen, u"RadioGroup1_6"_s)->click();  // province
    // Ordering by code makes row 1 C2, whose province is Udon.
    child<QRadioButton>(screen, u"RadioGroup2_2"_s)->click();  // by code
    // The pattern % matches every province, so all six staff are listed.
    field->setText(u"%"_s);
    child<QPushButton>(screen, u"Button1"_s)->click();
    QCOMPARE(grid->model()->rowCount(), 6);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QCOMPARE(field->text(), u"Udon"_s);
    // RadioGroup1_7 selects "all", and under it a click clears the field instead of copying a
    // value.
    child<QRadioButton>(screen, u"RadioGroup1_7"_s)->click();
    field->setText(u"x"_s);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QVERIFY(field->text().isEmpty());
}

void TestRegisters::failedStatementShowsMessageAndEmptyGrid()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addPeople(folder);
    ScriptedDialogs dialogs;
    korvel::Trepsupply screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Searching all suppliers lists seven rows, the codeless one included.
    child<QRadioButton>(screen, u"RadioGroup1_7"_s)->click();
    child<QPushButton>(screen, u"Button1"_s)->click();
    auto* grid = child<QTableView>(screen, u"DBGrid2"_s);
    QCOMPARE(grid->model()->rowCount(), 7);
    // Renaming the table makes the next run of the same statement fail.
    folder.exec(u"alter table supply rename to supply_gone"_s);
    // Clearing the dialogs means only what the failing search shows is counted.
    dialogs.clear();
    child<QPushButton>(screen, u"Button1"_s)->click();
    // The failure shows exactly one error dialog naming the table, empties the grid and disables
    // print.
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().kind, ScriptedDialogs::Kind::Error);
    QVERIFY2(dialogs.lastText().contains(u"supply"_s), qPrintable(dialogs.lastText()));
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(!child<QPushButton>(screen, u"SpeedButton8"_s)->isEnabled());
}

// This macro generates main, which runs each slot. The .moc include below is needed because a
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRegisters)
#include "tst_registers.moc"
