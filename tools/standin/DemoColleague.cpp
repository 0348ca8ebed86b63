/*
 * Plays a colleague agent over a real XMPP connection on a thread of its own. start() launches
 * run(), which opens a Session, polls it, sends what send() has queued, and opens another after a
 * lost connection. Session logs incoming stanzas in m_received, which received() searches from
 * other threads; m_mutex guards both lists. stop() is final, since nothing here clears m_stop.
 */
#include "DemoColleague.h"

#include "StanzaXml.h"
#include "VerifyingTls.h"

#include <chrono>
#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/tag.h>

namespace standin {

// One connection of the colleague's client; made and used on the colleague's thread only.
class DemoColleague::Session : public gloox::Client, public gloox::ConnectionListener {
public:
    explicit Session(DemoColleague& owner)
        : gloox::Client(gloox::JID(owner.fullJid()), owner.m_login.password, owner.m_login.port)
        , m_owner(owner)
    {
        setServer(owner.m_login.host);
        setTls(gloox::TLSRequired);
        registerConnectionListener(this);
        m_tls = new VerifyingTls(this, owner.m_login.domain, {owner.m_login.caFile});
        setEncryptionImpl(m_tls); // the client owns it
    }

    // connect(false) returns without blocking; run() then drives the connection through recv().
    bool open() { return m_tls->init() && connect(false); }
    bool lost() const { return m_lost; }
    bool bound() const { return m_bound; }

    void onConnect() override { m_bound = true; }
    void onDisconnect(gloox::ConnectionError) override
    {
        m_bound = false;
        m_lost = true;
    }
    bool onTLSConnect(const gloox::CertInfo& info) override { return info.status == gloox::CertOk; }

    void handleTag(gloox::Tag* tag) override
    {
        if (tag && (tag->name() == "iq" || tag->name() == "message" || tag->name() == "presence")) {
            std::lock_guard<std::mutex> lock(m_owner.m_mutex);
            // Numbers are positions in the log starting at 1, and lastSequence() returns the log's
            // size, so entries must not be removed. The log belongs to the owner and keeps
            // counting over reconnects.
            const long sequence = static_cast<long>(m_owner.m_received.size()) + 1;
            m_owner.m_received.push_back(stanzaFromTag(*tag, m_owner.m_login.domain, sequence));
        }
        gloox::Client::handleTag(tag);
    }

private:
    DemoColleague& m_owner;
    VerifyingTls* m_tls;
    bool m_bound = false;
    bool m_lost = false;
};

DemoColleague::DemoColleague(Login login) : m_login(std::move(login)) { }

DemoColleague::~DemoColleague()
{
    stop();
}

void DemoColleague::start()
{
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void DemoColleague::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

// Just queues: the stanza leaves once a session is bound, and stays queued across failed attempts
// until then.
void DemoColleague::send(const std::string& stanza)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outgoing.push_back(stanza);
}

// match runs with m_mutex held, so it must not call back into this object. Taking lastSequence()
// before send() and passing it here leaves out older stanzas: after 5, the first candidate is 6.
std::vector<Stanza> DemoColleague::received(const std::function<bool(const Stanza&)>& match, long afterSequence) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Stanza> found;
    for (const Stanza& s : m_received)
        if (s.sequence > afterSequence && match(s))
            found.push_back(s);
    return found;
}

long DemoColleague::lastSequence() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<long>(m_received.size());
}

void DemoColleague::run()
{
    using namespace std::chrono;
    while (!m_stop) {
        {
            Session session(*this);
            if (session.open()) {
                while (!m_stop && !session.lost()) {
                    // Waits at most 50 ms for data, which keeps the delay short before a queued
                    // stanza or m_stop is noticed.
                    session.recv(50000); // microseconds
                    m_online = session.bound();
                    if (!session.bound())
                        continue;
                    std::vector<std::string> outgoing;
                    {
                        // Swapped out under the lock and sent without it, so callers of send() and
                        // received() do not wait on the network.
                        std::lock_guard<std::mutex> lock(m_mutex);
                        outgoing.swap(m_outgoing);
                    }
                    for (const std::string& stanza : outgoing)
                        if (gloox::Tag* tag = xml::parse(stanza))
                            session.send(tag);
                }
                if (session.bound())
                    session.disconnect();
            }
        }
        m_online = false;
        // Again a few seconds after a lost connection or a failed attempt.
        for (int waited = 0; waited < 3000 && !m_stop; waited += 100)
            std::this_thread::sleep_for(milliseconds(100));
    }
}

} // namespace standin
