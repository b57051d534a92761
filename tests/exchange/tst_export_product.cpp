// The product register: stock per product and per lot against the lines,
// the searches, the two export files byte for byte, a failed write, and a
// register on screen while another workstation commits.
#include "core/app/app_state.h"
#include "core/db/connection.h"
#include "core/exchange/product_register.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/exchange/cexport_product.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::Db;
using korvel::ProductOrder;
using korvel::ProductSearch;
using korvel::ReportRows;
using korvel::Texport_product;
using korvel::test::RecordingOutput;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

Q_DECLARE_METATYPE(ProductSearch)
Q_DECLARE_METATYPE(ProductOrder)

namespace {

template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

void addProducts(const TempDataFolder& folder)
{
    folder.exec(u"delete from product"_s);
    folder.exec(u"insert into product (pro_no, pro_name, pro_group, pro_total, pro_sprice) values "
                u"('8801', 'Soap', 'A', 5, 12.5), ('8802', 'Kid''s milk', 'B', 0, 30), "
                u"('1880', 'Tea 88', 'A', 0, 20), ('P4', 'A,B', 'B', 0, 1)"_s);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the screen's search with the item (position from 1) and the text.
void searchOnScreen(Texport_product& screen, int item, const QString& text)
{
    child<QRadioButton>(screen, u"RadioGroup1_"_s + QString::number(item))->click();
    child<QRadioButton>(screen, u"RadioGroup2_2"_s)->click();  // by code
    auto* field = child<QLineEdit>(screen, u"Edit1"_s);
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

class TestExportProduct : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stockPerProductAndLot();
    void searchFinds_data();
    void searchFinds();
    void orderAndColumnsOfEveryProduct_data();
    void orderAndColumnsOfEveryProduct();
    void productFileHoldsEveryColumn();
    void barcodeFileByteForByte_data();
    void barcodeFileByteForByte();
    void failedWriteLeavesNoFile();
    void registerOnScreenWhileAnotherWorkstationCommits();
};

void TestExportProduct::stockPerProductAndLot()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder);
    // 8801: opening 5, received 10 in lot L1, sold 3 from it: 12. A purchase
    // order and a line that is not a stock movement count nowhere.
    // 8802: lots A (4, 1 sold) and B (6), and 2 received without a lot.
    folder.exec(u"insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post) values "
                u"('R1', '8801', 'L1', 10, 2), ('R1', '8801', 'L1', 7, 0), "
                u"('R2', '8802', 'A', 4, 2), ('R2', '8802', 'B', 6, 2), ('R2', '8802', null, 2, 2)"_s);
    folder.exec(u"insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) values "
                u"('S1', '8801', 'L1', 3, 1), ('S2', '8802', 'A', 1, 1)"_s);
    folder.exec(
        u"insert into tmpord1 (inv_no, pro_no, attrib, pro_qty, stk_post) values ('O1', '8801', 'L1', 50, 2)"_s);

    ScriptedDialogs dialogs;
    Texport_product screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    searchOnScreen(screen, 6, {});  // all
    ReportRows& products = screen.rows();
    QCOMPARE(products.count(), 4);
    QHash<QString, double> stock;
    for (int row = 0; row < products.count(); ++row)
        stock.insert(products.value(row, u"pro_no"_s).toString(), products.value(row, u"m_pro_total"_s).toDouble());
    QCOMPARE(stock.value(u"8801"_s), 12.0);
    QCOMPARE(stock.value(u"8802"_s), 11.0);
    QCOMPARE(stock.value(u"P4"_s), 0.0);

    // The lot grid follows the current product: each line with its lot's stock.
    auto* grid = child<QTableView>(screen, u"DBGrid1"_s);
    grid->setCurrentIndex(products.index(2, 0));  // by code: 1880, 8801, 8802, P4
    ReportRows& lots = screen.lots();
    QCOMPARE(lots.count(), 3);
    QStringList lotStock;
    for (int row = 0; row < lots.count(); ++row)
        lotStock << lots.value(row, u"attrib"_s).toString() + u'='
                        + QString::number(lots.value(row, u"m_pro_total"_s).toDouble());
    QCOMPARE(lotStock, (QStringList {u"A=3"_s, u"B=6"_s, u"=0"_s}));
}

void TestExportProduct::searchFinds_data()
{
    QTest::addColumn<ProductSearch>("search");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("name is the whole name") << ProductSearch::Name << u"Soap"_s << QStringList {u"8801"_s};
    QTest::newRow("part of name contains") << ProductSearch::PartOfName << u"88"_s << QStringList {u"1880"_s};
    QTest::newRow("part of name with a quote") << ProductSearch::PartOfName << u"d's"_s << QStringList {u"8802"_s};
    QTest::newRow("part of name in other letter case")
        << ProductSearch::PartOfName << u"OA"_s << QStringList {u"8801"_s};
    QTest::newRow("code is the whole code") << ProductSearch::Code << u"880"_s << QStringList {};
    QTest::newRow("part of code begins with")
        << ProductSearch::PartOfCode << u"88"_s << QStringList {u"8801"_s, u"8802"_s};
    QTest::newRow("part of code in other letter case") << ProductSearch::PartOfCode << u"p"_s << QStringList {u"P4"_s};
    QTest::newRow("group") << ProductSearch::Group << u"B"_s << QStringList {u"8802"_s, u"P4"_s};
    QTest::newRow("all") << ProductSearch::All << u"x"_s << QStringList {u"1880"_s, u"8801"_s, u"8802"_s, u"P4"_s};
    QTest::newRow("injection finds nothing") << ProductSearch::Name << u"x' or 1=1 --"_s << QStringList {};
}

void TestExportProduct::searchFinds()
{
    QFETCH(ProductSearch, search);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder);
    Db db(u"test"_s);
    for (bool barcodes : {false, true}) {
        ReportRows rows(db, u"rows"_s);
        QString error;
        const auto query = barcodes ? korvel::barcodeListQuery(db.engine(), search, text, ProductOrder::Code)
                                    : korvel::productRegisterQuery(db.engine(), search, text, ProductOrder::Code);
        QVERIFY2(rows.run(query, &error), qPrintable(error));
        QStringList found;
        for (int row = 0; row < rows.count(); ++row)
            found << rows.value(row, u"pro_no"_s).toString();
        QCOMPARE(found, codes);
    }
}

void TestExportProduct::orderAndColumnsOfEveryProduct_data()
{
    QTest::addColumn<ProductOrder>("order");
    QTest::addColumn<QString>("orderBy");
    QTest::newRow("name") << ProductOrder::Name << u"pro_name"_s;
    QTest::newRow("code") << ProductOrder::Code << u"pro_no"_s;
    QTest::newRow("group") << ProductOrder::Group << u"pro_group"_s;
}

// The register reads each page of product rows by the keys its run kept:
// every row holds the product's columns as they are in the table, in the
// order asked, empty values first, equal names and groups in the order the
// products were entered (SQLite) or by code (a server, which keeps no entry
// order), on every page.
void TestExportProduct::orderAndColumnsOfEveryProduct()
{
    QFETCH(ProductOrder, order);
    QFETCH(QString, orderBy);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder);
    for (int i = 0; i < 2 * ReportRows::PageSize + 7; ++i) {
        const QString n = QString::number(i);
        folder.exec(u"insert into product (pro_no, pro_name, pro_group, pro_brand, pro_sprice, pro_total) values ('Z"_s
                    + QString::number(5000 - i) + u"', 'Same "_s + QString::number(i % 3) + u"', "_s
                    + (i % 4 == 0 ? u"null"_s : u"'G"_s + QString::number(i % 5) + u"'"_s) + u", 'brand "_s + n
                    + u"', "_s + n + u".25, "_s + QString::number(i % 7) + u")"_s);
    }
    folder.exec(u"insert into product (pro_no, pro_name) values ('N1', null), ('N2', null)"_s);
    Db db(u"test"_s);
    ReportRows rows(db, u"rows"_s);
    QString error;
    QVERIFY2(
        rows.run(korvel::productRegisterQuery(db.engine(), ProductSearch::All, {}, order), &error), qPrintable(error));
    const QString equalValues = TempDataFolder::onPostgres() ? u"p.pro_no"_s : u"p.rowid"_s;
    auto expected =
        db.trySelect(u"select p.* from product p order by "_s + orderBy + u" nulls first, "_s + equalValues);
    QVERIFY(expected.has_value());
    const QSqlRecord record = expected->record();
    // Every expected row is read before the report's pages are: the server's
    // driver gives up a result still being read when the connection runs another.
    QList<QVariantList> expectedRows;
    while (expected->next()) {
        QVariantList values;
        for (int column = 0; column < record.count(); ++column)
            values << expected->value(column);
        expectedRows << values;
    }
    for (int row = 0; row < expectedRows.size(); ++row) {
        for (int column = 0; column < record.count(); ++column) {
            const QString name = record.fieldName(column);
            QVERIFY2(rows.value(row, name) == expectedRows[row][column],
                qPrintable(u"row "_s + QString::number(row) + u" column "_s + name));
        }
    }
    QCOMPARE(rows.count(), expectedRows.size());
    QCOMPARE(rows.table().columns().mid(0, 3), (QStringList {u"m_pro_total"_s, u"m_price_in"_s, u"pro_no"_s}));
    QCOMPARE(rows.value(0, u"m_price_in"_s).toString(), QString());
    // The stock column sums as the grid shows it.
    QCOMPARE(rows.total(u"m_pro_total"_s).toFixed(2),
        korvel::Money::fromDouble(db.scalar(u"select sum(pro_total) from product"_s).toDouble()).toFixed(2));
}

void TestExportProduct::productFileHoldsEveryColumn()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder);
    folder.setSetting(u"langque"_s, u"0"_s);
    ScriptedDialogs dialogs;
    Texport_product screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* productFile = child<QPushButton>(screen, u"Button1"_s);
    QVERIFY(!productFile->isEnabled());
    searchOnScreen(screen, 4, u"P"_s);
    QVERIFY(productFile->isEnabled());
    productFile->click();
    const QString path = folder.path() + u"CSV/รายการทะเบียนสินค้า.csv"_s;
    QVERIFY2(dialogs.sawText(u"บันทึกลงแฟ้ม  "_s + QDir::toNativeSeparators(path) + u" สำเร็จ..."_s),
        qPrintable(dialogs.texts().join(u'\n')));
    const QList<QByteArray> lines = fileBytes(path).split('\n');
    QCOMPARE(lines.size(), 3);  // header, one product, the empty rest after the last CRLF
    QVERIFY(lines[0].startsWith("'m_pro_total','m_price_in','pro_no','pro_name','attrib','pro_brand',"));
    QVERIFY(lines[0].endsWith(",'type_price'\r"));
    // The name with a comma stays inside its quotes: one comma more than the header has.
    QVERIFY2(lines[1].startsWith("'0','','P4','A,B',"), lines[1].constData());
    QCOMPARE(lines[1].count(','), lines[0].count(',') + 1);
    QCOMPARE(lines[1].count('\''), lines[0].count('\''));
    QVERIFY(lines[1].endsWith("\r"));

    // A quote inside a value is written twice.
    searchOnScreen(screen, 3, u"8802"_s);
    productFile->click();
    QVERIFY2(fileBytes(path).contains("'8802','Kid''s milk',"), fileBytes(path).constData());

    // Numbers plainly (5 and 12.5, an empty value empty), Thai text as typed.
    folder.exec(u"update product set pro_name = 'สบู่ก้อน ''หอม''' where pro_no = '8801'"_s);
    searchOnScreen(screen, 3, u"8801"_s);
    productFile->click();
    const QByteArray soap = fileBytes(path).split('\n').value(1);
    QVERIFY2(
        soap.startsWith(QByteArray("'5','','8801','") + u"สบู่ก้อน ''หอม''"_s.toUtf8() + "','',''"), soap.constData());
    QVERIFY2(soap.contains(",'12.5',"), soap.constData());
}

void TestExportProduct::barcodeFileByteForByte_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("file");
    QTest::newRow("Thai") << u"0"_s << u"พิมพ์บาร์โค๊ด.csv"_s;
    QTest::newRow("English") << u"1"_s << u"Report_Barcode.csv"_s;
    QTest::newRow("Lao writes the English file") << u"2"_s << u"Report_Barcode.csv"_s;
}

void TestExportProduct::barcodeFileByteForByte()
{
    QFETCH(QString, langque);
    QFETCH(QString, file);
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder);
    folder.setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    Texport_product screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    searchOnScreen(screen, 6, {});
    // The list is rebuilt from the criteria as they are when the button is pressed.
    child<QRadioButton>(screen, u"RadioGroup1_4"_s)->click();
    child<QLineEdit>(screen, u"Edit1"_s)->setText(u"88"_s);
    child<QPushButton>(screen, u"Button2"_s)->click();
    QCOMPARE(
        fileBytes(folder.path() + u"CSV/"_s + file), QByteArray("'m_pro_total','m_price_in','PRO_NO','PRO_NAME'\r\n"
                                                                "'','','8801','Soap'\r\n"
                                                                "'','','8802','Kid''s milk'\r\n"));
}

void TestExportProduct::failedWriteLeavesNoFile()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder);
    folder.setSetting(u"langque"_s, u"1"_s);
    // A file where the CSV folder should be: nothing can be written there.
    QFile blocker(folder.path() + u"CSV"_s);
    QDir(folder.path() + u"CSV"_s).removeRecursively();
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedDialogs dialogs;
    Texport_product screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    searchOnScreen(screen, 6, {});
    child<QPushButton>(screen, u"Button1"_s)->click();
    QCOMPARE(dialogs.lastText(), u" File not save..."_s);
    QVERIFY(QFileInfo(folder.path() + u"CSV"_s).isFile());
}

// The register keeps no read open on the shared file: with the rollback
// journal (a file shared over the network), another workstation commits at
// once while the rows are on screen, and the screen keeps the rows it found.
void TestExportProduct::registerOnScreenWhileAnotherWorkstationCommits()
{
    TempDataFolder folder(TempDataFolder::Content::Seed);
    addProducts(folder);
    for (int i = 0; i < 600; ++i)
        folder.exec(u"insert into product (pro_no, pro_name) values ('Q"_s + QString::number(1000 + i) + u"', 'q')"_s);
    korvel::setNetworkProbe([](const QString&) { return u"cifs"_s; });
    {
        ScriptedDialogs dialogs;
        Texport_product screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        searchOnScreen(screen, 6, {});
        QCOMPARE(screen.rows().count(), 604);
        auto* grid = child<QTableView>(screen, u"DBGrid1"_s);
        grid->scrollTo(screen.rows().index(300, 0));  // a page read after the run
        QCOMPARE(screen.rows().value(300, u"pro_no"_s).toString(), u"Q1296"_s);

        Db other(u"other"_s);
        QCOMPARE(other.journalMode(), TempDataFolder::onPostgres() ? u"server"_s : u"delete"_s);
        QElapsedTimer clock;
        clock.start();
        const korvel::WriteResult written = other.tryWrite([](korvel::Tx& tx) {
            tx.insert(u"product"_s, {{u"pro_no"_s, u"NEW"_s}, {u"pro_name"_s, u"new"_s}});
        });
        QVERIFY2(written.committed, qPrintable(written.error));
        QVERIFY2(clock.elapsed() < 1000, "the commit waited for the register");
        QCOMPARE(screen.rows().count(), 604);
        QCOMPARE(screen.rows().value(600, u"pro_no"_s).toString(), u"Q1596"_s);
        QCOMPARE(dialogs.shown.size(), 0);
    }
    korvel::setNetworkProbe({});
}

QTEST_MAIN(TestExportProduct)
#include "tst_export_product.moc"
