#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// The chat workspace's message boxes, titled by the caller ("promotion"). Neither waits for
// the agent: each opens window-modal, shows its text as plain text and deletes itself when
// closed.
// An information box with one OK button.
QMessageBox* showPromptInformation(QWidget* parent, const QString& title, const QString& text);
// A question with OK and Cancel, Cancel the default; `onOk` runs only when OK is chosen.
QMessageBox* confirmPrompt(QWidget* parent, const QString& title, const QString& text, std::function<void()> onOk);
