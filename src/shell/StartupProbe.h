#pragma once

class QWidget;

// Start-up is measured from outside (hyperfine, the maps test): when the environment sets
// VELMORA_QUIT_WHEN_SHOWN, the program quits as soon as `window` has been painted for the
// first time; when it sets VELMORA_MAPS_WHEN_SHOWN to a file name, the program writes its
// memory map (/proc/self/maps: the libraries it has loaded) to that file at that moment.
// Does nothing otherwise.
void quitWhenShownIfAsked(QWidget* window);
