#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <atomic>

#include <sys/stat.h>

// The values of group "config" of the INI files the program reads, parsed once per version
// of each file instead of at every read. A read looks at the file's status (one `stat`, no
// parsing) and parses the file again only when it is another file or has changed: a write
// through `writeConfigValue`, an edit by another program or by hand, a file removed or
// created, or the same relative path naming another file after a change of folder.
// In a thread whose event loop runs (the GUI thread, the connection thread), a file's status is
// looked at once per turn of the loop: the reads of one turn (those of each received message,
// say) share the first one's look, and a change made by another program is seen from that thread's
// next turn on. A write through this program is seen at once, in every thread (forget). A read
// outside a running event loop looks every time. Safe to use from any thread.
class ConfigFileCache {
public:
    using Values = QHash<QString, QString>;

    // The one cache of the process.
    static ConfigFileCache& instance();

    // Every value of group "config" of `file`, as it is on disk now. Values parsed as lists
    // (unquoted commas) are joined again with ",". A missing file has no values.
    Values values(const QString& file);
    // Forgets what was read of every file, after a write through this program.
    void forget();
    // How many times a file's status has been looked at (one `stat` each).
    quint64 statusReads() const;

private:
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    struct Entry {
        Stamp stamp;
        Values values;
    };
    // What one thread looked at in the running turn of its event loop, by file.
    struct TurnLooks {
        quint64 generation = 0; // of the forgetting it was looked at after
        QHash<QString, Values> values;
    };

    // The calling thread's looks in the running turn of its event loop; none outside a running
    // event loop.
    static TurnLooks* turnLooks();
    Stamp stampOf(const QString& file);
    static Values parse(const QString& file);

    QMutex m_lock; // guards m_entries
    QHash<QString, Entry> m_entries; // by the path as callers name it
    std::atomic<quint64> m_statusReads{0};
    std::atomic<quint64> m_generation{0}; // counts forget()
};
