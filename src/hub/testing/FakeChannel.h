#pragma once
// One connection of the fake server: the data the server has sent and the client has not yet
// read, and a descriptor that is readable while there is some (the connection thread watches
// it as it watches a socket). Thread-safe.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace hubtesting {

class FakeChannel {
public:
    FakeChannel();
    ~FakeChannel();
    FakeChannel(const FakeChannel&) = delete;
    FakeChannel& operator=(const FakeChannel&) = delete;

    int descriptor() const { return m_descriptor; }
    // Server side: data for the client; the network going away, after the last data given (the
    // client reads both in one read).
    void push(const std::string& data);
    void drop(const std::string& last = {});
    // Client side: everything waiting, in order; dropped tells whether the network went away.
    std::vector<std::string> take(bool& dropped);

    // The server's view of the connection; guarded by the server's lock.
    struct State {
        bool authenticated = false;
        bool loggedIn = false;
        bool closed = false;
        std::string user;
        std::string jid;
        int streams = 0;
    } state;

private:
    void signal();

    int m_descriptor = -1;
    std::mutex m_mutex;
    std::deque<std::string> m_pending;
    bool m_dropped = false;
};

} // namespace hubtesting
