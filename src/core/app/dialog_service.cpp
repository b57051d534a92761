/*
 * Keeps one process-wide DialogService pointer and routes every message box and question through
 * it, choosing titles and texts by the screen language. Until setDialogService installs another, a
 * do-nothing service answers No and cancels every input, so code that runs without a screen never
 * blocks.
 */
#include "core/app/dialog_service.h"

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

class SilentDialogs final : public DialogService {
public:
    void information(const QString&, const QString&) override { }
    Answer question(const QString&, const QString&, Buttons, Answer) override { return Answer::No; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    void error(const QString&, const QString&) override { }
    std::optional<QString> chooseFile(const QString&, const QString&) override { return std::nullopt; }
};

SilentDialogs& silentService()
{
    static SilentDialogs silent;
    return silent;
}

// Function-local statics set the pointer to the silent service on first use, whatever order static
// objects are initialised in.
DialogService*& installed()
{
    static DialogService* service = &silentService();
    return service;
}

}  // namespace

DialogService& dialogs()
{
    return *installed();
}

void setDialogService(DialogService* service)
{
    // A null service falls back to the silent one, so dialogs() never dereferences null.
    installed() = service ? service : &silentService();
}

QString informationTitle()
{
    return caption(Tr {u"ข้อความ"_s, u"Information"_s, u"ຂໍ້ຄວາມ"_s});
}

QString questionTitle()
{
    return caption(Tr {u"ยืนยัน"_s, u"Confirm"_s, u"ຢືນຢັນ"_s});
}

QString errorTitle()
{
    return caption(Tr {u"ข้อผิดพลาด"_s, u"Error"_s, u"ຂໍ້ຜິດພາດ"_s});
}

void inform(const Tr& text)
{
    // Nothing is shown when messageText gives nullopt, that is, for the Other screen language or a
    // language with no text of its own.
    if (const auto shown = messageText(text, screenLang()))
        dialogs().information(informationTitle(), *shown);
}

void informText(const QString& text)
{
    dialogs().information(informationTitle(), text);
}

void showError(const QString& text)
{
    dialogs().error(errorTitle(), text);
}

Answer ask(const Tr& text, Buttons buttons, const std::optional<Tr>& title, Answer defaultAnswer)
{
    const QString boxTitle = title ? caption(*title) : questionTitle();
    return dialogs().question(boxTitle, caption(text), buttons, defaultAnswer);
}

Answer askBeforeDeleting(const Tr& text, Buttons buttons, const std::optional<Tr>& title)
{
    return ask(text, buttons, title, Answer::No);
}

}  // namespace korvel
