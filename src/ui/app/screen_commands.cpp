#include "ui/app/screen_commands.h"

#include "ui/app/caboutme.h"
#include "ui/backoffice/cRef_Print.h"

using namespace Qt::StringLiterals;

namespace korvel {

QHash<QString, ScreenCommand> screenCommands()
{
    QHash<QString, ScreenCommand> commands;
    commands.insert(u"mmabout_about"_s, {[] { return new TAboutMe; }, true});
    // One print settings window for the run, shown again by its command.
    commands.insert(u"mmref_print"_s, {[] { return TRef_Print::shared(); }, false});
    return commands;
}

}  // namespace korvel
