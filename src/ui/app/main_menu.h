#pragma once

#include <QString>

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
};

// The menu of the run; nullptr while there is no main window.
MainMenu* mainMenu();
void setMainMenu(MainMenu* menu);

}  // namespace korvel
