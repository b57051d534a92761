#include "ui/app/screen_commands.h"

#include "ui/app/caboutme.h"

using namespace Qt::StringLiterals;

namespace korvel {

QHash<QString, ScreenCommand> screenCommands()
{
    QHash<QString, ScreenCommand> commands;
    commands.insert(u"mmabout_about"_s, {[] { return new TAboutMe; }, true});
    return commands;
}

}  // namespace korvel
