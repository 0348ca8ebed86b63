#include "WindowWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <fstream>
#include <poll.h>
#include <sstream>

namespace footprint {

namespace {

    long long nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    long windowPid(Display* display, Window window)
    {
        static Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    std::string windowTitle(Display* display, Window window)
    {
        XTextProperty text;
        std::string title;
        if (XGetWMName(display, window, &text) && text.value) {
            title.assign(reinterpret_cast<const char*>(text.value), text.nitems);
            XFree(text.value);
        }
        return title;
    }

    int ignoreErrors(Display*, XErrorEvent*)
    {
        return 0; // a window that went away between its event and our question
    }

} // namespace

WindowWatch::WindowWatch()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    XSetErrorHandler(ignoreErrors);
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

WindowWatch::~WindowWatch()
{
    if (m_display)
        XCloseDisplay(m_display);
}

std::string WindowWatch::waitForWindow(pid_t pid, const std::string& title, int timeoutMs, bool& found)
{
    found = false;
    const long long until = nowMs() + timeoutMs;
    while (nowMs() < until) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != MapNotify)
                continue;
            const Window window = event.xmap.window;
            if (windowPid(m_display, window) != pid)
                continue;
            const std::string name = windowTitle(m_display, window);
            if (title.empty() || name.find(title) != std::string::npos) {
                found = true;
                return name;
            }
        }
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&fd, 1, 5);
    }
    return {};
}

Memory memoryOf(pid_t pid)
{
    Memory memory;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        fields >> key >> kb;
        if (key == "Rss:")
            memory.rssKb = kb;
        else if (key == "Pss:")
            memory.pssKb = kb;
    }
    return memory;
}

} // namespace footprint
