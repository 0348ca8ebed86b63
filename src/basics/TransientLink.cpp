#include "basics/TransientLink.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace {

// Writes (or, for 0, removes) the window's WM_TRANSIENT_FOR on a connection of its own, and
// waits until the server has it: a request the toolkit sends afterwards (a minimise) reaches
// the window manager after the change.
bool writeTransientFor(QWindow* window, xcb_window_t owner)
{
    if (!window || !window->handle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (owner)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &owner);
    else
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // a round trip
    xcb_disconnect(connection);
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
