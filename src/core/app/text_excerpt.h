#pragma once

#include <QByteArray>
#include <QString>

namespace korvel {

// What a message may quote of a file's content: the first `maxChars`
// characters, each one that is not printable (control characters, bytes that
// are not UTF-8) shown as '?', and "…" with the file's size when there is
// more. A message box stays short and readable whatever the file holds.
QString printableExcerpt(const QByteArray& content, int maxChars = 40);

}  // namespace korvel
