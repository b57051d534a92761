/*
 * Turns an account's flags into main-menu state. applyAccountFlags enables or disables each
 * command that menuStatesFor lists and sets edit_granted from flag kEditDocumentsFlag.
 * logoutFromMenu restricts the menu and zeroes user_type and edit_granted. With no main menu, only
 * appState changes.
 */
#include "ui/users/menu_access.h"

#include "core/app/app_state.h"
#include "ui/app/main_menu.h"

namespace korvel {

void applyAccountFlags(const AccountFlags& flags)
{
    if (MainMenu* menu = mainMenu()) {
        for (const CommandState& state : menuStatesFor(flags))
            menu->setCommandEnabled(state.command, state.enabled);
    }
    appState().edit_granted = flags[kEditDocumentsFlag - 1] ? 1 : 0;
}

void logoutFromMenu()
{
    if (MainMenu* menu = mainMenu())
        menu->restrictMenu();
    AppState& state = appState();
    state.user_type = 0;
    state.edit_granted = 0;
}

}  // namespace korvel
