#include "basics/TransientLink.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace {

// Writes (or, for 0, removes) the window's WM_TRANSIENT_FOR on the toolkit's own connection to
// its display: a request the toolkit sends afterwards (a minimise) reaches the window manager
// after the change.
bool writeTransientFor(QWindow* window, xcb_window_t owner)
{
    if (!window || !window->handle() || !QX11Info::isPlatformX11())
        return false;
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (owner)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &owner);
    else
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(connection);
    return true;
}

} // namespace

bool TransientLink::cut(QWindow* window)
{
    return window && window->isVisible() && window->transientParent() && writeTransientFor(window, 0);
}

void TransientLink::restore(QWindow* window)
{
    if (!window || !window->isVisible())
        return; // mapped again later, with the link
    if (QWindow* owner = window->transientParent(); owner && owner->handle())
        writeTransientFor(window, static_cast<xcb_window_t>(owner->winId()));
}
