// The document layouts and the choice of layout and output: prepared sale and
// purchase documents rendered to PDF and read back with pdftotext.
#include "core/app/app_state.h"
#include "core/app/common_routines.h"
#include "core/app/number_format.h"
#include "core/db/connection.h"
#include "document_fixture.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "ui/backoffice/cfprnDO4s.h"
#include "ui/backoffice/cfprndo8.h"
#include "ui/backoffice/cprnDO3.h"
#include "ui/backoffice/document_print.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace korvel;
using korvel::test::DocLine;
using korvel::test::pageShows;
using korvel::test::RecordingOutput;
using korvel::test::ScriptedDialogs;
using korvel::test::TempDataFolder;

namespace {

const QString kBill1 = u"BILL1000001"_s;  // kind 1: lump-sum tax
const QString kBill2 = u"BILL2000001"_s;  // kind 2: VAT

QList<DocLine> threeLines()
{
    return {
        {u"8850999220017"_s, u"น้ำดื่มตราช้าง 600 มล."_s, 12, u"ขวด"_s, 7, 0, {}, {}},
        {u"8850123450163"_s, u"หลอดไฟ LED ฟิลิปส์ 9W"_s, 2, u"หลอด"_s, 123.45, 10, u"SN-LED-0001"_s, {}},
        {u"8851952350017"_s, u"โค้ก 325 มล. กระป๋อง"_s, 6, u"กระป๋อง"_s, 15, 0, {}, {}},
    };
}

// Builds the print context of a sale through saleDocumentContext on a fresh "test" connection. It
// defaults to the sales-screen caller and a delivery note, which is what most tests want.
PrintContext loadSale(
    const QString& invNo, const QString& caller = kCallerMobile, DocumentType type = DocumentType::DeliveryNote)
{
    Db db(u"test"_s);
    auto context = saleDocumentContext(db, invNo, caller, type);
    if (!context) {
        // qFail marks the test failed but does not leave the test function. The default
        // PrintContext returned below lets the caller carry on to its own checks, which then fail
        // as well.
        QTest::qFail("the test document was not found", __FILE__, __LINE__);
        return PrintContext();
    }
    return *context;
}

// Maps a layout name to its prepare function. Any name other than TfprnDO3 and TfprnDO4s, a
// misspelt one included, prepares TfprnDO8. That is why titles() also compares report.name with
// the requested layout.
PreparedReport prepareNamed(const QString& layout, const PrintContext& context)
{
    if (layout == u"TfprnDO3"_s)
        return TfprnDO3::prepare(context);
    if (layout == u"TfprnDO4s"_s)
        return TfprnDO4s::prepare(context);
    return TfprnDO8::prepare(context);
}

// A named item counts as shown when find returns at least one placed item of that name on the
// 1-based page. The tests expect items a layout hides to be absent from find's result.
bool visible(const PreparedReport& report, int page, const QString& name)
{
    return !report.find(page, name).isEmpty();
}

// The amount as the layouts print it.
QString amount(double value, const QString& pattern = u"#,##0.00"_s)
{
    return formatNumber(pattern, Money::fromDouble(value));
}

}  // namespace

// A Qt Test class: each private slot is a test, and a slot ending in _data fills the table its
// partner fetches row by row. QTEST_MAIN runs the slots in the order they are declared, so the
// titles rows run before taxRateFollowsTheVatForm drops their shared folder. m_pdfDir and
// m_pdfCount keep every PDF rendered during the run apart.
class TestDocumentLayouts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titles_data();
    void titles();
    void taxRateFollowsTheVatForm();
    void threePageDocumentTotalsOnLastPage();
    void amountInWords_data();
    void amountInWords();
    void lotRows_data();
    void lotRows();
    void requisitionOnHalfLetter_data();
    void requisitionOnHalfLetter();
    void preprintedFormPrintsValuesOnly_data();
    void preprintedFormPrintsValuesOnly();
    void displayOptions_data();
    void displayOptions();
    void logoMovesTheBusinessLines();
    void documentCarriesBusinessAndCustomer();
    void creditCaptions_data();
    void creditCaptions();
    void rollReceipt_data();
    void rollReceipt();
    void tillPrintsTheRollWhateverLine5Says();
    void layoutAndOutputChoice_data();
    void layoutAndOutputChoice();
    void missingDocumentOrPrinter();
    void purchaseDocument_data();
    void purchaseDocument();

private:
    // Writes a report to a PDF and returns the text of each page, in page order.
    QStringList renderPages(const PreparedReport& report);
    // One folder with a bill of each kind serves every row of the titles table.
    std::unique_ptr<TempDataFolder> m_titlesFolder;
    // Holds every PDF the run writes; a QTemporaryDir removes itself when the test object goes.
    QTemporaryDir m_pdfDir;
    // Only ever incremented, so every PDF name in the run is distinct.
    int m_pdfCount = 0;
};

QStringList TestDocumentLayouts::renderPages(const PreparedReport& report)
{
    // The name is the report name plus the running count, for example "TfprnDO81" then
    // "TfprnDO82". A later render therefore never overwrites a file an earlier check may still
    // read.
    const QString path =
        korvel::test::writeTestPdf(report, m_pdfDir.path(), report.name + QString::number(++m_pdfCount));
    return korvel::test::pdfPageTexts(path);
}

// Each row sets one layout, caller, bill, document type and lang_bill value, and expects one
// title. Going by the row names, type 1 is a delivery note, 2 a receipt and 0 the set of both. The
// int column is cast back to DocumentType in titles().
void TestDocumentLayouts::titles_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("invNo");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("langBill");
    QTest::addColumn<QString>("title");  // null: no title prints

    const QString do8 = u"TfprnDO8"_s;
    const QString mobile = kCallerMobile;
    // 8.5 x 11 in: every VAT form, document type and bill language.
    const QList<std::tuple<QString, int, QStringList>> letter = {
        {kBill1, 1, {u"ใบส่งสินค้า"_s, u"Invoice"_s, u"ໃບສົ່ງສິນຄ້າ"_s}},
        {kBill1, 2, {u"ใบเสร็จรับเงิน"_s, u"Recieve"_s, u"ໃບຮັບເງິນ"_s}},
        {kBill1, 0, {u"ใบส่งของ/ใบเสร็จ"_s, u"Inv/Recv"_s, u"ໃບຮັບເງິນ"_s}},
        {kBill2, 1, {u"ใบส่งสินค้า/ใบกำกับภาษี"_s, u"Tax Invoice"_s, u"ໃບສົ່ງສິນຄ້າ/ໃບອາກອນ"_s}},
        {kBill2, 2, {u"ใบเสร็จรับเงิน/ใบกำกับภาษี"_s, u"Recieve Tax Invoice"_s, u"ໃບຮັບເງິນ/ໃບອາກອນ"_s}},
        {kBill2, 0, {QString(), QString(), QString()}},
    };
    // lang_bill is stored as text. Index 0, 1 and 2 pick the Thai, English and Lao entry of each
    // texts list, in that order.
    const QStringList languages = {u"0"_s, u"1"_s, u"2"_s};
    // Six letter entries times three languages give 18 rows, named like "DO8 BILL1000001 type 1
    // lang 0". The kind-2 set entry carries null titles, so its three rows check that no title
    // label is placed.
    for (const auto& [invNo, type, texts] : letter) {
        for (int lang = 0; lang < 3; ++lang) {
            QTest::addRow("DO8 %s type %d lang %d", qPrintable(invNo), type, lang)
                << do8 << mobile << invNo << type << languages[lang] << texts[lang];
        }
    }
    // "7" matches none of the three languages. The row expects the Thai kind-2 delivery title,
    // which is the text the design itself carries.
    QTest::newRow("DO8 unknown bill language: design text")
        << do8 << mobile << kBill2 << 1 << u"7"_s << u"ใบส่งสินค้า/ใบกำกับภาษี"_s;

    // 8.5 x 5.5 in: its own titles; a language without a title of its own prints the Thai one.
    const QString do4 = u"TfprnDO4s"_s;
    // The half-letter rows expect English captions that differ from DO8's for the same kind and
    // type. The Lao kind-1 set row expects the Thai title, while the Lao kind-2 set row expects a
    // Lao one.
    QTest::newRow("DO4s kind 1 receipt English") << do4 << mobile << kBill1 << 2 << u"1"_s << u"Reciept"_s;
    QTest::newRow("DO4s kind 1 set Thai") << do4 << mobile << kBill1 << 0 << u"0"_s << u"ใบกำกับภาษี"_s;
    QTest::newRow("DO4s kind 1 set Lao falls back") << do4 << mobile << kBill1 << 0 << u"2"_s << u"ใบกำกับภาษี"_s;
    QTest::newRow("DO4s kind 2 delivery English") << do4 << mobile << kBill2 << 1 << u"1"_s << u"Reciept Tax Invoice"_s;
    QTest::newRow("DO4s kind 2 receipt English") << do4 << mobile << kBill2 << 2 << u"1"_s << u"Tax Invoice"_s;
    QTest::newRow("DO4s kind 2 set Lao shown") << do4 << mobile << kBill2 << 0 << u"2"_s << u"ເອກສານຊູດ"_s;

    // The roll: by caller and type in Thai; the till always prints a receipt.
    const QString do3 = u"TfprnDO3"_s;
    // For the roll, the caller decides as well. At the till, type 1 still expects the receipt
    // title, while the sales screen gets the delivery title for it.
    const QString till = kCallerPosQuick;
    QTest::newRow("DO3 sales screen delivery Thai") << do3 << mobile << kBill1 << 1 << u"0"_s << u"ใบส่งสินค้า"_s;
    QTest::newRow("DO3 sales screen set Thai") << do3 << mobile << kBill1 << 0 << u"0"_s << u"ใบเสร็จรับเงิน"_s;
    QTest::newRow("DO3 till delivery Thai") << do3 << till << kBill1 << 1 << u"0"_s << u"ใบเสร็จรับเงิน"_s;
    QTest::newRow("DO3 till delivery Lao") << do3 << till << kBill2 << 1 << u"2"_s << u"ໃບຮັບເງິນ"_s;
    QTest::newRow("DO3 receipt English") << do3 << till << kBill1 << 2 << u"1"_s << u"Recieve"_s;
    QTest::newRow("DO3 set English") << do3 << mobile << kBill2 << 0 << u"1"_s << u"Inv/Recv"_s;
}

// The shared folder is made on the first row only, with both bills inserted once. Each row then
// calls applySharedValues and writes its own lang_bill, since the folder outlives the row before
// it.
void TestDocumentLayouts::titles()
{
    QFETCH(QString, layout);
    QFETCH(QString, caller);
    QFETCH(QString, invNo);
    QFETCH(int, type);
    QFETCH(QString, langBill);
    QFETCH(QString, title);
    if (!m_titlesFolder) {
        m_titlesFolder = std::make_unique<TempDataFolder>();
        korvel::test::insertSale(*m_titlesFolder, kBill1, threeLines());
        korvel::test::insertSale(*m_titlesFolder, kBill2, threeLines());
    }
    m_titlesFolder->applySharedValues();
    m_titlesFolder->setSetting(u"lang_bill"_s, langBill);

    // The document is loaded anew for every row, so the context is built after this row's
    // lang_bill is written.
    const PreparedReport report = prepareNamed(layout, loadSale(invNo, caller, DocumentType(type)));
    const QStringList pages = renderPages(report);
    QCOMPARE(report.name, layout);
    // With a null title only the label's absence is checked; the page text is not searched.
    if (title.isNull()) {
        QVERIFY(!visible(report, 1, u"lbl_title"_s));
        return;
    }
    // The placed label proves what the layout chose. The page check proves pdftotext reads the
    // same title back from page 1. pages.value(0) gives an empty string rather than a crash if
    // nothing rendered.
    QCOMPARE(report.textOf(1, u"lbl_title"_s), title);
    QVERIFY2(pageShows(pages.value(0), title), qPrintable(pages.value(0)));
}

// Destroys the folder kept for the titles rows before this test creates its own. For both the
// letter and half-letter layouts, a kind-1 bill places the tax figure without a rate. A kind-2
// bill places the rate, and a '%' sign appears on its first page.
void TestDocumentLayouts::taxRateFollowsTheVatForm()
{
    m_titlesFolder.reset();
    TempDataFolder folder;
    korvel::test::insertSale(folder, kBill1, threeLines());
    korvel::test::insertSale(folder, kBill2, threeLines());
    for (const QString& layout : {u"TfprnDO8"_s, u"TfprnDO4s"_s}) {
        const PreparedReport kind1 = prepareNamed(layout, loadSale(kBill1));
        QVERIFY(visible(kind1, 1, u"tax"_s));
        QVERIFY2(!visible(kind1, 1, u"tax_rate"_s), qPrintable(layout));

        const PreparedReport kind2 = prepareNamed(layout, loadSale(kBill2));
        // Money::fromUnits(7) formatted with "#,##0" is the whole number 7 with no decimals, the
        // VAT rate as the label should show it.
        QCOMPARE(kind2.textOf(1, u"tax_rate"_s), formatNumber(u"#,##0"_s, Money::fromUnits(7)));
        QVERIFY(renderPages(kind2).value(0).contains(u'%'));
    }
}

// Sixty numbered lines run DO8 to exactly three pages, and the number of rendered PDF pages must
// agree with pageCount.
void TestDocumentLayouts::threePageDocumentTotalsOnLastPage()
{
    TempDataFolder folder;
    korvel::test::insertSale(folder, kBill2, korvel::test::numberedLines(60));
    const PrintContext context = loadSale(kBill2);
    const PreparedReport report = TfprnDO8::prepare(context);
    const QStringList pages = renderPages(report);
    QCOMPARE(report.pageCount(), 3);
    QCOMPARE(pages.size(), 3);

    // The grand total is taken from the header's sum_total and formatted as the layout formats it,
    // so the test does not hard-code a figure.
    const QString grandTotal = amount(context.data.header.money(u"sum_total"_s).toDouble());
    for (int page = 1; page <= 3; ++page) {
        const bool last = page == 3;
        // Every page carries "Page n / 3" both as a placed label and in the rendered text.
        QCOMPARE(report.textOf(page, u"lbl_page"_s), u"Page "_s + QString::number(page) + u" / 3"_s);
        QVERIFY2(
            pageShows(pages[page - 1], u"Page "_s + QString::number(page) + u" / 3"_s), qPrintable(pages[page - 1]));
        // The four total figures are placed on page 3 only. The bool comparison fails both when a
        // figure is missing there and when it leaks onto pages 1 or 2.
        for (const QString& figure : {u"total"_s, u"tax"_s, u"sum_total"_s, u"words"_s})
            QVERIFY2(
                visible(report, page, figure) == last, qPrintable(figure + u" on page "_s + QString::number(page)));
        QCOMPARE(pageShows(pages[page - 1], grandTotal), last);
        // The captions of the totals are part of every page's form.
        QVERIFY(visible(report, page, u"lbl_sum_total"_s));
    }
    // The lines run on in order: the last one on page 3.
    QVERIFY(pageShows(pages[2], u"สินค้าทดสอบ 60"_s));
    QVERIFY(!pageShows(pages[0], u"สินค้าทดสอบ 60"_s));
}

void TestDocumentLayouts::amountInWords_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("langBill");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("words");
    QTest::newRow("Thai on 8.5 x 11") << u"TfprnDO8"_s << u"0"_s << 1234567.50
                                      << u"หนึ่งล้านสองแสนสามหมื่นสี่พันห้าร้อยหกสิบเจ็ดบาทห้าสิบสตางค์ "_s;
    QTest::newRow("English on 8.5 x 11")
        << u"TfprnDO8"_s << u"1"_s << 1234567.50
        << u"OnemillionTwohundredThirty-fourthousandFivehundredSixty-sevenBahtAndFiftyStang"_s;
    QTest::newRow("Lao on 8.5 x 5.5") << u"TfprnDO4s"_s << u"2"_s << 21000.0 << u"ຊາວເອັດພັນກີບ"_s;
    QTest::newRow("Thai on 8.5 x 5.5") << u"TfprnDO4s"_s << u"0"_s << 101.0 << u"หนึ่งร้อยหนึ่งบาทถ้วน"_s;
}

// The words are read from the last page, since threePageDocumentTotalsOnLastPage shows they are
// placed only there.
void TestDocumentLayouts::amountInWords()
{
    // Checks the words the common routines give; they are written apart from
    // the layouts and run here once they are in.
    if (AmountInWordsThai(u"1.00"_s).isEmpty())
        QSKIP("the amount-in-words routines are not in this build yet");
    QFETCH(QString, layout);
    QFETCH(QString, langBill);
    QFETCH(double, sum);
    QFETCH(QString, words);
    TempDataFolder folder;
    folder.setSetting(u"lang_bill"_s, langBill);
    // One line of quantity 1 priced at sum, so the expected words are those of that figure.
    korvel::test::insertSale(folder, kBill1, {{u"X1"_s, u"ชุดทดสอบ"_s, 1, u"ชุด"_s, sum, 0, {}, {}}});
    const PreparedReport report = prepareNamed(layout, loadSale(kBill1));
    QCOMPARE(report.textOf(report.pageCount(), u"words"_s), words);
    // Long English words may wrap after a hyphen: each piece is on the page.
    const QString lastPage = renderPages(report).last();
    // For the English row the split gives three pieces, "OnemillionTwohundredThirty",
    // "fourthousandFivehundredSixty" and "sevenBahtAndFiftyStang". Each must be found on the page
    // even if the line breaks after a hyphen.
    for (const QString& piece : words.split(u'-'))
        QVERIFY2(pageShows(lastPage, piece), qPrintable(piece));
}

// steps holds the vertical distance from each product name to the next, three steps for four
// lines. A line takes 22 on its own and 42 when a lot row follows it.
void TestDocumentLayouts::lotRows_data()
{
    QTest::addColumn<QString>("fgSn");
    QTest::addColumn<QStringList>("lots");    // the lot row of each line, empty for none
    QTest::addColumn<QList<qreal>>("steps");  // the height each line takes
    // With fg_sn "1", a lot alone prints as itself, a lot with a colour prints as "lot / colour",
    // and a colour alone prints as itself. The first line has none of these and gets no lot row.
    QTest::newRow("lot rows shown") << u"1"_s << QStringList {QString(), u"L1"_s, u"L2 / สีดำ"_s, u"สีแดง"_s}
                                    << QList<qreal> {22, 42, 42};
    QTest::newRow("lot rows off") << u"0"_s << QStringList {QString(), QString(), QString(), QString()}
                                  << QList<qreal> {22, 22, 22};
}

void TestDocumentLayouts::lotRows()
{
    QFETCH(QString, fgSn);
    QFETCH(QStringList, lots);
    QFETCH(QList<qreal>, steps);
    TempDataFolder folder;
    folder.setSetting(u"fg_sn"_s, fgSn);
    korvel::test::insertSale(folder, kBill1,
        {
            {u"A1"_s, u"ไม่มีล็อต"_s, 1, u"ชิ้น"_s, 10, 0, {}, {}},
            {u"A2"_s, u"มีล็อต"_s, 1, u"ชิ้น"_s, 10, 0, u"L1"_s, {}},
            {u"A3"_s, u"ล็อตและสี"_s, 1, u"ชิ้น"_s, 10, 0, u"L2"_s, u"สีดำ"_s},
            {u"A4"_s, u"สีอย่างเดียว"_s, 1, u"ชิ้น"_s, 10, 0, {}, u"สีแดง"_s},
        });
    // Only the 8.5 x 11 layout is checked here.
    const PreparedReport report = TfprnDO8::prepare(loadSale(kBill1));
    const QList<const PlacedItem*> names = report.find(1, u"pro_name"_s);
    QCOMPARE(names.size(), 4);
    // Worked through with lot rows shown: line A1 has no lot row, so the step to A2 is 22. A2 and
    // A3 each add a 20-unit lot row, giving 42 and 42.
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(names[i + 1]->rect.top() - names[i]->rect.top(), steps[i]);

    // Pairs each product name with a lot item whose top lies 20 units below the name's top, within
    // one unit. A name without such an item contributes a null string, which equals the QString()
    // in the expected list.
    QStringList shown;
    const QList<const PlacedItem*> lotItems = report.find(1, u"lot"_s);
    for (const PlacedItem* name : names) {
        QString lot;
        for (const PlacedItem* item : lotItems) {
            // Should two lot items match one name, the later one in find's order wins.
            if (qAbs(item->rect.top() - name->rect.top() - 20) < 1)
                lot = item->item.text;
        }
        shown << lot;
    }
    QCOMPARE(shown, lots);
    const QString page = renderPages(report).value(0);
    // The joined lot and colour text must reach the rendered page only when fg_sn is "1".
    QCOMPARE(pageShows(page, u"L2 / สีดำ"_s), fgSn == u"1"_s);
}

// On the half-letter layout, line2 "0" expects a requisition with the requester's caption and no
// money. line2 "1" expects a delivery note with the customer caption and money.
void TestDocumentLayouts::requisitionOnHalfLetter_data()
{
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("customerCaption");
    QTest::addColumn<bool>("withMoney");
    QTest::newRow("requisition") << u"0"_s << u"ใบเบิก"_s << u"ผู้เบิก"_s << false;
    QTest::newRow("delivery note") << u"1"_s << u"ใบส่งสินค้า"_s << u"ชื่อลูกค้า"_s << true;
}

void TestDocumentLayouts::requisitionOnHalfLetter()
{
    QFETCH(QString, line2);
    QFETCH(QString, title);
    QFETCH(QString, customerCaption);
    QFETCH(bool, withMoney);
    TempDataFolder folder;
    folder.setSetting(u"line2"_s, line2);
    korvel::test::insertSale(folder, kBill1, threeLines());
    const PrintContext context = loadSale(kBill1);
    const PreparedReport report = TfprnDO4s::prepare(context);
    const QString page = renderPages(report).value(0);

    QCOMPARE(report.textOf(1, u"lbl_title"_s), title);
    QCOMPARE(report.textOf(1, u"lbl_cust_name"_s), customerCaption);
    QVERIFY(pageShows(page, title));
    QVERIFY(pageShows(page, customerCaption));
    // Quantities print either way; money only on a delivery note.
    QVERIFY(pageShows(page, u"หลอดไฟ LED ฟิลิปส์ 9W"_s));
    // 123.45 is the unit price of the second line in threeLines, so it is a money figure that only
    // a delivery note shows.
    QCOMPARE(pageShows(page, amount(123.45)), withMoney);
    QCOMPARE(pageShows(page, amount(context.data.header.money(u"sum_total"_s).toDouble())), withMoney);
    // The money items are checked by name as well, so a hidden item whose text still reaches the
    // page would not pass.
    for (const QString& name : {u"unit_price"_s, u"price"_s, u"sum_total"_s, u"words"_s})
        QCOMPARE(visible(report, 1, name), withMoney);
}

// line1 "0" means printing into a preprinted form, and "1" means blank paper that needs the frames
// and captions drawn. The half-letter layout is checked only in its form mode.
void TestDocumentLayouts::preprintedFormPrintsValuesOnly_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("line1");
    QTest::newRow("8.5 x 11 form") << u"TfprnDO8"_s << u"0"_s;
    QTest::newRow("8.5 x 11 blank paper") << u"TfprnDO8"_s << u"1"_s;
    QTest::newRow("8.5 x 5.5 form") << u"TfprnDO4s"_s << u"0"_s;
}

void TestDocumentLayouts::preprintedFormPrintsValuesOnly()
{
    QFETCH(QString, layout);
    QFETCH(QString, line1);
    TempDataFolder folder;
    folder.setSetting(u"line1"_s, line1);
    korvel::test::insertSale(folder, kBill1, threeLines());
    const PreparedReport report = prepareNamed(layout, loadSale(kBill1, kCallerMobile, DocumentType::Receipt));
    const QString page = renderPages(report).value(0);
    const bool blank = line1 == u"1"_s;

    // Counts visible frames on the first page. report.pages is 0-based, unlike the 1-based page
    // number textOf and find take.
    int frames = 0;
    for (const PlacedItem& placed : report.pages[0].items) {
        if (placed.item.visible && placed.item.kind == ReportItem::Kind::Frame)
            ++frames;
    }
    // Frames, the bill-number and signature captions, and the customer caption all belong to blank
    // paper only.
    QCOMPARE(frames > 0, blank);
    QCOMPARE(visible(report, 1, u"lbl_bill_no"_s), blank);
    QCOMPARE(visible(report, 1, u"lbl_sign1"_s), blank);
    QCOMPARE(pageShows(page, u"ชื่อลูกค้า"_s), blank);
    // The values print into the form's boxes.
    for (const QString& value : {kBill1, u"PO-778"_s, u"น้ำดื่มตราช้าง 600 มล."_s})
        QVERIFY2(pageShows(page, value), qPrintable(value));
    // The title is placed in both modes.
    QVERIFY(visible(report, 1, u"lbl_title"_s));
}

// view2 "1" numbers the lines instead of printing product codes and heads the column "Item"; "0"
// shows the codes under "Code". hide_date "0" expects one date to show and the document date and
// its caption to be absent. hide_date "1" shows them.
void TestDocumentLayouts::displayOptions_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");
    QTest::newRow("item numbers") << u"view2"_s << u"1"_s << QStringList {u"Item"_s}
                                  << QStringList {u"8850999220017"_s};
    QTest::newRow("product codes") << u"view2"_s << u"0"_s << QStringList {u"Code"_s, u"8850999220017"_s}
                                   << QStringList {u"Item"_s};
    QTest::newRow("date hidden") << u"hide_date"_s << u"0"_s << QStringList {u"14/02/2026"_s}
                                 << QStringList {u"15/01/2026"_s, u"วันที่"_s};
    QTest::newRow("date shown") << u"hide_date"_s << u"1"_s << QStringList {u"15/01/2026"_s, u"วันที่"_s}
                                << QStringList {};
}

// Every setting row is checked against both the letter and the half-letter layouts, using the same
// bill.
void TestDocumentLayouts::displayOptions()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    TempDataFolder folder;
    folder.setSetting(column, value);
    korvel::test::insertSale(folder, kBill1, threeLines());
    for (const QString& layout : {u"TfprnDO8"_s, u"TfprnDO4s"_s}) {
        const PreparedReport report = prepareNamed(layout, loadSale(kBill1));
        const QString page = renderPages(report).value(0);
        for (const QString& text : shown)
            QVERIFY2(pageShows(page, text), qPrintable(layout + u": "_s + text));
        for (const QString& text : notShown)
            QVERIFY2(!pageShows(page, text), qPrintable(layout + u": "_s + text));
        if (column == u"view2"_s && value == u"1"_s) {
            // With item numbers on, the code items hold running numbers, so the third of the three
            // lines reads "3".
            const QList<const PlacedItem*> codes = report.find(1, u"code"_s);
            QCOMPARE(codes.size(), 3);
            QCOMPARE(codes[2]->item.text, u"3"_s);
        }
    }
}

// The fixture copies logo.bmp into the data folder, and the first check makes sure it is there.
// line4 "1" places the logo and moves the business lines right of it.
void TestDocumentLayouts::logoMovesTheBusinessLines()
{
    TempDataFolder folder;
    korvel::test::insertSale(folder, kBill1, threeLines());
    QVERIFY(QFile::exists(folder.path() + u"logo.bmp"_s));
    // The 1 mm margin is taken off so the left edge compares as a plain offset.
    const qreal margin = reportUnitsFromMm(1);
    for (const QString& line4 : {u"1"_s, u"0"_s}) {
        folder.setSetting(u"line4"_s, line4);
        const PreparedReport report = TfprnDO8::prepare(loadSale(kBill1));
        const bool withLogo = line4 == u"1"_s;
        QCOMPARE(visible(report, 1, u"img_logo"_s), withLogo);
        if (withLogo)
            QVERIFY(!report.find(1, u"img_logo"_s).first()->item.image.isNull());
        const qreal left = report.find(1, u"business_name"_s).first()->rect.left() - margin;
        // After the margin, the business name starts at 63 report units with the logo and at 7
        // without it.
        QCOMPARE(qRound(left), withLogo ? 63 : 7);
    }
    // Without the file the picture stays empty and the document still prints.
    QVERIFY(QFile::remove(folder.path() + u"logo.bmp"_s));
    folder.setSetting(u"line4"_s, u"1"_s);
    const PreparedReport report = TfprnDO8::prepare(loadSale(kBill1));
    QVERIFY(report.find(1, u"img_logo"_s).first()->item.image.isNull());
    QVERIFY(pageShows(renderPages(report).value(0), u"ร้านโชห่วยสุขใจ"_s));
}

// Checks the fields saleDocumentContext fills from the data, then that DO8 prints each of them on
// page 1.
void TestDocumentLayouts::documentCarriesBusinessAndCustomer()
{
    TempDataFolder folder;
    korvel::test::insertSale(folder, kBill1, threeLines());
    korvel::test::insertSale(folder, kBill2, threeLines());
    const PrintContext context = loadSale(kBill2);
    // The kind-2 bill's VAT form reads "1".
    QCOMPARE(context.vatForm, u"1"_s);
    // The customer's name and address come from the registry, not the header;
    // a tax invoice names the buyer's head office or branch and the seller's tax ID.
    QCOMPARE(context.customerName, u"ร้านป้าแดง ค้าปลีก  (สนง.ใหญ่)"_s);
    QCOMPARE(context.businessTaxLine, u"เลขประจำตัวผู้เสียภาษี 0405559000123  สำนักงานใหญ่"_s);
    // The kind-1 bill gets an empty tax line.
    QCOMPARE(loadSale(kBill1).businessTaxLine, QString());
    QCOMPARE(context.customerAddress, u"45 ถ.ศรีจันทร์ ต.ในเมือง อ.เมือง ขอนแก่น 40000"_s);
    QCOMPARE(context.businessAddress, u"99/9 ถนนมิตรภาพ ต.ในเมือง อ.เมือง ขอนแก่น 40000"_s);

    const QString page = renderPages(TfprnDO8::prepare(context)).value(0);
    // Besides the context fields, these are fixture values from the header and the registry. The
    // failure message carries the whole page text so a mismatch can be seen.
    for (const QString& text : {u"ร้านโชห่วยสุขใจ"_s, context.businessAddress, context.businessTaxLine,
             context.customerName, context.customerAddress, u"C002"_s, u"3400100654321"_s, u"PO-778"_s,
             u"นางสาวสุดา ขายเก่ง"_s, u"30 ว."_s, u"14/02/2026"_s, kBill2})
        QVERIFY2(pageShows(page, text), qPrintable(text + u"\n"_s + page));
}

// term is either a code into the credit-term list or text stored as it is. "24" gives "M" and
// "25", beyond the list, prints as "25". A Lao caption comes from the Thai list.
void TestDocumentLayouts::creditCaptions_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("caption");
    QTest::newRow("cash Thai") << u"0"_s << int(Lang::Thai) << u"สด"_s;
    QTest::newRow("30 days English") << u"5"_s << int(Lang::English) << u"30 d."_s;
    QTest::newRow("Lao uses the Thai list") << u"18"_s << int(Lang::Lao) << u"1 ด."_s;
    QTest::newRow("typed due date") << u"24"_s << int(Lang::Thai) << u"M"_s;
    QTest::newRow("stored as text") << u"30 ว."_s << int(Lang::English) << u"30 ว."_s;
    QTest::newRow("beyond the list") << u"25"_s << int(Lang::Thai) << u"25"_s;
}

void TestDocumentLayouts::creditCaptions()
{
    QFETCH(QString, term);
    QFETCH(int, lang);
    QFETCH(QString, caption);
    // creditCaption is checked on its own, with no data folder or document.
    QCOMPARE(creditCaption(term, Lang(lang)), caption);
}

// langque sets the till's language and mode picks the second currency. The reprint row has a mode
// of "1" but no cash taken, and it expects no second currency.
void TestDocumentLayouts::rollReceipt_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<bool>("cashTaken");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("secondCaption");  // null: no second currency
    QTest::newRow("reprint: no payment") << u"0"_s << false << u"1"_s << QString();
    QTest::newRow("paid in baht") << u"0"_s << true << u"0"_s << QString();
    QTest::newRow("dollars at a Thai till") << u"0"_s << true << u"1"_s << u"= USD"_s;
    QTest::newRow("kip at a Thai till") << u"0"_s << true << u"2"_s << u"= LAK"_s;
    QTest::newRow("kip at an English till") << u"1"_s << true << u"2"_s << u"= LAK"_s;
    QTest::newRow("baht at a Lao till") << u"2"_s << true << u"1"_s << u"= THB"_s;
}

void TestDocumentLayouts::rollReceipt()
{
    QFETCH(QString, langque);
    QFETCH(bool, cashTaken);
    QFETCH(QString, mode);
    QFETCH(QString, secondCaption);
    TempDataFolder folder;
    folder.setSetting(u"langque"_s, langque);
    korvel::test::insertSale(folder, kBill1, threeLines());
    // Sets the till as caller and the receipt as type, then puts a payment on the context by hand.
    PrintContext context = loadSale(kBill1, kCallerPosQuick, DocumentType::Receipt);
    // Worked from the checks below: the raw 1131000 prints as 113.10 and the raw 111111 as 11.11.
    // Raw values are therefore ten-thousandths of a unit, and 500 whole units print as 500.00.
    context.payment = {cashTaken, Money::fromUnits(500), Money::fromRaw(1131000), Money::fromRaw(111111), mode};
    const PreparedReport report = TfprnDO3::prepare(context);
    // Made before the print so the call below is recorded, with its report, its action and the
    // path of its PDF.
    RecordingOutput output;
    reportOutput().print(report);
    // The pages are read from the PDF the print path wrote, not from renderPages.
    const QStringList pages = korvel::test::pdfPageTexts(output.sent.first().pdfPath);
    QCOMPARE(pages.size(), 1);
    const QString& page = pages[0];

    // Always: the business, the bill, the lines, the discount and the total.
    for (const QString& text : {u"ร้านโชห่วยสุขใจ"_s, kBill1, u"15/01/2026"_s, u"เลขที่ :"_s, u"โค้ก 325 มล. กระป๋อง"_s,
             u"ส่วนลด"_s, u"รวมเงิน"_s, amount(context.data.header.money(u"sum_total"_s).toDouble())})
        QVERIFY2(pageShows(page, text), qPrintable(text + u"\n"_s + page));
    // The payment figures and their captions only when cash was taken.
    QCOMPARE(pageShows(page, u"รับมา"_s), cashTaken);
    QCOMPARE(pageShows(page, u"เงินทอน"_s), cashTaken);
    QCOMPARE(pageShows(page, amount(500)), cashTaken);
    QCOMPARE(pageShows(page, amount(113.10)), cashTaken);
    // The second-currency amount is placed only for rows with a caption, and its text is checked
    // against the expected caption.
    QCOMPARE(visible(report, 1, u"second_amount"_s), !secondCaption.isNull());
    if (!secondCaption.isNull()) {
        QCOMPARE(report.textOf(1, u"lbl_second"_s), secondCaption);
        QVERIFY(pageShows(page, secondCaption));
        QVERIFY(pageShows(page, amount(11.11)));
    }
    // A real 80 mm roll, as long as the receipt.
    const QSizeF sheet = korvel::test::pdfPageSizeMm(output.sent.first().pdfPath);
    QVERIFY2(qAbs(sheet.width() - 80) < 0.5, qPrintable(QString::number(sheet.width())));
    QVERIFY2(sheet.height() > 50 && sheet.height() < 120, qPrintable(QString::number(sheet.height())));
}

// line5 "4" makes printSaleDocument print nothing, yet the till still sends the DO3 roll. view1
// "1" sends it straight to the printer.
void TestDocumentLayouts::tillPrintsTheRollWhateverLine5Says()
{
    TempDataFolder folder;
    folder.setSetting(u"line5"_s, u"4"_s);
    folder.setSetting(u"view1"_s, u"1"_s);
    folder.setSetting(u"pos_print"_s, u"0"_s);
    folder.setSetting(u"lang_bill"_s, u"1"_s);
    korvel::test::insertSale(folder, kBill1, threeLines());
    RecordingOutput output;
    Db db(u"test"_s);
    QCOMPARE(printTillReceipt(db, kBill1), PrintOutcome::Printed);
    QCOMPARE(output.sent.size(), 1);
    QCOMPARE(output.sent[0].report.name, u"TfprnDO3"_s);
    // pos_print "0": the delivery note's English title; and no payment on a reprint.
    QCOMPARE(output.sent[0].report.textOf(1, u"lbl_title"_s), u"Invoice"_s);
    QVERIFY(!visible(output.sent[0].report, 1, u"received"_s));
    // printTillReceipt leaves the till recorded as the print caller in the app state.
    QCOMPARE(appState().print_caller, kCallerPosQuick);

    // view1 "2" stops the till from printing too, and nothing more is sent.
    folder.setSetting(u"view1"_s, u"2"_s);
    QCOMPARE(printTillReceipt(db, kBill1), PrintOutcome::NotPrinted);
    QCOMPARE(output.sent.size(), 1);
}

// line5 picks the layout: "0" the roll, "1" half letter, "2" letter, and "3" letter as well. "4"
// and an unknown value print nothing. view1 "0" previews, "1" prints, and "2" or an unknown value
// prints nothing.
void TestDocumentLayouts::layoutAndOutputChoice_data()
{
    QTest::addColumn<QString>("line5");
    QTest::addColumn<QString>("view1");
    QTest::addColumn<QString>("layout");  // empty: nothing is printed
    QTest::addColumn<QString>("action");
    QTest::newRow("roll, preview") << u"0"_s << u"0"_s << u"TfprnDO3"_s << u"preview"_s;
    QTest::newRow("8.5 x 5.5, print at once") << u"1"_s << u"1"_s << u"TfprnDO4s"_s << u"print"_s;
    QTest::newRow("8.5 x 11, preview") << u"2"_s << u"0"_s << u"TfprnDO8"_s << u"preview"_s;
    QTest::newRow("large font prints as 8.5 x 11") << u"3"_s << u"0"_s << u"TfprnDO8"_s << u"preview"_s;
    QTest::newRow("customer's paper prints nothing") << u"4"_s << u"0"_s << QString() << QString();
    QTest::newRow("unknown paper prints nothing") << u""_s << u"1"_s << QString() << QString();
    QTest::newRow("do not print") << u"2"_s << u"2"_s << QString() << QString();
    QTest::newRow("unknown output") << u"0"_s << u"9"_s << QString() << QString();
}

// Forty lines make a document of more than one line block for each layout. ScriptedDialogs records
// any dialog, and none may appear in any row.
void TestDocumentLayouts::layoutAndOutputChoice()
{
    QFETCH(QString, line5);
    QFETCH(QString, view1);
    QFETCH(QString, layout);
    QFETCH(QString, action);
    TempDataFolder folder;
    folder.setSetting(u"line5"_s, line5);
    folder.setSetting(u"view1"_s, view1);
    korvel::test::insertSale(folder, kBill1, korvel::test::numberedLines(40));
    ScriptedDialogs dialogs;
    RecordingOutput output;
    Db db(u"test"_s);
    const PrintOutcome outcome = printSaleDocument(db, kBill1, DocumentType::Receipt);
    QVERIFY(dialogs.shown.isEmpty());
    if (layout.isEmpty()) {
        QCOMPARE(outcome, PrintOutcome::NotPrinted);
        QVERIFY(output.sent.isEmpty());
        return;
    }
    QCOMPARE(outcome, action == u"print"_s ? PrintOutcome::Printed : PrintOutcome::Previewed);
    QCOMPARE(output.sent.size(), 1);
    QCOMPARE(output.sent[0].action, action);
    QCOMPARE(output.sent[0].report.name, layout);
    if (line5 == u"3"_s) {
        // Page for page what "2" prints.
        const PreparedReport letter = TfprnDO8::prepare(loadSale(kBill1, kCallerMobile, DocumentType::Receipt));
        QCOMPARE(output.sent[0].report.pageCount(), letter.pageCount());
        for (int page = 1; page <= letter.pageCount(); ++page)
            QCOMPARE(output.sent[0].report.texts(page), letter.texts(page));
    }
}

// view1 "1" makes printSaleDocument print without a preview.
void TestDocumentLayouts::missingDocumentOrPrinter()
{
    TempDataFolder folder;
    folder.setSetting(u"view1"_s, u"1"_s);
    korvel::test::insertSale(folder, kBill1, threeLines());
    ScriptedDialogs dialogs;
    RecordingOutput output;
    Db db(u"test"_s);
    // An unknown bill number shows one dialog and sends nothing.
    QCOMPARE(printSaleDocument(db, u"BILL1999999"_s, DocumentType::Receipt), PrintOutcome::NotFound);
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(output.sent.isEmpty());

    // With the recorded printer failing, a found document gives PrintFailed.
    output.printerWorks = false;
    QCOMPARE(printSaleDocument(db, kBill1, DocumentType::Receipt), PrintOutcome::PrintFailed);
}

// view1 is handed to printPurchaseDocument directly: "0" previews, "1" prints, and "2" prints
// nothing.
void TestDocumentLayouts::purchaseDocument_data()
{
    QTest::addColumn<QString>("view1");
    QTest::addColumn<QString>("action");
    QTest::newRow("preview") << u"0"_s << u"preview"_s;
    QTest::newRow("print") << u"1"_s << u"print"_s;
    QTest::newRow("nothing") << u"2"_s << QString();
}

void TestDocumentLayouts::purchaseDocument()
{
    QFETCH(QString, view1);
    QFETCH(QString, action);
    TempDataFolder folder;
    // The screen's own view1 counts, not the one stored now.
    folder.setSetting(u"view1"_s, u"2"_s);
    RecordingOutput output;
    Db db(u"test"_s);
    // The stored view1 is "2", which would print nothing, so output in the first two rows shows
    // the argument decides.
    const PrintOutcome outcome = printPurchaseDocument(db, u"RECV3000001"_s, view1);
    if (action.isNull()) {
        QCOMPARE(outcome, PrintOutcome::NotPrinted);
        QVERIFY(output.sent.isEmpty());
        return;
    }
    QCOMPARE(output.sent.size(), 1);
    QCOMPARE(output.sent[0].action, action);
    const PreparedReport& report = output.sent[0].report;
    // Purchase documents use the TprnIN8 layout, and this one fits a single page with two numbered
    // lines.
    QCOMPARE(report.name, u"TprnIN8"_s);
    QCOMPARE(report.textOf(1, u"lbl_title"_s), u"ใบส่งสินค้า"_s);
    QCOMPARE(report.textOf(1, u"lbl_page"_s), u"Page 1 / 1"_s);
    const QList<const PlacedItem*> numbers = report.find(1, u"item_no"_s);
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers[1]->item.text, u"2"_s);

    // The figures are read from the PDF the output wrote. The total uses the "###,###,##0.00"
    // pattern, so 1730 prints with a thousands separator and two decimals.
    const QString page = korvel::test::pdfPageTexts(output.sent[0].pdfPath).value(0);
    for (const QString& text : {u"ใบส่งสินค้า"_s, u"RECV3000001"_s, u"01/12/2026"_s, u"บริษัท ไทยค้าส่ง จำกัด"_s,
             u"1 ถ.พระราม 4"_s, u"0105550001111"_s, u"ร้านโชห่วยสุขใจ"_s, u"นมจืดไทยเดนมาร์ค 200 มล."_s, u"8850123450163"_s,
             u"30 ว."_s, u"31/12/2026"_s, amount(1730, u"###,###,##0.00"_s)})
        QVERIFY2(pageShows(page, text), qPrintable(text + u"\n"_s + page));
}

// QTEST_MAIN supplies main and runs every private slot of TestDocumentLayouts in declaration
// order.
QTEST_MAIN(TestDocumentLayouts)
#include "tst_document_layouts.moc"
