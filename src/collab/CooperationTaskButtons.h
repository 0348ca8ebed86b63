#pragma once

#include <QString>

class QPushButton;
class QVBoxLayout;
class QWidget;

// The last row of the cooperation-task dialogs: a stretch, the first button ("submit"), "cancel"
// and a stretch. Returns the first button; `cancel` receives the other.
QPushButton* addCooperationTaskButtons(QWidget* owner, QVBoxLayout* layout, QPushButton** cancel);
