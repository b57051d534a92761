#pragma once

#include "core/db/connection.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <array>
#include <optional>

// The shop-wide settings of the one settings row (velmsys where of_id = 1):
// the business details that head the printed documents, and the system
// settings that the till, the documents and the prints read when they open.
// Every save changes exactly that row; no row to change is a failure.
namespace korvel {

// The settings row as it stands, or an empty record when there is none.
QSqlRecord readSettingsRow(Db& db);

// Updates the settings row inside a write; throws (the write rolls back)
// when there is no settings row to change.
void updateSettingsRow(Tx& tx, const Row& values);

// ---- Business details ----

// A field of the business details: its column and how many characters it takes.
struct BusinessField {
    QString column;
    int maxLength = 0;
};
// of_name, of_taxid, of_add1, of_add2, of_add4, of_zip, of_tel, of_fax, of_email.
const QList<BusinessField>& businessFields();

// The details by column (the columns of businessFields()).
using BusinessDetails = QList<std::pair<QString, QString>>;

enum class BusinessRefusal { None, NameEmpty, TooLong };
BusinessRefusal checkBusinessDetails(const BusinessDetails& details);

// Writes the details, and `branchInForce` (the branch code of the run) into
// both of_no and of_branch.
WriteResult saveBusinessDetails(Db& db, const BusinessDetails& details, const QString& branchInForce);

// A branch code is three digits: "000" is the head office.
bool isBranchCode(const QString& code);
// Makes `code` the current branch (of_no). The caller has checked it.
WriteResult setCurrentBranch(Db& db, const QString& code);

// ---- System settings ----

// The document-number prefixes the screen edits, by field: prefix1 to
// prefix4 (sales and purchases, without and with VAT), then the purchase
// orders' prefix (written into prefix5 and prefix6) and the quotations'
// prefix (prefix7 and prefix8).
inline constexpr int kPrefixFields = 6;
using Prefixes = std::array<QString, kPrefixFields>;
// The columns a prefix field is written into.
QStringList prefixColumnsOf(int field);
// The column a prefix field is read from.
QString prefixColumnOf(int field);
// The kind digit of the numbers that follow a prefix field: 1, 2, 3, 4, 5, 7.
int prefixKindOf(int field);

// A prefix is part of every document number, 11 characters in all: letters,
// digits and signs of plain ASCII, without blanks. The first four are exactly
// four characters; the other two may be empty or up to four.
bool isPrefixCharacter(QChar c);
bool isValidPrefix(int field, const QString& prefix);
// The first field whose prefix is refused, or -1.
int firstRefusedPrefix(const Prefixes& prefixes);

// An option of the system settings: a group of choices stored as the
// position of the chosen one, "0", "1", ...
struct OptionSetting {
    QString column;
    int choices = 0;
};
// have_vat, type_vat, langque, lang_bill, fg_stock, com_port (the drawer
// port 0 to 8), pos_chk_stk, skin_business, pos_pass, auto_mix, touch, skin_rent.
const QList<OptionSetting>& systemOptions();
// The choice a stored value selects, or -1 when it selects none.
int optionChoice(const QString& stored, int choices);
// The value stored for a choice: its position, or `stored` unchanged when no
// valid choice is made (a group is never written as "-1").
QString optionValue(int choice, int choices, const QString& stored);

// The drawer port the screen shows: the port file's, or com_port when the
// file is missing or holds no port of the settings; -1 when neither has one.
int shownDrawerPort(const QString& dataFolder, const QString& comPort);

struct SystemSettings {
    Prefixes prefixes;
    // Chosen position by column of systemOptions(); -1 or absent: none.
    QList<std::pair<QString, int>> choices;
};

struct SystemSave {
    WriteResult result;
    bool prefixesChanged = false;   // a series starts under a new head
    bool taxSystemChanged = false;  // documents move to the other kinds
    // The counters must be set up again for the new heads.
    bool countersNeedSetUp() const { return prefixesChanged || taxSystemChanged; }
};

// Writes the settings row and, when a drawer port is chosen, the drawer port
// file, in one write: the file is replaced last, and put back as it was when
// the database does not commit. Prefixes must have been checked.
SystemSave saveSystemSettings(Db& db, const SystemSettings& settings, const QString& dataFolder);

}  // namespace korvel
