/*
 * Implements the recording dialog service. Construction installs it, and destruction uninstalls it
 * only while it is still the installed service, so an older instance ending can't unhook a newer
 * one. Every box passes through record, which appends to shown before calling onShow. The
 * answering methods then pop their own queue, falling back to No or cancel when the queue is
 * empty.
 */
#include "scripted_dialogs.h"

namespace korvel::test {

ScriptedDialogs::ScriptedDialogs()
{
    setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    if (&dialogs() == this)
        setDialogService(nullptr);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown& box : shown)
        result << box.text;
    return result;
}

QString ScriptedDialogs::lastText() const
{
    return shown.isEmpty() ? QString() : shown.last().text;
}

bool ScriptedDialogs::sawText(const QString& text) const
{
    return texts().contains(text);
}

void ScriptedDialogs::record(Kind kind, const QString& title, const QString& text, Answer defaultAnswer)
{
    shown.append({kind, title, text, defaultAnswer});
    if (onShow)
        onShow(shown.last());
}

void ScriptedDialogs::information(const QString& title, const QString& text)
{
    record(Kind::Information, title, text);
}

Answer ScriptedDialogs::question(const QString& title, const QString& text, Buttons, Answer defaultAnswer)
{
    record(Kind::Question, title, text, defaultAnswer);
    if (answers.isEmpty())
        return Answer::No;
    return answers.dequeue().value_or(defaultAnswer);
}

std::optional<QString> ScriptedDialogs::inputText(const QString& title, const QString& prompt, const QString&)
{
    record(Kind::Input, title, prompt);
    return inputs.isEmpty() ? std::nullopt : inputs.dequeue();
}

void ScriptedDialogs::error(const QString& title, const QString& text)
{
    record(Kind::Error, title, text);
}

std::optional<QString> ScriptedDialogs::chooseFile(const QString& title, const QString& filter)
{
    // The filter is stored in the text field, so tests see it through texts().
    record(Kind::File, title, filter);
    return files.isEmpty() ? std::nullopt : files.dequeue();
}

}  // namespace korvel::test
