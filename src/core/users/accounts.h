#pragma once

#include "core/app/lang.h"
#include "core/users/menu_permissions.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvel {

class Db;

// Login names and passwords are at most as long as the login-name column.
inline constexpr int kMaxLoginLength = 16;
// A password is at least this long.
inline constexpr int kMinPasswordLength = 4;

// One row of market. `passwd` is the stored Argon2id hash, never a password.
struct Account {
    QString usrname;
    QString passwd;
    QString name;
    QString per_no;
    QString type_user;  // "1" administrator, "2" ordinary user
    AccountFlags flags {};

    bool isAdministrator() const { return type_user.trimmed().toInt() == 1; }
};

// Every account, in per_no order.
QList<Account> readAccounts(Db& db);

// The position of the first account (in the list's order) whose login name
// equals `name` whatever the letter case and whose password is `password`.
std::optional<qsizetype> findLogin(const QList<Account>& accounts, const QString& name, const QString& password);

// The staff name of a staff code, or nullopt when the staff registry has no
// such code.
std::optional<QString> staffName(Db& db, const QString& staffNo);

// The staff and the name of the account that the salesperson prompt accepts:
// the login name (blanks trimmed) and the password must match exactly.
struct Salesperson {
    QString staffNo;
    QString name;
};
std::optional<Salesperson> matchSalesperson(Db& db, const QString& name, const QString& password);

// True while the administrator account "admin" still has the password a new
// data file is made with.
bool hasDefaultAdminPassword(Db& db);

// How many accounts are administrators.
int administratorCount(Db& db);

// What the account panel saves.
struct AccountInput {
    QString per_no;
    QString name;
    QString usrname;
    QString password;
    QString passwordAgain;
    int type_user = 2;  // a new account is an ordinary user unless chosen otherwise
    AccountFlags flags {};
};

// The account being changed in edit mode (as it was when Edit was chosen).
struct EditedAccount {
    QString usrname;  // the key of the update
    bool wasAdministrator = false;
};

// Why a Save is refused, in the order the checks are made.
enum class SaveProblem {
    None,
    UnknownStaff,      // add: the staff code is not in the staff registry
    StaffHasAccount,   // the staff code already has another account
    EmptyLoginName,    // nothing is said; the panel stays as it is
    TooLong,           // login name or password longer than kMaxLoginLength
    PasswordTooShort,  // a new password shorter than kMinPasswordLength
    PasswordsDiffer,
    LoginNameTaken,     // another account has that login name (any letter case)
    LastAdministrator,  // edit would leave no administrator
};

// Checks a Save: `edited` is empty when adding.
SaveProblem checkSave(Db& db, const AccountInput& input, const std::optional<EditedAccount>& edited);

// The columns a Save writes. In edit mode an empty password keeps the stored
// hash; otherwise the password is stored as a new hash.
bool saveAccount(Db& db, const AccountInput& input, const std::optional<EditedAccount>& edited, const Tr& failure);

// Deletes the account of a staff code.
bool deleteAccount(Db& db, const QString& staffNo, const Tr& failure);

}  // namespace korvel
