/*
 * Holds the run's main menu and an optional end-of-program hook as file-wide pointers. endProgram
 * prefers the hook, then the registered menu, and otherwise quits the application.
 */
#include "ui/app/main_menu.h"

#include <QCoreApplication>

namespace korvel {

namespace {
MainMenu* g_menu = nullptr;
std::function<void()> g_endProgramHook;
}  // namespace

MainMenu* mainMenu()
{
    return g_menu;
}

void setMainMenu(MainMenu* menu)
{
    g_menu = menu;
}

void endProgram()
{
    if (g_endProgramHook)
        g_endProgramHook();
    else if (g_menu)
        g_menu->endProgram();
    else
        QCoreApplication::quit();
}

void setEndProgramHook(std::function<void()> hook)
{
    g_endProgramHook = std::move(hook);
}

}  // namespace korvel
