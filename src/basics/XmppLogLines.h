#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <mutex>

// The lines of the debug log, kept for its window: the latest `maximumLines`, at most
// `maximumCharacters` characters in all, each cut at `maximumLineLength` and with its secrets
// masked. Lines are added from any thread (the connection thread logs every stanza), under a lock
// of the object's own: a hidden log window costs the GUI thread nothing. A window that shows them
// is told of new lines with one queued call to `watcher`'s "takeNewLines" slot per batch of lines
// (after it has taken the earlier ones).
class XmppLogLines {
public:
    enum FilterMode { AllLines = 0, ShowOnlyIQ = 1, ShowOnlyMsg = 2 };
    static constexpr int maximumLines = 5000;
    static constexpr int maximumLineLength = 65536;
    static constexpr int maximumCharacters = 2 * 1024 * 1024;

    // Any thread. Appends the line, unless the filter drops it: "showOnlyIQ" drops lines that
    // contain "message", "showOnlyMsg" lines that contain "iq" (anywhere, letter case respected).
    void add(const QString& text);
    // Any thread. The lines kept, in order.
    QStringList lines() const;
    // The lines kept that came after the `seen` first lines ever added (all kept ones when some of
    // them are gone already: `complete` is then false), and the count of lines added so far.
    // From then on, a line added tells the watcher again.
    QStringList linesAfter(quint64 seen, quint64* added, bool* complete);
    quint64 added() const;

    int filterMode() const;
    // Empties the kept lines and applies `mode` to the next ones. Both return the count of lines
    // added so far (none of which is kept now).
    quint64 setFilterMode(int mode);
    quint64 clear();

    // GUI thread: the window to tell of new lines (none: nobody is told). A watcher unsets itself
    // before it is destroyed.
    void setWatcher(QObject* watcher);

private:
    mutable std::mutex m_lock;
    int m_filterMode = AllLines;
    std::deque<QString> m_lines;
    qint64 m_characters = 0; // in m_lines
    quint64 m_added = 0; // lines ever added; the last of m_lines is number m_added
    QObject* m_watcher = nullptr;
    bool m_watcherTold = false; // a call is queued that has not taken the lines yet
};
