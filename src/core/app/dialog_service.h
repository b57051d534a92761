#pragma once

#include "core/app/lang.h"

#include <QString>

#include <optional>

namespace korvel {

enum class Answer { Yes, No, Cancel };
enum class Buttons { YesNo, YesNoCancel };

// Every message box, question and input dialog of the program goes through
// the installed DialogService. The program installs one that shows real
// boxes; tests install a scripted one that records what was shown and gives
// prepared answers.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void information(const QString& title, const QString& text) = 0;
    // `defaultAnswer` is the button Enter presses; a question whose Yes
    // deletes or drops something makes No the default.
    virtual Answer question(const QString& title, const QString& text, Buttons buttons, Answer defaultAnswer) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> inputText(const QString& title, const QString& prompt, const QString& proposed) = 0;
    // A failure the user cannot correct (a failed read, a missing file).
    virtual void error(const QString& title, const QString& text) = 0;
    // A file to open, chosen by the user among those `filter` names
    // ("Pictures (*.jpg *.png)"); nullopt when the user cancels.
    virtual std::optional<QString> chooseFile(const QString& title, const QString& filter) = 0;
};

// The installed service. Before anything is installed a silent one answers
// No and cancels every input.
DialogService& dialogs();
void setDialogService(DialogService* service);  // not owned; nullptr restores the silent one

// Box titles in the screen language.
QString informationTitle();
QString questionTitle();
QString errorTitle();

// Shows a language-chosen message: nothing for an unknown screen language or
// a language without a text of its own.
void inform(const Tr& text);
// Shows a text that is the same in every language. It is not chosen by
// language, so it shows whatever the screen language.
void informText(const QString& text);
// A failure box whatever the language (the text names what failed).
void showError(const QString& text);
// A question. With an unknown screen language the Thai text is asked, since
// a question cannot be skipped. Enter gives `defaultAnswer`.
Answer ask(const Tr& text, Buttons buttons = Buttons::YesNo, const std::optional<Tr>& title = std::nullopt,
    Answer defaultAnswer = Answer::Yes);
// A question whose Yes deletes something: Enter alone answers No.
Answer askBeforeDeleting(
    const Tr& text, Buttons buttons = Buttons::YesNo, const std::optional<Tr>& title = std::nullopt);

}  // namespace korvel
