// The analysis screens driven as a user drives them: criteria, process, the
// figures shown, the preview and the CSV file.
#include "core/app/app_state.h"
#include "core/app/clock.h"
#include "report_fixture.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/reports/cBest_Buy.h"
#include "ui/reports/cPoint.h"
#include "ui/reports/cProfit.h"
#include "ui/reports/cexpire_product.h"
#include "ui/reports/crStock_Card_All.h"
#include "ui/reports/crep_profit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::test::addDocument;
using korvel::test::RecordingOutput;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

// Finds a control by object name anywhere under the window. A missing name ends the run with
// qFatal, so a renamed control fails at once instead of giving a null pointer.
template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// Gives the file's first line with its line ending (for example a CSV header ending in \r\n), or
// an empty array when the file cannot be opened, which then fails the comparison.
QByteArray firstLine(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine() : QByteArray();
}

// Each screen names its two date pickers differently, so the names come in with the dates.
void setPeriod(QWidget& screen, const QString& from, const QString& to, const QDate& start, const QDate& end)
{
    child<QDateEdit>(screen, from)->setDate(start);
    child<QDateEdit>(screen, to)->setDate(end);
}

}  // namespace

class TestAnalysisScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void stockCard();
    void salesAndPurchases();
    void grossProfit();
    void rankingPrintsThePeriodsTotals();
    void reorderPointPreviewsAtOnce();
    void expiryWritesItsFile();

private:
    // Recreated by init before every test function, so documents or product changes one test adds
    // never reach the next.
    std::unique_ptr<TempDataFolder> m_folder;
};

void TestAnalysisScreens::init()
{
    m_folder = std::make_unique<TempDataFolder>(TempDataFolder::Content::Seed);
    m_folder->setSetting(u"langque"_s, u"0"_s);
    m_folder->setSetting(u"have_vat"_s, u"0"_s);
    // P1 receives 10 at 10.00 and 4 at 13.00 on 10/01 and sells 3 on 15/02. It then receives 5 at
    // 12.00 on 01/03 and sells 2 at 50.00 less 10 % on 20/03, leaving 14. The header sums are 92,
    // 60, 60 and 90.005.
    addDocument(*m_folder, u"RECV3000001"_s, u"10/01/2026"_s, {{u"P1"_s, u""_s, 10, 10}, {u"P1"_s, u""_s, 4, 13}}, 92);
    addDocument(*m_folder, u"SALE1000001"_s, u"15/02/2026"_s, {{u"P1"_s, u""_s, 3, 20, 0, 60}}, 60);
    addDocument(*m_folder, u"RECV3000002"_s, u"01/03/2026"_s, {{u"P1"_s, u""_s, 5, 12}}, 60);
    addDocument(*m_folder, u"SALE1000002"_s, u"20/03/2026"_s, {{u"P1"_s, u""_s, 2, 50, 10, 90}}, 90.005);
}

void TestAnalysisScreens::stockCard()
{
    ScriptedDialogs dialogs;
    korvel::TrStock_Card_All screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto* csv = child<QPushButton>(screen, u"Button_CSV"_s);
    // There is nothing to export before a run, so the CSV button starts disabled.
    QVERIFY(!csv->isEnabled());
    child<QComboBox>(screen, u"ComboBox1"_s)->setEditText(u"P1"_s);
    setPeriod(screen, u"picker1"_s, u"picker2"_s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Return in the product box runs the card without a button. 10 + 4 - 3 = 11 is brought
    // forward, then the receipt of 5 and the sale of 2 give balances of 16 and 14, so two rows.
    QTest::keyClick(child<QComboBox>(screen, u"ComboBox1"_s)->lineEdit(), Qt::Key_Return);
    QCOMPARE(child<QLabel>(screen, u"Label7"_s)->text(), u"11.00"_s);
    QCOMPARE(child<QLabel>(screen, u"Label4"_s)->text(), u"14.00"_s);
    QCOMPARE(screen.rows().count(), 2);
    // The count button reports the rows shown, here 2, and the CSV button is usable once a run has
    // filled them.
    child<QPushButton>(screen, u"SpeedButton4"_s)->click();
    QCOMPARE(dialogs.lastText(), u"มีข้อมูล  : 2"_s);
    QVERIFY(csv->isEnabled());
    csv->click();
    // The file goes into the folder's CSV directory, named after the report, with every column
    // name in single quotes and a CRLF ending.
    QCOMPARE(firstLine(m_folder->path() + u"CSV/รายงานสินค้าและวัตถุดิบคงเหลือ แสดงมูลค่า.csv"_s),
        QByteArray("'min','mout','mbalance','inv_no','inv_date','inv_time','due_date','cust_no','cust_name',"
                   "'sum_total','fg_ok','pro_no','pro_name','attrib','pro_qty','pro_unit','unit_bprice','unit_price',"
                   "'tax_rate','bprice','price','tax'\r\n"));

    // A start after the end is refused and changes nothing.
    setPeriod(screen, u"picker1"_s, u"picker2"_s, QDate(2026, 4, 1), QDate(2026, 3, 1));
    // Running with the start after the end shows a message, and the two rows from the earlier run
    // stay.
    child<QPushButton>(screen, u"SpeedButton1"_s)->click();
    QCOMPARE(dialogs.lastText(), u"วันที่เริ่มต้นต้องไม่เกินวันที่สิ้นสุด"_s);
    QCOMPARE(screen.rows().count(), 2);
}

void TestAnalysisScreens::salesAndPurchases()
{
    ScriptedDialogs dialogs;
    korvel::Tprofit screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The start picker opens on the program's today().
    QCOMPARE(child<QDateEdit>(screen, u"DT_Picker1"_s)->date(), korvel::today());
    setPeriod(screen, u"DT_Picker1"_s, u"DT_Picker2"_s, QDate(2026, 1, 1), QDate(2026, 3, 31));
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    // Each document is rounded before adding. Sales are 60 + 90.01 = 150.01, receipts are 92 + 60
    // = 152.00, and the balance is 150.01 - 152.00 = -1.99.
    QCOMPARE(child<QLabel>(screen, u"Label6"_s)->text(), u"150.01"_s);
    QCOMPARE(child<QLabel>(screen, u"Label7"_s)->text(), u"152.00"_s);
    QCOMPARE(child<QLabel>(screen, u"Label8"_s)->text(), u"-1.99"_s);
}

void TestAnalysisScreens::grossProfit()
{
    ScriptedDialogs dialogs;
    korvel::Trep_profit screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(child<QDateEdit>(screen, u"picker2"_s)->date(), korvel::today());
    setPeriod(screen, u"picker1"_s, u"picker2"_s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    // 2 sold at 50.00 less 10 %: 90.00; cost (10 x 10 + 4 x 13 + 5 x 12) / 19 = 11.1579 a unit.
    QCOMPARE(screen.rows().count(), 1);
    // 90.00 less the cost of 2 x 11.1579 = 22.3158 leaves 67.68.
    QCOMPARE(child<QLabel>(screen, u"Label8"_s)->text(), u"67.68"_s);
    child<QPushButton>(screen, u"Button2"_s)->click();
    QVERIFY(firstLine(m_folder->path() + u"CSV/รายการกำไร-ขาดทุน.csv"_s)
                .startsWith("'min_price','munit_price','msum_aver_price_in','msum_total','mbalance',"));
}

void TestAnalysisScreens::rankingPrintsThePeriodsTotals()
{
    // P2 sells 7 for 14.00 in the period, more units than P1's 2, so it ranks first by quantity.
    addDocument(*m_folder, u"SALE1000003"_s, u"21/03/2026"_s, {{u"P2"_s, u""_s, 7, 0, 0, 14}}, 14);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    korvel::TBest_Buy screen(korvel::RankingMode::BestSold);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), u" สินค้าที่ขายดี"_s);
    setPeriod(screen, u"picker1"_s, u"picker2"_s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    child<QPushButton>(screen, u"SpeedButton1"_s)->click();
    QCOMPARE(screen.rows().count(), 2);
    QCOMPARE(screen.rows().value(0, u"pro_no"_s).toString(), u"P2"_s);
    child<QPushButton>(screen, u"SpeedButton8"_s)->click();
    QCOMPARE(output.sent.size(), 1);
    // The printed page carries the period's totals: 2 + 7 = 9.00 units and 90.00 + 14.00 = 104.00.
    const QStringList texts = output.sent.first().report.texts(1);
    for (const QString& expected : {u"รหัสสินค้า"_s, u"P1"_s, u"9.00"_s, u"104.00"_s})
        QVERIFY2(texts.contains(expected), qPrintable(expected + u" not in "_s + texts.join(u" | "_s)));
    child<QPushButton>(screen, u"Button_CSV"_s)->click();
    QVERIFY(QFile::exists(m_folder->path() + u"CSV/รายงานสินค้าที่ขายดี.csv"_s));
}

void TestAnalysisScreens::reorderPointPreviewsAtOnce()
{
    m_folder->exec(u"delete from product"_s);
    m_folder->exec(u"insert into product (pro_no, pro_name, pro_total, pro_rorder) values "
                   u"('P1', 'one', 0, 20), ('P3', 'three', 50, 5)"_s);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    korvel::TPoint screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Button2 keeps only P1, whose 14 on hand (the init movements 10 + 4 - 3 + 5 - 2) is below its
    // reorder point of 20. P3's 50 is above 5. The preview is sent with the run, so output.sent
    // grows by one.
    child<QPushButton>(screen, u"Button2"_s)->click();
    QCOMPARE(screen.rows().count(), 1);
    QCOMPARE(screen.rows().value(0, u"mpro_total"_s).toDouble(), 14.0);
    QCOMPARE(output.sent.size(), 1);
    // Button1 lists both products and sends a second preview.
    child<QPushButton>(screen, u"Button1"_s)->click();
    QCOMPARE(screen.rows().count(), 2);
    QCOMPARE(output.sent.size(), 2);
}

void TestAnalysisScreens::expiryWritesItsFile()
{
    m_folder->setSetting(u"langque"_s, u"2"_s);
    m_folder->exec(u"insert into product (pro_no, pro_name) values ('P1', 'one')"_s);
    // Only RECV3000002's line gets a lot and an expiry date. The sales carry no lot, so all 5
    // received remain in mtotal.
    m_folder->exec(u"update order1 set attrib = 'L9', exp_date = '01/02/2026' where inv_no = 'RECV3000002'"_s);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    korvel::Texpire_product screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    child<QPushButton>(screen, u"Button3"_s)->click();
    QCOMPARE(screen.rows().count(), 1);
    QCOMPARE(screen.rows().value(0, u"mtotal"_s).toDouble(), 5.0);
    child<QPushButton>(screen, u"SpeedButton8"_s)->click();
    QCOMPARE(output.sent.size(), 1);
    // With Lao screens the file takes the English name.
    child<QPushButton>(screen, u"Button1"_s)->click();
    QVERIFY(QFile::exists(m_folder->path() + u"CSV/Report Product Expire.csv"_s));
}

QTEST_MAIN(TestAnalysisScreens)
#include "tst_analysis_screens.moc"
