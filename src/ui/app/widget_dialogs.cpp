/*
 * Carries out the dialog service with Qt's static message-box, input and file dialogs, each
 * parented to the application's active window. It turns their results into Answer values, or into
 * optionals where nullopt means the user cancelled.
 */
#include "ui/app/widget_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace korvel {

void WidgetDialogs::information(const QString& title, const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), title, text);
}

Answer WidgetDialogs::question(const QString& title, const QString& text, Buttons buttons, Answer defaultAnswer)
{
    QMessageBox::StandardButtons choice = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        choice |= QMessageBox::Cancel;
    // The Enter default is Yes or No as asked. A Cancel default falls back to No under YesNo,
    // where no Cancel button is shown.
    const QMessageBox::StandardButton enterPresses = defaultAnswer == Answer::Yes ? QMessageBox::Yes
                                                     : defaultAnswer == Answer::No || buttons == Buttons::YesNo
                                                         ? QMessageBox::No
                                                         : QMessageBox::Cancel;
    switch (QMessageBox::question(QApplication::activeWindow(), title, text, choice, enterPresses)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result maps to Cancel, also under YesNo.
    default: return Answer::Cancel;
    }
}

std::optional<QString> WidgetDialogs::inputText(const QString& title, const QString& prompt, const QString& proposed)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, proposed, &ok);
    // Cancelling gives nullopt, while accepting an empty text gives an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

void WidgetDialogs::error(const QString& title, const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), title, text);
}

std::optional<QString> WidgetDialogs::chooseFile(const QString& title, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
    // getOpenFileName returns an empty path on cancel, and that empty path becomes nullopt.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

}  // namespace korvel
