#pragma once

#include "core/registry/registry_rules.h"

#include <QStringList>

namespace korvel {

// Saves the five quantity thresholds of the price levels into the first row
// of scale (the row readScaleThresholds reads), in one write. Each text must
// be a number of 0 or more; a refusal names the level (1 to 5) in `column`.
// No row to update is a failure.
RegistryOutcome saveScaleThresholds(Db& db, const QStringList& texts);

}  // namespace korvel
