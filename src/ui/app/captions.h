#pragma once

#include "core/app/lang.h"

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace korvel {

// One caption of a screen: the object name of the control and its texts.
// A screen keeps its captions as a table in its own *_texts.cpp file and
// applies it once when it is created. `design` is needed only where the
// screen sets a Thai text of its own over its design text: an unknown
// langque shows the design text.
struct Caption {
    QString objectName;
    Tr text;
    QString design = {};
};

// Sets each control's text for the language: the window title when the name
// is the window's own, else the text of the action, button, label, group box,
// menu, check box or tab page of that name (a line edit gets it as its hint).
// English and Lao fall back to the Thai text where they have none; an unknown
// language shows the design texts.
void applyCaptions(QWidget* window, const QList<Caption>& captions, Lang lang);
inline void applyCaptions(QWidget* window, const QList<Caption>& captions)
{
    applyCaptions(window, captions, screenLang());
}

// Sets the text of one object by its kind; false when the kind has no text.
bool setObjectText(QObject* object, const QString& text);

}  // namespace korvel
