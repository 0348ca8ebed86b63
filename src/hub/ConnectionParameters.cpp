/*
 * Fills one login's parameters from the settings; the XMPP domain, not the server host, goes into
 * both the JID and the TLS name.
 */
#include "hub/ConnectionParameters.h"

#include "storage/Settings.h"

namespace velmora {

ConnectionParameters ConnectionParameters::fromSettings(const std::string& user, const std::string& password)
{
    ConnectionParameters p;
    const std::string domain = glooxDomain().toStdString();
    p.jid = user + "@" + domain + "/" + xmppResource().toStdString();
    p.password = password;
    p.server = xmppServer().toStdString();
    p.port = xmppPort();
    p.tlsName = domain;
    // Without the leading :: the name would find the member string.
    p.caFile = ::caFile().toStdString();
    return p;
}

} // namespace velmora
