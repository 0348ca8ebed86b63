#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The chat workspace's information box: one OK button, the text shown as plain text. It
// opens without waiting for the agent and deletes itself when closed.
QMessageBox* showChatInformation(QWidget* parent, const QString& title, const QString& text);
