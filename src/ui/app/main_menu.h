#pragma once

#include <QString>

#include <functional>

namespace korvel {

// The main menu as a screen reaches it. Screens change what the menu allows
// (logging in and out) without knowing the main window that holds it: the
// window registers itself here while it exists.
class MainMenu {
public:
    virtual ~MainMenu() = default;
    virtual void setCommandEnabled(const QString& name, bool enabled) = 0;
    // Disables every restricted command (start-up and logout).
    virtual void restrictMenu() = 0;
    // Closes the main window as the exit command does, so the backup is made.
    virtual void endProgram() = 0;
};

// The menu of the run; nullptr while there is no main window.
MainMenu* mainMenu();
void setMainMenu(MainMenu* menu);

// Ends the program: a screen whose saved settings take effect only at the
// next start calls it. Without a main window the application quits. Tests
// replace what it does; an empty hook restores the real one.
void endProgram();
void setEndProgramHook(std::function<void()> hook);

}  // namespace korvel
