/*
 * Declares the caption table that TRef_Print applies by object name.
 */
#pragma once

#include "ui/app/captions.h"

namespace korvel {

const QList<Caption>& refPrintCaptions();

}  // namespace korvel
