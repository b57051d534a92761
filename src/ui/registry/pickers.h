#pragma once

#include "core/registry/parties.h"

#include <functional>
#include <optional>

class QWidget;

// The pickers the documents open to choose a party: each runs the party's
// registry screen modally in picker mode and hands back the party shown when
// the user closed it, or nothing when the user cancelled.
namespace korvel {

// Who opens the staff picker: the purchase document (flag "1") or the sales
// document (flag "2").
enum class StaffPickerUse { PurchaseDocument, SalesDocument };

std::optional<Customer> pickCustomer(QWidget* parent);
std::optional<Supplier> pickSupplier(QWidget* parent);
std::optional<StaffMember> pickStaffMember(QWidget* parent, StaffPickerUse use);

// Tests of the screens that open a picker replace the user's choice: the
// hook is given the registry table ("customer", "supply", "sale") and returns
// the code picked, or nullopt for a cancelled picker. An empty function
// restores the real screens.
using PickerHook = std::function<std::optional<QString>(const QString& table)>;
void setPickerHook(PickerHook hook);

}  // namespace korvel
