#include "ui/users/menu_access.h"

#include "core/app/app_state.h"
#include "ui/app/cmain.h"

namespace korvel {

void applyAccountFlags(const AccountFlags& flags)
{
    if (Tmain* window = Tmain::instance()) {
        for (const CommandState& state : menuStatesFor(flags))
            window->setCommandEnabled(state.command, state.enabled);
    }
    appState().edit_granted = flags[kEditDocumentsFlag - 1] ? 1 : 0;
}

void logoutFromMenu()
{
    if (Tmain* window = Tmain::instance())
        window->restrictMenu();
    AppState& state = appState();
    state.user_type = 0;
    state.edit_granted = 0;
}

}  // namespace korvel
