/*
 * Provides helpers for report criteria widgets: radio groups with numbered ids, date fields that
 * start on today, a check that a period is in order, and a branch list whose first entry stands
 * for every branch.
 */
#include "ui/reports/report_criteria.h"

#include "core/app/clock.h"
#include "core/app/dialog_service.h"
#include "core/app/lang.h"
#include "core/reports/report_rows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace korvel {

QGroupBox* radioGroup(QWidget* parent, const QString& name, int items, QButtonGroup* buttons, int columns)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    // Button i gets id i and the object name name_(i+1), placed row by row. With 7 items in 4
    // columns, item 5 goes to row 1, column 1.
    for (int i = 0; i < items; ++i) {
        auto* item = new QRadioButton(group);
        item->setObjectName(name + u'_' + QString::number(i + 1));
        buttons->addButton(item, i);
        grid->addWidget(item, i / columns, i % columns);
    }
    // Button 0 starts checked, so items must be at least 1.
    buttons->button(0)->setChecked(true);
    return group;
}

QDateEdit* dateField(QWidget* parent, const QString& name)
{
    auto* field = new QDateEdit(today(), parent);
    field->setObjectName(name);
    field->setDisplayFormat(u"dd/MM/yyyy"_s);
    field->setCalendarPopup(true);
    return field;
}

bool checkPeriod(const QDateEdit* from, const QDateEdit* to)
{
    // Equal dates pass, giving a one-day period.
    if (from->date() <= to->date())
        return true;
    inform(Tr {u"วันที่เริ่มต้นต้องไม่เกินวันที่สิ้นสุด"_s, u"The start date is after the end date."_s, u"ວັນທີເລີ່ມຕົ້ນຕ້ອງບໍ່ເກີນວັນທີສິ້ນສຸດ"_s});
    return false;
}

QComboBox* branchList(QWidget* parent, const QString& name, Db& db, const QString& headerTable)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // The first entry carries an empty string, which branchOf returns for it. Every other entry
    // carries its branch name as its data.
    list->addItem(caption(Tr {u"ทั้งหมด"_s, u"All"_s, u"All"_s}), QString());
    for (const QString& branch : branchesOf(db, headerTable))
        list->addItem(branch, branch);
    return list;
}

QString branchOf(const QComboBox* list)
{
    return list->currentData().toString();
}

}  // namespace korvel
