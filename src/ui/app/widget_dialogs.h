#pragma once

#include "core/app/dialog_service.h"

namespace korvel {

// The dialog service of the running program: real message boxes and input
// dialogs over the active window.
class WidgetDialogs final : public DialogService {
public:
    void information(const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text, Buttons buttons, Answer defaultAnswer) override;
    std::optional<QString> inputText(const QString& title, const QString& prompt, const QString& proposed) override;
    void error(const QString& title, const QString& text) override;
    std::optional<QString> chooseFile(const QString& title, const QString& filter) override;
};

}  // namespace korvel
