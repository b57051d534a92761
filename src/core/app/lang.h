#pragma once

#include <QString>

#include <optional>

namespace korvel {

// Languages of the screens (velmsys.langque) and of printed documents
// (velmsys.lang_bill): "0" Thai, "1" English, "2" Lao. Any other value is
// Other: screens keep their Thai design texts and language-chosen messages
// are not shown.
enum class Lang { Thai, English, Lao, Other };

Lang langFromCode(const QString& code);

// The screen language of this run (appState().langque).
Lang screenLang();

// One text in the three languages. The Thai text is the design text. A null
// English or Lao text means "nothing of its own": captions fall back to Thai,
// messages are not shown. Write the Thai text again where a message shows the
// Thai text in that language.
struct Tr {
    QString th;
    QString en;
    QString lo;
};

// Caption for a language: Thai for Thai and Other; English or Lao when given,
// else Thai.
QString caption(const Tr& text, Lang lang);
inline QString caption(const Tr& text)
{
    return caption(text, screenLang());
}

// Message for a language, or nullopt when nothing is to be shown (Other, or
// no text in that language).
std::optional<QString> messageText(const Tr& text, Lang lang);

// The same text in every language.
inline Tr sameInAll(const QString& text)
{
    return Tr {text, text, text};
}

}  // namespace korvel
