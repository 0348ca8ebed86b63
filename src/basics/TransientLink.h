#pragma once

class QWindow;

// The link through which an X window manager keeps a dialog above the window it belongs to
// (the dialog is "transient for" that window). A window manager that minimises a dependant
// minimises the window it depends on with it; a dialog that is to be minimised alone has the
// link cut for that time and restored once it shows again. The toolkit writes the link only
// when it maps a window, so these write it on the display themselves, on the toolkit's own
// connection (the display the program was started on, `-display` too). Elsewhere than on an X
// display (the offscreen platform of tests) they do nothing.
class TransientLink {
public:
    // Makes the window one of the program's group on the display rather than a dependant of
    // its transient parent. Returns whether the link was cut (an X display, a mapped window).
    static bool cut(QWindow* window);
    // Makes the window a dependant of its transient parent again.
    static void restore(QWindow* window);
};
