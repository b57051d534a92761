// The history screens driven as a user drives them: criteria, process, the
// totals shown, the printed layouts and the CSV files.
#include "core/app/app_state.h"
#include "report_fixture.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/reports/crbuy_sale_lod_sn.h"
#include "ui/reports/crbuy_sale_name.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::LotListingMode;
using korvel::test::addBill;
using korvel::test::BillHeader;
using korvel::test::BillLine;
using korvel::test::RecordingOutput;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

Q_DECLARE_METATYPE(korvel::LotListingMode)

namespace {

// Looks a control up by its object name. A missing name stops the whole run with qFatal, so a
// renamed control shows up by name instead of as a null pointer.
template <typename W> W* child(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<W*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// Returns the first line of a written file without its line end. A file that cannot be opened
// yields an empty array, which fails the header comparison.
QByteArray firstLine(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

QString label(QWidget& screen, const QString& name)
{
    return child<QLabel>(screen, name)->text();
}

// Reads the five total labels in the same order as the library test's figures, so expected strings
// share one layout.
QString totalsShown(QWidget& screen)
{
    QStringList texts;
    for (const QString& name :
        {u"sumLabel"_s, u"discountLabel"_s, u"afterDiscountLabel"_s, u"vatLabel"_s, u"netLabel"_s})
        texts << label(screen, name);
    return texts.join(u" / "_s);
}

// Finds a data column's place among the grid's columns, for clicking cells and checking hidden
// columns; -1 when the grid lacks it.
int columnOf(const korvel::ReportRows& rows, const QString& column)
{
    for (int i = 0; i < rows.gridColumns().size(); ++i) {
        if (rows.gridColumns()[i].column == column)
            return i;
    }
    return -1;
}

// Shows the purchases by lot and S/N of March 2026 and runs them; false when
// the window never shows.
bool listMarchPurchases(korvel::Trbuy_sale_lod_sn& screen)
{
    // The window must be exposed before its date fields and buttons take input.
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        return false;
    screen.fromField()->setDate(QDate(2026, 3, 1));
    screen.toField()->setDate(QDate(2026, 3, 31));
    // SpeedButton3 runs the listing. The helper only clicks it and leaves checking the rows to the
    // caller.
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    return true;
}

// The exact first line a sales CSV must carry: every column name in single quotes, comma
// separated, in listing order.
const QByteArray kSalesCsvHeader =
    "'tt_price','total_price','total_rate_vat','commission','total_all','INV_NO','INV_DATE','INV_TIME',"
    "'REF_ORDER','OF_NO','CUST_NO','CUST_NAME','SALE_NO','SALE_NAME','CUST_DISC','TOTAL','DISCOUNT','TAX',"
    "'SUM_TOTAL','INV_NO_1','PRO_NO','PRO_NAME','ATTRIB','ATTRIB2','PRO_QTY','PRO_UNIT','UNIT_PRICE',"
    "'DISCOUNT_1','PRICE','TAX_RATE','TAX_1','TOTAL_1','STK_POST','TYPE_PRICE'";
// The exact first line of a lot or serial CSV. It has mvat and no time or salesperson columns.
const QByteArray kLotCsvHeader =
    "'tt_price','total_price','mvat','total_rate_vat','INV_NO','INV_DATE','REF_ORDER','OF_NO','CUST_NAME',"
    "'CUST_DISC','INV_NO_1','PRO_NO','PRO_NAME','ATTRIB','ATTRIB2','PRO_QTY','PRO_UNIT','UNIT_PRICE','DISCOUNT',"
    "'PRICE','TAX_RATE','TAX','TOTAL','STK_POST','TYPE_PRICE'";

}  // namespace

// init runs before every test slot and replaces the folder. Each slot therefore starts from the
// same seeded bills and settings, and the previous folder is destroyed.
class TestHistoryScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void salesListing();
    void salesListingOpensByLanguage_data();
    void salesListingOpensByLanguage();
    void lotListing_data();
    void lotListing();
    void longDetailGrowsItsLine();
    void longReportAsksWithItsPages();

private:
    std::unique_ptr<TempDataFolder> m_folder;
};

void TestHistoryScreens::init()
{
    m_folder = std::make_unique<TempDataFolder>(TempDataFolder::Content::Seed);
    // Language 0 with VAT in the prices. The slots expect the Thai texts and figures net of VAT.
    m_folder->setSetting(u"langque"_s, u"0"_s);
    m_folder->setSetting(u"have_vat"_s, u"1"_s);
    m_folder->setSetting(u"type_vat"_s, u"1"_s);
    BillHeader early {u"BILL2000001"_s, u"01/03/2026"_s, u"08:15:00"_s};
    early.custNo = u"C7"_s;
    early.custName = u"Mali"_s;
    // BILL2000001 at 08:15, customer Mali, one SN-1 line of 107 including 7 VAT.
    addBill(*m_folder, early, {{u"P1"_s, 1, 107, 107, 7, 107, u"SN-1"_s}});
    BillHeader later {u"BILL2000002"_s, u"01/03/2026"_s, u"09:30:00"_s};
    // BILL2000002 at 09:30 has two lines: 32.1 with 2.1 VAT and 10.7 with 0.7 VAT. Its first line
    // is sold by the 1.5 that the language test prints.
    addBill(*m_folder, later,
        {{u"P2"_s, 1.5, 21.4, 32.1, 2.1, 32.1, u"SN-2"_s, u"boxed"_s}, {u"P3"_s, 2, 5.35, 10.7, 0.7, 10.7}});
    // A receipt with SN-1 and an unlotted P2 line. Only the purchase listings show it.
    addBill(*m_folder, {u"RECV4000001"_s, u"02/03/2026"_s},
        {{u"P1"_s, 2, 53.5, 107, 7, 107, u"SN-1"_s, u"warranty card inside"_s}, {u"P2"_s, 1, 10.7, 10.7, 0.7, 10.7}});
    // A bill of the other tax kind with no VAT. Its 50 never appears in the VAT totals below.
    addBill(*m_folder, {u"BILL1000001"_s, u"05/03/2026"_s}, {{u"P9"_s, 1, 50, 50, 0, 50}});
}

void TestHistoryScreens::salesListing()
{
    // ScriptedDialogs records the last message shown and gives queued answers. RecordingOutput
    // keeps each report sent for preview or print in place of showing it.
    ScriptedDialogs dialogs;
    RecordingOutput output;
    korvel::Trbuy_sale_name screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Thai screens open on the customers, every customer, ordered by product name.
    QCOMPARE(screen.windowTitle(), u"  รายงานการขายตามวันที่ - เวลา และลูกค้า"_s);
    QCOMPARE(child<QGroupBox>(screen, u"RadioGroup1"_s)->title(), u"กำหนดลูกค้าโดย"_s);
    QVERIFY(child<QRadioButton>(screen, u"RadioGroup1_3"_s)->isChecked());
    QVERIFY(child<QRadioButton>(screen, u"RadioGroup3_7"_s)->isChecked());
    QVERIFY(screen.searchField()->isHidden());
    // Printing and the CSV file stay disabled until a listing has run.
    QVERIFY(!child<QPushButton>(screen, u"SpeedButton4"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(screen, u"Button_CSV"_s)->isEnabled());
    QCOMPARE(child<QComboBox>(screen, u"ComboBox2"_s)->itemText(0), u"ทั้งหมด"_s);

    screen.fromField()->setDate(QDate(2026, 3, 1));
    screen.toField()->setDate(QDate(2026, 3, 31));
    // A time that is no time is refused before anything runs.
    screen.fromTimeField()->setText(u"9:75:00"_s);
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    QCOMPARE(dialogs.lastText(), u"กรุณาระบุเวลาเป็น ชั่วโมง:นาที:วินาที เช่น 09:00:00"_s);
    QCOMPARE(screen.rows().count(), 0);

    // From nine on the first day: the bill at 08:15 stays out, the one at 09:30 is in.
    screen.fromTimeField()->setText(u"9:00:00"_s);
    // Enter in the time field runs the listing, the same as the run button.
    QTest::keyClick(screen.fromTimeField(), Qt::Key_Return);
    QCOMPARE(screen.rows().count(), 2);
    QCOMPARE(screen.rows().value(0, u"PRO_NO"_s).toString(), u"P2"_s);
    // 32.1 − 2.1 = 30 and 10.7 − 0.7 = 10 give 40. VAT 2.80 makes the net 42.80.
    QCOMPARE(totalsShown(screen), u"40.00 / 0.00 / 40.00 / 2.80 / 42.80"_s);
    QCOMPARE(label(screen, u"sumCaption"_s), u"รวม"_s);

    screen.fromTimeField()->setText(u"00:00:00"_s);
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    QCOMPARE(screen.rows().count(), 3);
    // All three lines: 100 + 30 + 10 = 140, VAT 7 + 2.1 + 0.7 = 9.80, net 149.80.
    QCOMPARE(totalsShown(screen), u"140.00 / 0.00 / 140.00 / 9.80 / 149.80"_s);

    // By name: the field shows, a click on a row copies its customer, Enter runs.
    child<QRadioButton>(screen, u"RadioGroup1_2"_s)->click();
    QVERIFY(screen.searchField()->isVisible());
    auto* grid = child<QTableView>(screen, u"DBGrid1"_s);
    const int customerColumn = columnOf(screen.rows(), u"CUST_NAME"_s);
    // Mali's row is searched for, since the product-name order fixes its place only by the data.
    int maliRow = -1;
    for (int row = 0; row < screen.rows().count(); ++row) {
        if (screen.rows().value(row, u"CUST_NAME"_s).toString() == u"Mali"_s)
            maliRow = row;
    }
    QVERIFY(maliRow >= 0);
    // Clicks the middle of the cell's on-screen rectangle, as a user would.
    const QRect cell = grid->visualRect(grid->model()->index(maliRow, customerColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(screen.searchField()->text(), u"Mali"_s);
    // A lowercase prefix still finds "Mali", so the name search ignores case.
    screen.searchField()->setText(u"ma"_s);
    QTest::keyClick(screen.searchField(), Qt::Key_Return);
    QCOMPARE(screen.rows().count(), 1);
    QCOMPARE(totalsShown(screen), u"100.00 / 0.00 / 100.00 / 7.00 / 107.00"_s);

    child<QPushButton>(screen, u"SpeedButton4"_s)->click();
    QCOMPARE(output.sent.size(), 1);
    // Checks that the printed texts include the bill, its time, the figures and the captions,
    // without fixing where each is drawn.
    const QStringList texts = output.sent.first().report.texts(1);
    for (const QString& expected :
        {u"ใบสำคัญ"_s, u"BILL2000001"_s, u"08:15:00"_s, u"100.00"_s, u"107.00"_s, u"หลังส่วนลด"_s, u"รวมสุทธิ"_s})
        QVERIFY2(texts.contains(expected), qPrintable(expected + u" not in "_s + texts.join(u" | "_s)));

    child<QPushButton>(screen, u"Button_CSV"_s)->click();
    // The file goes under the data folder's CSV directory with a name in the screen's language.
    QCOMPARE(firstLine(m_folder->path() + u"CSV/สรุปการขายตามวันที่-เวลา และพนักงาน.csv"_s), kSalesCsvHeader);

    // A start after the end is refused and keeps the rows.
    screen.fromField()->setDate(QDate(2026, 4, 1));
    // Refused with a message; the single row from the last run stays loaded.
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    QCOMPARE(dialogs.lastText(), u"วันที่เริ่มต้นต้องไม่เกินวันที่สิ้นสุด"_s);
    QCOMPARE(screen.rows().count(), 1);
}

void TestHistoryScreens::salesListingOpensByLanguage_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("customerTitle");
    // The P2 quantity 1.5 as the printout shows it in that language.
    QTest::addColumn<QString>("quantity");  // 1.5 printed
    QTest::addColumn<QString>("csvFile");
    QTest::newRow("English") << u"1"_s << u"Product out stock by Date/Time and Sale"_s
                             << u" Report Sell By Date Time and Customer "_s << u"1.50"_s
                             << u"Product_out_stock_by_Date_Time_Sale.csv"_s;
    // Lao quantities keep their fractions; the file takes the English name.
    QTest::newRow("Lao") << u"2"_s << u" ລາຍງານຂາຍຕາມວັນທີ່ ເວລາ ແລະພະນັກງານ"_s << u" ລາຍງານຂາຍຕາມວັນທີ່ ເວລາ ແລະລູກຄ້າ"_s
                         << u"1.5"_s << u"Product_out_stock_by_Date_Time_Sale.csv"_s;
}

void TestHistoryScreens::salesListingOpensByLanguage()
{
    QFETCH(QString, langque);
    QFETCH(QString, title);
    QFETCH(QString, customerTitle);
    QFETCH(QString, quantity);
    QFETCH(QString, csvFile);
    // Set before the screen is built, so the screen opens in this language.
    m_folder->setSetting(u"langque"_s, langque);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    korvel::Trbuy_sale_name screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), title);
    // These languages open on the salesperson choice, and the title changes when the customer
    // choice is clicked.
    QVERIFY(child<QRadioButton>(screen, u"RadioGroup2_1"_s)->isChecked());
    QCOMPARE(child<QComboBox>(screen, u"ComboBox2"_s)->itemText(0), u"All"_s);
    child<QRadioButton>(screen, u"RadioGroup2_2"_s)->click();
    QCOMPARE(screen.windowTitle(), customerTitle);
    screen.fromField()->setDate(QDate(2026, 3, 1));
    screen.toField()->setDate(QDate(2026, 3, 31));
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    // The same three VAT lines as under Thai; the language changes no figures.
    QCOMPARE(screen.rows().count(), 3);
    child<QPushButton>(screen, u"SpeedButton4"_s)->click();
    QCOMPARE(output.sent.size(), 1);
    QVERIFY(output.sent.first().report.texts(1).contains(quantity));
    child<QPushButton>(screen, u"Button_CSV"_s)->click();
    QCOMPARE(firstLine(m_folder->path() + u"CSV/"_s + csvFile), kSalesCsvHeader);
}

void TestHistoryScreens::lotListing_data()
{
    QTest::addColumn<LotListingMode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QStringList>("lots");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("csvFile");
    // The receipt's SN-1 line and its unlotted P2 line, whose serial comes back empty. 100 + 10 =
    // 110, VAT 7.70, net 117.70.
    QTest::newRow("purchases") << LotListingMode::Purchases << u"รายการซื้อ- โดยนำเข้า โดย S/N "_s << u"ผู้ขาย"_s
                               << QStringList {u"SN-1"_s, QString()} << u"110.00 / 0.00 / 110.00 / 7.70 / 117.70"_s
                               << u"รายการซื้อ.csv"_s;
    // The two sales bills' three lines, the last of them without a serial.
    QTest::newRow("sales") << LotListingMode::Sales << u"รายการขาย-จำหน่ายโดย S/N  "_s << u"ลูกค้า"_s
                           << QStringList {u"SN-1"_s, u"SN-2"_s, QString()}
                           << u"140.00 / 0.00 / 140.00 / 9.80 / 149.80"_s << u"รายการขาย.csv"_s;
}

void TestHistoryScreens::lotListing()
{
    QFETCH(LotListingMode, mode);
    QFETCH(QString, title);
    QFETCH(QString, party);
    QFETCH(QStringList, lots);
    QFETCH(QString, totals);
    QFETCH(QString, csvFile);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    korvel::Trbuy_sale_lod_sn screen(mode);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), title);
    // Grid column 3 is captioned with the party that matches the mode.
    QCOMPARE(screen.rows().headerData(3, Qt::Horizontal).toString(), party);
    for (const QString& button : {u"SpeedButton4"_s, u"SpeedButton5"_s, u"SpeedButton8"_s})
        QVERIFY(!child<QPushButton>(screen, button)->isEnabled());

    screen.fromField()->setDate(QDate(2026, 3, 1));
    screen.toField()->setDate(QDate(2026, 3, 31));
    child<QPushButton>(screen, u"SpeedButton3"_s)->click();
    QStringList shown;
    for (int row = 0; row < screen.rows().count(); ++row)
        shown << screen.rows().value(row, u"ATTRIB"_s).toString();
    QCOMPARE(shown, lots);
    QCOMPARE(totalsShown(screen), totals);

    // The S/N and detail columns hide and show again.
    auto* grid = child<QTableView>(screen, u"DBGrid1"_s);
    const int serial = columnOf(screen.rows(), u"ATTRIB"_s);
    const int detail = columnOf(screen.rows(), u"ATTRIB2"_s);
    // Button1 toggles only the serial column and Button2 only the detail column. The last click
    // brings the serial column back while the detail stays hidden.
    child<QPushButton>(screen, u"Button1"_s)->click();
    QVERIFY(grid->isColumnHidden(serial));
    QVERIFY(!grid->isColumnHidden(detail));
    child<QPushButton>(screen, u"Button2"_s)->click();
    QVERIFY(grid->isColumnHidden(detail));
    child<QPushButton>(screen, u"Button1"_s)->click();
    QVERIFY(!grid->isColumnHidden(serial));

    child<QPushButton>(screen, u"SpeedButton4"_s)->click();
    child<QPushButton>(screen, u"SpeedButton5"_s)->click();
    // SpeedButton4 sends the plain list and SpeedButton5 the S/N layout. Only the second carries
    // the Lot/SN caption and the serials.
    QCOMPARE(output.sent.size(), 2);
    const QStringList list = output.sent[0].report.texts(1);
    const QStringList serials = output.sent[1].report.texts(1);
    QVERIFY2(list.contains(party) && !list.contains(u"Lot/SN"_s), qPrintable(list.join(u" | "_s)));
    QVERIFY2(serials.contains(u"Lot/SN"_s) && serials.contains(u"SN-1"_s), qPrintable(serials.join(u" | "_s)));

    // SpeedButton8 writes the CSV file for the mode.
    child<QPushButton>(screen, u"SpeedButton8"_s)->click();
    QCOMPARE(firstLine(m_folder->path() + u"CSV/"_s + csvFile), kLotCsvHeader);
}

// On the S/N layout a line with a detail text takes a second line, a long
// one as many as it needs; a line without one takes a single line.
void TestHistoryScreens::longDetailGrowsItsLine()
{
    // A detail longer than its column's 40 characters is found in files an
    // older program wrote; the server refuses to store one.
    if (TempDataFolder::onPostgres())
        QSKIP("the server holds no detail longer than its column");
    // Far longer than 40 characters, so it must wrap over several printed lines.
    const QString longDetail = u"serial numbers 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010 1011 1012 "
                               u"1013 1014 1015 1016 1017 1018 1019 1020 1021 1022 1023 1024 1025 1026 "
                               u"1027 1028 1029 1030 1031 1032 1033 1034 1035 1036 1037 1038 1039 1040 1041 "
                               u"1042 1043 1044 1045 1046 1047 1048 1049 1050 1051 1052 1053 1054 1055 1056"_s;
    // Written straight into the lines table. In the March purchases this reaches the receipt's
    // SN-1 line.
    m_folder->exec(u"update order1 set attrib2 = '"_s + longDetail + u"' where attrib = 'SN-1'"_s);
    ScriptedDialogs dialogs;
    RecordingOutput output;
    korvel::Trbuy_sale_lod_sn screen(LotListingMode::Purchases);
    QVERIFY(listMarchPurchases(screen));
    // The SN-1 line with its long detail and the P2 line without one.
    QCOMPARE(screen.rows().count(), 2);
    child<QPushButton>(screen, u"SpeedButton5"_s)->click();
    QCOMPARE(output.sent.size(), 1);
    const korvel::PreparedReport& report = output.sent.first().report;
    // find returns the printed items of the ATTRIB2 field on page 1.
    const auto details = report.find(1, u"ATTRIB2"_s);
    QCOMPARE(details.size(), 1);  // the second line has no detail: nothing printed for it
    const auto names = report.find(1, u"PRO_NAME"_s);
    QCOMPARE(names.size(), 2);
    const QRectF detailRect = details.first()->rect;
    // The detail starts below its own line's product name.
    QVERIFY(detailRect.top() >= names[0]->rect.bottom());
    QVERIFY2(detailRect.height() > 30, "the long detail wraps onto more lines");
    // The next line starts below the whole detail text.
    QVERIFY(names[1]->rect.top() >= detailRect.bottom());
}

// A report of thousands of pages asks before it is previewed, and the pages
// it names are those the layout takes: on the S/N layout a line with a
// detail text takes two lines, so counting one line a row would name half
// of them (and not ask at all here).
void TestHistoryScreens::longReportAsksWithItsPages()
{
    QList<BillLine> lines;
    for (int i = 0; i < 6000; ++i) {
        // Every line has a serial and a detail, so on the S/N layout each takes two printed lines.
        lines.append({u"P"_s + QString::number(i % 40), 1, 10, 10, 0.7, 10, u"SN-"_s + QString::number(i),
            u"boxed, with its warranty card"_s});
    }
    addBill(*m_folder, {u"RECV4000009"_s, u"10/03/2026"_s}, lines);
    ScriptedDialogs dialogs;
    // Answers are taken in order: the first preview question gets No and the second gets Yes.
    dialogs.answers << korvel::Answer::No << korvel::Answer::Yes;
    RecordingOutput output;
    korvel::Trbuy_sale_lod_sn screen(LotListingMode::Purchases);
    QVERIFY(listMarchPurchases(screen));
    // The 6000 lines plus the seeded receipt's two.
    QCOMPARE(screen.rows().count(), 6002);

    child<QPushButton>(screen, u"SpeedButton5"_s)->click();
    QVERIFY(output.sent.isEmpty());
    // The first number in the question is taken as the page count it states.
    const QRegularExpressionMatch stated = QRegularExpression(u"(\\d+)"_s).match(dialogs.lastText());
    QVERIFY2(stated.hasMatch(), qPrintable(dialogs.lastText()));
    const int statedPages = stated.captured(1).toInt();
    QVERIFY(statedPages > korvel::kPreviewPagesWithoutAsking);

    child<QPushButton>(screen, u"SpeedButton5"_s)->click();
    QCOMPARE(output.sent.size(), 1);
    const int pages = output.sent.first().report.pageCount();
    // The stated count must lie within a twentieth of the pages the preview actually laid out.
    QVERIFY2(qAbs(statedPages - pages) <= pages / 20,
        qPrintable(u"stated %1 pages, previewed %2"_s.arg(statedPages).arg(pages)));
}

QTEST_MAIN(TestHistoryScreens)
#include "tst_history_screens.moc"
