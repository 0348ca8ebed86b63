#pragma once
// The keyboard rule of a desktop's window manager, on the test's X display (Xvfb runs none): as
// a window manager with focus-stealing prevention does, it gives the keyboard to every top-level
// window that is mapped, unless the window asks to be shown without it (a "_NET_WM_USER_TIME" of
// 0, or "WM_HINTS" saying it takes no input). Without it no window of a test ever takes the
// keyboard from another, whatever it asks for.

#include <QObject>
#include <QSet>

#include <cstdint>

struct xcb_connection_t;
class QSocketNotifier;

class WindowManagerStandIn : public QObject {
    Q_OBJECT

public:
    explicit WindowManagerStandIn(QObject* parent = nullptr);
    ~WindowManagerStandIn() override;

    bool isRunning() const { return m_connection != nullptr; }
    // Whether the map of the window (its X id) has been seen and decided on.
    bool hasSeen(quintptr window) const { return m_seen.contains(window); }
    // The window that has the keyboard now, as the X server says (0: none).
    quintptr focusedWindow() const;

private:
    void readEvents();
    void windowMapped(std::uint32_t window);
    bool takesTheKeyboard(std::uint32_t window) const;
    std::uint32_t atom(const char* name) const;

    xcb_connection_t* m_connection = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QSet<quintptr> m_seen;
};
