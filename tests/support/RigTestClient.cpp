/*
 * Records the iq, message and presence stanzas the client receives and lets a test wait for one of
 * them. Waiting pumps the connection, which feeds handleTag(), and the predicate then scans what
 * was added to the record.
 */
#include "RigTestClient.h"

#include "ProsodyServer.h"
#include "StanzaXml.h"

#include <gloox/tag.h>

namespace testsupport {

RigTestClient::RigTestClient(const rig::ProsodyServer& server, const std::string& user, const std::string& resource,
                             const std::string& caFile)
    : gloox::Client(gloox::JID(server.jid(user) + "/" + resource), server.password(user), server.clientPort())
    , m_domain(server.domain())
    , m_connection(*this, server)
{
    if (!caFile.empty())
        m_connection.setTlsCheck(server.domain(), {caFile});
}

standin::Stanza RigTestClient::waitFor(const std::function<bool(const standin::Stanza&)>& match, int timeoutMs)
{
    standin::Stanza found;
    m_connection.waitUntil(
        [&] {
            // The position outlives the call: a match at index 2 leaves it at 3, and stanzas
            // passed over are not offered to a later wait.
            for (; m_checked < m_received.size(); ++m_checked)
                if (match(m_received[m_checked])) {
                    found = m_received[m_checked++];
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

void RigTestClient::sendXml(const std::string& stanza)
{
    // Text that does not parse is dropped silently; send() takes ownership of the tag.
    if (gloox::Tag* tag = standin::xml::parse(stanza))
        send(tag);
}

void RigTestClient::handleTag(gloox::Tag* tag)
{
    if (tag && (tag->name() == "iq" || tag->name() == "message" || tag->name() == "presence"))
        m_received.push_back(standin::stanzaFromTag(*tag, m_domain, static_cast<long>(m_received.size()) + 1));
    gloox::Client::handleTag(tag);
}

} // namespace testsupport
