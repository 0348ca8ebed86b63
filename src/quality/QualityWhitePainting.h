#pragma once

class QWidget;

// The quality windows' background: after the standard painting, the whole widget white
// (no outline).
void paintQualityWindowWhite(QWidget* window);
