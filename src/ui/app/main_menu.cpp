#include "ui/app/main_menu.h"

namespace korvel {

namespace {
MainMenu* g_menu = nullptr;
}

MainMenu* mainMenu()
{
    return g_menu;
}

void setMainMenu(MainMenu* menu)
{
    g_menu = menu;
}

}  // namespace korvel
