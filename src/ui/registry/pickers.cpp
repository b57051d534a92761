/*
 * Opens a registry screen as an application-modal window, waits in a local event loop until it
 * emits closed, then reads the party of the handed-over code through a fresh Db. A hook set with
 * setPickerHook takes the place of the screen entirely and supplies the code itself.
 */
#include "ui/registry/pickers.h"

#include "core/db/connection.h"
#include "ui/registry/cRef_Cust_Sql.h"

#include <QEventLoop>

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

PickerHook& pickerHook()
{
    static PickerHook hook;
    return hook;
}

// Runs a registry screen modally in picker mode; the code of the row it
// handed over at closing.
template <typename Screen> std::optional<QString> runPicker(QWidget* parent, const QString& table, const QString& flag)
{
    // The hook is given only the table name; the picker flag is not passed to it.
    if (pickerHook())
        return pickerHook()(table);
    Screen screen(parent);
    screen.setPickerFlag(flag);
    screen.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&screen, &RegistryForm::closed, &loop, &QEventLoop::quit);
    screen.show();
    // Blocks here, with events still processed, until closeEvent emits closed; the screen lives on
    // this stack, so it outlives the loop and handedKey can be read afterwards.
    loop.exec();
    return screen.handedKey();
}

}  // namespace

void setPickerHook(PickerHook hook)
{
    // Setting an empty function makes pickerHook() test false, so runPicker opens the real screens
    // again.
    pickerHook() = std::move(hook);
}

std::optional<Customer> pickCustomer(QWidget* parent)
{
    const auto code = runPicker<TRef_Cust_Sql>(parent, u"customer"_s, u"1"_s);
    if (!code)
        return std::nullopt;
    Db db(u"pickCustomer"_s);
    return findCustomer(db, *code);
}

std::optional<Supplier> pickSupplier(QWidget* parent)
{
    const auto code = runPicker<TRef_Supply_Sql>(parent, u"supply"_s, u"1"_s);
    if (!code)
        return std::nullopt;
    Db db(u"pickSupplier"_s);
    return findSupplier(db, *code);
}

std::optional<StaffMember> pickStaffMember(QWidget* parent, StaffPickerUse use)
{
    const QString flag = use == StaffPickerUse::PurchaseDocument ? u"1"_s : u"2"_s;
    const auto code = runPicker<TRef_Sale_Sql>(parent, u"sale"_s, flag);
    if (!code)
        return std::nullopt;
    Db db(u"pickStaffMember"_s);
    return findStaffMember(db, *code);
}

}  // namespace korvel
