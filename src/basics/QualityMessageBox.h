#pragma once

#include <QString>

class QWidget;

// The quality windows' information box with one OK button: window-modal over `parent`,
// opened without waiting for the agent, deleted when closed. Its text is plain text.
void showQualityInformation(QWidget* parent, const QString& title, const QString& text);
