#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The chat workspace's information box: one OK button, the text shown as plain text. It
// opens without waiting for the agent and deletes itself when closed.
QMessageBox* showChatInformation(QWidget* parent, const QString& title, const QString& text);

// What the agent did could not go out: no connection is up. A message, a picture, a voice clip
// or a file offer (not sent, shown or stored), or an operation on a chat (accept, reject, close,
// transfer, block: nothing changed). The same words wherever it happens.
QMessageBox* showNotSent(QWidget* parent);
QMessageBox* showNotDone(QWidget* parent);
