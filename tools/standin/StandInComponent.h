#pragma once

#include <functional>
#include <gloox/component.h>
#include <gloox/connectionlistener.h>
#include <string>

namespace standin {

// One external-component connection of the stand-in. Every stanza it receives goes
// to the sink unchanged (addresses keep their letter case); gloox's own stanza
// handling is bypassed, so nothing is answered behind the stand-in's back.
class StandInComponent : public gloox::Component, public gloox::ConnectionListener {
public:
    using Sink = std::function<void(StandInComponent&, const gloox::Tag&)>;

    StandInComponent(const std::string& host, int port, const std::string& domain, const std::string& secret,
                     Sink sink);

    const std::string& domain() const { return m_domain; }
    bool isConnected() const { return m_connected; }
    bool hasFailed() const { return m_failed; }
    int socket() const;
    // Sends each stanza at once instead of holding small writes back (Nagle's algorithm),
    // which would add tens of milliseconds to the rig's message latencies.
    void sendWithoutDelay();

    void handleTag(gloox::Tag* tag) override;

    void onConnect() override { m_connected = true; }
    void onDisconnect(gloox::ConnectionError) override
    {
        m_connected = false;
        m_failed = true;
    }
    bool onTLSConnect(const gloox::CertInfo&) override { return false; }

private:
    std::string m_domain;
    Sink m_sink;
    bool m_connected = false;
    bool m_failed = false;
};

} // namespace standin
