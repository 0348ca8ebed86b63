/*
 * Describes the session control elements in one table and offers a typed send method for each
 * request. The constructor adds the rows to the shared element table and then creates receivers
 * for the four elements whose content comes back to the application. A send method passes an
 * element type with name and value pairs to the connection, so the pairs must use the names given
 * in the matching row. Incoming results and pushes travel the other way, through the receiver to
 * the handler registered with it.
 */
#include "workgroup/core/SessionControlFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

namespace velmora {

using namespace gloox;

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Three kinds of row appear: requests without reply(), requests with reply(), which
// have a receiver, and pushes, which have a receiver but no send method. The rows marked
// idFromArgument() are exactly those whose send method passes chatsessionid as an extra last
// argument; change both sides together. In the "msgpreknow" row the request is limited to
// "fulljid", while "content" is filled only in the answer.
const std::vector<velmora::WorkgroupElement>& SessionControlFamily::elements()
{
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupAcceptChat, "accept3", XMLNS_WORKGROUP)
            .fields({"userjid", "nickname", "chatsessionid", "agentnickname", "agentavatar"})
            .request(IQ::Set)
            .idFromArgument(),
        velmora::WorkgroupElement(ExtWorkgroupCloseSession, "close-session2", XMLNS_WORKGROUP)
            .fields({"userjid", "chatsessionid"})
            .request(IQ::Set)
            .idFromArgument(),
        velmora::WorkgroupElement(ExtWorkgroupCloseSessionByuser, "close-session-byuser2", XMLNS_WORKGROUP)
            .fields({"userjid", "chatsessionid"})
            .request(IQ::Set)
            .idFromArgument(),
        velmora::WorkgroupElement(ExtWorkgroupCloseSessionByagent, "close-session-byagent2", XMLNS_WORKGROUP)
            .fields({"userjid", "chatsessionid"})
            .request(IQ::Set)
            .idFromArgument(),
        velmora::WorkgroupElement(ExtWorkgroupQuit, "quit", XMLNS_WORKGROUP).request(IQ::Set),
        velmora::WorkgroupElement(ExtWorkgroupBlock, "block", XMLNS_WORKGROUP)
            .fields({"userjid", "nickname", "blockreason"})
            .request(IQ::Set),
        velmora::WorkgroupElement(ExtWorkgroupMessageReceived, "message-ack", XMLNS_WORKGROUP)
            .fields({"userjid", "msgpacketid"})
            .request(IQ::Set),
        velmora::WorkgroupElement(ExtWorkgroupPingWeb, "pingweb", XMLNS_WORKGROUP)
            .fields({"fulljid"})
            .request(IQ::Get)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMsgPreKnow, "msgpreknow", XMLNS_WORKGROUP)
            .fields({"fulljid", "content"})
            .request(IQ::Get, {"fulljid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupOffer, "offer", XMLNS_WORKGROUP)
            .fields({"jid", velmora::wgChild("timeout")})
            .push(velmora::WorkgroupIqSet),
        velmora::WorkgroupElement(ExtWorkgroupOfferRevoke, "offer-revoke", XMLNS_WORKGROUP)
            .fields({"jid", velmora::wgChild("reason")})
            .push(velmora::WorkgroupIqSet),
    };
    return rows;
}

// The connection is dereferenced at once, so it must not be null, and it must outlive this object
// because the send methods use the stored reference.
SessionControlFamily::SessionControlFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // Comes before the receivers, so the elements they are created for are already described in
    // the table when their constructors run.
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupPingWeb = std::make_unique<WorkgroupPingWeb>(connection);
    m_workgroupMsgPreKnow = std::make_unique<WorkgroupMsgPreKnow>(connection);
    m_workgroupOffer = std::make_unique<WorkgroupOffer>(connection);
    m_workgroupOfferRevoke = std::make_unique<WorkgroupOfferRevoke>(connection);
}

// Releases the four receivers in reverse order of declaration, offer-revoke first; the connection
// is only referenced and is left alone.
SessionControlFamily::~SessionControlFamily() = default;

// The chat session id travels twice: as a field of the element and as the last argument, from
// which the IQ id is taken. With chatsessionid "s1", the stanza has the id "s1" and the element
// also carries "s1".
std::string SessionControlFamily::sendWorkgroupAcceptChat(const std::string& to, const std::string& userjid,
                                                          const std::string& nickname, const std::string& chatsessionid,
                                                          const std::string& agentnickname,
                                                          const std::string& agentavatar)
{
    return m_wg.sendWorkgroup(ExtWorkgroupAcceptChat, to,
                              {{"userjid", userjid},
                               {"nickname", nickname},
                               {"chatsessionid", chatsessionid},
                               {"agentnickname", agentnickname},
                               {"agentavatar", agentavatar}},
                              chatsessionid);
}

// The three close requests take the same arguments and differ only in the element type, and so in
// the element name written: "close-session2" here.
std::string SessionControlFamily::sendWorkgroupCloseSession(const std::string& to, const std::string& userjid,
                                                            const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupCloseSession, to, {{"userjid", userjid}, {"chatsessionid", chatsessionid}},
                              chatsessionid);
}

// Same fields and id rule as the plain close, written as "close-session-byuser2".
std::string SessionControlFamily::sendWorkgroupCloseSessionByuser(const std::string& to, const std::string& userjid,
                                                                  const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupCloseSessionByuser, to,
                              {{"userjid", userjid}, {"chatsessionid", chatsessionid}}, chatsessionid);
}

// Same again, written as "close-session-byagent2".
std::string SessionControlFamily::sendWorkgroupCloseSessionByagent(const std::string& to, const std::string& userjid,
                                                                   const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupCloseSessionByagent, to,
                              {{"userjid", userjid}, {"chatsessionid", chatsessionid}}, chatsessionid);
}

// The row declares no fields, so the element name and the recipient say everything.
std::string SessionControlFamily::sendWorkgroupQuit(const std::string& to)
{
    return m_wg.sendWorkgroup(ExtWorkgroupQuit, to);
}

// Passes no id argument, since the "block" row has no idFromArgument().
std::string SessionControlFamily::sendWorkgroupBlock(const std::string& to, const std::string& userjid,
                                                     const std::string& nickname, const std::string& blockreason)
{
    return m_wg.sendWorkgroup(ExtWorkgroupBlock, to,
                              {{"userjid", userjid}, {"nickname", nickname}, {"blockreason", blockreason}});
}

// The packet id is sent only as a field; unlike the chat session id above, it does not become the
// IQ id.
std::string SessionControlFamily::sendWorkgroupMessageReceived(const std::string& to, const std::string& userjid,
                                                               const std::string& msgpacketid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMessageReceived, to, {{"userjid", userjid}, {"msgpacketid", msgpacketid}});
}

// The answer does not come back through the return value but through the handler given to
// registerWorkgroupPingWebHandler().
std::string SessionControlFamily::sendWorkgroupPingWeb(const std::string& to, const std::string& fulljid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupPingWeb, to, {{"fulljid", fulljid}});
}

// Supplies only "fulljid", the one field the row allows in the request; the typed text arrives
// later as "content" through the registered handler.
std::string SessionControlFamily::sendWorkgroupMsgPreKnow(const std::string& to, const std::string& fulljid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMsgPreKnow, to, {{"fulljid", fulljid}});
}

// Like the other three register methods, this only forwards the pointer to the receiver, which
// exists from construction on, so it can be called as soon as the family is built.
void SessionControlFamily::registerWorkgroupPingWebHandler(WorkgroupPingWebHandler* handler)
{
    m_workgroupPingWeb->registerHandler(handler);
}

void SessionControlFamily::registerWorkgroupMsgPreKnowHandler(WorkgroupMsgPreKnowHandler* handler)
{
    m_workgroupMsgPreKnow->registerHandler(handler);
}

// No request precedes an offer: the handler is called for what the server pushes.
void SessionControlFamily::registerWorkgroupOfferHandler(WorkgroupOfferHandler* handler)
{
    m_workgroupOffer->registerHandler(handler);
}

void SessionControlFamily::registerWorkgroupOfferRevokeHandler(WorkgroupOfferRevokeHandler* handler)
{
    m_workgroupOfferRevoke->registerHandler(handler);
}

} // namespace velmora
