#pragma once

#include <QStringList>

namespace korvel {

// The main-menu commands that start-up and logout disable, in that order.
// Two of them (mmrep_ana_in, mmrep_ana_out) no flag ever enables again.
const QStringList& restrictedCommands();

}  // namespace korvel
