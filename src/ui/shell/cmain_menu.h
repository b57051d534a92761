#pragma once

#include "core/app/lang.h"

#include <QList>
#include <QString>

namespace korvel {

// One entry of the main menu, in menu order. A sub-menu lists before its
// entries; `parent` names the sub-menu an entry sits in (empty: the menu bar).
struct MenuEntry {
    enum class Kind { Submenu, Command, Heading, Separator };
    Kind kind = Kind::Command;
    QString name;  // component name, the object name of the action
    QString parent;
    QString design;  // the design caption
    Tr texts;        // captions for langque "0", "1", "2"; a null text keeps the design caption
    bool hidden = false;
};

const QList<MenuEntry>& mainMenuEntries();

}  // namespace korvel
