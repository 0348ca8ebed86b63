#pragma once

#include <QString>

class QWidget;

// The quality windows' information box with one OK button: window-modal over `parent`,
// opened without waiting for the agent, deleted when closed. Its text is plain text.
void showQualityInformation(QWidget* parent, const QString& title, const QString& text);

// The same box telling the agent that nothing went out (no connection): a message not sent, an
// action not done.
void showNotSentOffline(QWidget* parent);
void showNotDoneOffline(QWidget* parent);
