#pragma once
// Waits for the first top-level window of a process to be mapped on the X display, as seen from
// outside the process (the same measure for every program): the root window's map events, the
// window's _NET_WM_PID. Make it before starting the process, so no map event is missed.
//
// The first watch also opens one connection that stays open until this process ends: an X server
// resets when its last client leaves, and a connection made during the reset is refused or held up
// until it is over (about a second on a loaded machine). Without it, every step that closes its
// watch and stops its program right before the next one connects would race that reset.

#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

namespace footprint {

class WindowWatch {
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Why the watch is not open, or why the last wait found no window.
    const std::string& error() const { return m_error; }
    // Waits until a window of pid whose title contains `title` (any title when empty) is mapped;
    // returns its title, or nothing (found is false, error() says why) when the time is up or the
    // process has ended.
    std::string waitForWindow(pid_t pid, const std::string& title, int timeoutMs, bool& found);
    // The largest mapped top-level window of pid whose title contains `title`; 0 when none is.
    unsigned long findWindow(pid_t pid, const std::string& title);
    // The window's size; false when it is gone.
    bool windowSize(unsigned long window, int& width, int& height);
    // Clicks the left button at (x, y) of the window, as a person would (the display's test
    // extension moves the pointer there and presses); false when the display lacks it.
    bool click(unsigned long window, int x, int y);
    // The window's pixels, 32 bits a pixel (0xRRGGBB), row by row; empty when it is gone.
    std::vector<unsigned int> grab(unsigned long window, int& width, int& height);

private:
    Display* m_display = nullptr;
    unsigned long m_pidAtom = 0; // atoms belong to the server's life: asked on each connection
    std::string m_error;
};

// Saves a picture of the window as <name>.png in the folder VELMORA_FOOTPRINT_SHOTS names (for
// finding where to click); nothing when it is unset.
void saveShot(WindowWatch& watch, unsigned long window, const char* name);

// Resident and proportional memory of a process in kB (/proc/PID/smaps_rollup); 0 when unknown.
struct Memory {
    long rssKb = 0;
    long pssKb = 0;
};
Memory memoryOf(pid_t pid);

} // namespace footprint
