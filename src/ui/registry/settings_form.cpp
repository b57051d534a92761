/*
 * Supplies the shared parts of settings screens. One part is a row of Edit, Save, Cancel, Refresh
 * and Exit buttons, whose enabled state flips between browsing and editing, together with their
 * captions. OptionGroups builds groups of radio buttons, each tied to a table column. It fills
 * them from a QSqlRecord through optionChoice and reads the checked ids back per column. Groups
 * must be added before load, select or choice can reach them.
 */
#include "ui/registry/settings_form.h"

#include "core/app/dialog_service.h"
#include "core/registry/shop_settings.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace korvel {

// Edit, Refresh and Exit work only while browsing, and Save and Cancel only while editing, so the
// two sets are never enabled together. All five buttons must exist first, as createEditCommands
// makes them.
void EditCommands::setEditing(bool editing) const
{
    edit->setEnabled(!editing);
    refresh->setEnabled(!editing);
    exit->setEnabled(!editing);
    save->setEnabled(editing);
    cancel->setEnabled(editing);
}

// The buttons are parented to `parent`, but the row itself has none, so the caller must put it
// into a layout. The stretch pushes Exit to the far end of the row.
QHBoxLayout* createEditCommands(QWidget* parent, EditCommands& commands)
{
    auto* row = new QHBoxLayout;
    const auto button = [&](QPushButton*& target, const QString& name) {
        target = new QPushButton(parent);
        target->setObjectName(name);
        target->setMinimumWidth(90);
        row->addWidget(target);
    };
    button(commands.edit, u"BitBtnEdit"_s);
    button(commands.save, u"BitBtnSave"_s);
    button(commands.cancel, u"BitBtnCancel"_s);
    button(commands.refresh, u"BitBtnRefresh"_s);
    row->addStretch();
    button(commands.exit, u"BitBtnExit"_s);
    return row;
}

// With LaoCaptions::English each Lao text copies the English one; with any other value the Lao
// text stays null.
QList<Caption> editCommandCaptions(LaoCaptions lao)
{
    const auto text = [lao](const QString& th, const QString& en) {
        return Tr {th, en, lao == LaoCaptions::English ? en : QString()};
    };
    return {
        {u"BitBtnEdit"_s, text(u"แ&ก้ไข"_s, u"&Edit"_s)},
        {u"BitBtnSave"_s, text(u"บัน&ทึก"_s, u"&Save"_s)},
        {u"BitBtnCancel"_s, text(u"&ยกเลิก"_s, u"&Cancel"_s)},
        {u"BitBtnRefresh"_s, text(u"Refresh"_s, u"Refresh"_s)},
        {u"BitBtnExit"_s, text(u"เ&ลิก"_s, u"E&xit"_s)},
    };
}

// Button ids run from 0 to choices - 1 in top-to-bottom order, and object names follow the same
// count, as name_0, name_1 and so on.
QGroupBox* OptionGroups::add(QWidget* parent, const QString& column, const QString& name, int choices)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    auto* buttons = new QButtonGroup(box);
    for (int i = 0; i < choices; ++i) {
        auto* item = new QRadioButton(box);
        item->setObjectName(name + u'_' + QString::number(i));
        buttons->addButton(item, i);
        layout->addWidget(item);
    }
    m_groups.append({column, box, buttons});
    return box;
}

// The search is linear and returns the first group with the column. The pointer points into
// m_groups, so it should not be kept across a later add.
const OptionGroups::Group* OptionGroups::find(const QString& column) const
{
    for (const Group& group : m_groups) {
        if (group.column == column)
            return &group;
    }
    return nullptr;
}

// An unknown column does nothing. A choice with no button, such as -1, leaves the group with
// nothing checked.
void OptionGroups::select(const QString& column, int choice)
{
    const Group* group = find(column);
    if (!group)
        return;
    if (QAbstractButton* item = group->buttons->button(choice)) {
        item->setChecked(true);
    } else if (QAbstractButton* checked = group->buttons->checkedButton()) {
        // Nothing chosen: clear the group without making it non-exclusive for good.
        group->buttons->setExclusive(false);
        checked->setChecked(false);
        group->buttons->setExclusive(true);
    }
}

// A column missing from the row reads as an empty string, which optionChoice turns into a choice
// given the group's button count.
void OptionGroups::load(const QSqlRecord& row)
{
    for (const Group& group : m_groups)
        select(group.column, optionChoice(row.value(group.column).toString(), int(group.buttons->buttons().size())));
}

// Gives -1 both for an unknown column and for a group with nothing checked.
int OptionGroups::choice(const QString& column) const
{
    const Group* group = find(column);
    return group ? group->buttons->checkedId() : -1;
}

// Pairs come in the order the groups were added, with -1 for any group left unchecked.
QList<std::pair<QString, int>> OptionGroups::choices() const
{
    QList<std::pair<QString, int>> chosen;
    for (const Group& group : m_groups)
        chosen.append({group.column, group.buttons->checkedId()});
    return chosen;
}

// Disabling a box also disables the radio buttons inside it.
void OptionGroups::setEnabled(bool enabled)
{
    for (const Group& group : m_groups)
        group.box->setEnabled(enabled);
}

void tellSettings(const Tr& text)
{
    informText(caption(text));
}

}  // namespace korvel
