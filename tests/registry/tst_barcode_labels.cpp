// Barcode labels: the EAN-13 check digit, the codes each barcode refuses,
// the positions a row box checks, and a sheet printed to PDF whose barcodes
// a scanner (zbarimg) reads back.
#include "core/registry/barcode.h"
#include "ui/registry/barcode_labels.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::BarcodeKind;

// Lets BarcodeKind be a column of the data tables below.
Q_DECLARE_METATYPE(BarcodeKind)

class TestBarcodeLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ean13CheckDigit_data();
    void ean13CheckDigit();
    void refusals_data();
    void refusals();
    void rowBoxes();
    void sheetReadsBack_data();
    void sheetReadsBack();
};

// The expected digits follow the EAN-13 rule: the twelve digits are weighted 1, 3, 1, 3 from the
// left, and the check digit brings the sum to a multiple of ten. For 400638133393 the weighted sum
// is 20 + 3 × 23 = 89, so the digit is 1. All zeros give a sum of 0 and a digit of 0, not 10.
void TestBarcodeLabels::ean13CheckDigit_data()
{
    QTest::addColumn<QString>("twelve");
    QTest::addColumn<int>("digit");
    QTest::newRow("8850999220017") << u"885099922001"_s << 7;
    QTest::newRow("4006381333931") << u"400638133393"_s << 1;
    QTest::newRow("sum a multiple of ten") << u"000000000000"_s << 0;
    QTest::newRow("9780306406157") << u"978030640615"_s << 7;
}

void TestBarcodeLabels::ean13CheckDigit()
{
    QFETCH(QString, twelve);
    QFETCH(int, digit);
    QCOMPARE(korvel::ean13CheckDigit(twelve), digit);
}

void TestBarcodeLabels::refusals_data()
{
    QTest::addColumn<BarcodeKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("refused");
    QTest::newRow("EAN-13 valid") << BarcodeKind::Ean13 << u"8850999220017"_s << false;
    QTest::newRow("EAN-13 twelve digits") << BarcodeKind::Ean13 << u"885099922001"_s << true;
    QTest::newRow("EAN-13 bad check digit") << BarcodeKind::Ean13 << u"8850999220018"_s << true;
    QTest::newRow("EAN-13 a letter") << BarcodeKind::Ean13 << u"88509992200A7"_s << true;
    // Digits from another script are refused, though Unicode counts them as digits.
    QTest::newRow("EAN-13 Thai digits") << BarcodeKind::Ean13 << u"๘๘๕๐๙๙๙๒๒๐๐๑๗"_s << true;
    QTest::newRow("Code 128 text") << BarcodeKind::Code128 << u"AB-12 x/9"_s << false;
    QTest::newRow("Code 128 Thai") << BarcodeKind::Code128 << u"สบู่"_s << true;
    QTest::newRow("Code 128 empty") << BarcodeKind::Code128 << u""_s << true;
    QTest::newRow("Code 128 tab") << BarcodeKind::Code128 << u"A\tB"_s << true;
}

void TestBarcodeLabels::refusals()
{
    QFETCH(BarcodeKind, kind);
    QFETCH(QString, code);
    QFETCH(bool, refused);
    const auto refusal = korvel::barcodeRefusal(kind, code);
    QCOMPARE(refusal.has_value(), refused);
    // A refusal must carry all three of its texts, none of them empty.
    if (refusal)
        QVERIFY(!refusal->th.isEmpty() && !refusal->en.isEmpty() && !refusal->lo.isEmpty());
}

void TestBarcodeLabels::rowBoxes()
{
    // Rows hold four positions: row n covers 4n-3 to 4n, so row 10 is 37 to 40. Row 11 yields
    // none.
    QCOMPARE(korvel::positionsOfRow(1), (QList<int> {1, 2, 3, 4}));
    QCOMPARE(korvel::positionsOfRow(10), (QList<int> {37, 38, 39, 40}));
    QVERIFY(korvel::positionsOfRow(11).isEmpty());
}

void TestBarcodeLabels::sheetReadsBack_data()
{
    QTest::addColumn<BarcodeKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("symbology");  // as zbarimg names it
    QTest::newRow("EAN-13") << BarcodeKind::Ean13 << u"8850999220017"_s << u"EAN-13"_s;
    QTest::newRow("Code 128") << BarcodeKind::Code128 << u"SOAP-01/x"_s << u"CODE-128"_s;
}

void TestBarcodeLabels::sheetReadsBack()
{
    QFETCH(BarcodeKind, kind);
    QFETCH(QString, code);
    QFETCH(QString, symbology);
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
    // Without these tools the test fails instead of being skipped.
    QVERIFY2(
        !zbarimg.isEmpty() && !pdftoppm.isEmpty(), "zbarimg and pdftoppm are needed (scripts/install-deps.sh --test)");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"labels.pdf"_s);
    // Position 1 and row 10: five labels, at 1 and 37 to 40.
    QBitArray positions(korvel::kLabelPositions);
    positions.setBit(0);
    for (int position : korvel::positionsOfRow(10))
        positions.setBit(position - 1);
    {
        // The writer is destroyed at the end of this block, so the file is closed before pdftoppm
        // reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        QVERIFY(korvel::printLabelSheet(writer, kind, code, u"ราคา 25.00"_s, positions));
    }
    // pdftoppm renders each page as a grey PNG at 200 dpi, named after the prefix, so page 1
    // becomes sheet-1.png.
    QCOMPARE(QProcess::execute(pdftoppm, {u"-r"_s, u"200"_s, u"-gray"_s, u"-png"_s, pdf, dir.filePath(u"sheet"_s)}), 0);
    const QString image = dir.filePath(u"sheet-1.png"_s);
    QVERIFY(QFile::exists(image));

    QProcess scan;
    scan.start(zbarimg, {u"-q"_s, image});
    // zbarimg gets up to a minute. With -q it writes only lines of the form symbology:code.
    QVERIFY(scan.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // zbarimg reports a symbol it met before once, so the five equal labels may read as one.
    QVERIFY(!lines.isEmpty());
    // Every line read must be the printed code under the expected symbology, so a misread or a
    // stray code fails.
    for (const QString& line : lines)
        QCOMPARE(line, symbology + u':' + code);

    // A refused code prints nothing.
    QPdfWriter refused(dir.filePath(u"refused.pdf"_s));
    // The last digit makes the check digit wrong, the same code the refusals table rejects, so
    // printLabelSheet returns false.
    QVERIFY(!korvel::printLabelSheet(refused, BarcodeKind::Ean13, u"8850999220018"_s, u"x"_s, positions));
}

QTEST_MAIN(TestBarcodeLabels)
#include "tst_barcode_labels.moc"
