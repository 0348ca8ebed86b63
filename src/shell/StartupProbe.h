#pragma once

class QWidget;

// Start-up time is measured from outside (hyperfine): when the environment sets
// VELMORA_QUIT_WHEN_SHOWN, the program quits as soon as `window` has been
// painted for the first time. Does nothing otherwise.
void quitWhenShownIfAsked(QWidget* window);
