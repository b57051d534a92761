#pragma once

#include "core/users/menu_permissions.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace korvel {
class Tmain;
}

namespace korvel::test {

class TempDataFolder;

// Flags with the given flag numbers (1 to 30) allowed.
AccountFlags flagsOf(const QList<int>& allowed);

// Adds an account row with its password stored as a hash, as the account
// panel stores it.
void addAccount(const TempDataFolder& folder, const QString& usrname, const QString& password, const QString& staffNo,
    const QString& name, const QString& typeUser, const AccountFlags& flags);

// A command can be chosen when it and every sub-menu it sits in are enabled.
bool reachable(QAction* action);
bool reachable(const Tmain& window, const QString& command);

// The visible login window, if one is open.
QWidget* openLoginWindow();

// Every text value of every table that contains one of `secrets`, as
// "table.column: value". Empty when no password is stored in clear.
QStringList clearTextFindings(const TempDataFolder& folder, const QStringList& secrets);

}  // namespace korvel::test
