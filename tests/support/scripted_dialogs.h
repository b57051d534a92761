#pragma once

#include "core/app/dialog_service.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace korvel::test {

// A dialog service for tests: records every box shown and answers from
// prepared queues. Installs itself while it lives.
class ScriptedDialogs final : public DialogService {
public:
    enum class Kind { Information, Question, Input, Error, File };
    struct Shown {
        Kind kind;
        QString title;
        QString text;
        Answer defaultAnswer = Answer::Yes;  // of a question: the button Enter presses
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the next questions (No when none is left). A nullopt answer
    // is Enter pressed: the question's default button.
    QQueue<std::optional<Answer>> answers;
    // Answers for the next input dialogs (cancel when none is left; nullopt cancels).
    QQueue<std::optional<QString>> inputs;
    // Answers for the next file choosers (cancel when none is left; nullopt cancels).
    QQueue<std::optional<QString>> files;
    // Called whenever a box is shown, e.g. to check the state at that moment.
    std::function<void(const Shown&)> onShow;

    QList<Shown> shown;
    QStringList texts() const;  // every text shown, in order
    QString lastText() const;
    bool sawText(const QString& text) const;
    void clear() { shown.clear(); }

    void information(const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text, Buttons buttons, Answer defaultAnswer) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt, const QString& proposed) override;
    void error(const QString& title, const QString& text) override;
    std::optional<QString> chooseFile(const QString& title, const QString& filter) override;

private:
    void record(Kind kind, const QString& title, const QString& text, Answer defaultAnswer = Answer::Yes);
};

}  // namespace korvel::test
