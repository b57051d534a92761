/*
 * Maps each main-menu command name to a factory for its screen and a single-instance flag. Each
 * call to screenCommands builds and returns a new hash, so a caller that looks commands up often
 * should keep the result. Every factory except the one for mmref_print constructs a new window on
 * each call; mmref_print hands back TRef_Print::shared() instead. Some screen classes serve more
 * than one command, either as plain duplicates or with a mode argument that picks what they show.
 */
#include "ui/shell/screen_commands.h"

#include "ui/backoffice/cInstock.h"
#include "ui/backoffice/cRef_Print.h"
#include "ui/backoffice/ccheck_head.h"
#include "ui/backoffice/cmobile.h"
#include "ui/exchange/cexport_product.h"
#include "ui/pos/cPoke.h"
#include "ui/pos/cpos_quick.h"
#include "ui/registry/cRef_Cust_Sql.h"
#include "ui/registry/cRef_Office_Sql.h"
#include "ui/registry/cRef_Part_Sql.h"
#include "ui/registry/cRef_Sys_Sql.h"
#include "ui/registry/cRef_declare.h"
#include "ui/registry/cfscale.h"
#include "ui/registry/cfsuit_product.h"
#include "ui/registry/cref_exc_mon.h"
#include "ui/reports/cBest_Buy.h"
#include "ui/reports/cPoint.h"
#include "ui/reports/cProfit.h"
#include "ui/reports/cexpire_product.h"
#include "ui/reports/crStock_Card_All.h"
#include "ui/reports/crbuy_sale_lod_sn.h"
#include "ui/reports/crbuy_sale_name.h"
#include "ui/reports/crepSale.h"
#include "ui/reports/crep_profit.h"
#include "ui/reports/crepcust.h"
#include "ui/reports/crepsupply.h"
#include "ui/shell/caboutme.h"
#include "ui/users/cpassword_advance.h"

using namespace Qt::StringLiterals;

namespace korvel {

// Keys are case-sensitive (mmCheck_Head differs from mmcheck_head). Each name is inserted once
// here; QHash::insert on a repeated key would keep only the last factory.
QHash<QString, ScreenCommand> screenCommands()
{
    QHash<QString, ScreenCommand> commands;
    // The lambdas capture nothing and run only when the command is used, so no screen is built
    // while the table is filled. The second field is singleInstance, true here only for about,
    // pos_quick, outstock and scale.
    commands.insert(u"mmlogin1"_s, {[] { return new Tpassword_advance; }, false});
    commands.insert(u"mmabout_about"_s, {[] { return new TAboutMe; }, true});
    commands.insert(u"mmCheck_Head"_s, {[] { return new Tcheck_head; }, false});
    commands.insert(u"mmpos_quick"_s, {[] { return new Tpos_quick; }, true});
    // Two commands open the same screen type, and each call still builds its own window.
    commands.insert(u"mmcashdrawer"_s, {[] { return new Tpoke; }, false});
    commands.insert(u"mmcash"_s, {[] { return new Tpoke; }, false});
    // One print settings window for the run, shown again by its command.
    commands.insert(u"mmref_print"_s, {[] { return TRef_Print::shared(); }, false});
    commands.insert(u"mmref_short"_s, {[] { return new TRef_declare; }, false});
    commands.insert(u"mmref_office"_s, {[] { return new TRef_Office_Sql; }, false});
    commands.insert(u"mmref_sys"_s, {[] { return new TRef_Sys_Sql; }, false});
    commands.insert(u"mmref_exc_mon"_s, {[] { return new Tref_exc_mon; }, false});
    commands.insert(u"mmrep_sale_per"_s, {[] { return new Trepsale; }, false});
    commands.insert(u"mmrep_cust"_s, {[] { return new Trepcust; }, false});
    commands.insert(u"mmrep_supply"_s, {[] { return new Trepsupply; }, false});
    commands.insert(u"mmrep_pro"_s, {[] { return new Texport_product; }, false});
    // One report class serves two commands; the RankingMode argument chooses most bought or best
    // sold.
    commands.insert(u"mmrep_best_buy"_s, {[] { return new TBest_Buy(RankingMode::MostBought); }, false});
    commands.insert(u"mmrep_best_sale"_s, {[] { return new TBest_Buy(RankingMode::BestSold); }, false});
    commands.insert(u"mmrep_point"_s, {[] { return new TPoint; }, false});
    commands.insert(u"mmrep_expire"_s, {[] { return new Texpire_product; }, false});
    commands.insert(u"mmrep_in_out"_s, {[] { return new Tprofit; }, false});
    commands.insert(u"mmrep_profit"_s, {[] { return new Trep_profit; }, false});
    commands.insert(u"mmrep_stockcard"_s, {[] { return new TrStock_Card_All; }, false});
    commands.insert(u"mmrep_out_stock_date"_s, {[] { return new Trbuy_sale_name; }, false});
    // The same lot listing screen serves purchases and sales, chosen by LotListingMode.
    commands.insert(u"mmrep_in_stock_sn"_s, {[] { return new Trbuy_sale_lod_sn(LotListingMode::Purchases); }, false});
    commands.insert(u"mmrep_out_stock_sn"_s, {[] { return new Trbuy_sale_lod_sn(LotListingMode::Sales); }, false});
    commands.insert(u"mminstock"_s, {[] { return new Tinstock; }, false});
    commands.insert(u"mmoutstock"_s, {[] { return new Tmobile; }, true});
    commands.insert(u"mmref_product"_s, {[] { return new TRef_Part_Sql; }, false});
    commands.insert(u"mmproduct_group"_s, {[] { return new Tfsuit_product; }, false});
    commands.insert(u"mmref_customer"_s, {[] { return new TRef_Cust_Sql; }, false});
    commands.insert(u"mmref_supply"_s, {[] { return new TRef_Supply_Sql; }, false});
    commands.insert(u"mmref_sale"_s, {[] { return new TRef_Sale_Sql; }, false});
    commands.insert(u"mmref_scale"_s, {[] { return new Tfscale; }, true});
    return commands;
}

}  // namespace korvel
