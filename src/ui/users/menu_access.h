#pragma once

#include "core/users/menu_permissions.h"

namespace korvel {

// Applies the flags of the account that logged in to the main menu (when
// there is one) and sets edit_granted from the document-editing flag.
void applyAccountFlags(const AccountFlags& flags);

// Logout: the restricted commands are disabled again, nobody is logged in and
// nobody may change saved documents.
void logoutFromMenu();

}  // namespace korvel
