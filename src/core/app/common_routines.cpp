#include "core/app/common_routines.h"

#include "core/app/csv_lines.h"
#include "core/app/dialog_service.h"
#include "core/app/lang.h"
#include "core/app/money.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// ---- Amounts in words ----

enum class Style { Thai, Lao, English };

// The words one language spells amounts with. Digit word 0 is the empty word.
struct AmountWords {
    Style style;
    std::array<QString, 10> digit;
    QString ten;                       // Thai and Lao two-digit numbers: 10,
    QString twenty;                    // 20,
    QString unitOne;                   // and a unit of 1 after a ten
    std::array<QString, 10> teen;      // English 10 to 19
    std::array<QString, 10> tensWord;  // English 20 to 90, by the tens digit
    QString hundred;
    QString thousand;
    QString tenThousand;
    QString hundredThousand;
    QString million;
    QString currency;
    QString hundredth;
    QString join;    // between the currency and the hundredths
    QString ending;  // after a whole amount
    QString zero;    // the whole text of a zero or negative amount
};

const AmountWords& thaiWords()
{
    static const AmountWords words {
        .style = Style::Thai,
        .digit = {{{}, u"หนึ่ง"_s, u"สอง"_s, u"สาม"_s, u"สี่"_s, u"ห้า"_s, u"หก"_s, u"เจ็ด"_s, u"แปด"_s, u"เก้า"_s}},
        .ten = u"สิบ"_s,
        .twenty = u"ยี่สิบ"_s,
        .unitOne = u"เอ็ด"_s,
        .teen = {},
        .tensWord = {},
        .hundred = u"ร้อย"_s,
        .thousand = u"พัน"_s,
        .tenThousand = u"หมื่น"_s,
        .hundredThousand = u"แสน"_s,
        .million = u"ล้าน"_s,
        .currency = u"บาท"_s,
        .hundredth = u"สตางค์ "_s,
        .join = {},
        .ending = u"ถ้วน"_s,
        .zero = u"ศูนย์บาทถ้วน"_s,
    };
    return words;
}

const AmountWords& laoWords()
{
    static const AmountWords words {
        .style = Style::Lao,
        .digit = {{{}, u"ຫນຶ່ງ"_s, u"ສອງ"_s, u"ສາມ"_s, u"ສີ່"_s, u"ຫ້າ"_s, u"ຫົກ"_s, u"ເຈັດ"_s, u"ແປດ"_s, u"ເກ້າ"_s}},
        .ten = u"ສິບ"_s,
        .twenty = u"ຊາວ"_s,
        .unitOne = u"ເອັດ"_s,
        .teen = {},
        .tensWord = {},
        .hundred = u"ຮ້ອຍ"_s,
        .thousand = u"ພັນ"_s,
        .tenThousand = {},
        .hundredThousand = u"ແສນ"_s,
        .million = u"ລ້ານ"_s,
        .currency = u"ກີບ"_s,
        .hundredth = u"ອັດ"_s,
        .join = {},
        .ending = {},
        .zero = u"-0-"_s,
    };
    return words;
}

const AmountWords& englishWords()
{
    static const AmountWords words {
        .style = Style::English,
        .digit = {{{}, u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s, u"Six"_s, u"Seven"_s, u"Eight"_s,
            u"Nine"_s}},
        .ten = {},
        .twenty = {},
        .unitOne = {},
        .teen = {{u"Ten"_s, u"Eleven"_s, u"Twelve"_s, u"Thirteen"_s, u"Fourteen"_s, u"Fifteen"_s, u"Sixteen"_s,
            u"Seventeen"_s, u"Eighteen"_s, u"Nineteen"_s}},
        .tensWord = {{{}, {}, u"Twenty"_s, u"Thirty"_s, u"Forty"_s, u"Fifty"_s, u"Sixty"_s, u"Seventy"_s, u"Eighty"_s,
            u"Ninety"_s}},
        .hundred = u"hundred"_s,
        .thousand = u"thousand"_s,
        .tenThousand = {},
        .hundredThousand = {},
        .million = u"million"_s,
        .currency = u"Baht"_s,
        .hundredth = u"Stang"_s,
        .join = u"And"_s,
        .ending = u"Only "_s,
        .zero = u"0 Baht only"_s,
    };
    return words;
}

// The number words 1 to 99.
QString numberWord(const AmountWords& words, int n)
{
    if (n < 10)
        return words.digit[n];
    const int tens = n / 10;
    const int unit = n % 10;
    if (words.style == Style::English) {
        if (tens == 1)
            return words.teen[unit];
        return unit == 0 ? words.tensWord[tens] : words.tensWord[tens] + u'-' + words.digit[unit].toLower();
    }
    const QString tensPart = tens == 1 ? words.ten : tens == 2 ? words.twenty : words.digit[tens] + words.ten;
    return tensPart + (unit == 1 ? words.unitOne : words.digit[unit]);
}

// A group of three digits abc: the hundred when a is not 0, then bc as a
// number word from 10 up, else the digit c alone (nothing for 0).
QString hundredsWords(const AmountWords& words, int group)
{
    const int hundreds = group / 100;
    const int rest = group % 100;
    const QString head = hundreds ? words.digit[hundreds] + words.hundred : QString();
    return head + (rest >= 10 ? numberWord(words, rest) : words.digit[rest]);
}

// The thousands group of a number (characters 4 to 6 of the nine digits).
QString thousandsWords(const AmountWords& words, int group)
{
    const int first = group / 100;
    const int second = group / 10 % 10;
    const int third = group % 10;
    switch (words.style) {
    case Style::Thai: {
        QString text;
        if (first)
            text += words.digit[first] + words.hundredThousand;
        if (second)
            text += words.digit[second] + words.tenThousand;
        if (third)
            text += words.digit[third] + words.thousand;
        return text;
    }
    case Style::Lao: {
        QString text = first ? words.digit[first] + words.hundredThousand : QString();
        if (group % 100)
            text += numberWord(words, group % 100) + words.thousand;
        return text;
    }
    case Style::English: return hundredsWords(words, group) + words.thousand;
    }
    return {};
}

// An amount text kept digit for digit, so that nothing is rounded before the
// routine's own roundings.
struct AmountText {
    bool negative = false;
    QString whole;     // integer digits, leading zeros removed
    QString fraction;  // every decimal digit as written

    static bool allZeros(const QString& digits)
    {
        return std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    }
    bool isZero() const { return allZeros(whole) && allZeros(fraction); }
    bool hasFraction() const { return !allZeros(fraction); }
    // The amount in hundredths, halves away from zero, as the pattern
    // "000000000.00" rounds it. Callers keep the whole part to nine digits.
    qint64 hundredths() const
    {
        const QString decimals = fraction.leftJustified(3, u'0');
        qint64 value = whole.toLongLong() * 100 + decimals.left(2).toLongLong();
        return decimals[2] >= u'5' ? value + 1 : value;
    }
    // The fraction × 100, rounded to the nearest whole number, a tie going to
    // the even number.
    int hundredthsHalfEven() const
    {
        const QString decimals = fraction.leftJustified(2, u'0');
        int value = decimals.left(2).toInt();
        const QStringView rest = QStringView(decimals).mid(2);
        if (rest.isEmpty())
            return value;
        const bool moreAfterFirst = std::any_of(rest.begin() + 1, rest.end(), [](QChar c) { return c != u'0'; });
        const bool above = rest[0] > u'5' || (rest[0] == u'5' && moreAfterFirst);
        const bool tie = rest[0] == u'5' && !moreAfterFirst;
        return above || (tie && value % 2 == 1) ? value + 1 : value;
    }
};

std::optional<AmountText> readAmountText(const QString& text)
{
    const QString trimmed = text.trimmed();
    AmountText amount;
    qsizetype pos = 0;
    if (pos < trimmed.size() && (trimmed[pos] == u'-' || trimmed[pos] == u'+'))
        amount.negative = trimmed[pos++] == u'-';
    bool point = false;
    for (; pos < trimmed.size(); ++pos) {
        const QChar c = trimmed[pos];
        if (c == u'.' && !point)
            point = true;
        else if (c >= u'0' && c <= u'9')
            (point ? amount.fraction : amount.whole) += c;
        else
            return std::nullopt;
    }
    if (amount.whole.isEmpty() && amount.fraction.isEmpty())
        return std::nullopt;
    while (amount.whole.startsWith(u'0'))
        amount.whole.remove(0, 1);
    return amount;
}

// One thousand million in hundredths: the first amount the frame cannot spell.
constexpr qint64 kWordsLimit = 100'000'000'000;

// The amount is framed first: rounded to hundredths in nine integer digits,
// which give the millions, thousands and units groups. Whether the amount is
// zero, reaches a thousand or a million, and what its hundredths are, is
// decided by the framed value, except in English where the text's own value
// decides.
QString amountInWords(const QString& text, const AmountWords& words)
{
    const auto amount = readAmountText(text);
    if (!amount)
        return {};
    if (amount->negative || amount->isZero())
        return words.zero;
    if (amount->whole.size() > 9)
        return {};
    const qint64 framed = amount->hundredths();
    if (framed >= kWordsLimit)
        return {};

    const bool english = words.style == Style::English;
    if (!english && framed == 0)
        return words.zero;
    const qint64 wholeOfValue = english ? amount->whole.toLongLong() : framed / 100;
    const bool hasFraction = english ? amount->hasFraction() : framed % 100 != 0;
    const int hundredths = english ? amount->hundredthsHalfEven() : int(framed % 100);

    const qint64 wholeOfFrame = framed / 100;
    const int millions = int(wholeOfFrame / 1'000'000);
    const int thousands = int(wholeOfFrame / 1000 % 1000);
    const int units = int(wholeOfFrame % 1000);

    QString result;
    if (wholeOfValue >= 1'000'000)
        result += hundredsWords(words, millions) + words.million;
    if (thousands > 0 && wholeOfValue >= 1000)
        result += thousandsWords(words, thousands);
    result += hundredsWords(words, units) + words.currency;
    if (!hasFraction)
        result += words.ending;
    else if (hundredths > 0 && hundredths < 100)  // 100 only from English texts of three or more decimals
        result += words.join + numberWord(words, hundredths) + words.hundredth;
    return result;
}

// ---- Dates ----

const QString kEmptyDate = u"  /  /    "_s;
const QString kDateIncomplete = u"ข้อมูล วัน เดือน ปี  ไม่ครบ"_s;
const QString kDateWrong = u"ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที"_s;
const QString kNotANumber = u"ตัวเลข...ไม่ถูกต้อง "_s;

struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Which year a date text carries: the Buddhist era of the common routines, or
// the calendar year of document dates.
enum class Era { Buddhist, Calendar };

bool isLeapYear(int year, Era era = Era::Buddhist)
{
    if (era == Era::Calendar)
        return QDate::isLeapYear(year);
    return (year - 543) % 4 == 0;
}

int monthLength(int month, int year, Era era = Era::Buddhist)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year, era) ? 29 : kDays[month - 1];
}

std::optional<int> digitsAt(const QString& text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

// The day, month and year places of a trimmed 10-character text, when they hold digits.
std::optional<DateParts> readDateParts(const QString& trimmed)
{
    if (trimmed.size() != 10)
        return std::nullopt;
    const auto day = digitsAt(trimmed, 0, 2);
    const auto month = digitsAt(trimmed, 3, 2);
    const auto year = digitsAt(trimmed, 6, 4);
    if (!day || !month || !year)
        return std::nullopt;
    return DateParts {*day, *month, *year};
}

// A date text that IsValidDateText accepts, read into its parts.
std::optional<DateParts> readValidDate(const QString& text, Era era = Era::Buddhist)
{
    const auto parts = readDateParts(text.trimmed());
    if (!parts || parts->month < 1 || parts->month > 12 || parts->day > monthLength(parts->month, parts->year, era))
        return std::nullopt;
    return parts;
}

QString formatDate(int day, int month, int year)
{
    return u"%1/%2/%3"_s.arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0')).arg(year, 4, 10, QChar(u'0'));
}

// A calendar date counted from the first of the month, so that a day the
// month lacks (a 29 February, a day 00) runs on into the next or previous month.
QDate calendarDate(const DateParts& parts, int year)
{
    const QDate first(year, parts.month, 1);
    return first.isValid() ? first.addDays(parts.day - 1) : QDate();
}

// The month and year `months` months after month/year.
std::pair<int, int> monthsLater(int month, int year, int months)
{
    const int index = month - 1 + months;
    return {index % 12 + 1, year + index / 12};
}

// ---- Credit terms and warranty periods ----

struct Period {
    enum class Unit { Days, Months, Years };
    Unit unit;
    int count;
};

const QString kThaiDays = u" ว."_s;
const QString kThaiMonths = u" ด."_s;
const QString kThaiYears = u" ป."_s;
const QString kEnglishDays = u" D."_s;
const QString kEnglishMonths = u" M."_s;

struct CreditTerm {
    QString thai;
    QString english;
    Period period;
};

// The credit terms in list order; a term's position is its index.
const QList<CreditTerm>& creditTerms()
{
    static const QList<CreditTerm> terms = [] {
        QList<CreditTerm> list {{u"สด"_s, u"Cash"_s, {Period::Unit::Days, 0}}};
        for (int days : {1, 3, 7, 15, 30, 45, 60, 90, 120, 150, 180, 210, 270, 300, 330, 365}) {
            const QString count = QString::number(days);
            list.append({count + kThaiDays, count + kEnglishDays, {Period::Unit::Days, days}});
        }
        for (int months = 0; months <= 6; ++months) {
            const QString count = QString::number(months);
            list.append({count + kThaiMonths, count + kEnglishMonths, {Period::Unit::Months, months}});
        }
        return list;
    }();
    return terms;
}

// The term typed by hand: the due date is the one the user types.
const QString kHandTypedTerm = u"M"_s;

std::optional<Period> creditPeriod(const QString& term)
{
    const int position = CreditTermPosition(term);
    if (position < 0 || position >= creditTerms().size())
        return std::nullopt;
    return creditTerms().at(position).period;
}

std::optional<Period> warrantyPeriod(const QString& term)
{
    const QString wanted = term.trimmed();
    for (int days : {3, 7, 15, 30, 45, 60, 90, 120, 180}) {
        if (wanted == QString::number(days) + kThaiDays)
            return Period {Period::Unit::Days, days};
    }
    for (int months = 1; months <= 6; ++months) {
        if (wanted == QString::number(months) + kThaiMonths)
            return Period {Period::Unit::Months, months};
    }
    for (int years = 1; years <= 3; ++years) {
        if (wanted == QString::number(years) + kThaiYears)
            return Period {Period::Unit::Years, years};
    }
    return std::nullopt;
}

QString warrantyEndByMonths(const DateParts& start, int months)
{
    const auto [month, year] = monthsLater(start.month, start.year, months);
    if (start.day <= 1) {
        // The period ends on the last day of the month before.
        const auto [endMonth, endYear] = monthsLater(start.month, start.year, months - 1);
        return formatDate(monthLength(endMonth, endYear), endMonth, endYear);
    }
    if (start.day <= 27)
        return formatDate(start.day - 1, month, year);
    if (start.day == 28)
        return formatDate(monthLength(month, year), month, year);
    return formatDate(std::min(start.day, monthLength(month, year)), month, year);
}

QString warrantyEndByYears(const DateParts& start, int years)
{
    const int year = start.year + years;
    if (start.day == 1 && start.month == 1)
        return formatDate(31, 12, year - 1);
    if (start.day == 29 && start.month == 2 && !isLeapYear(year))
        return formatDate(28, 2, year);
    return formatDate(start.day, start.month, year);
}

// ---- CSV files ----

// A number as plain text: a point, no grouping, no exponent, and no binary
// noise past fifteen digits (a sum of 0.1 and 0.2 is "0.3").
QString plainNumberText(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        text = QString::number(value, 'f', std::abs(value) >= 1 ? 0 : 15);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
    }
    return text == u"-0"_s ? u"0"_s : text;
}

QString csvValueText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return plainNumberText(value.toDouble());
    default: return value.toString();
    }
}

void showNoData()
{
    informText(screenLang() == Lang::Thai ? u"ไม่มีรายการ..."_s : u"No Data..."_s);
}

// Writes the header and then the lines as the source gives them, one at a
// time, and shows the outcome. The lines go to a temporary file beside the
// target that replaces it only when every line is written: a failed write
// leaves no partial file and any earlier file as it was.
bool writeCsvFile(const QString& path, const QStringList& header, const std::function<CsvRow(CsvLine&)>& nextLine)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        CsvLine line;
        for (const QString& name : header)
            line.addText(name);
        saved = file.write(line.finished()) == line.finished().size();
        while (saved) {
            line.clear();
            const CsvRow row = nextLine(line);
            if (row == CsvRow::End)
                break;
            saved = row == CsvRow::Written && file.write(line.finished()) == line.finished().size();
        }
        saved = saved && file.commit();
        if (!saved)
            file.cancelWriting();
    }
    const QString shownPath = QDir::toNativeSeparators(path);
    if (saved) {
        inform(Tr {u"บันทึกลงแฟ้ม  "_s + shownPath + u" สำเร็จ..."_s, u"Save  "_s + shownPath + u" OK..."_s,
            u"ບິນທຄກລງແັ້ມ  "_s + shownPath + u"ສຳເຮ໊ຂ..."_s});
    } else {
        inform(Tr {u"ไม่สามารถดำเนิการได้..."_s, u" File not save..."_s, u" ໄມ່ສາມາຮຸດຳເນຶນກາຮໄດ້..."_s});
    }
    return saved;
}

// Positions a query on its first row. A forward-only result cannot seek
// back, so one that has been read already is run again.
bool toFirstRow(QSqlQuery& query)
{
    if (!query.isActive() || !query.isSelect())
        return false;
    if (query.isForwardOnly() && query.at() != QSql::BeforeFirstRow && !query.exec())
        return false;
    return query.first();
}

}  // namespace

QString AmountInWordsThai(const QString& amount)
{
    return amountInWords(amount, thaiWords());
}

QString AmountInWordsEnglish(const QString& amount)
{
    return amountInWords(amount, englishWords());
}

QString AmountInWordsLao(const QString& amount)
{
    return amountInWords(amount, laoWords());
}

QString DateToDisplayText(const QDate& date)
{
    if (!date.isValid())
        return kEmptyDate;
    return formatDate(date.day(), date.month(), date.year() + 543);
}

QDate DisplayTextToDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 10) {
        informText(kDateIncomplete);
        return {};
    }
    const auto parts = readDateParts(trimmed);
    const bool slashes = trimmed[2] == u'/' && trimmed[5] == u'/';
    const QDate date = parts && slashes ? QDate(parts->year - 543, parts->month, parts->day) : QDate();
    if (!date.isValid()) {
        informText(kDateWrong);
        return {};
    }
    return date;
}

bool IsValidDateText(const QString& text)
{
    return readValidDate(text).has_value();
}

bool IsNumberText(const QString& text)
{
    if (Money::fromText(text))
        return true;
    informText(kNotANumber);
    return false;
}

int CreditTermPosition(const QString& term)
{
    const QString wanted = term.trimmed();
    if (wanted.isEmpty())
        return -1;
    const QList<CreditTerm>& terms = creditTerms();
    for (qsizetype position = 0; position < terms.size(); ++position) {
        const CreditTerm& entry = terms[position];
        if (wanted == QString::number(position) || wanted.compare(entry.thai, Qt::CaseInsensitive) == 0
            || wanted.compare(entry.english, Qt::CaseInsensitive) == 0)
            return int(position);
    }
    if (wanted == QString::number(terms.size()) || wanted.compare(kHandTypedTerm, Qt::CaseInsensitive) == 0)
        return int(terms.size());
    return -1;
}

QStringList CreditTermList(Lang lang)
{
    QStringList list;
    for (const CreditTerm& entry : creditTerms()) {
        QString label = lang == Lang::English ? entry.english.toLower() : entry.thai;
        if (lang == Lang::English && entry.period.count == 0 && entry.period.unit == Period::Unit::Days)
            label = u"CASH"_s;
        list.append(label);
    }
    // The one-day term carries a trailing blank in the list the shop has always used.
    list[1] += u' ';
    list.append(kHandTypedTerm);
    return list;
}

namespace {

QString dueDateForTerm(const QString& dateText, const QString& term, Era era)
{
    const auto period = creditPeriod(term);
    if (!period || (period->unit == Period::Unit::Days && period->count == 0))
        return dateText;
    const auto start = readValidDate(dateText, era);
    if (!start)
        return {};
    if (period->unit == Period::Unit::Days) {
        // Day terms count on the calendar with the year read as written.
        const QDate due = calendarDate(*start, start->year).addDays(period->count);
        return due.isValid() ? formatDate(due.day(), due.month(), due.year()) : QString();
    }
    const auto [month, year] = monthsLater(start->month, start->year, period->count);
    return formatDate(monthLength(month, year, era), month, year);
}

}  // namespace

QString DueDateForTerm(const QString& dateText, const QString& term)
{
    return dueDateForTerm(dateText, term, Era::Buddhist);
}

bool IsValidDocumentDateText(const QString& text)
{
    return readValidDate(text, Era::Calendar).has_value();
}

QString DocumentDueDateForTerm(const QString& dateText, const QString& term)
{
    return dueDateForTerm(dateText, term, Era::Calendar);
}

QString WarrantyEndForTerm(const QString& dateText, const QString& term)
{
    const auto period = warrantyPeriod(term);
    if (!period)
        return dateText;
    const auto start = readValidDate(dateText);
    if (!start)
        return {};
    switch (period->unit) {
    case Period::Unit::Days: {
        // The day of the start counts as the first day of the warranty.
        const QDate end = calendarDate(*start, start->year - 543).addDays(period->count - 1);
        return end.isValid() ? formatDate(end.day(), end.month(), end.year() + 543) : QString();
    }
    case Period::Unit::Months: return warrantyEndByMonths(*start, period->count);
    case Period::Unit::Years: return warrantyEndByYears(*start, period->count);
    }
    return dateText;
}

QString PadTimeText(const QString& timeText)
{
    return timeText.size() == 8 ? timeText : u'0' + timeText;
}

QString ZeroPadLeft(const QString& text, int width)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return trimmed.rightJustified(std::max<qsizetype>(width, trimmed.size()), u'0');
}

QString TextBeforeBlank(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

bool SaveDatasetToCsv(const QString& path, QSqlQuery& query)
{
    if (!toFirstRow(query)) {
        showNoData();
        return false;
    }
    const QSqlRecord record = query.record();
    QStringList header;
    for (int column = 0; column < record.count(); ++column)
        header.append(record.fieldName(column));
    bool onRow = true;  // positioned on the first row
    return writeCsvFile(path, header, [&](CsvLine& line) {
        if (!onRow && !query.next())
            return query.lastError().isValid() ? CsvRow::Failed : CsvRow::End;
        onRow = false;
        for (int column = 0; column < record.count(); ++column)
            line.addText(csvValueText(query.value(column)));
        return CsvRow::Written;
    });
}

bool SaveDatasetToCsv(const QString& path, QAbstractItemModel& model)
{
    while (model.canFetchMore({}))
        model.fetchMore({});
    if (model.rowCount() == 0) {
        showNoData();
        return false;
    }
    const int columns = model.columnCount();
    QStringList header;
    for (int column = 0; column < columns; ++column)
        header.append(model.headerData(column, Qt::Horizontal).toString());
    int row = 0;
    return writeCsvFile(path, header, [&](CsvLine& line) {
        if (row >= model.rowCount())
            return CsvRow::End;
        for (int column = 0; column < columns; ++column)
            line.addText(csvValueText(model.data(model.index(row, column))));
        ++row;
        return CsvRow::Written;
    });
}

// Every field in single quotes; a quote inside is written twice so that a
// reader honouring the quotes can always split the line.
void CsvLine::addUtf8(const char* text, qsizetype size)
{
    if (!m_bytes.isEmpty())
        m_bytes += ',';
    m_bytes += '\'';
    const char* end = text + size;
    for (const char* from = text; from < end;) {
        const char* quote = static_cast<const char*>(std::memchr(from, '\'', size_t(end - from)));
        if (!quote) {
            m_bytes.append(from, end - from);
            break;
        }
        m_bytes.append(from, quote - from + 1);
        m_bytes += '\'';
        from = quote + 1;
    }
    m_bytes += '\'';
}

void CsvLine::addText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    addUtf8(bytes.constData(), bytes.size());
}

void CsvLine::addNumber(double value)
{
    addText(plainNumberText(value));
}

const QByteArray& CsvLine::finished()
{
    if (!m_bytes.endsWith("\r\n"))
        m_bytes += "\r\n";
    return m_bytes;
}

bool SaveCsvLines(const QString& path, const QStringList& header, const std::function<CsvRow(CsvLine&)>& nextLine)
{
    CsvLine first;
    const CsvRow row = nextLine(first);
    if (row != CsvRow::Written) {
        if (row == CsvRow::End) {
            showNoData();
            return false;
        }
        inform(Tr {u"ไม่สามารถดำเนิการได้..."_s, u" File not save..."_s, u" ໄມ່ສາມາຮຸດຳເນຶນກາຮໄດ້..."_s});
        return false;
    }
    bool onFirst = true;
    return writeCsvFile(path, header, [&](CsvLine& line) {
        if (onFirst) {
            onFirst = false;
            line = first;
            return CsvRow::Written;
        }
        return nextLine(line);
    });
}

}  // namespace korvel
