#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// CSV files written line by line from values that are not in a query: the
// same file and messages as SaveDatasetToCsv (common_routines.h).
namespace korvel {

// One line of a CSV file, built field by field.
class CsvLine {
public:
    void clear() { m_bytes.clear(); }
    // A text field given in UTF-8.
    void addUtf8(const char* text, qsizetype size);
    void addText(const QString& text);
    // A number as the file writes numbers: a point, no grouping, no exponent.
    void addNumber(double value);
    void addEmpty() { addUtf8(nullptr, 0); }
    // The line with its CRLF.
    const QByteArray& finished();

private:
    QByteArray m_bytes;
};
// What a row source gives for each line: Written (the line is filled), End
// after the last row, Failed when a row could not be read.
enum class CsvRow { Written, End, Failed };
// The same file from a header and a source of lines, with the same outcome
// and messages as SaveDatasetToCsv; the source is asked for lines until it
// gives End or Failed. No rows at all shows the empty-result message and
// writes nothing.
bool SaveCsvLines(const QString& path, const QStringList& header, const std::function<CsvRow(CsvLine&)>& nextLine);

}  // namespace korvel
