#pragma once

#include "core/app/lang.h"
#include "core/users/menu_permissions.h"
#include "ui/app/captions.h"

#include <QList>
#include <QString>

namespace korvel {

// The captions of the login window's controls, by object name.
const QList<Caption>& passwordAdvanceCaptions();

// The caption of the check box of a flag (1 to 30).
const Tr& flagCaption(int flag);

// The other texts of the login window.
struct PasswordAdvanceTexts {
    Tr adminType;
    Tr userType;
    Tr selectAll;
    Tr unselectAll;
    QString staffCodeColumn;
    QString staffNameColumn;
    QString greeting;        // followed by the account's name
    QString staffSeparator;  // between staff code and name on the salesperson label
    QString noStaffBefore;   // the Thai message around the missing staff code
    QString noStaffAfter;
    QString noStaffEnglish;
    Tr unknownStaff;
    Tr staffHasAccount;
    Tr passwordsDiffer;
    Tr onlyAdministrator;
    Tr cannotProcess;
    Tr deleteQuestion;
    Tr tooLong;
    Tr tooShort;
    Tr loginNameTaken;
    Tr lastAdministrator;
};
const PasswordAdvanceTexts& passwordAdvanceTexts();

// The message for a login whose staff code is not in the staff registry.
Tr noStaffMessage(const QString& staffNo);

}  // namespace korvel
