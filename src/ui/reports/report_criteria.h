#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QWidget;

namespace korvel {

class Db;

// The criteria controls the report screens share.

// A group of `items` radio buttons named name_1 ... name_n (the group's
// captions name them so), laid out in `columns`; the first is chosen. The
// button group gives the chosen position.
QGroupBox* radioGroup(QWidget* parent, const QString& name, int items, QButtonGroup* buttons, int columns);

// A date field "dd/mm/yyyy" with the calendar year (the year the documents
// carry) and a calendar, set to today.
QDateEdit* dateField(QWidget* parent, const QString& name);

// True when the period's start is not after its end; else says so.
bool checkPeriod(const QDateEdit* from, const QDateEdit* to);

// A branch list: "all" ("ทั้งหมด", English and Lao "All") then the branches
// of a header table. The chosen branch, or empty for all, is branchOf().
QComboBox* branchList(QWidget* parent, const QString& name, Db& db, const QString& headerTable);
QString branchOf(const QComboBox* list);

}  // namespace korvel
