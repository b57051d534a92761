#pragma once

#include "ui/app/captions.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSqlRecord;
class QWidget;

// What the settings screens (business details, system settings, exchange
// rates) share: their five commands with a browsing and an editing state,
// their option groups, and how they show a message.
namespace korvel {

struct EditCommands {
    QPushButton* edit = nullptr;
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* refresh = nullptr;
    QPushButton* exit = nullptr;

    // Browsing: Edit, Refresh and Exit; editing: Save and Cancel.
    void setEditing(bool editing) const;
};

// The five commands in a row, named BitBtnEdit, BitBtnSave, BitBtnCancel,
// BitBtnRefresh and BitBtnExit.
QHBoxLayout* createEditCommands(QWidget* parent, EditCommands& commands);
// Their captions; `laoText` gives the Lao ones: the English texts, or none
// (the Thai texts show).
enum class LaoCaptions { Thai, English };
QList<Caption> editCommandCaptions(LaoCaptions lao);

// Groups of option buttons, each stored in a column as the position of the
// chosen button. The buttons of group `name` are named name_0, name_1, ...
class OptionGroups {
public:
    QGroupBox* add(QWidget* parent, const QString& column, const QString& name, int choices);
    // Selects in every group the button of the stored position; a group whose
    // value selects none shows no choice.
    void load(const QSqlRecord& row);
    void select(const QString& column, int choice);
    // The chosen position, -1 when none.
    int choice(const QString& column) const;
    QList<std::pair<QString, int>> choices() const;
    void setEnabled(bool enabled);

private:
    struct Group {
        QString column;
        QGroupBox* box = nullptr;
        QButtonGroup* buttons = nullptr;
    };
    const Group* find(const QString& column) const;
    QList<Group> m_groups;
};

// Shows a message of a settings screen. The settings screens are where a
// wrong language setting is put right, so their messages show with any
// language setting: an unknown one shows the Thai text.
void tellSettings(const Tr& text);

}  // namespace korvel
