#pragma once

#include "Stanza.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace standin {

// A colleague of the demo agent, logged in to the XMPP server as an ordinary client: what it
// is told to send goes out as it is written, and every stanza it receives is recorded. The
// XMPP client lives on a thread of its own (created, connected, read, written and deleted
// there); it logs in over TLS checked against the given CA file and logs in again a few
// seconds after a lost connection. Every public function is safe from any thread.
class DemoColleague {
public:
    struct Login {
        std::string host = "127.0.0.1";
        int port = 5222;
        std::string domain; // the server's XMPP domain
        std::string user, password;
        std::string caFile; // the CA the server certificate must chain to
        std::string resource = "pc";
    };

    explicit DemoColleague(Login login);
    ~DemoColleague();
    DemoColleague(const DemoColleague&) = delete;
    DemoColleague& operator=(const DemoColleague&) = delete;

    void start();
    void stop();

    // Sends a complete stanza once the session is up (kept until then).
    void send(const std::string& stanza);
    bool online() const { return m_online; }
    const std::string& user() const { return m_login.user; }
    std::string bareJid() const { return m_login.user + "@" + m_login.domain; }
    std::string fullJid() const { return bareJid() + "/" + m_login.resource; }

    // What it received after the given sequence number that matches.
    std::vector<Stanza> received(const std::function<bool(const Stanza&)>& match, long afterSequence = 0) const;
    long lastSequence() const;

private:
    class Session;
    void run();

    const Login m_login;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_online{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_outgoing;
    std::vector<Stanza> m_received;
};

} // namespace standin
