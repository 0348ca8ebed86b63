#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// The boxes of the knowledge views: shown without waiting (no event loop of their own), texts
// as plain text, deleted when closed.

// An information box with an OK button.
QMessageBox* showKnowledgeInformation(QWidget* parent, const QString& title, const QString& text);
// An information box with OK and Cancel; onOk runs when the agent answers OK.
QMessageBox* askKnowledgeConfirmation(QWidget* parent, const QString& title, const QString& text,
                                      std::function<void()> onOk);
