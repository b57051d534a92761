#pragma once

#include "core/app/lang.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QSqlQuery;

// The routines every screen shares. Dates made and read here carry the
// Buddhist-era year (calendar year + 543); leap years are those where
// (year - 543) is divisible by 4, with no century rule.
namespace korvel {

// Amounts in words, from the amount as text ("1234.50", point as the decimal
// mark). Zero and negative amounts give the language's zero text. An empty
// result means the text was not a number, or the amount reached one thousand
// million, which the nine-digit frame cannot spell.
QString AmountInWordsThai(const QString& amount);
QString AmountInWordsEnglish(const QString& amount);
QString AmountInWordsLao(const QString& amount);

// "dd/mm/yyyy" with the Buddhist-era year; a null or invalid date gives "  /  /    ".
QString DateToDisplayText(const QDate& date);
// Reads "dd/mm/yyyy" with a Buddhist-era year. A text of another length, or
// one that is no date, shows its message and gives an invalid QDate.
QDate DisplayTextToDate(const QString& text);
// True when the trimmed text is 10 characters, the month 1 to 12 and the day
// not above that month's length (a day of 00 passes). Places that do not hold
// digits give false.
bool IsValidDateText(const QString& text);
// True when the text reads as a decimal number (point as the decimal mark)
// that Money::fromText accepts; otherwise shows "ตัวเลข...ไม่ถูกต้อง " and gives false.
bool IsNumberText(const QString& text);

// The credit terms, in list order: cash, 1 to 365 days, 0 to 6 months, and
// "M" (a due date typed by hand). A term is known by its position ("0" ..
// "24"), its Thai label ("30 ว.") or its English label ("30 D."), trimmed and
// in any letter case ("30 d.", "CASH"). The position, or -1 for an unknown or
// empty term.
int CreditTermPosition(const QString& term);
// The list a credit field offers: Thai labels for Thai, Lao and unknown
// languages, the English ones ("CASH", "1 d. ", ... "6 m.", "M") for English.
QStringList CreditTermList(Lang lang);
// The due date of a credit term (as CreditTermPosition knows it) from a date
// text. Cash, "M" and unknown terms give the date text unchanged; a date text
// that IsValidDateText refuses gives an empty text.
QString DueDateForTerm(const QString& dateText, const QString& term);
// Document dates (the till's bills too) and their due dates carry the calendar year: the same
// check and the same terms, with the calendar's leap years (2024, not 2023).
bool IsValidDocumentDateText(const QString& text);
QString DocumentDueDateForTerm(const QString& dateText, const QString& term);
// The end of a warranty period ("3 ว." ... "3 ป.") from a start date text.
// Unknown periods give the date text unchanged; a date text that
// IsValidDateText refuses gives an empty text.
QString WarrantyEndForTerm(const QString& dateText, const QString& term);

// One "0" in front of any time text that is not 8 characters long.
QString PadTimeText(const QString& timeText);
// The trimmed text preceded by zeros up to `width`; never cuts a longer text.
QString ZeroPadLeft(const QString& text, int width);
// The characters before the first blank; the whole text when it has none.
QString TextBeforeBlank(const QString& text);

// Writes every row of a query result or model to a CSV file (header of column
// names, values in single quotes with a quote inside written twice, commas,
// UTF-8 without BOM, CRLF) and shows the outcome in the screen language.
// Creates the folder when it is missing. An empty result shows its message
// and writes no file. Returns whether a file was written.
//
// The lines are written as they are read, never held together in memory, to
// a temporary file that replaces the target only when all are written: a
// failed write or read says so and leaves no partial file.
//
// The query is read from its first row; a forward-only query that has been
// read already is run again. A model's header line is its horizontal header
// texts (a query model's column names unless the screen renamed them), and
// every row it can fetch is written.
bool SaveDatasetToCsv(const QString& path, QSqlQuery& query);
bool SaveDatasetToCsv(const QString& path, QAbstractItemModel& model);

}  // namespace korvel
