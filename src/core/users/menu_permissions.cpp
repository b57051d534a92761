#include "core/users/menu_permissions.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QStringList& restrictedCommands()
{
    static const QStringList commands = {
        u"mmCheck_Head"_s,     u"mmchoose_database"_s, u"mmcut"_s,           u"mminstock"_s,
        u"mmoutstock"_s,       u"mmpos_quick"_s,       u"mmpos_sql"_s,       u"mmcashdrawer"_s,
        u"mmcredit_note"_s,    u"mmorder"_s,           u"mmquotation"_s,     u"mmpbill"_s,
        u"mmrbill"_s,          u"mmcash"_s,            u"mmref_product"_s,   u"mmref_how"_s,
        u"mmproduct_group"_s,  u"mmref_customer"_s,    u"mmref_supply"_s,    u"mmref_sale"_s,
        u"mmref_scale"_s,      u"mmref_scale_mix"_s,   u"mmref_short"_s,     u"mmref_exc_mon"_s,
        u"mmref_print"_s,      u"mmref_office"_s,      u"mmref_sys"_s,       u"mmrep_product"_s,
        u"mmrep_buy"_s,        u"mmrep_sale"_s,        u"mmrep_cust"_s,      u"mmrep_supply"_s,
        u"mmrep_sale_person"_s, u"mmrep_in_out"_s,     u"mmrep_profit"_s,    u"mmrep_stockcard"_s,
        u"mmrep_ana_in"_s,     u"mmrep_ana_out"_s,     u"mmrep_ana_name"_s,  u"mmrep_ana_cust"_s,
        u"mmrep_ana_group_supply"_s, u"mmrep_ana_group"_s, u"mmprint_barcode"_s, u"mmprint_cheque"_s,
        u"mmexport"_s,
    };
    return commands;
}

}  // namespace korvel
