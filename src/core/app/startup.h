#pragma once

#include <QString>

namespace korvel {

struct AppState;

// What start-up found. When `error` is not empty the program shows it (it
// names the file at fault and the command that makes a data folder); the
// main window opens either way.
struct StartupResult {
    bool databaseReady = false;
    QString error;
};

// The start-up steps that read files and the settings row: the data folder,
// APP_PROVIDER.txt, the defaults of the shared values, and langque,
// lang_bill, have_vat and type_vat from velmsys. A missing or unreadable
// APP_PROVIDER.txt stops the steps after it.
StartupResult loadSharedValues(AppState& state, const QString& dataFolder);

}  // namespace korvel
