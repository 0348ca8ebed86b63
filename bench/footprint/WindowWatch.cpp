/*
 * Follows another process's windows through Xlib: map events on the root window, matched to a
 * process by _NET_WM_PID, tell when a window has come up, and the same connection then serves to
 * find, measure, click and capture it. Events queue from construction on, and each wait uses up
 * those it reads, so a map passed over in one wait is not seen by the next. findWindow needs no
 * event, since it asks the server for the present window tree. Window ids travel between the
 * methods as plain numbers, and /proc supplies the process's end and its memory.
 */
#include "WindowWatch.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <unistd.h>

// The display's test extension (libXtst), declared here: its headers need not be installed.
extern "C" {
Bool XTestQueryExtension(Display*, int*, int*, int*, int*);
int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);
int XTestFakeButtonEvent(Display*, unsigned int, Bool, unsigned long);
}

namespace footprint {

namespace {

    long long nowMs()
    {
        // The steady clock keeps a deadline right even if the system time is changed during a
        // wait.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    long windowPid(Display* display, Atom pidAtom, Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        // Xlib hands over format 32 items as unsigned longs, 8 bytes each on 64-bit Linux, hence
        // the cast. A window without the property yields -1, which matches no process.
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
        // Xlib's default handler would end this process; with this one the failed call just
        // returns its failure to the caller.
        return 0; // a window that went away between its event and our question
    }

    // The connection that keeps the display from resetting between the steps of a run (see the
    // header); opened with the first watch that can connect, never closed.
    void holdDisplay()
    {
        static Display* held = nullptr;
        if (!held)
            held = XOpenDisplay(nullptr);
    }

    // Whether the process has ended (gone, or a zombie its parent has not yet reaped).
    bool processEnded(pid_t pid)
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(in, line))
            return true;
        // The command name stands in parentheses and may itself hold spaces or parentheses, so the
        // last one counts: in "812 (a) b) Z 1" the state is the Z two places after it.
        const std::size_t close = line.rfind(')');
        return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z' ||
               line[close + 2] == 'X';
    }

} // namespace

WindowWatch::WindowWatch()
{
    holdDisplay();
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        m_error = std::string("cannot connect to the display \"") + XDisplayName(nullptr) + "\"";
        return;
    }
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    // The handler is process-wide: it serves every Xlib connection here, not just this one.
    XSetErrorHandler(ignoreErrors);
    // On the root this reports its direct children only; a window mapped inside another gives no
    // event.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // Once this round trip is done the server has the selection, so a process started after the
    // constructor cannot map a window unnoticed.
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
    if (!m_display)
        return {};
    m_error.clear();
    int mapped = 0; // windows of any process mapped meanwhile
    std::string others; // titles of the process's windows that did not match
    const long long until = nowMs() + timeoutMs;
    long long nextCheck = 0;
    while (nowMs() < until) {
        // The queue is emptied before sleeping because poll sees only the socket, not events Xlib
        // has already read in, for instance while awaiting a property reply.
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != MapNotify)
                continue;
            ++mapped;
            const Window window = event.xmap.window;
            if (windowPid(m_display, m_pidAtom, window) != pid)
                continue;
            const std::string name = windowTitle(m_display, window);
            if (title.empty() || name.find(title) != std::string::npos) {
                found = true;
                return name;
            }
            others += " \"" + name + "\"";
        }
        // The first pass checks at once, later ones at most every 100 ms, so /proc is not read on
        // each 5 ms wakeup.
        if (nowMs() >= nextCheck) {
            if (processEnded(pid)) {
                m_error = "process " + std::to_string(pid) + " ended before a window" +
                          (title.empty() ? "" : " titled \"" + title + "\"") + " was mapped";
                return {};
            }
            nextCheck = nowMs() + 100;
        }
        // Wakes on display traffic or after 5 ms, so the deadline and the process check go on when
        // the display is quiet.
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&fd, 1, 5);
    }
    m_error = "no window of process " + std::to_string(pid) +
              (title.empty() ? "" : " titled \"" + title + "\"") + " mapped within " + std::to_string(timeoutMs) +
              " ms (" + std::to_string(mapped) + " windows mapped meanwhile" +
              (others.empty() ? "" : "; its own:" + others) + ")";
    return {};
}

unsigned long WindowWatch::findWindow(pid_t pid, const std::string& title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (!m_display || !XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    long largest = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Size decides between several matches: 1200x800 (960000) replaces 200x100 (20000). With
        // equal areas the first one listed stays. An empty title matches any window.
        if (windowPid(m_display, m_pidAtom, children[i]) == pid && XGetWindowAttributes(m_display, children[i], &attributes) &&
            attributes.map_state == IsViewable &&
            windowTitle(m_display, children[i]).find(title) != std::string::npos &&
            long(attributes.width) * attributes.height > largest) {
            found = children[i];
            largest = long(attributes.width) * attributes.height;
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool WindowWatch::windowSize(unsigned long window, int& width, int& height)
{
    XWindowAttributes attributes;
    if (!m_display || !XGetWindowAttributes(m_display, window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool WindowWatch::click(unsigned long window, int x, int y)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!m_display || !XTestQueryExtension(m_display, &event, &error, &major, &minor))
        return false;
    int rootX = 0, rootY = 0;
    Window child = 0;
    // The fake motion takes root coordinates: for a window whose origin is at (300, 200), the
    // point (10, 20) becomes (310, 220).
    if (!XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child))
        return false;
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
    XSync(m_display, False);
    // The button event carries no position and lands where the pointer is, so the motion is sent
    // first and the program gets time to take it in.
    usleep(100 * 1000);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    usleep(50 * 1000);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    return true;
}

std::vector<unsigned int> WindowWatch::grab(unsigned long window, int& width, int& height)
{
    std::vector<unsigned int> pixels;
    if (!windowSize(window, width, height))
        return pixels;
    // The server refuses this for an unmapped window or one reaching off the screen; the image is
    // then null and the result empty, as for a window that is gone.
    XImage* image = XGetImage(m_display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<unsigned int>(XGetPixel(image, x, y) & 0xffffff));
    XDestroyImage(image);
    return pixels;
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
        // Keys are compared whole, colon included, so a line such as "Pss_Anon:" does not
        // overwrite the total.
        if (key == "Rss:")
            memory.rssKb = kb;
        else if (key == "Pss:")
            memory.pssKb = kb;
    }
    return memory;
}

void saveShot(WindowWatch& watch, unsigned long window, const char* name)
{
    const QByteArray folder = qgetenv("VELMORA_FOOTPRINT_SHOTS");
    int width = 0, height = 0;
    // Without the folder no pixels are fetched, so a measuring run does not pay for the capture.
    const std::vector<unsigned int> pixels =
        folder.isEmpty() ? std::vector<unsigned int>() : watch.grab(window, width, height);
    if (pixels.empty())
        return;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixels[std::size_t(y) * width + x]);
    image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".png"));
}

} // namespace footprint
