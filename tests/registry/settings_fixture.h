#pragma once

// What the tests of the settings screens share: controls found by name,
// clicks and typing as a user does them, the settings row as stored, and the
// program's end replaced by a count.
#include "scripted_dialogs.h"
#include "temp_data_folder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace korvel::test {

template <typename T = QWidget> T* child(QWidget& screen, const QString& name)
{
    T* found = screen.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

void click(QWidget& screen, const QString& name);
// Replaces a field's text by typing it.
void typeInto(QWidget& screen, const QString& name, const QString& text);
bool isChecked(QWidget& screen, const QString& name);

// Every column of the settings row with its storage class, "name=value:type".
QStringList settingsDump();
QString setting(const QString& column);

// Counts the program's ends while it lives, instead of ending the program.
class ProgramEnds {
public:
    ProgramEnds();
    ~ProgramEnds();
    int count = 0;
};

}  // namespace korvel::test
