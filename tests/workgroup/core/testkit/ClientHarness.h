#pragma once
// A workgroup client wired to the fake connection (without a server), with its stream open: stanzas fed in go
// through the library's real parser and dispatch, and what the client sends is captured.
//
//   wgtest::ClientHarness<velmora::CoreClient> h;
//   h.client().sendWorkgroupQueryItems();
//   h.feed("<iq type='result' id='1' from='workgroup.xmpp.test'>...</iq>");
//   QCOMPARE(h.takeSent(), ...);
//
// The client is agent1@xmpp.test/pc; the workgroup service is workgroup.xmpp.test and
// the tag service tag.xmpp.test unless the domains are changed.

#include "FakeConnection.h" // velmora_fake_connection

#include "workgroup/core/WorkgroupDomains.h"

#include <gloox/jid.h>

#include <memory>
#include <string>
#include <vector>

namespace wgtest {

extern const char kAgentJid[];
extern const char kWorkgroupDomain[];
extern const char kTagDomain[];
extern const char kStreamHeader[];

template <class ClientType>
class ClientHarness {
public:
    ClientHarness()
        : m_domains(kWorkgroupDomain, kTagDomain)
        , m_client(std::make_unique<ClientType>(gloox::JID(kAgentJid), "secret", m_domains))
    {
        m_connection = new hubtesting::FakeConnection;
        m_client->setConnectionImpl(m_connection); // the client owns it
        m_connection->registerConnectionDataHandler(m_client.get());
        openStream();
    }

    ClientType& client() { return *m_client; }
    velmora::FixedWorkgroupDomains& domains() { return m_domains; }
    hubtesting::FakeConnection& connection() { return *m_connection; }

    // Hands raw data to the client, as received from the server.
    void feed(const std::string& xml) { m_connection->feed(xml); }
    // Everything the client sent since the last call, one stanza per entry.
    std::vector<std::string> takeSent() { return m_connection->takeSent(); }
    // After a parse error the library closes the stream; this opens a new one.
    bool streamOpen() const { return m_connection->isConnected(); }
    // Ends whatever the parser holds (a stanza cut short, say) and opens a new stream.
    void restartStream()
    {
        feed(";'\"><<"); // invalid in any state of the parser: the library closes the stream
        openStream();
    }
    void openStream()
    {
        m_connection->setConnected(true);
        feed(kStreamHeader);
        takeSent();
    }

private:
    velmora::FixedWorkgroupDomains m_domains;
    std::unique_ptr<ClientType> m_client;
    hubtesting::FakeConnection* m_connection = nullptr;
};

} // namespace wgtest
