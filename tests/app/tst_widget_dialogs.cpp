// The program's real question boxes: Enter presses the default button the
// caller named, so a question that deletes cannot be answered Yes by Enter alone.
#include "core/app/dialog_service.h"
#include "ui/app/widget_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using korvel::Answer;
using korvel::Buttons;

// Runs the program's real QMessageBox through WidgetDialogs for every button set and default.
class TestWidgetDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enterPressesTheDefault_data();
    void enterPressesTheDefault();
};

void TestWidgetDialogs::enterPressesTheDefault_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("defaultAnswer");
    // The rows cover every possible default for both button sets.
    QTest::newRow("yes/no, Yes") << Buttons::YesNo << Answer::Yes;
    QTest::newRow("yes/no, No") << Buttons::YesNo << Answer::No;
    QTest::newRow("yes/no/cancel, Yes") << Buttons::YesNoCancel << Answer::Yes;
    QTest::newRow("yes/no/cancel, No") << Buttons::YesNoCancel << Answer::No;
    QTest::newRow("yes/no/cancel, Cancel") << Buttons::YesNoCancel << Answer::Cancel;
}

void TestWidgetDialogs::enterPressesTheDefault()
{
    QFETCH(Buttons, buttons);
    QFETCH(Answer, defaultAnswer);
    korvel::WidgetDialogs dialogs;
    bool pressed = false;
    // question() blocks in the box's modal loop, so Return has to come from a timer. The timer
    // checks every 10 ms for the visible modal box, and `pressed` makes sure the key is sent only
    // once.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || pressed)
            return;
        pressed = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer.start(10);

    const Answer answer = dialogs.question(u"Confirm"_s, u"Delete?"_s, buttons, defaultAnswer);

    // `pressed` proves a box was actually shown and answered by Return, not closed some other way.
    QVERIFY(pressed);
    QCOMPARE(answer, defaultAnswer);
}

QTEST_MAIN(TestWidgetDialogs)
#include "tst_widget_dialogs.moc"
