#pragma once

#include "ui/app/captions.h"

// The texts of the business-details, system-settings and exchange-rate screens.
namespace korvel::settings_texts {

// Business details (cRef_Office_Sql_texts.cpp).
const QList<Caption>& officeCaptions();
Tr officeNameEmpty();
Tr officeTooLong();
Tr officeSaveFailed();
Tr officeBadBranch();
Tr officeBranchFailed();
Tr officeLogoHint();  // %1: the logo's file
// Asked before a save that ends the program.
Tr officeSaveAndClose();

// System settings (cRef_Sys_Sql_texts.cpp).
const QList<Caption>& systemCaptions();
// The pattern of the numbers that follow each prefix field.
QString numberPattern(int field);
Tr systemNoStockCheck();
Tr systemBadPrefix();
Tr systemBadOtherPrefix();
Tr systemSaveFailed();
Tr systemCountersReminder();
Tr systemSaveAndClose();
Tr systemNoSettingsRow();

// Exchange rates (cref_exc_mon_texts.cpp).
const QList<Caption>& exchangeCaptions();
const QList<Tr>& exchangeColumnTitles();
Tr exchangeIncomplete();
Tr exchangeNameTooLong();
Tr exchangeBadRate();
Tr exchangeSaveFailed();

}  // namespace korvel::settings_texts
