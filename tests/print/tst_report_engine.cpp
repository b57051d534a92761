// The banded report engine: pagination, band handlers, growing texts, roll
// pages and the PDF it paints.
#include "report_test_support.h"
#include "ui/print/report.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace korvel;
using korvel::test::pageShows;

namespace {

// A page 300 x 400 units without margins: a title band of 50 and a page
// footer of 40 leave 310 units of body on every page, room for 15 lines of 20.
constexpr qreal kPageWidth = 300;
constexpr qreal kPageHeight = 400;

QPageSize unitsPage(qreal width, qreal height)
{
    return QPageSize(QSizeF(width / kReportUnitsPerInch, height / kReportUnitsPerInch), QPageSize::Inch, u"test"_s,
        QPageSize::ExactMatch);
}

ReportLayout smallLayout()
{
    ReportLayout layout;
    layout.name = u"test"_s;
    layout.pageSize = unitsPage(kPageWidth, kPageHeight);

    ReportBand title {ReportBand::Kind::Title, 50, {ReportItem::value(u"page"_s, QRectF(0, 0, 300, 20))}, {}};
    title.beforePrint = [](BandPrint& print) {
        print.setText(u"page"_s, QString::number(print.page) + u" / "_s + QString::number(print.pageCount));
    };
    ReportBand detail {ReportBand::Kind::Detail, 20, {ReportItem::lineField(u"name"_s, QRectF(0, 0, 300, 20))}, {}};
    ReportBand summary {
        ReportBand::Kind::Summary, 30, {ReportItem::caption(u"end"_s, QRectF(0, 0, 300, 20), u"end"_s)}, {}};
    ReportBand footer {ReportBand::Kind::PageFooter, 40, {ReportItem::value(u"footer"_s, QRectF(0, 0, 300, 20))}, {}};
    footer.beforePrint = [](BandPrint& print) { print.setText(u"footer"_s, print.lastPage ? u"last"_s : u"more"_s); };
    layout.bands = {title, detail, summary, footer};
    return layout;
}

ReportData lines(int count)
{
    ReportData data;
    for (int i = 1; i <= count; ++i) {
        DataRow row;
        row.set(u"name"_s, u"L"_s + QString::number(i));
        data.lines << row;
    }
    return data;
}

// The line names on a page, top to bottom.
QStringList namesOn(const PreparedReport& report, int page)
{
    QStringList names;
    for (const PlacedItem* placed : report.find(page, u"name"_s))
        names << placed->item.text;
    return names;
}

qreal topOf(const PreparedReport& report, int page, const QString& name, const QString& text)
{
    for (const PlacedItem* placed : report.find(page, name)) {
        if (placed->item.text == text)
            return placed->rect.top();
    }
    return -1;
}

}  // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paginates_data();
    void paginates();
    void handlersShapeBands();
    void wrappedTextTakesTheRoomItNeeds();
    void bandTallerThanThePageStillPrints();
    void estimatesPagesFromASample_data();
    void estimatesPagesFromASample();
    void marginsMoveTheContent();
    void rollPageIsAsLongAsItsContent_data();
    void rollPageIsAsLongAsItsContent();
    void pdfCarriesShapedThaiAndLao();
};

void TestReportEngine::paginates_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("linesPerPage");
    QTest::addColumn<int>("summaryPage");
    QTest::newRow("no lines: title, summary, footer") << 0 << QList<int> {0} << 1;
    QTest::newRow("lines and summary fill the page exactly") << 14 << QList<int> {14} << 1;
    QTest::newRow("summary alone on the next page") << 15 << QList<int> {15, 0} << 2;
    QTest::newRow("three pages") << 31 << QList<int> {15, 15, 1} << 3;
}

void TestReportEngine::paginates()
{
    QFETCH(int, lineCount);
    QFETCH(QList<int>, linesPerPage);
    QFETCH(int, summaryPage);
    const PreparedReport report = prepareReport(smallLayout(), lines(lineCount));

    const int pages = int(linesPerPage.size());
    QCOMPARE(report.pageCount(), pages);
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        // The title on every page knows the page count; the footer sits at
        // the foot of every page and knows whether it is the last.
        QCOMPARE(report.textOf(page, u"page"_s), QString::number(page) + u" / "_s + QString::number(pages));
        QCOMPARE(report.textOf(page, u"footer"_s), page == pages ? u"last"_s : u"more"_s);
        QCOMPARE(report.find(page, u"footer"_s).first()->rect.top(), kPageHeight - 40);

        QStringList expected;
        for (int i = 0; i < linesPerPage[page - 1]; ++i)
            expected << u"L"_s + QString::number(next++);
        QCOMPARE(namesOn(report, page), expected);
        if (!expected.isEmpty())
            QCOMPARE(topOf(report, page, u"name"_s, expected.first()), 50.0);
        QCOMPARE(report.find(page, u"end"_s).size(), page == summaryPage ? 1 : 0);
    }
}

void TestReportEngine::handlersShapeBands()
{
    ReportLayout layout = smallLayout();
    layout.bands[1].beforePrint = [](BandPrint& print) {
        if (print.lineIndex == 1)
            print.print = false;  // L2 is left out
        if (print.lineIndex == 2)
            print.setHeight(60);  // L3 takes three rows
        if (print.lineIndex == 3)
            print.setVisible(u"name"_s, false);
        if (print.lineIndex == 4)
            print.setText(u"name"_s, print.line->text(u"name"_s) + u" (5)"_s);
    };
    const PreparedReport report = prepareReport(layout, lines(5));
    QCOMPARE(report.pageCount(), 1);
    QCOMPARE(namesOn(report, 1), (QStringList {u"L1"_s, u"L3"_s, u"L5 (5)"_s}));
    QCOMPARE(topOf(report, 1, u"name"_s, u"L3"_s), 70.0);
    // L4 is printed invisible: its band still takes its room.
    QCOMPARE(topOf(report, 1, u"name"_s, u"L5 (5)"_s), 150.0);
}

void TestReportEngine::wrappedTextTakesTheRoomItNeeds()
{
    const QString longName = u"น้ำดื่มตราช้าง ขวดใหญ่ แพ็คหกขวด สำหรับร้านค้าส่ง ขนาด 1.5 ลิตร"_s;
    ReportLayout layout = smallLayout();
    layout.bands[1].items[0] = ReportItem::lineField(u"name"_s, QRectF(0, 0, 90, 20)).wrapped();
    // A title whose first item stretches pushes the items under it down.
    layout.bands[0].items << ReportItem::value(u"business"_s, QRectF(0, 20, 90, 16)).withText(longName).wrapped()
                          << ReportItem::caption(u"below"_s, QRectF(0, 36, 90, 14), u"below"_s);
    const auto titleHandler = layout.bands[0].beforePrint;
    layout.bands[0].beforePrint = [titleHandler](BandPrint& print) {
        titleHandler(print);
        print.stretch(u"business"_s);
    };
    ReportData data = lines(2);
    data.lines[0].set(u"name"_s, longName);

    const PreparedReport report = prepareReport(layout, data);
    ReportItem probe = ReportItem::value(u"probe"_s, QRectF());
    probe.text = longName;
    const qreal needed = wrappedTextHeight(probe, 90);
    QVERIFY2(needed > 40, "the long name needs several lines at this width");

    const qreal businessBottom = report.find(1, u"business"_s).first()->rect.bottom();
    QCOMPARE(report.find(1, u"below"_s).first()->rect.top(), businessBottom);
    const qreal firstLine = topOf(report, 1, u"name"_s, longName);
    QCOMPARE(firstLine, 50 + (needed - 16));
    // The second line starts under the wrapped first one, not 20 units down.
    QVERIFY(topOf(report, 1, u"name"_s, u"L2"_s) >= firstLine + needed);
    // The item holds every line: a text is painted inside its item's box, so
    // a box left one row high would cut the other lines off on paper.
    for (const PlacedItem* placed : report.find(1, u"name"_s)) {
        if (placed->item.text == longName)
            QCOMPARE(placed->rect.height(), needed);
    }
}

void TestReportEngine::bandTallerThanThePageStillPrints()
{
    ReportLayout layout = smallLayout();
    layout.bands[1].height = 500;
    const PreparedReport report = prepareReport(layout, lines(2));
    QCOMPARE(report.pageCount(), 3);
    QCOMPARE(namesOn(report, 1), QStringList {u"L1"_s});
    QCOMPARE(namesOn(report, 2), QStringList {u"L2"_s});
    QCOMPARE(report.find(3, u"end"_s).size(), 1);
}

void TestReportEngine::estimatesPagesFromASample_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("longEvery");  // every n-th row has a name that wraps onto several lines; 0: none
    QTest::addColumn<int>("step");       // the sample takes every step-th row
    QTest::newRow("short rows, sampled") << 900 << 0 << 10;
    QTest::newRow("every row wraps, sampled") << 900 << 1 << 10;
    QTest::newRow("one row in three wraps, sampled") << 900 << 3 << 7;
    QTest::newRow("every row laid out") << 95 << 2 << 1;
}

// The count a long report states before it is previewed is that of its
// rows as they are laid out: a name that wraps makes its row taller, and
// rows taken at even steps show how much taller the average row is.
void TestReportEngine::estimatesPagesFromASample()
{
    QFETCH(int, rows);
    QFETCH(int, longEvery);
    QFETCH(int, step);
    const QString longName = u"น้ำดื่มตราช้าง ขวดใหญ่ แพ็คหกขวด สำหรับร้านค้าส่ง ขนาด 1.5 ลิตร"_s;
    ReportLayout layout = smallLayout();
    layout.bands[1].items[0] = ReportItem::lineField(u"name"_s, QRectF(0, 0, 90, 20)).wrapped();
    ReportData data = lines(rows);
    for (int i = 0; longEvery > 0 && i < rows; i += longEvery)
        data.lines[i].set(u"name"_s, longName);
    const int actual = prepareReport(layout, data).pageCount();

    ReportData sample;
    for (int i = 0; i < rows; i += step)
        sample.lines << data.lines[i];
    const int estimate = estimatedPageCount(layout, sample, rows);
    if (step == 1)
        QCOMPARE(estimate, actual);
    else
        QVERIFY2(qAbs(estimate - actual) <= qMax(2, actual / 20),
            qPrintable(u"estimated %1 pages, laid out %2"_s.arg(estimate).arg(actual)));
}

void TestReportEngine::marginsMoveTheContent()
{
    ReportLayout layout = smallLayout();
    layout.marginsMm = QMarginsF(10, 20, 5, 15);
    const PreparedReport report = prepareReport(layout, lines(20));
    const QRectF page = report.find(1, u"page"_s).first()->rect;
    QCOMPARE(page.topLeft(), QPointF(reportUnitsFromMm(10), reportUnitsFromMm(20)));
    QCOMPARE(report.find(1, u"footer"_s).first()->rect.top(), kPageHeight - reportUnitsFromMm(15) - 40);
    // Less room: fewer lines on the first page than without margins.
    QVERIFY(namesOn(report, 1).size() < 15);
}

void TestReportEngine::rollPageIsAsLongAsItsContent_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::newRow("short receipt") << 2;
    QTest::newRow("long receipt stays one page") << 60;
}

void TestReportEngine::rollPageIsAsLongAsItsContent()
{
    QFETCH(int, lineCount);
    ReportLayout layout = smallLayout();
    layout.pageSize = QPageSize(QSizeF(80, 100), QPageSize::Millimeter, u"roll"_s, QPageSize::ExactMatch);
    layout.fitHeightToContent = true;
    layout.marginsMm = QMarginsF(4, 3, 4, 6);
    const PreparedReport report = prepareReport(layout, lines(lineCount));
    QCOMPARE(report.pageCount(), 1);
    QCOMPARE(namesOn(report, 1).size(), lineCount);

    const qreal contentUnits = 50 + lineCount * 20 + 30 + 40;
    const qreal expectedMm = 3 + contentUnits / kReportUnitsPerInch * 25.4 + 6;
    const QSizeF sheet = report.pageLayout.fullRect(QPageLayout::Millimeter).size();
    QCOMPARE(qRound(sheet.width()), 80);
    QVERIFY2(qAbs(sheet.height() - qMax(expectedMm, 40.0)) < 0.5, qPrintable(QString::number(sheet.height())));

    QTemporaryDir dir;
    const QSizeF pdf = korvel::test::pdfPageSizeMm(korvel::test::writeTestPdf(report, dir.path(), u"roll"_s));
    QVERIFY2(qAbs(pdf.width() - 80) < 0.5 && qAbs(pdf.height() - sheet.height()) < 0.5,
        qPrintable(QString::number(pdf.width()) + u" x "_s + QString::number(pdf.height())));
}

void TestReportEngine::pdfCarriesShapedThaiAndLao()
{
    ReportLayout layout = smallLayout();
    layout.bands[1].items << ReportItem::lineField(u"amount"_s, QRectF(100, 0, 200, 20), u"#,##0.00"_s);
    ReportData data = lines(31);
    data.lines[0].set(u"name"_s, u"น้ำดื่มตราช้าง 600 มล."_s);
    data.lines[16].set(u"name"_s, u"ໃບສົ່ງສິນຄ້າ/ໃບອາກອນ"_s);
    data.lines[30].set(u"amount"_s, 1234.5);
    const PreparedReport report = prepareReport(layout, data);

    QTemporaryDir dir;
    const QString path = korvel::test::writeTestPdf(report, dir.path(), u"scripts"_s);
    const QStringList pages = korvel::test::pdfPageTexts(path);
    QCOMPARE(pages.size(), 3);
    QVERIFY2(pageShows(pages[0], u"น้ำดื่มตราช้าง 600 มล."_s), qPrintable(pages[0]));
    QVERIFY2(pageShows(pages[1], u"ໃບສົ່ງສິນຄ້າ/ໃບອາກອນ"_s), qPrintable(pages[1]));
    QVERIFY2(pageShows(pages[2], report.textOf(3, u"amount"_s)), qPrintable(pages[2]));
    QVERIFY2(pageShows(pages[2], u"3 / 3"_s), qPrintable(pages[2]));
    // The text is set in the fonts that shape Thai and Lao, embedded in the file.
    const QStringList fonts = korvel::test::pdfFontNames(path);
    QVERIFY2(fonts.join(u' ').contains(u"NotoSansThai"_s), qPrintable(fonts.join(u' ')));
    QVERIFY2(fonts.join(u' ').contains(u"NotoSansLao"_s), qPrintable(fonts.join(u' ')));
}

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
