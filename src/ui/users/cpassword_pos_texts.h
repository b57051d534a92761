#pragma once

#include "core/app/lang.h"
#include "ui/app/captions.h"

#include <QList>

namespace korvel {

// The captions of the salesperson prompt's controls, by object name.
const QList<Caption>& passwordPosCaptions();

// No account matches the typed name and password.
const Tr& salespersonNotFound();
// The third failed attempt: the prompt closes refused.
const Tr& salespersonRefused();

}  // namespace korvel
