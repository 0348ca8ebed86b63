/*
 * Hands the keyboard to top-level windows as they appear, over an X connection separate from Qt's.
 * The constructor subscribes to changes among the root window's children; a socket notifier and a
 * timer then both lead to readEvents(), which empties the event queue. Each mapped window that is
 * not override-redirect is judged by its properties, given the focus or not, and then marked as
 * seen. Without a display the connection stays null and nothing is watched.
 */
#include "WindowManagerStandIn.h"

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t kInputHint = 1; // WM_HINTS flags: the input field is set

} // namespace

WindowManagerStandIn::WindowManagerStandIn(QObject* parent) : QObject(parent)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, and that object must be released too.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // This mask only listens. Top-level windows are children of the root, so their maps are
    // reported here.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WindowManagerStandIn::readEvents);
    // Events the library read while waiting for a reply wait in its queue, not on the socket.
    auto* queued = new QTimer(this);
    connect(queued, &QTimer::timeout, this, &WindowManagerStandIn::readEvents);
    queued->start(20);
}

WindowManagerStandIn::~WindowManagerStandIn()
{
    // The notifier must go before the disconnect closes the descriptor it watches.
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

void WindowManagerStandIn::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent by another client: 147 without 0x80 is 19, a map notify.
        if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // Menus and tooltips are override-redirect: window managers leave them alone, so they
            // are never marked as seen.
            if (!mapped->override_redirect)
                windowMapped(mapped->window);
        }
        std::free(event);
    }
}

void WindowManagerStandIn::windowMapped(std::uint32_t window)
{
    if (takesTheKeyboard(window)) {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_discard_reply(m_connection, xcb_get_input_focus(m_connection).sequence); // a round trip
    }
    xcb_flush(m_connection);
    // Marked last, whichever way the decision went.
    m_seen.insert(window);
}

bool WindowManagerStandIn::takesTheKeyboard(std::uint32_t window) const
{
    bool takes = true;
    const xcb_get_property_cookie_t userTime =
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 0, 1);
    const xcb_get_property_cookie_t hints =
        xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 2);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, userTime, nullptr)) {
        // A missing property has length 0, so the window keeps the default and takes the keyboard.
        if (xcb_get_property_value_length(reply) >= 4) {
            std::uint32_t time = 0;
            std::memcpy(&time, xcb_get_property_value(reply), 4);
            takes = time != 0;
        }
        std::free(reply);
    }
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, hints, nullptr)) {
        if (xcb_get_property_value_length(reply) >= 8) {
            std::uint32_t fields[2] = {0, 0};
            std::memcpy(fields, xcb_get_property_value(reply), 8);
            // Flags 1 with input 0 refuses the keyboard; with flags 0 the input field is not set
            // and is ignored.
            if ((fields[0] & kInputHint) && fields[1] == 0)
                takes = false;
        }
        std::free(reply);
    }
    return takes;
}

std::uint32_t WindowManagerStandIn::atom(const char* name) const
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr);
    const std::uint32_t found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
}

quintptr WindowManagerStandIn::focusedWindow() const
{
    if (!m_connection)
        return 0;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    const quintptr window = reply ? reply->focus : 0;
    std::free(reply);
    return window;
}
