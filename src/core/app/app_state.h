#pragma once

#include <QString>

namespace korvel {

// The shared values of one run of the program. The main window sets them at
// start-up; the login sets the login state; screens read them when they open.
// Text values hold the settings exactly as stored ("0"/"1" flags and the like).
struct AppState {
    QString data_folder;  // the data folder, with a trailing separator
    QString db_path;      // database file named by APP_PROVIDER.txt
    QString db_library;   // kept for reference; SQLite is linked in
    QString db_kind = QStringLiteral("3");
    QString db_charset = QStringLiteral("ISO 10646");
    QString branch_no = QStringLiteral("000");
    QString langque;    // "0" Thai, "1" English, "2" Lao screens
    QString lang_bill;  // language of printed documents
    QString have_vat;   // "0" lump-sum tax, "1" VAT
    QString type_vat;   // "0" prices exclude VAT, "1" include it
    double vat_rate = 7.0;
    int doc_kind = 0;  // handed by a menu command to a document screen
    QString print_caller;
    QString view1 = QStringLiteral("0");
    QString line4 = QStringLiteral("1");
    QString view2 = QStringLiteral("1");
    QString browse_mode = QStringLiteral("0");
    QString new_doc_pickers = QStringLiteral("1");

    // Report modes handed to the report screens by the menu.
    int best_buy_mode = 0;
    QString report_mode;

    // Login state.
    int user_type = 1;  // 0 nobody, 1 administrator, 2 ordinary user
    QString login_name;
    QString user_staff_no;
    QString user_staff_name;
    QString sale_person_no;
    QString sale_person_name;
    int edit_granted = 0;
};

// The one AppState of the process.
AppState& appState();

}  // namespace korvel
