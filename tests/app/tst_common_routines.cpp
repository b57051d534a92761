// The common routines: amounts in words, Buddhist-era dates, credit and
// warranty terms, number checks, text helpers and CSV files.
#include "core/app/app_state.h"
#include "core/app/common_routines.h"
#include "scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using korvel::test::ScriptedDialogs;

namespace {

// These are the messages the routines show, compared with the texts ScriptedDialogs returns; they
// stay the same whatever langque holds, as fixedMessagesShowInEveryLanguage checks.
const QString kDateIncomplete = u"ข้อมูล วัน เดือน ปี  ไม่ครบ"_s;
const QString kDateWrong = u"ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที"_s;
const QString kNotANumber = u"ตัวเลข...ไม่ถูกต้อง "_s;
const QString kNoDataThai = u"ไม่มีรายการ..."_s;
const QString kNoData = u"No Data..."_s;

// Picks the routine by language code; any code other than th and en falls through to the Lao
// routine.
QString amountInWords(const QString& language, const QString& amount)
{
    if (language == u"th"_s)
        return korvel::AmountInWordsThai(amount);
    if (language == u"en"_s)
        return korvel::AmountInWordsEnglish(amount);
    return korvel::AmountInWordsLao(amount);
}

// A file that cannot be opened reads as an empty array, so a missing CSV fails the byte comparison
// instead of aborting the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestCommonRoutines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanupTestCase();

    void amountInWords_data();
    void amountInWords();

    void dateToDisplayText_data();
    void dateToDisplayText();
    void displayTextToDate_data();
    void displayTextToDate();
    void isValidDateText_data();
    void isValidDateText();
    void dueDateForTerm_data();
    void dueDateForTerm();
    void creditTermPosition_data();
    void creditTermPosition();
    void creditTermListsKnowTheirOwnItems();
    void warrantyEndForTerm_data();
    void warrantyEndForTerm();

    void isNumberText_data();
    void isNumberText();
    void fixedMessagesShowInEveryLanguage();

    void textHelpers();

    void csvFromQueryByteForByte();
    void csvMessages_data();
    void csvMessages();
    void csvEmptyResultWritesNoFile_data();
    void csvEmptyResultWritesNoFile();
    void csvReplacesFileAndRereadsQuery();
    void csvFromModels();

private:
    QSqlDatabase goodsDatabase();
};

// Runs before every test function, so a test that switches langque cannot leak its language into
// the next one; 0 is the Thai setting in the CSV rows below.
void TestCommonRoutines::init()
{
    korvel::appState().langque = u"0"_s;
}

void TestCommonRoutines::cleanupTestCase()
{
    // Drops the shared in-memory SQLite connection that goodsDatabase opened; an in-memory
    // database goes away with its connection.
    QSqlDatabase::removeDatabase(u"csv"_s);
}

// ---- Amounts in words ----

void TestCommonRoutines::amountInWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");

    // Thai
    QTest::newRow("th 1,234,567.50") << u"th"_s << u"1234567.50"_s
                                     << u"หนึ่งล้านสองแสนสามหมื่นสี่พันห้าร้อยหกสิบเจ็ดบาทห้าสิบสตางค์ "_s;
    QTest::newRow("th 21,000") << u"th"_s << u"21000"_s << u"สองหมื่นหนึ่งพันบาทถ้วน"_s;
    QTest::newRow("th 101") << u"th"_s << u"101"_s << u"หนึ่งร้อยหนึ่งบาทถ้วน"_s;
    // Below one baht, the Thai text starts directly with the currency word and has no whole-part
    // words. The rows for 0, -1234.50 and 0.004 show that zero, negative amounts and amounts
    // rounding to zero all share one fixed text.
    QTest::newRow("th 0.50: currency alone") << u"th"_s << u"0.50"_s << u"บาทห้าสิบสตางค์ "_s;
    QTest::newRow("th 1,000,000.00") << u"th"_s << u"1000000.00"_s << u"หนึ่งล้านบาทถ้วน"_s;
    QTest::newRow("th 7.07") << u"th"_s << u"7.07"_s << u"เจ็ดบาทเจ็ดสตางค์ "_s;
    QTest::newRow("th 11") << u"th"_s << u"11"_s << u"สิบเอ็ดบาทถ้วน"_s;
    QTest::newRow("th 21.21") << u"th"_s << u"21.21"_s << u"ยี่สิบเอ็ดบาทยี่สิบเอ็ดสตางค์ "_s;
    QTest::newRow("th 100,010") << u"th"_s << u"100010"_s << u"หนึ่งแสนสิบบาทถ้วน"_s;
    QTest::newRow("th 999,999,999.99") << u"th"_s << u"999999999.99"_s
                                       << u"เก้าร้อยเก้าสิบเก้าล้านเก้าแสนเก้าหมื่นเก้าพัน"_s
                                          u"เก้าร้อยเก้าสิบเก้าบาทเก้าสิบเก้าสตางค์ "_s;
    QTest::newRow("th blanks around") << u"th"_s << u" 101 "_s << u"หนึ่งร้อยหนึ่งบาทถ้วน"_s;
    QTest::newRow("th zero") << u"th"_s << u"0"_s << u"ศูนย์บาทถ้วน"_s;
    QTest::newRow("th negative") << u"th"_s << u"-1234.50"_s << u"ศูนย์บาทถ้วน"_s;
    QTest::newRow("th rounds to zero") << u"th"_s << u"0.004"_s << u"ศูนย์บาทถ้วน"_s;
    // Thai rounds the hundredths half up: 0.005 becomes one hundredth and 0.125 becomes 13. The
    // English rows instead round 0.125 to 12 and 0.135 to 14, sending ties to the even hundredth.
    QTest::newRow("th half a hundredth rounds up") << u"th"_s << u"0.005"_s << u"บาทหนึ่งสตางค์ "_s;
    QTest::newRow("th 0.125 is framed as 0.13") << u"th"_s << u"0.125"_s << u"บาทสิบสามสตางค์ "_s;
    // One thousand million and above, including 999999999.995 once rounded to 1000000000.00, give
    // an empty result. So do texts that are not plain decimals, such as grouped digits, letters,
    // empty text or an exponent.
    QTest::newRow("th one thousand million") << u"th"_s << u"1000000000"_s << QString();
    QTest::newRow("th rounds up to one thousand million") << u"th"_s << u"999999999.995"_s << QString();
    QTest::newRow("th grouped text") << u"th"_s << u"1,234.50"_s << QString();
    QTest::newRow("th letters") << u"th"_s << u"abc"_s << QString();
    QTest::newRow("th empty") << u"th"_s << QString() << QString();
    QTest::newRow("th exponent") << u"th"_s << u"1e3"_s << QString();

    // Lao
    QTest::newRow("lo 21,000") << u"lo"_s << u"21000"_s << u"ຊາວເອັດພັນກີບ"_s;
    QTest::newRow("lo 7.07") << u"lo"_s << u"7.07"_s << u"ເຈັດກີບເຈັດອັດ"_s;
    QTest::newRow("lo 101") << u"lo"_s << u"101"_s << u"ຫນຶ່ງຮ້ອຍຫນຶ່ງກີບ"_s;
    QTest::newRow("lo 120,000") << u"lo"_s << u"120000"_s << u"ຫນຶ່ງແສນຊາວພັນກີບ"_s;
    QTest::newRow("lo 1,000,000") << u"lo"_s << u"1000000"_s << u"ຫນຶ່ງລ້ານກີບ"_s;
    QTest::newRow("lo 31.50") << u"lo"_s << u"31.50"_s << u"ສາມສິບເອັດກີບຫ້າສິບອັດ"_s;
    // Lao answers zero and negative amounts with -0- instead of words, and answers an unreadable
    // amount with an empty result.
    QTest::newRow("lo zero") << u"lo"_s << u"0"_s << u"-0-"_s;
    QTest::newRow("lo negative") << u"lo"_s << u"-5"_s << u"-0-"_s;
    QTest::newRow("lo not a number") << u"lo"_s << u"5x"_s << QString();

    // English: no blanks between words; the text's own value, not the framed
    // one, decides zero and the hundredths.
    QTest::newRow("en 1,234,567.50") << u"en"_s << u"1234567.50"_s
                                     << u"OnemillionTwohundredThirty-fourthousand"_s
                                        u"FivehundredSixty-sevenBahtAndFiftyStang"_s;
    // English results for whole amounts end with a blank after the ending word; results with a
    // hundredths part end on the hundredths word with no blank.
    QTest::newRow("en 21,000") << u"en"_s << u"21000"_s << u"Twenty-onethousandBahtOnly "_s;
    QTest::newRow("en 45") << u"en"_s << u"45"_s << u"Forty-fiveBahtOnly "_s;
    QTest::newRow("en 100") << u"en"_s << u"100"_s << u"OnehundredBahtOnly "_s;
    QTest::newRow("en 1,000,000") << u"en"_s << u"1000000"_s << u"OnemillionBahtOnly "_s;
    QTest::newRow("en 15.07") << u"en"_s << u"15.07"_s << u"FifteenBahtAndSevenStang"_s;
    QTest::newRow("en 90.90") << u"en"_s << u"90.90"_s << u"NinetyBahtAndNinetyStang"_s;
    QTest::newRow("en zero") << u"en"_s << u"0.00"_s << u"0 Baht only"_s;
    QTest::newRow("en negative") << u"en"_s << u"-3"_s << u"0 Baht only"_s;
    QTest::newRow("en 0.125 ties to even") << u"en"_s << u"0.125"_s << u"BahtAndTwelveStang"_s;
    QTest::newRow("en 0.135 ties to even") << u"en"_s << u"0.135"_s << u"BahtAndFourteenStang"_s;
    QTest::newRow("en 0.1251 is past the tie") << u"en"_s << u"0.1251"_s << u"BahtAndThirteenStang"_s;
    QTest::newRow("en 0.001 is not zero") << u"en"_s << u"0.001"_s << u"Baht"_s;
    // 1.999 and 0.001 both have decimals in their text that round to zero hundredths. Both end in
    // plain Baht, with neither the whole-amount ending nor a hundredths part.
    QTest::newRow("en 1.999 frames as 2") << u"en"_s << u"1.999"_s << u"TwoBaht"_s;
}

void TestCommonRoutines::amountInWords()
{
    QFETCH(QString, language);
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(::amountInWords(language, amount), words);
}

// ---- Dates ----

void TestCommonRoutines::dateToDisplayText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Display dates are dd/mm/yyyy in the Buddhist era, 543 years ahead, so 2016 is written 2559;
    // an invalid date becomes blanks in the same slots.
    QTest::newRow("5 March 2016") << QDate(2016, 3, 5) << u"05/03/2559"_s;
    QTest::newRow("31 December 2024") << QDate(2024, 12, 31) << u"31/12/2567"_s;
    QTest::newRow("zero date") << QDate() << u"  /  /    "_s;
}

void TestCommonRoutines::dateToDisplayText()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(korvel::DateToDisplayText(date), text);
}

void TestCommonRoutines::displayTextToDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    // Each row lists the expected date and the one message expected; an empty message means the
    // text is read with no message shown.
    QTest::newRow("Buddhist era") << u"05/03/2559"_s << QDate(2016, 3, 5) << QString();
    QTest::newRow("29 February of a leap year") << u"29/02/2559"_s << QDate(2016, 2, 29) << QString();
    QTest::newRow("blanks around") << u" 05/03/2559 "_s << QDate(2016, 3, 5) << QString();
    // Texts that are too short, even after trimming, fail as incomplete; texts of full length with
    // bad fields, such as 05-03-2559, fail as wrong.
    QTest::newRow("short") << u"5/3/2559"_s << QDate() << kDateIncomplete;
    QTest::newRow("empty") << QString() << QDate() << kDateIncomplete;
    QTest::newRow("31 February") << u"31/02/2559"_s << QDate() << kDateWrong;
    QTest::newRow("29 February of a common year") << u"29/02/2558"_s << QDate() << kDateWrong;
    // DisplayTextToDate rejects day 00 as a wrong date, although IsValidDateText below accepts
    // 00/05/2559.
    QTest::newRow("day 00") << u"00/03/2559"_s << QDate() << kDateWrong;
    QTest::newRow("letters") << u"ab/cd/2559"_s << QDate() << kDateWrong;
    QTest::newRow("dashes") << u"05-03-2559"_s << QDate() << kDateWrong;
}

void TestCommonRoutines::displayTextToDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    // ScriptedDialogs exists before the call, so the texts it returns afterwards are exactly the
    // messages this one call produced.
    const QDate read = korvel::DisplayTextToDate(text);
    QCOMPARE(read.isValid(), date.isValid());
    if (date.isValid())
        QCOMPARE(read, date);
    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList {message});
}

void TestCommonRoutines::isValidDateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Leap years come from the Gregorian year, divisible by 4 alone. 2559 is 2016, so 29/02
    // passes; 2558 is 2015, so it fails. 2643 is 2100, which is divisible by 4, so it passes.
    QTest::newRow("29/02 of a Buddhist leap year") << u"29/02/2559"_s << true;
    QTest::newRow("29/02 of a common year") << u"29/02/2558"_s << false;
    QTest::newRow("29/02 with no century rule") << u"29/02/2643"_s << true;  // 2100
    QTest::newRow("31 April") << u"31/04/2559"_s << false;
    QTest::newRow("31 December") << u"31/12/2559"_s << true;
    // IsValidDateText lets day 00 through, and no row shows any message.
    QTest::newRow("day 00") << u"00/05/2559"_s << true;
    QTest::newRow("day 32") << u"32/01/2559"_s << false;
    QTest::newRow("month 13") << u"15/13/2559"_s << false;
    QTest::newRow("month 00") << u"15/00/2559"_s << false;
    QTest::newRow("blanks around") << u" 29/02/2559 "_s << true;
    QTest::newRow("short") << u"1/1/2559"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("letters in the day") << u"aa/01/2559"_s << false;
    QTest::newRow("letters in the year") << u"01/01/25x9"_s << false;
    QTest::newRow("sign in the day") << u"-1/01/2559"_s << false;
}

void TestCommonRoutines::isValidDateText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    ScriptedDialogs dialogs;
    QCOMPARE(korvel::IsValidDateText(text), valid);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestCommonRoutines::dueDateForTerm_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("due");
    // Month terms: the last day of the month, February by the Buddhist-era rule.
    QTest::newRow("1 month into a leap February") << u"31/01/2559"_s << u"1 ด."_s << u"29/02/2559"_s;
    // A term may also be given as its position in the credit term list: 0 is cash, 1 is one day, 9
    // is 120 days, 17 is zero months, 18 is one month and 23 is six months.
    QTest::newRow("1 month by position") << u"31/01/2559"_s << u"18"_s << u"29/02/2559"_s;
    QTest::newRow("1 month in English") << u"31/01/2559"_s << u"1 M."_s << u"29/02/2559"_s;
    QTest::newRow("0 months") << u"31/01/2559"_s << u"0 ด."_s << u"31/01/2559"_s;
    // Zero months moves to the last day of the date's own month, so 10/04/2559 gives 30/04/2559;
    // 31/01 is already the last day of January.
    QTest::newRow("0 months by position") << u"10/04/2559"_s << u"17"_s << u"30/04/2559"_s;
    QTest::newRow("1 month into a common February") << u"10/01/2560"_s << u"1 ด."_s << u"28/02/2560"_s;
    // 15/12/2558 plus two months crosses into 2559 and ends on 29 February, because 2559 is 2016.
    QTest::newRow("2 months across the year end") << u"15/12/2558"_s << u"2 ด."_s << u"29/02/2559"_s;
    QTest::newRow("6 months by position") << u"15/11/2559"_s << u"23"_s << u"31/05/2560"_s;
    QTest::newRow("6 months in English") << u"15/11/2559"_s << u"6 M."_s << u"31/05/2560"_s;
    // Day terms: the year is read as written.
    QTest::newRow("1 day, year as written") << u"28/02/2559"_s << u"1 ว."_s << u"01/03/2559"_s;
    // Day terms add days taking 2559 as a Gregorian year, which has no 29 February, so 28/02/2559
    // plus one day is 01/03/2559.
    QTest::newRow("1 day by position") << u"28/02/2559"_s << u"1"_s << u"01/03/2559"_s;
    QTest::newRow("1 day in English") << u"28/02/2559"_s << u"1 D."_s << u"01/03/2559"_s;
    QTest::newRow("120 days by position") << u"01/01/2559"_s << u"9"_s << u"01/05/2559"_s;
    // 2560 taken as written is divisible by 4, so the 365 days from 31/12/2559 pass a 29 February
    // and end one day short of the anniversary.
    QTest::newRow("365 days into a leap year as written") << u"31/12/2559"_s << u"365 ว."_s << u"30/12/2560"_s;
    QTest::newRow("29/02 the year as written lacks") << u"29/02/2559"_s << u"1 ว."_s << u"02/03/2559"_s;
    // Cash and unknown terms: the date itself.
    QTest::newRow("cash in Thai") << u"15/01/2559"_s << u"สด"_s << u"15/01/2559"_s;
    QTest::newRow("cash by position") << u"15/01/2559"_s << u"0"_s << u"15/01/2559"_s;
    QTest::newRow("cash in English") << u"15/01/2559"_s << u"Cash"_s << u"15/01/2559"_s;
    // The spellings the English credit list offers, and typed ones: trimmed, any letter case.
    QTest::newRow("30 d. as the English list offers it") << u"01/01/2559"_s << u"30 d."_s << u"31/01/2559"_s;
    QTest::newRow("1 d. with its trailing blank") << u"28/02/2559"_s << u"1 d. "_s << u"01/03/2559"_s;
    QTest::newRow("2 m. in lower case") << u"15/12/2558"_s << u"2 m."_s << u"29/02/2559"_s;
    QTest::newRow("Thai term with blanks around") << u"01/01/2559"_s << u" 30 ว. "_s << u"31/01/2559"_s;
    QTest::newRow("CASH in capitals") << u"15/01/2559"_s << u"CASH"_s << u"15/01/2559"_s;
    QTest::newRow("M, a due date typed by hand") << u"15/01/2559"_s << u"M"_s << u"15/01/2559"_s;
    // Terms missing from the credit list, such as 240 days, position 24 (M) or no term at all,
    // return the date unchanged.
    QTest::newRow("240 days is no term") << u"15/01/2559"_s << u"240 ว."_s << u"15/01/2559"_s;
    QTest::newRow("position 24") << u"15/01/2559"_s << u"24"_s << u"15/01/2559"_s;
    QTest::newRow("no term") << u"15/01/2559"_s << QString() << u"15/01/2559"_s;
    // An unreadable date gives an empty result whatever the term, month terms included.
    QTest::newRow("unreadable date") << u"xx/01/2559"_s << u"1 ว."_s << QString();
    QTest::newRow("unreadable date, month term") << u"15/13/2559"_s << u"1 ด."_s << QString();
}

void TestCommonRoutines::dueDateForTerm()
{
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, due);
    QCOMPARE(korvel::DueDateForTerm(date, term), due);
}

void TestCommonRoutines::creditTermPosition_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("position");
    // CreditTermPosition trims and ignores letter case. A plain number from 0 to 24 is read as the
    // position itself, and anything else gives -1.
    QTest::newRow("Thai cash") << u"สด"_s << 0;
    QTest::newRow("English cash, any case") << u"cash"_s << 0;
    QTest::newRow("Thai one day with its blank") << u"1 ว. "_s << 1;
    QTest::newRow("English 30 days from the list") << u"30 d."_s << 5;
    QTest::newRow("English 30 days as typed") << u"30 D."_s << 5;
    QTest::newRow("position as text") << u"17"_s << 17;
    QTest::newRow("6 months") << u"6 ด."_s << 23;
    QTest::newRow("M") << u"M"_s << 24;
    QTest::newRow("M in lower case") << u" m "_s << 24;
    QTest::newRow("position 24") << u"24"_s << 24;
    QTest::newRow("240 days") << u"240 D."_s << -1;
    QTest::newRow("position 25") << u"25"_s << -1;
    QTest::newRow("empty") << u"  "_s << -1;
    QTest::newRow("free text") << u"soon"_s << -1;
}

void TestCommonRoutines::creditTermPosition()
{
    QFETCH(QString, term);
    QFETCH(int, position);
    QCOMPARE(korvel::CreditTermPosition(term), position);
}

void TestCommonRoutines::creditTermListsKnowTheirOwnItems()
{
    for (korvel::Lang lang : {korvel::Lang::Thai, korvel::Lang::English, korvel::Lang::Lao}) {
        const QStringList list = korvel::CreditTermList(lang);
        // Every language's list has 25 entries, and each entry maps back to its own index, so a
        // position means the same term in all three lists.
        QCOMPARE(list.size(), 25);
        for (int position = 0; position < list.size(); ++position)
            QCOMPARE(korvel::CreditTermPosition(list[position]), position);
    }
    const QStringList english = korvel::CreditTermList(korvel::Lang::English);
    QCOMPARE(english.first(), u"CASH"_s);
    // The English one-day entry keeps its trailing blank, like the Thai list's entry checked
    // below.
    QCOMPARE(english[1], u"1 d. "_s);
    QCOMPARE(english[17], u"0 m."_s);
    QCOMPARE(korvel::CreditTermList(korvel::Lang::Thai)[1], u"1 ว. "_s);
}

void TestCommonRoutines::warrantyEndForTerm_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("end");
    // Days: the start date counts as the first day.
    QTest::newRow("3 days") << u"15/03/2559"_s << u"3 ว."_s << u"17/03/2559"_s;
    // Seven days from 10/08/2559 cover the 10th through the 16th.
    QTest::newRow("7 days, blanks around") << u"10/08/2559"_s << u" 7 ว. "_s << u"16/08/2559"_s;
    // Day warranties follow the Buddhist-era leap rule. From 31/12/2559, 179 days later is
    // 28/06/2560, because 2560 is 2017 with a 28-day February.
    QTest::newRow("180 days across the year end") << u"31/12/2559"_s << u"180 ว."_s << u"28/06/2560"_s;
    // 15/02/2559 plus 29 days passes 29 February 2016 and reaches 15/03/2559.
    QTest::newRow("30 days through a leap February") << u"15/02/2559"_s << u"30 ว."_s << u"15/03/2559"_s;
    // Months.
    QTest::newRow("day 1: last day of the month before") << u"01/12/2558"_s << u"1 ด."_s << u"31/12/2558"_s;
    // Month warranties end the day before the same day N months on, so 15/05 plus six months ends
    // 14/11. Day 1 ends on the last day of the month N-1 on (31/12 for 01/12 plus one month). Days
    // 28 to 31 end on the target month's last day (30/04 for 28/03 or 31/03 plus one).
    QTest::newRow("day 1 of March") << u"01/03/2559"_s << u"1 ด."_s << u"31/03/2559"_s;
    QTest::newRow("day 2: day 1") << u"02/03/2559"_s << u"1 ด."_s << u"01/04/2559"_s;
    QTest::newRow("day 15, 6 months") << u"15/05/2559"_s << u"6 ด."_s << u"14/11/2559"_s;
    QTest::newRow("day 20, 3 months across the year end") << u"20/10/2559"_s << u"3 ด."_s << u"19/01/2560"_s;
    QTest::newRow("day 28: last day of a leap February") << u"28/01/2559"_s << u"1 ด."_s << u"29/02/2559"_s;
    QTest::newRow("day 28: last day of April") << u"28/03/2559"_s << u"1 ด."_s << u"30/04/2559"_s;
    QTest::newRow("day 30 into a leap February") << u"30/01/2559"_s << u"1 ด."_s << u"29/02/2559"_s;
    QTest::newRow("day 31 into a common February") << u"31/01/2560"_s << u"1 ด."_s << u"28/02/2560"_s;
    QTest::newRow("day 31 into April") << u"31/03/2559"_s << u"1 ด."_s << u"30/04/2559"_s;
    QTest::newRow("day 31 into May") << u"31/03/2559"_s << u"2 ด."_s << u"31/05/2559"_s;
    // Years.
    QTest::newRow("1 January") << u"01/01/2559"_s << u"1 ป."_s << u"31/12/2559"_s;
    // Year warranties keep day and month N years on, so 15/06/2559 plus two ends 15/06/2561. 1
    // January ends on 31 December, the day before the next 1 January, and 29 February falls back
    // to 28 February in a common year.
    QTest::newRow("29 February into a common year") << u"29/02/2559"_s << u"1 ป."_s << u"28/02/2560"_s;
    QTest::newRow("2 years") << u"15/06/2559"_s << u"2 ป."_s << u"15/06/2561"_s;
    QTest::newRow("3 years from 29 February") << u"29/02/2559"_s << u"3 ป."_s << u"28/02/2562"_s;
    // Other periods leave the date.
    QTest::newRow("1 day is no warranty period") << u"15/03/2559"_s << u"1 ว."_s << u"15/03/2559"_s;
    // The English label 1 M. is not read as a period, and neither is a one-day term, though three
    // and seven days are.
    QTest::newRow("English label") << u"15/03/2559"_s << u"1 M."_s << u"15/03/2559"_s;
    QTest::newRow("empty period") << u"15/03/2559"_s << QString() << u"15/03/2559"_s;
    // A date too short to read gives an empty result.
    QTest::newRow("unreadable date") << u"15/3/2559"_s << u"1 ป."_s << QString();
}

void TestCommonRoutines::warrantyEndForTerm()
{
    QFETCH(QString, date);
    QFETCH(QString, term);
    QFETCH(QString, end);
    QCOMPARE(korvel::WarrantyEndForTerm(date, term), end);
}

// ---- Numbers ----

void TestCommonRoutines::isNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    // IsNumberText trims blanks and accepts an optional sign and one point, with digits on either
    // side of the point. Grouping, a decimal comma, a second point, an exponent or Thai digits
    // each make it fail and show kNotANumber.
    QTest::newRow("whole") << u"12"_s << true;
    QTest::newRow("decimals") << u"1234.50"_s << true;
    QTest::newRow("negative") << u"-3.5"_s << true;
    QTest::newRow("blanks around") << u" 7 "_s << true;
    QTest::newRow("leading point") << u".5"_s << true;
    QTest::newRow("trailing point") << u"5."_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("letters") << u"abc"_s << false;
    QTest::newRow("grouped") << u"1,234.00"_s << false;
    QTest::newRow("decimal comma") << u"12,5"_s << false;
    QTest::newRow("two points") << u"12.3.4"_s << false;
    QTest::newRow("sign alone") << u"-"_s << false;
    QTest::newRow("exponent") << u"1e3"_s << false;
    QTest::newRow("Thai digits") << u"๑๒"_s << false;
    QTest::newRow("beyond Money") << u"9999999999999999"_s << false;
}

void TestCommonRoutines::isNumberText()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    ScriptedDialogs dialogs;
    QCOMPARE(korvel::IsNumberText(text), number);
    QCOMPARE(dialogs.texts(), number ? QStringList() : QStringList {kNotANumber});
}

// The routines' own messages have one text for every language, so they show
// whatever the screen language, unknown ones included.
void TestCommonRoutines::fixedMessagesShowInEveryLanguage()
{
    // 1 and 2 are the English and Lao settings, and 7 matches no language; each round shows the
    // same three texts as the Thai setting.
    for (const QString& langque : {u"1"_s, u"2"_s, u"7"_s}) {
        korvel::appState().langque = langque;
        ScriptedDialogs dialogs;
        QVERIFY(!korvel::IsNumberText(u"x"_s));
        QVERIFY(!korvel::DisplayTextToDate(u"1/1/2559"_s).isValid());
        QVERIFY(!korvel::DisplayTextToDate(u"31/02/2559"_s).isValid());
        QCOMPARE(dialogs.texts(), (QStringList {kNotANumber, kDateIncomplete, kDateWrong}));
    }
}

// ---- Text helpers ----

void TestCommonRoutines::textHelpers()
{
    struct Case {
        QString got;
        QString expected;
    };
    // PadTimeText puts one zero in front in every row except the one whose hour already has two
    // digits. ZeroPadLeft trims before padding to the width, never cuts a longer text, and turns a
    // text of blanks only into empty text. TextBeforeBlank stops at the first blank, so a leading
    // blank gives empty text.
    const QList<Case> cases = {
        {korvel::PadTimeText(u"9:05:03"_s), u"09:05:03"_s},
        {korvel::PadTimeText(u"09:05:03"_s), u"09:05:03"_s},
        {korvel::PadTimeText(u"123456789"_s), u"0123456789"_s},  // one zero, whatever the length
        {korvel::PadTimeText(QString()), u"0"_s},
        {korvel::ZeroPadLeft(u"42"_s, 6), u"000042"_s},
        {korvel::ZeroPadLeft(u" 42 "_s, 6), u"000042"_s},
        {korvel::ZeroPadLeft(u"1234567"_s, 3), u"1234567"_s},  // never cut
        {korvel::ZeroPadLeft(u"ab"_s, 2), u"ab"_s},
        {korvel::ZeroPadLeft(u"   "_s, 5), QString()},
        {korvel::ZeroPadLeft(u"7"_s, 0), u"7"_s},
        {korvel::TextBeforeBlank(u"001 สมชาย ใจดี"_s), u"001"_s},
        {korvel::TextBeforeBlank(u" leading"_s), QString()},
        {korvel::TextBeforeBlank(u"P001"_s), u"P001"_s},  // no blank: the whole text
        {korvel::TextBeforeBlank(QString()), QString()},
    };
    // The case index in the failure message points into the list above, since these cases have no
    // row names of their own.
    for (qsizetype i = 0; i < cases.size(); ++i)
        QVERIFY2(cases[i].got == cases[i].expected,
            qPrintable(u"case %1: got '%2', expected '%3'"_s.arg(i).arg(cases[i].got, cases[i].expected)));
}

// ---- CSV files ----

QSqlDatabase TestCommonRoutines::goodsDatabase()
{
    // The connection is built once under the name csv and reused by later tests; cleanupTestCase
    // removes it.
    if (QSqlDatabase::contains(u"csv"_s))
        return QSqlDatabase::database(u"csv"_s);
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"csv"_s);
    db.setDatabaseName(u":memory:"_s);
    db.open();
    QSqlQuery query(db);
    // The columns cover text, a double, an integer and a nullable note, so the CSV rows show each
    // kind of value.
    query.exec(u"create table goods (pro_no varchar(15), pro_name varchar(80), qty double, n integer, "
               u"note varchar(10))"_s);
    query.exec(u"insert into goods values ('P001', 'O''Brien, Ltd', 95.85, 3, null)"_s);
    query.exec(u"insert into goods values ('P002', 'สินค้า ไทย', 0.1, -2, 'x')"_s);
    return db;
}

namespace {

// Two rows with a computed column, a quote and a comma inside a value, Thai
// text, a null, and sums that carry binary noise (95.85 + 0.2, 0.1 + 0.2).
const QString kGoodsSelect = u"select pro_no, pro_name, qty, n, note, qty + 0.2 as qty2 from goods order by pro_no"_s;
// Every field is in single quotes, with an inner quote doubled and commas kept inside the quotes.
// The null note is written as '', each line ends in CRLF, the sums print as 96.05 and 0.3 rather
// than their binary expansions, and the Thai text is UTF-8.
const QByteArray kGoodsCsv = QByteArray("'pro_no','pro_name','qty','n','note','qty2'\r\n")
                             + "'P001','O''Brien, Ltd','95.85','3','','96.05'\r\n"
                             + u"'P002','สินค้า ไทย','0.1','-2','x','0.3'\r\n"_s.toUtf8();

}  // namespace

void TestCommonRoutines::csvFromQueryByteForByte()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/CSV/goods.csv"_s;  // the CSV folder does not exist yet
    ScriptedDialogs dialogs;
    QSqlQuery query(goodsDatabase());
    // Forward-only checks that the export works with a query that cannot scroll back.
    query.setForwardOnly(true);
    QVERIFY(query.exec(kGoodsSelect));

    QVERIFY(korvel::SaveDatasetToCsv(path, query));
    const QByteArray written = readFile(path);
    QCOMPARE(written, kGoodsCsv);
    // The file starts with no UTF-8 byte-order mark.
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    // A successful save in Thai shows one message with the full path embedded.
    QCOMPARE(dialogs.texts(), QStringList {u"บันทึกลงแฟ้ม  "_s + path + u" สำเร็จ..."_s});
}

void TestCommonRoutines::csvMessages_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("before");  // the message reads before + path + after
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("failure");
    QTest::newRow("saved, English") << u"1"_s << true << u"Save  "_s << u" OK..."_s << QString();
    QTest::newRow("saved, Lao") << u"2"_s << true << u"ບິນທຄກລງແັ້ມ  "_s << u"ສຳເຮ໊ຂ..."_s << QString();
    // With langque 7 no message is shown for either outcome; only the return value and the file
    // tell whether the save succeeded.
    QTest::newRow("saved, unknown language") << u"7"_s << true << QString() << QString() << QString();
    QTest::newRow("not saved, Thai") << u"0"_s << false << QString() << QString() << u"ไม่สามารถดำเนิการได้..."_s;
    QTest::newRow("not saved, English") << u"1"_s << false << QString() << QString() << u" File not save..."_s;
    QTest::newRow("not saved, Lao") << u"2"_s << false << QString() << QString() << u" ໄມ່ສາມາຮຸດຳເນຶນກາຮໄດ້..."_s;
    QTest::newRow("not saved, unknown language") << u"7"_s << false << QString() << QString() << QString();
}

void TestCommonRoutines::csvMessages()
{
    QFETCH(QString, langque);
    QFETCH(bool, writable);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, failure);
    korvel::appState().langque = langque;
    QTemporaryDir dir;
    // A folder cannot be made under a plain file.
    QFile blocker(dir.path() + u"/CSV"_s);
    if (!writable)
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    const QString path = dir.path() + u"/CSV/goods.csv"_s;
    ScriptedDialogs dialogs;
    QSqlQuery query(goodsDatabase());
    QVERIFY(query.exec(kGoodsSelect));

    QCOMPARE(korvel::SaveDatasetToCsv(path, query), writable);
    // A failed save leaves no file at the target path.
    QCOMPARE(QFile::exists(path), writable);
    QStringList expected;
    if (!before.isEmpty())
        expected << before + path + after;
    if (!failure.isEmpty())
        expected << failure;
    QCOMPARE(dialogs.texts(), expected);
}

void TestCommonRoutines::csvEmptyResultWritesNoFile_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QString>("message");
    QTest::newRow("Thai") << u"0"_s << kNoDataThai;
    QTest::newRow("English") << u"1"_s << kNoData;
    // Unlike the save messages, the no-data message has an English text for Lao and for the
    // unknown setting too.
    QTest::newRow("Lao") << u"2"_s << kNoData;
    QTest::newRow("unknown language") << u"7"_s << kNoData;
}

void TestCommonRoutines::csvEmptyResultWritesNoFile()
{
    QFETCH(QString, langque);
    QFETCH(QString, message);
    korvel::appState().langque = langque;
    QTemporaryDir dir;
    const QString path = dir.path() + u"/CSV/none.csv"_s;
    ScriptedDialogs dialogs;

    QSqlQuery query(goodsDatabase());
    // Three sources with nothing to write: a query with no rows, a model with columns but no rows,
    // and a query whose exec failed. Each returns false and shows the no-data message once.
    QVERIFY(query.exec(u"select * from goods where pro_no = 'none'"_s));
    QVERIFY(!korvel::SaveDatasetToCsv(path, query));
    QStandardItemModel model(0, 3);
    QVERIFY(!korvel::SaveDatasetToCsv(path, model));
    QSqlQuery failed(goodsDatabase());
    QVERIFY(!failed.exec(u"select * from no_such_table"_s));
    QVERIFY(!korvel::SaveDatasetToCsv(path, failed));

    QVERIFY(!QFile::exists(path));
    QCOMPARE(dialogs.texts(), (QStringList {message, message, message}));
}

void TestCommonRoutines::csvReplacesFileAndRereadsQuery()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/goods.csv"_s;
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is longer than the new content, so the exact comparison below shows the export
    // truncates: the 4096 bytes of x would otherwise trail the CSV.
    old.write(QByteArray(4096, 'x'));
    old.close();
    ScriptedDialogs dialogs;

    // A forward-only query the screen has already read to its end.
    QSqlQuery query(goodsDatabase());
    query.setForwardOnly(true);
    QVERIFY(query.exec(kGoodsSelect));
    // Reading the query to its end first means the export has to start over to find the rows, and
    // the file must still hold both of them.
    while (query.next()) { }
    QVERIFY(korvel::SaveDatasetToCsv(path, query));
    QCOMPARE(readFile(path), kGoodsCsv);
}

void TestCommonRoutines::csvFromModels()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;

    // A model the screen filled, with a column it computes for display.
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({u"cust_no"_s, u"cust_name"_s, u"balance"_s});
    model.setData(model.index(0, 0), u"C01"_s);
    model.setData(model.index(0, 1), u"ร้าน 'ดี', จำกัด"_s);
    model.setData(model.index(0, 2), 1234.5);
    model.setData(model.index(1, 0), u"C02"_s);
    // Row 1 has no name and is written as an empty field; the doubles print as 1234.5 and -0.25,
    // and the quotes in the Thai name are doubled.
    model.setData(model.index(1, 2), -0.25);
    const QString modelPath = dir.path() + u"/model.csv"_s;
    QVERIFY(korvel::SaveDatasetToCsv(modelPath, model));
    QCOMPARE(readFile(modelPath), u"'cust_no','cust_name','balance'\r\n'C01','ร้าน ''ดี'', จำกัด','1234.5'\r\n"
                                  u"'C02','','-0.25'\r\n"_s.toUtf8());

    // A query model fetches its rows in batches: every row must be written.
    QSqlQueryModel queryModel;
    queryModel.setQuery(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                        u"select i as line_no from n"_s,
        goodsDatabase());
    const QString queryModelPath = dir.path() + u"/lines.csv"_s;
    QVERIFY(korvel::SaveDatasetToCsv(queryModelPath, queryModel));
    const QList<QByteArray> lines = readFile(queryModelPath).split('\n');
    QCOMPARE(lines.size(), 602);  // header, 600 rows, and the empty text after the last CRLF
    // The header is the column alias line_no, and each split line keeps its CR. Index 600 holds
    // the value 600 because index 0 is the header.
    QCOMPARE(lines[0], QByteArray("'line_no'\r"));
    QCOMPARE(lines[600], QByteArray("'600'\r"));
}

// Runs the tests without a GUI application object; QSqlDatabase and the item models need only the
// core application.
QTEST_GUILESS_MAIN(TestCommonRoutines)
#include "tst_common_routines.moc"
