/*
 * Sets the texts of a window's controls for one language. applyCaptions looks up each caption's
 * object by name in the window, picks the text (design text or translated caption), and hands it
 * to setObjectText. setObjectText chooses the setter from the object's type, falling back to a tab
 * page's tab text.
 */
#include "ui/app/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace korvel {

bool setObjectText(QObject* object, const QString& text)
{
    // The order of the casts matters: every label, group box, menu and line edit is also a
    // QWidget, so the generic QWidget branch must stay last. Check boxes are QAbstractButtons and
    // take the button branch.
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
        group->setTitle(text);
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        edit->setPlaceholderText(text);
    } else if (auto* page = qobject_cast<QWidget*>(object)) {
        // A page of a tab widget: its tab text.
        QWidget* stack = page->parentWidget();
        // A page added to a QTabWidget is parented to the tab widget's internal stack, so the tab
        // widget is the page's grandparent. Any other widget gets false here.
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->indexOf(page) < 0)
            return false;
        tabs->setTabText(tabs->indexOf(page), text);
    } else {
        return false;
    }
    return true;
}

void applyCaptions(QWidget* window, const QList<Caption>& captions, Lang lang)
{
    for (const Caption& entry : captions) {
        // The design text is used only for Lang::Other and only where one is given. Every other
        // case goes through caption() with the language.
        const QString text = lang == Lang::Other && !entry.design.isNull() ? entry.design : caption(entry.text, lang);
        // A caption named after the window itself sets the title, so the window's own name is
        // never searched among its children.
        if (entry.objectName == window->objectName()) {
            window->setWindowTitle(text);
            continue;
        }
        if (QObject* object = window->findChild<QObject*>(entry.objectName))
            setObjectText(object, text);
    }
}

}  // namespace korvel
