/*
 * Turns raw file bytes into a short quote a message can show. It decodes at most maxChars × 4 + 4
 * bytes as UTF-8, keeps characters until the quote holds maxChars UTF-16 units (a surrogate pair
 * counts as two), replaces unprintable ones with '?', and adds the full byte count when anything
 * was left out.
 */
#include "core/app/text_excerpt.h"

#include <QLocale>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace korvel {

QString printableExcerpt(const QByteArray& content, int maxChars)
{
    // Enough bytes for maxChars characters of three bytes each (Thai, Lao).
    QStringDecoder decoder(QStringDecoder::Utf8);
    const qsizetype taken = qsizetype(maxChars) * 4 + 4;
    const QString text = decoder.decode(content.left(taken));
    QString excerpt;
    excerpt.reserve(maxChars + 1);
    qsizetype i = 0;
    for (; i < text.size() && excerpt.size() < maxChars; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t ucs = QChar::surrogateToUcs4(c, text[i + 1]);
            excerpt += QChar::isPrint(ucs) ? text.mid(i, 2) : u"?"_s;
            ++i;
            continue;
        }
        excerpt += c.isPrint() && c != QChar::ReplacementCharacter ? c : u'?';
    }
    // For example, 200 bytes of ASCII with maxChars 40 decode 164 characters; 40 are kept and "…
    // (200 bytes)" is added.
    if (i < text.size() || content.size() > taken)
        excerpt += u"… (%1 bytes)"_s.arg(QLocale::c().toString(content.size()));
    return excerpt;
}

}  // namespace korvel
