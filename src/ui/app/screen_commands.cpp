/*
 * Builds the table from menu command names to screen factories. Each entry holds a lambda that
 * makes the screen, plus a flag, so no window exists until a caller runs the factory. Every
 * factory except the print settings one makes a new window on each run. Two names, mmcashdrawer
 * and mmcash, both make a Tpoke.
 */
#include "ui/app/screen_commands.h"

#include "ui/app/caboutme.h"
#include "ui/backoffice/cRef_Print.h"
#include "ui/backoffice/ccheck_head.h"
#include "ui/pos/cPoke.h"
#include "ui/pos/cpos_quick.h"
#include "ui/registry/cRef_Cust_Sql.h"
#include "ui/registry/cRef_declare.h"
#include "ui/registry/cfscale.h"
#include "ui/users/cpassword_advance.h"

using namespace Qt::StringLiterals;

namespace korvel {

QHash<QString, ScreenCommand> screenCommands()
{
    // A fresh hash is built on each call, so a caller may change its copy without touching
    // another's.
    QHash<QString, ScreenCommand> commands;
    commands.insert(u"mmlogin1"_s, {[] { return new Tpassword_advance; }, false});
    commands.insert(u"mmabout_about"_s, {[] { return new TAboutMe; }, true});
    commands.insert(u"mmCheck_Head"_s, {[] { return new Tcheck_head; }, false});
    commands.insert(u"mmpos_quick"_s, {[] { return new Tpos_quick; }, true});
    commands.insert(u"mmcashdrawer"_s, {[] { return new Tpoke; }, false});
    commands.insert(u"mmcash"_s, {[] { return new Tpoke; }, false});
    // One print settings window for the run, shown again by its command.
    commands.insert(u"mmref_print"_s, {[] { return TRef_Print::shared(); }, false});
    commands.insert(u"mmref_short"_s, {[] { return new TRef_declare; }, false});
    commands.insert(u"mmref_customer"_s, {[] { return new TRef_Cust_Sql; }, false});
    commands.insert(u"mmref_supply"_s, {[] { return new TRef_Supply_Sql; }, false});
    commands.insert(u"mmref_sale"_s, {[] { return new TRef_Sale_Sql; }, false});
    commands.insert(u"mmref_scale"_s, {[] { return new Tfscale; }, true});
    return commands;
}

}  // namespace korvel
