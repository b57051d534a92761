#pragma once

#include "ui/print/report.h"
#include "ui/print/report_output.h"

#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

namespace korvel::test {

// An output for tests: nothing is previewed or printed; every report is kept
// with what was asked of it and written to a PDF file.
class RecordingOutput final : public ReportOutput {
public:
    struct Sent {
        QString action;  // "preview" or "print"
        PreparedReport report;
        QString pdfPath;
    };

    RecordingOutput();  // installs itself
    ~RecordingOutput() override;

    void preview(const PreparedReport& report) override;
    bool print(const PreparedReport& report) override;
    // A sheet a screen draws is written to a PDF file and kept as "sheet".
    void previewSheet(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint) override;

    QList<Sent> sent;
    bool printerWorks = true;  // false: printing fails as with no printer

private:
    void keep(const QString& action, const PreparedReport& report);
    QTemporaryDir m_dir;
};

// The text of each page of a PDF file, as pdftotext -enc UTF-8 -layout gives it.
QStringList pdfPageTexts(const QString& path);

// What of a text survives pdftotext reliably. Qt's PDF files map some shaped
// Thai and Lao glyphs (marks moved over a tall consonant, SARA AM) to no
// character or put them on another line, so the comparison leaves out the
// marks above and below the line and every blank; SARA AM is folded by NFKC.
QString comparable(const QString& text);

// Whether a page's text shows `text`, compared as above.
bool pageShows(const QString& pageText, const QString& text);

// The size of a page of a PDF file in millimetres (pdfinfo).
QSizeF pdfPageSizeMm(const QString& path);

// The names of the fonts embedded in a PDF file (pdffonts).
QStringList pdfFontNames(const QString& path);

// Writes a prepared report to a PDF file in `dir`; fails the test when it cannot.
QString writeTestPdf(const PreparedReport& report, const QString& dir, const QString& name);

}  // namespace korvel::test
