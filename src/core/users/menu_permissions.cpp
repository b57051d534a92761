/*
 * Maps each account flag (columns ac1 and up) to the menu commands it governs, and turns an
 * account's flags into a list of command states for the menu. restrictedCommands is kept as its
 * own list and is not built from the flag table. Some commands in the table, such as mmlan and
 * mmpos, do not appear in it. menuStatesFor walks the flags in order and adds states for the
 * commands of each one.
 */
#include "core/users/menu_permissions.h"

using namespace Qt::StringLiterals;

namespace korvel {

const QStringList& restrictedCommands()
{
    // This is a function-local static built on the first call, so the returned reference stays
    // valid for the rest of the run.
    static const QStringList commands = {
        u"mmCheck_Head"_s,
        u"mmchoose_database"_s,
        u"mmcut"_s,
        u"mminstock"_s,
        u"mmoutstock"_s,
        u"mmpos_quick"_s,
        u"mmpos_sql"_s,
        u"mmcashdrawer"_s,
        u"mmcredit_note"_s,
        u"mmorder"_s,
        u"mmquotation"_s,
        u"mmpbill"_s,
        u"mmrbill"_s,
        u"mmcash"_s,
        u"mmref_product"_s,
        u"mmref_how"_s,
        u"mmproduct_group"_s,
        u"mmref_customer"_s,
        u"mmref_supply"_s,
        u"mmref_sale"_s,
        u"mmref_scale"_s,
        u"mmref_scale_mix"_s,
        u"mmref_short"_s,
        u"mmref_exc_mon"_s,
        u"mmref_print"_s,
        u"mmref_office"_s,
        u"mmref_sys"_s,
        u"mmrep_product"_s,
        u"mmrep_buy"_s,
        u"mmrep_sale"_s,
        u"mmrep_cust"_s,
        u"mmrep_supply"_s,
        u"mmrep_sale_person"_s,
        u"mmrep_in_out"_s,
        u"mmrep_profit"_s,
        u"mmrep_stockcard"_s,
        u"mmrep_ana_in"_s,
        u"mmrep_ana_out"_s,
        u"mmrep_ana_name"_s,
        u"mmrep_ana_cust"_s,
        u"mmrep_ana_group_supply"_s,
        u"mmrep_ana_group"_s,
        u"mmprint_barcode"_s,
        u"mmprint_cheque"_s,
        u"mmexport"_s,
    };
    return commands;
}

const QStringList& commandsOfFlag(int flag)
{
    // Entry flag-1 holds the commands of column ac<flag>. Empty entries, such as ac5 and ac9, give
    // no states. The array has kFlagCount entries, so any entry left out of the initializer is
    // empty and its flag governs no command.
    static const std::array<QStringList, kFlagCount> table = {{
        {u"mmCheck_Head"_s},                   // ac1
        {u"mmchoose_database"_s, u"mmlan"_s},  // ac2
        {u"mmexport"_s, u"mmt_product_count"_s, u"mmt_buy_sale"_s, u"mmr_product_import"_s,
            u"mmr_product_ref"_s},                                              // ac3
        {u"mmcut"_s},                                                           // ac4
        {},                                                                     // ac5: shown only
        {u"mminstock"_s},                                                       // ac6
        {u"mmcash"_s, u"mmcashdrawer"_s},                                       // ac7
        {u"mmoutstock"_s},                                                      // ac8
        {},                                                                     // ac9: edit_granted
        {u"mmcredit_note"_s},                                                   // ac10
        {u"mmorder"_s},                                                         // ac11
        {u"mmquotation"_s},                                                     // ac12
        {u"mmpbill"_s},                                                         // ac13
        {u"mmrbill"_s},                                                         // ac14
        {u"mmpos"_s, u"mmpos_quick"_s, u"mmpos_sql"_s},                         // ac15
        {u"mmref_product"_s, u"mmref_how"_s, u"mmproduct_group"_s},             // ac16
        {u"mmref_customer"_s},                                                  // ac17
        {u"mmref_supply"_s},                                                    // ac18
        {u"mmref_sale"_s},                                                      // ac19
        {u"mmref_scale"_s, u"mmref_scale_mix"_s},                               // ac20
        {u"mmref_short"_s},                                                     // ac21
        {u"mmref_print"_s},                                                     // ac22
        {u"mmref_office"_s},                                                    // ac23
        {u"mmref_sys"_s, u"mmref_exc_mon"_s},                                   // ac24
        {u"mmrep_product"_s, u"mmrep_in_stock_sn"_s, u"mmrep_out_stock_sn"_s},  // ac25
        {u"mmrep_buy"_s, u"mmrep_sale"_s},                                      // ac26
        {u"mmrep_cust"_s, u"mmrep_supply"_s, u"mmrep_sale_person"_s},           // ac27
        {u"mmrep_in_out"_s, u"mmrep_profit"_s},                                 // ac28
        {u"mmrep_stockcard"_s, u"mmrep_ana_name"_s, u"mmrep_ana_cust"_s, u"mmrep_ana_group_supply"_s,
            u"mmrep_ana_group"_s},                    // ac29
        {u"mmprint_barcode"_s, u"mmprint_cheque"_s},  // ac30
    }};
    // A flag out of range, such as 0 or a negative one, gets this empty list instead of reading
    // outside the table.
    static const QStringList none;
    if (flag < 1 || flag > kFlagCount)
        return none;
    return table[static_cast<size_t>(flag - 1)];
}

QList<CommandState> menuStatesFor(const AccountFlags& flags)
{
    QList<CommandState> states;
    for (int flag = 1; flag <= kFlagCount; ++flag) {
        const bool allowed = flags[static_cast<size_t>(flag - 1)];
        // When the POS flag is clear, only mmpos is disabled, and the other commands listed for
        // that flag get no state at all. When it is set, all of its commands are enabled, mmpos
        // included.
        if (flag == kPosFlag && !allowed) {
            states.append({u"mmpos"_s, false});
            continue;
        }
        // States follow flag order, then table order. Example: with flag 7 set, the list gets
        // {mmcash, true} and then {mmcashdrawer, true}.
        for (const QString& command : commandsOfFlag(flag))
            states.append({command, allowed});
    }
    return states;
}

}  // namespace korvel
