#include "StandInComponent.h"

#include <gloox/connectiontcpclient.h>
#include <gloox/gloox.h>
#include <gloox/tag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace standin {

StandInComponent::StandInComponent(const std::string& host, int port, const std::string& domain,
                                   const std::string& secret, Sink sink)
    : gloox::Component(gloox::XMLNS_COMPONENT_ACCEPT, host, domain, secret, port)
    , m_domain(domain)
    , m_sink(std::move(sink))
{
    registerConnectionListener(this);
    // Components talk to the server in the clear on loopback; without this, gloox would
    // make (and never release) a TLS object for every connection.
    setTls(gloox::TLSDisabled);
}

int StandInComponent::socket() const
{
    auto* tcp = dynamic_cast<gloox::ConnectionTCPClient*>(connectionImpl());
    return tcp ? tcp->socket() : -1;
}

void StandInComponent::sendWithoutDelay()
{
    const int fd = socket();
    const int on = 1;
    if (fd >= 0)
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void StandInComponent::handleTag(gloox::Tag* tag)
{
    if (tag && (tag->name() == "iq" || tag->name() == "message" || tag->name() == "presence")) {
        m_sink(*this, *tag);
        return;
    }
    gloox::Component::handleTag(tag);
}

} // namespace standin
