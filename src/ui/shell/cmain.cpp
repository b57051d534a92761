/*
 * Main window whose menus come from the mainMenuEntries() table. Each entry becomes a sub-menu,
 * action or separator, and actions and sub-menus are kept by component name. Start-up then loads
 * shared values, opens the window's connection when the database is ready, sets captions in the
 * screen language and disables restricted commands. A chosen command goes through runCommand,
 * which finds the command's ScreenCommand by name and opens its window. A single-instance window
 * is opened again only after the first one closes. Closing drops the connection, makes a backup,
 * reports the result and emits finished().
 */
#include "ui/shell/cmain.h"

#include "core/app/app_state.h"
#include "core/app/backup.h"
#include "core/app/clock.h"
#include "core/app/data_home.h"
#include "core/app/dialog_service.h"
#include "core/app/startup.h"
#include "core/db/connection.h"
#include "core/users/menu_permissions.h"
#include "ui/shell/cmain_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

// Set by the constructor; the destructor clears it only while it still points at that window.
Tmain* g_instance = nullptr;

// Shown when a single-instance command is chosen while its window is still open.
const QString kAlreadyOpen = u"มีหน้านี้เปิดอยู่ ต้องปิดก่อน...."_s;

}  // namespace

// The order matters: the menu actions must exist before runStartup, because captions and
// restrictions are applied to them by name.
Tmain::Tmain(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    setMainMenu(this);
    setObjectName(u"Tmain"_s);
    setWindowTitle(u"Korvel"_s);
    createLayout();
    m_screens = screenCommands();
    runStartup();
}

// Each registration is removed only if it still points here, so a newer window's registration is
// not cleared.
Tmain::~Tmain()
{
    if (g_instance == this)
        g_instance = nullptr;
    if (mainMenu() == this)
        setMainMenu(nullptr);
}

Tmain* Tmain::instance()
{
    return g_instance;
}

// Parents are looked up in m_menus while the table is walked, so a parent must come before its
// children. An unknown parent gives nullptr, and the entry then goes on the menu bar. A separator
// without a parent is dropped.
void Tmain::createLayout()
{
    move(1, 1);
    resize(1007, 30);
    for (const MenuEntry& entry : mainMenuEntries()) {
        QMenu* parentMenu = entry.parent.isEmpty() ? nullptr : m_menus.value(entry.parent);
        QAction* action = nullptr;
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            if (parentMenu)
                parentMenu->addSeparator();
            continue;
        case MenuEntry::Kind::Submenu: {
            QMenu* menu = parentMenu ? parentMenu->addMenu(entry.design) : menuBar()->addMenu(entry.design);
            menu->setObjectName(entry.name);
            m_menus.insert(entry.name, menu);
            action = menu->menuAction();
            break;
        }
        case MenuEntry::Kind::Heading:
        case MenuEntry::Kind::Command:
            action = parentMenu ? parentMenu->addAction(entry.design) : menuBar()->addAction(entry.design);
            break;
        }
        // Hidden entries are still created and registered; they are only made invisible.
        action->setObjectName(entry.name);
        action->setVisible(!entry.hidden);
        // A heading is bold and disabled, so it works as a label that cannot be chosen.
        if (entry.kind == MenuEntry::Kind::Heading) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
            action->setEnabled(false);
        }
        if (entry.kind == MenuEntry::Kind::Command) {
            const QString name = entry.name;
            // The name is captured by value, so each action passes its own name to runCommand.
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
        }
        m_commands.insert(entry.name, action);
    }
}

// An error is both kept for startupError() and shown. Captions and restrictions are applied even
// when the database is not ready and m_db stays empty.
void Tmain::runStartup()
{
    AppState& state = appState();
    const StartupResult result = loadSharedValues(state, defaultDataFolder());
    if (!result.error.isEmpty()) {
        m_startupError = result.error;
        showError(result.error);
    }
    if (result.databaseReady)
        m_db = std::make_unique<Db>(u"Tmain"_s);
    applyMenuCaptions();
    restrictMenu();
}

// Picks the th, en or lo text for the screen language. A null text, such as a Tr member left as
// {}, keeps the design caption. A sub-menu's caption is set as its QMenu title; every other
// entry's is set on its action.
void Tmain::applyMenuCaptions()
{
    const Lang lang = screenLang();
    if (lang == Lang::Other)
        return;  // the design captions stay
    for (const MenuEntry& entry : mainMenuEntries()) {
        QAction* action = m_commands.value(entry.name);
        if (!action)
            continue;
        const QString& text = lang == Lang::Thai      ? entry.texts.th
                              : lang == Lang::English ? entry.texts.en
                                                      : entry.texts.lo;
        if (text.isNull())
            continue;
        if (QMenu* menu = m_menus.value(entry.name))
            menu->setTitle(text);
        else
            action->setText(text);
    }
}

void Tmain::endProgram()
{
    close();
}

QAction* Tmain::command(const QString& name) const
{
    return m_commands.value(name);
}

void Tmain::setCommandEnabled(const QString& name, bool enabled)
{
    if (QAction* action = m_commands.value(name))
        action->setEnabled(enabled);
}

// Names that have no action are ignored by setCommandEnabled.
void Tmain::restrictMenu()
{
    for (const QString& name : restrictedCommands())
        setCommandEnabled(name, false);
}

void Tmain::setScreenCommand(const QString& name, ScreenCommand command)
{
    m_screens.insert(name, std::move(command));
}

// The QPointer becomes null once its window is deleted, so a closed single-instance window reports
// nullptr here.
QWidget* Tmain::openScreen(const QString& name) const
{
    return m_singleScreens.value(name).data();
}

// Exit is handled here and is not looked up. An unknown name, an empty create function or a null
// result does nothing. WA_DeleteOnClose deletes the window when it closes, which clears its
// QPointer and lets the command open a new window.
void Tmain::runCommand(const QString& name)
{
    if (name == u"mmEXIT"_s) {
        close();
        return;
    }
    const auto found = m_screens.constFind(name);
    if (found == m_screens.constEnd() || !found->create)
        return;
    if (found->singleInstance && m_singleScreens.value(name)) {
        informText(kAlreadyOpen);
        return;
    }
    QWidget* screen = found->create();
    if (!screen)
        return;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    if (found->singleInstance)
        m_singleScreens.insert(name, screen);
    screen->show();
    screen->raise();
    screen->activateWindow();
}

// The connection is released before the backup is made. The event is always accepted, so closing
// cannot be cancelled, and finished() is emitted last.
void Tmain::closeEvent(QCloseEvent* event)
{
    m_db.reset();
    makeBackup();
    showBackupAdvice();
    event->accept();
    Q_EMIT finished();
}

// Nothing is reported when no backup was attempted. Otherwise it reports success with the target
// path, or the backup's notice when its Thai text is set, or else the failure caption. The result
// is kept for showBackupAdvice.
void Tmain::makeBackup()
{
    const AppState& state = appState();
    m_closingBackup = makeClosingBackup(state.db_path, state.data_folder, today());
    if (!m_closingBackup.attempted)
        return;
    if (m_closingBackup.ok)
        informText(u"Copy Susceed..... to "_s + QDir::toNativeSeparators(m_closingBackup.target));
    else if (!m_closingBackup.notice.th.isEmpty())
        inform(m_closingBackup.notice);
    else
        showError(caption(m_closingBackup.failure));
}

void Tmain::showBackupAdvice()
{
    const AppState& state = appState();
    // Advice is shown only after an attempted backup and takes that backup's result into account.
    if (m_closingBackup.attempted)
        inform(backupAdvice(state.db_path, state.data_folder, m_closingBackup));
}

}  // namespace korvel
