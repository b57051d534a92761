/*
 * Maps stored language codes to Lang and picks a language's text from a Tr. A caption always gives
 * some text, while a message may give none.
 */
#include "core/app/lang.h"

#include "core/app/app_state.h"

namespace korvel {

Lang langFromCode(const QString& code)
{
    if (code == QLatin1StringView("0"))
        return Lang::Thai;
    if (code == QLatin1StringView("1"))
        return Lang::English;
    if (code == QLatin1StringView("2"))
        return Lang::Lao;
    return Lang::Other;
}

Lang screenLang()
{
    return langFromCode(appState().langque);
}

QString caption(const Tr& text, Lang lang)
{
    switch (lang) {
    // A null English or Lao text falls back to Thai. A text that is empty but not null is kept as
    // empty.
    case Lang::English: return text.en.isNull() ? text.th : text.en;
    case Lang::Lao: return text.lo.isNull() ? text.th : text.lo;
    case Lang::Thai:
    case Lang::Other: break;
    }
    return text.th;
}

std::optional<QString> messageText(const Tr& text, Lang lang)
{
    const QString* chosen = nullptr;
    switch (lang) {
    case Lang::Thai: chosen = &text.th; break;
    case Lang::English: chosen = &text.en; break;
    case Lang::Lao: chosen = &text.lo; break;
    case Lang::Other: return std::nullopt;
    }
    // Unlike caption, a missing text gives nullopt rather than the Thai text, so the message is
    // not shown.
    if (chosen->isNull())
        return std::nullopt;
    return *chosen;
}

}  // namespace korvel
