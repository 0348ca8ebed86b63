/*
 * Describes the transfer elements as table rows, sends the three that are requests and owns a
 * receiver for each of the five that are pushed. The constructor adds the rows to the shared
 * WorkgroupElementTable and then builds the receivers; after that the send methods pass named
 * values to the connection under an element's extension type, and the register methods pass
 * handlers to the receivers. The sends and the receivers use the field names of these rows, so a
 * renamed field has to change in all these places.
 */
#include "workgroup/core/TransferFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

namespace velmora {

using namespace gloox;

const std::vector<velmora::WorkgroupElement>& TransferFamily::elements()
{
    // The first row is only requested; invite, offline and message are only pushed; accept and
    // reject are both. Order matters apart from the names: accept has chatsessionid fourth among
    // its fields but last in its request, and message has content before timestamp in its fields
    // but after it in receivedOrder.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupTransferChat, "transfer-chat2", XMLNS_WORKGROUP)
            .fields({"userjid", "usernickname", "agentjid", "chatsessionid", "comment"})
            .request(IQ::Set)
            .idFromArgument(),
        velmora::WorkgroupElement(ExtWorkgroupTransferChatInvite, "transfer-chat-invite2", XMLNS_WORKGROUP)
            .fields({"userjid", "usernickname", "agentjid", "sessionid", "comment", "workgroup"})
            .push(velmora::WorkgroupIqSet),
        velmora::WorkgroupElement(ExtWorkgroupTransferChatOffline, "transfer-chat-offline2", XMLNS_WORKGROUP)
            .fields({"userjid", "usernickname", "agentjid", "comment"})
            .push(velmora::WorkgroupIqSet),
        // Sent by the colleague taking over; pushed to the one handing over, who reads
        // only the visitor and the colleague.
        velmora::WorkgroupElement(ExtWorkgroupTransferChatAccept, "transfer-chat-accept2", XMLNS_WORKGROUP)
            .fields({"userjid", "usernickname", "agentjid", "chatsessionid", "agentnickname", "agentavatarurl"})
            .request(IQ::Set,
                     {"userjid", "usernickname", "agentjid", "agentnickname", "agentavatarurl", "chatsessionid"})
            .idFromArgument()
            .push(velmora::WorkgroupIqSet, {"userjid", "agentjid"}),
        velmora::WorkgroupElement(ExtWorkgroupTransferChatReject, "transfer-chat-reject", XMLNS_WORKGROUP)
            .fields({"jid", "agent", "muc"})
            .request(IQ::Set)
            .idFromArgument()
            .push(velmora::WorkgroupIqSet),
        velmora::WorkgroupElement(ExtWorkgroupTransferChatMessage, "transfer-chat-message", XMLNS_WORKGROUP)
            .fields({"username", "agentname", "content", "timestamp", "sendername", "fromclient"})
            .push(velmora::WorkgroupIqAny)
            .receivedOrder({"username", "agentname", "timestamp", "content", "sendername", "fromclient"}),
    };
    return rows;
}

// The connection is dereferenced at once and kept as a reference, so it must not be null and must
// outlive every send made through this object.
TransferFamily::TransferFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // Comes first so that the rows are in the table before any receiver is built with one of their
    // extension types.
    velmora::WorkgroupElementTable::instance().add(elements());
    // ExtWorkgroupTransferChat gets no receiver, since its row has no push.
    m_workgroupTransferChatInvite = std::make_unique<WorkgroupTransferChatInvite>(connection);
    m_workgroupTransferChatOffline = std::make_unique<WorkgroupTransferChatOffline>(connection);
    m_workgroupTransferChatAccept = std::make_unique<WorkgroupTransferChatAccept>(connection);
    m_workgroupTransferChatReject = std::make_unique<WorkgroupTransferChatReject>(connection);
    m_workgroupTransferChatMessage = std::make_unique<WorkgroupTransferChatMessage>(connection);
}

// Destroys the receivers in reverse order of declaration, the message receiver first; the
// connection is not owned and stays.
TransferFamily::~TransferFamily() = default;

std::string TransferFamily::sendWorkgroupTransferChat(const std::string& to, const std::string& userjid,
                                                      const std::string& usernickname, const std::string& agentjid,
                                                      const std::string& comment, const std::string& chatsessionid)
{
    // The session id goes in twice, as a field and as the last argument for the IQ id: with "s1"
    // the chatsessionid field and the id are both "s1". All parameters are strings, so swapping
    // comment and chatsessionid in a call would still compile.
    return m_wg.sendWorkgroup(ExtWorkgroupTransferChat, to,
                              {{"userjid", userjid},
                               {"usernickname", usernickname},
                               {"agentjid", agentjid},
                               {"chatsessionid", chatsessionid},
                               {"comment", comment}},
                              chatsessionid);
}

std::string TransferFamily::sendWorkgroupTransferChatAccept(
    const std::string& to, const std::string& userjid, const std::string& usernickname, const std::string& agentjid,
    const std::string& agentnickname, const std::string& agentavatarurl, const std::string& chatsessionid)
{
    // The pairs stand in the order of the row's request list, with chatsessionid last, and not in
    // that of its field list.
    return m_wg.sendWorkgroup(ExtWorkgroupTransferChatAccept, to,
                              {{"userjid", userjid},
                               {"usernickname", usernickname},
                               {"agentjid", agentjid},
                               {"agentnickname", agentnickname},
                               {"agentavatarurl", agentavatarurl},
                               {"chatsessionid", chatsessionid}},
                              chatsessionid);
}

std::string TransferFamily::sendWorkgroupTransferChatReject(const std::string& to, const std::string& jid,
                                                            const std::string& agent, const std::string& muc,
                                                            const std::string& id)
{
    // Unlike in the other two sends, the id is a value of its own and not also one of the fields.
    return m_wg.sendWorkgroup(ExtWorkgroupTransferChatReject, to, {{"jid", jid}, {"agent", agent}, {"muc", muc}}, id);
}

// Called directly or from registerTransferHandlers(), which does so only when the application type
// derives from this interface. The receiver exists from construction on, so no null test is
// needed; the family keeps no copy of the handler pointer.
void TransferFamily::registerWorkgroupTransferChatInviteHandler(WorkgroupTransferChatInviteHandler* handler)
{
    m_workgroupTransferChatInvite->registerHandler(handler);
}

void TransferFamily::registerWorkgroupTransferChatOfflineHandler(WorkgroupTransferChatOfflineHandler* handler)
{
    m_workgroupTransferChatOffline->registerHandler(handler);
}

// The handler hears of the visitor and the colleague only, as the row's push list names just
// userjid and agentjid, although the request carries six fields.
void TransferFamily::registerWorkgroupTransferChatAcceptHandler(WorkgroupTransferChatAcceptHandler* handler)
{
    m_workgroupTransferChatAccept->registerHandler(handler);
}

void TransferFamily::registerWorkgroupTransferChatRejectHandler(WorkgroupTransferChatRejectHandler* handler)
{
    m_workgroupTransferChatReject->registerHandler(handler);
}

// This element is pushed with WorkgroupIqAny, where the other four pushed rows use WorkgroupIqSet.
void TransferFamily::registerWorkgroupTransferChatMessageHandler(WorkgroupTransferChatMessageHandler* handler)
{
    m_workgroupTransferChatMessage->registerHandler(handler);
}

} // namespace velmora
