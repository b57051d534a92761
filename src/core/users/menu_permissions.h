#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace korvel {

// The main-menu commands that start-up and logout disable, in that order.
// Two of them (mmrep_ana_in, mmrep_ana_out) no flag ever enables again.
const QStringList& restrictedCommands();

// The thirty permission flags of an account (market.ac1 ... ac30): index 0
// is ac1. Any non-zero stored value counts as allowed.
inline constexpr int kFlagCount = 30;
using AccountFlags = std::array<bool, kFlagCount>;

// The menu commands one flag governs, by flag number (1 to 30). A flag that
// governs nothing (ac5, ac9) gives an empty list.
const QStringList& commandsOfFlag(int flag);

// The flag that enables the point-of-sale menu. Not allowed, it disables the
// menu itself alone: its commands keep their state but cannot be reached.
inline constexpr int kPosFlag = 15;
// The flag that grants changing saved documents (edit_granted); no command.
inline constexpr int kEditDocumentsFlag = 9;

// One command's state after a login.
struct CommandState {
    QString command;
    bool enabled = false;
};

// What applying an account's flags does to the menu, flag 1 to 30 in turn.
QList<CommandState> menuStatesFor(const AccountFlags& flags);

}  // namespace korvel
