/*
 * Test helpers for printed reports. RecordingOutput installs itself as the report output for its
 * lifetime and writes each preview, print or sheet to a PDF numbered by arrival in m_dir,
 * appending the action, report and path to sent. The free functions read such PDFs with the
 * pdftotext, pdfinfo and pdffonts command-line tools through run(), while comparable and pageShows
 * match text regardless of spacing and non-spacing marks.
 */
#include "report_test_support.h"

#include "ui/print/report_render.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace korvel::test {
namespace {

// Waits up to 30 s; on timeout or a non-zero exit it logs stderr and returns an empty string,
// which the callers turn into an empty page list, an empty QSizeF or no font names.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

RecordingOutput::RecordingOutput()
{
    setReportOutput(this);
}

// Clears the output on destruction, so one RecordingOutput at a time is expected.
RecordingOutput::~RecordingOutput()
{
    setReportOutput(nullptr);
}

void RecordingOutput::keep(const QString& action, const PreparedReport& report)
{
    // The prefix is the count already sent, so the first report becomes "0-<name>.pdf" and names
    // stay unique and ordered.
    const QString path = m_dir.filePath(QString::number(sent.size()) + u'-' + report.name + u".pdf"_s);
    QVERIFY2(writePdf(report, path), qPrintable(path));
    sent.append({action, report, path});
}

void RecordingOutput::preview(const PreparedReport& report)
{
    keep(u"preview"_s, report);
}

bool RecordingOutput::print(const PreparedReport& report)
{
    keep(u"print"_s, report);
    // The report is recorded even when printerWorks is false; the flag only lets a test make
    // printing fail.
    return printerWorks;
}

void RecordingOutput::previewSheet(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint)
{
    const QString path = m_dir.filePath(QString::number(sent.size()) + u"-sheet.pdf"_s);
    QPdfWriter writer(path);
    writer.setTitle(title);
    PreparedReport report;
    report.title = title;
    // paint's result picks the action label; the recorded report carries only the title.
    sent.append({paint(writer) ? u"sheet"_s : u"sheet refused"_s, report, path});
}

QStringList pdfPageTexts(const QString& path)
{
    QStringList pages = run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, u"-layout"_s, path, u"-"_s}).split(u'\f');
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString comparable(const QString& text)
{
    QString result;
    // NFKC folding, then dropping spaces and non-spacing marks, makes a match survive pdftotext's
    // layout spacing and combining marks placed differently.
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (c.isSpace() || c.category() == QChar::Mark_NonSpacing)
            continue;
        result += c;
    }
    return result;
}

bool pageShows(const QString& pageText, const QString& text)
{
    return comparable(pageText).contains(comparable(text));
}

QSizeF pdfPageSizeMm(const QString& path)
{
    static const QRegularExpression size(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_s);
    const auto match = size.match(run(u"pdfinfo"_s, {path}));
    if (!match.hasMatch())
        return QSizeF();
    // A point is 1/72 inch and an inch is 25.4 mm, so 595.28 x 841.89 pts becomes about 210 x 297
    // mm.
    const qreal mmPerPoint = 25.4 / 72.0;
    return QSizeF(match.captured(1).toDouble() * mmPerPoint, match.captured(2).toDouble() * mmPerPoint);
}

QStringList pdfFontNames(const QString& path)
{
    QStringList names;
    const QStringList lines = run(u"pdffonts"_s, {path}).split(u'\n');
    // pdffonts prints a column header and a dash rule before one line per font; the first field of
    // each later line is the font name.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString writeTestPdf(const PreparedReport& report, const QString& dir, const QString& name)
{
    const QString path = dir + u'/' + name + u".pdf"_s;
    // The path is returned even when writing failed; only a warning is logged.
    if (!writePdf(report, path))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

}  // namespace korvel::test
