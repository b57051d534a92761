#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace korvel {

// How a menu command opens its screen: `create` makes a new window (it may
// first set shared values such as doc_kind); a single-instance screen refuses
// to open while one is open.
struct ScreenCommand {
    std::function<QWidget*()> create;
    bool singleInstance = false;
};

// The screens of the main menu, by command name. A command whose screen does
// not exist yet is absent and opens nothing.
QHash<QString, ScreenCommand> screenCommands();

}  // namespace korvel
