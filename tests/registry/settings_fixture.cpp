/*
 * Helpers that drive the settings screens the way a user does and read back what they stored.
 * Controls are found by object name through child, which stops the run when a name is missing.
 * Clicks and keys go through QTest, so the screens' own handlers run. The settings table is read
 * over a separate Db connection.
 */
#include "settings_fixture.h"

#include "core/db/connection.h"
#include "ui/app/main_menu.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace korvel::test {

void click(QWidget& screen, const QString& name)
{
    QAbstractButton* button = child<QAbstractButton>(screen, name);
    // A disabled button ignores a click, so the run stops here rather than let a test pass on a
    // click that did nothing.
    if (!button->isEnabled())
        qFatal("%s is disabled", qPrintable(name));
    // Radio buttons take a click on their mark or text only.
    const QPoint mark(8, button->height() / 2);
    // A null point makes QTest click the centre, which suits push buttons.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->isCheckable() ? mark : QPoint());
}

void typeInto(QWidget& screen, const QString& name, const QString& text)
{
    QLineEdit* box = child<QLineEdit>(screen, name);
    box->setFocus();
    box->selectAll();
    // Selecting all and one Backspace empty the box first, so the typed text replaces what was
    // there.
    QTest::keyClick(box, Qt::Key_Backspace);
    // Thai letters come as key events that carry only their text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool isChecked(QWidget& screen, const QString& name)
{
    return child<QAbstractButton>(screen, name)->isChecked();
}

QStringList settingsDump()
{
    Db db(u"check"_s);
    QSqlQuery query = db.select(u"select * from velmsys"_s);
    QList<QSqlRecord> rows;
    while (query.next())
        rows << query.record();
    // All rows are read and the select is finished before each column's storage class is asked for
    // by a further query on the same connection.
    query.finish();
    QStringList dump;
    for (const QSqlRecord& record : std::as_const(rows)) {
        for (int i = 0; i < record.count(); ++i) {
            const QString column = record.fieldName(i);
            dump << column + u'=' + record.value(i).toString() + u':'
                        + db.scalar(u"select "_s + korvel::storageClassOf(db.engine(), column) + u" from velmsys"_s)
                              .toString();
        }
    }
    return dump;
}

QString setting(const QString& column)
{
    Db db(u"check"_s);
    return db.scalar(u"select "_s + column + u" from velmsys where of_id = 1"_s).toString();
}

ProgramEnds::ProgramEnds()
{
    // While this object lives, each end of the program adds one to count; the destructor then
    // installs an empty hook.
    setEndProgramHook([this] { ++count; });
}

ProgramEnds::~ProgramEnds()
{
    setEndProgramHook({});
}

}  // namespace korvel::test
