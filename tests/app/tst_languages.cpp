// The language convention of the screens (captions, messages, grid number
// formats) and the fonts that draw Thai and Lao on screen and in PDF files.
#include "core/app/app_state.h"
#include "core/app/common_routines.h"
#include "core/app/dialog_service.h"
#include "core/app/fonts.h"
#include "core/app/number_format.h"
#include "scripted_dialogs.h"
#include "ui/app/captions.h"
#include "ui/app/number_delegate.h"
#include "ui/shell/cmain_menu.h"

#include <QDir>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using korvel::Lang;
using korvel::Tr;
using korvel::test::ScriptedDialogs;

namespace {

// Texts of the main menu's table, to build a screen's table from texts the
// program really shows.
const korvel::MenuEntry& menuEntry(const QString& name)
{
    for (const korvel::MenuEntry& entry : korvel::mainMenuEntries()) {
        if (entry.name == name)
            return entry;
    }
    qFatal("no menu entry %s", qPrintable(name));
}

// Glyph runs of a text drawn in a font, with fallback fonts resolved.
QList<QGlyphRun> glyphRuns(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Glyph 0 is the "missing glyph" box: every glyph of the text must be a real one.
void verifyRealGlyphs(const QString& text, const QFont& font)
{
    const QList<QGlyphRun> runs = glyphRuns(text, font);
    QVERIFY2(!runs.isEmpty(), qPrintable(text));
    for (const QGlyphRun& run : runs) {
        for (quint32 glyph : run.glyphIndexes())
            QVERIFY2(glyph != 0, qPrintable(u"missing glyph in '%1' (%2)"_s.arg(text, run.rawFont().familyName())));
    }
}

// The text with its compatibility forms split (sara am is nikhahit + sara aa)
// and its nonspacing marks (tone marks, upper and lower vowels) left out.
QString withoutMarks(const QString& text)
{
    QString letters;
    for (QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing)
            letters += c;
    }
    return letters;
}

int inkedPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

}  // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { korvel::appState().langque = u"0"_s; }

    void captionsByLanguage_data();
    void captionsByLanguage();
    void messagesByLanguage_data();
    void messagesByLanguage();
    void gridNumbers_data();
    void gridNumbers();

    void screenDrawsThaiAndLao();
    void pdfCarriesThaiAndLao();

private:
    QString m_thai = korvel::AmountInWordsThai(u"1234567.50"_s);
    QString m_lao = korvel::AmountInWordsLao(u"21000"_s) + u' ' + menuEntry(u"mmpos"_s).texts.lo;
};

void TestLanguages::captionsByLanguage_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<bool>("designStays");
    QTest::newRow("Thai") << u"0"_s << Lang::Thai << false;
    QTest::newRow("English") << u"1"_s << Lang::English << false;
    QTest::newRow("Lao") << u"2"_s << Lang::Lao << false;
    QTest::newRow("unknown") << u"7"_s << Lang::Other << true;
    QTest::newRow("empty settings") << QString() << Lang::Other << true;
}

void TestLanguages::captionsByLanguage()
{
    QFETCH(QString, langque);
    QFETCH(Lang, lang);
    QFETCH(bool, designStays);
    korvel::appState().langque = langque;
    QCOMPARE(korvel::screenLang(), lang);

    const korvel::MenuEntry& window = menuEntry(u"mmref_customer"_s);
    const korvel::MenuEntry& quick = menuEntry(u"mmpos_quick"_s);  // Thai text over a design text
    const Tr code {u"รหัส"_s, u"Code"_s, menuEntry(u"mmref"_s).texts.lo};
    const Tr noLao {quick.texts.th, quick.texts.en, {}};
    const QList<korvel::Caption> captions = {
        {u"TCaptionTest"_s, window.texts},
        {u"Button1"_s, quick.texts, quick.design},
        {u"Label1"_s, noLao},
        {u"Edit1"_s, code},
    };

    QWidget screen;
    screen.setObjectName(u"TCaptionTest"_s);
    auto* button = new QPushButton(&screen);
    button->setObjectName(u"Button1"_s);
    auto* label = new QLabel(&screen);
    label->setObjectName(u"Label1"_s);
    auto* edit = new QLineEdit(&screen);
    edit->setObjectName(u"Edit1"_s);
    korvel::applyCaptions(&screen, captions);

    QCOMPARE(screen.windowTitle(), korvel::caption(window.texts, lang));
    QCOMPARE(button->text(), designStays ? quick.design : korvel::caption(quick.texts, lang));
    QCOMPARE(label->text(), lang == Lang::English ? noLao.en : noLao.th);  // Lao falls back to Thai
    QCOMPARE(edit->placeholderText(), korvel::caption(code, lang));
    if (designStays)
        QCOMPARE(screen.windowTitle(), window.texts.th);
    if (lang == Lang::Lao)
        QCOMPARE(edit->placeholderText(), code.lo);
}

void TestLanguages::messagesByLanguage_data()
{
    QTest::addColumn<QString>("langque");
    QTest::addColumn<QStringList>("shown");
    const Tr complete {u"บันทึก"_s, u"Saved"_s, menuEntry(u"mmref_sale"_s).texts.lo};
    const Tr noLao {u"บันทึก"_s, u"Saved"_s, {}};
    QTest::newRow("Thai") << u"0"_s << QStringList {complete.th, noLao.th};
    QTest::newRow("English") << u"1"_s << QStringList {complete.en, noLao.en};
    QTest::newRow("Lao: nothing where there is no Lao text") << u"2"_s << QStringList {complete.lo};
    QTest::newRow("unknown: no language-chosen message") << u"7"_s << QStringList();
}

void TestLanguages::messagesByLanguage()
{
    QFETCH(QString, langque);
    QFETCH(QStringList, shown);
    korvel::appState().langque = langque;
    ScriptedDialogs dialogs;
    korvel::inform(Tr {u"บันทึก"_s, u"Saved"_s, menuEntry(u"mmref_sale"_s).texts.lo});
    korvel::inform(Tr {u"บันทึก"_s, u"Saved"_s, {}});
    QCOMPARE(dialogs.texts(), shown);
}

void TestLanguages::gridNumbers_data()
{
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("Thai amount") << Lang::Thai << QVariant(1234.5) << u"1,234.50"_s;
    QTest::newRow("English amount") << Lang::English << QVariant(1234.5) << u"1,234.50"_s;
    QTest::newRow("Lao amount") << Lang::Lao << QVariant(1234.5) << u"1,234.5"_s;
    QTest::newRow("Lao whole quantity") << Lang::Lao << QVariant(3) << u"3"_s;
    QTest::newRow("stored double") << Lang::Thai << QVariant(95.85) << u"95.85"_s;
    QTest::newRow("numeric text") << Lang::Thai << QVariant(u"12.5"_s) << u"12.50"_s;
    QTest::newRow("other text") << Lang::Thai << QVariant(u"ชิ้น"_s) << u"ชิ้น"_s;
    QTest::newRow("null") << Lang::Thai << QVariant() << QString();
    QTest::newRow("null double") << Lang::Thai << QVariant(QMetaType::fromType<double>()) << QString();
}

void TestLanguages::gridNumbers()
{
    QFETCH(Lang, lang);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const korvel::NumberFormatDelegate delegate(korvel::gridNumberPattern(lang));
    QCOMPARE(delegate.displayText(value, QLocale::c()), text);
}

// A window with Thai and Lao labels draws real glyphs, not boxes. The picture
// is kept in the temporary folder for a look by eye.
void TestLanguages::screenDrawsThaiAndLao()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* thai = new QLabel(m_thai, &window);
    auto* lao = new QLabel(m_lao, &window);
    layout->addWidget(thai);
    layout->addWidget(lao);
    window.setStyleSheet(u"background: white; color: black;"_s);
    window.adjustSize();

    verifyRealGlyphs(m_thai, thai->font());
    verifyRealGlyphs(m_lao, lao->font());
    verifyRealGlyphs(m_thai + m_lao, korvel::documentFont(10));

    const QImage picture = window.grab().toImage();
    const QString saved = QDir::tempPath() + u"/korvel-thai-lao.png"_s;
    picture.save(saved);
    qInfo("picture: %s", qPrintable(saved));
    QVERIFY(inkedPixels(picture, thai->geometry()) > 200);
    QVERIFY(inkedPixels(picture, lao->geometry()) > 100);
}

// Text drawn into a PDF file with the document font is embedded with real
// Thai and Lao glyphs that read back as the same letters. The PDF writer maps
// a glyph back to its character through the font's character map only, so a
// mark the font draws with a positioned variant (a tone mark above an upper
// vowel) is printed right but missing from the file's text: the marks are
// left out of the comparison.
void TestLanguages::pdfCarriesThaiAndLao()
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is missing: scripts/install-deps.sh --test installs it");
    QTemporaryDir dir;
    const QString path = dir.path() + u"/fonts.pdf"_s;
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(korvel::documentFont(12));
        painter.drawText(QPointF(200, 400), m_thai);
        painter.drawText(QPointF(200, 800), m_lao);
    }
    QProcess process;
    process.start(pdftotext, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(withoutMarks(text).contains(withoutMarks(m_thai).trimmed()), qPrintable(text));
    QVERIFY2(withoutMarks(text).contains(withoutMarks(m_lao)), qPrintable(text));
    QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(text));
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
