#pragma once

class QString;
class QWidget;

// The program's named looks (the green action button, the blue switch buttons, the screen
// capture's tools, ...). The rules of the style sheet ":/qss/velmora" are filed under the object
// name their selector names ("QPushButton#loginGreenButton:hover" under "loginGreenButton"), and
// a widget given a look gets that name and those rules as its own style sheet. Only these
// widgets go through a style sheet: under a sheet on the whole application every widget did (its
// rules matched again at every polish and change of state, with caches kept for each widget).
// A name the sheet does not style only names the widget. GUI thread.
void setNamedLook(QWidget* widget, const QString& name);

// The rules filed under a name, each with its own selector; empty for a name the sheet does not
// style.
QString namedLookRules(const QString& name);
