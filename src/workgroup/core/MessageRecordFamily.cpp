/*
 * Ties the message record and history elements of the workgroup protocol to one connection. The
 * rows of elements() give each element its fields and its request and reply forms, and the
 * constructor puts them into the shared element table before it creates one receiver per row. A
 * send method hands the connection an extension type and named values, and the answer reaches the
 * application through the receiver of the same type and the handler registered with it. The
 * extension type is thus the key that joins row, request and receiver, and field names must be
 * spelled alike in all of them.
 */
#include "workgroup/core/MessageRecordFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

namespace velmora {

using namespace gloox;

// The rows are a local static: they are built on the first call, once even when several threads
// call together, and each call returns a reference to the same vector. No MessageRecordFamily
// object is needed to read them.
const std::vector<velmora::WorkgroupElement>& MessageRecordFamily::elements()
{
    // Names wrapped in wgItem belong to the "item" child, plain names to the element itself.
    // "fromindex" stands among the fields and request names of the paged rows but in none of their
    // reply lists, because it only tells the server where a page starts.
    // "message-record-session-count" and "chatsession-list" have no request, which is why this
    // class has no send method for them. "leavemessage-reply" is the one request of type Set,
    // since it submits text; the other requests are of type Get.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupHistoryConversation, "history-conversation2", XMLNS_WORKGROUP)
            .fields({velmora::wgItem("userjid"), velmora::wgItem("nickname"), velmora::wgItem("timestamp"),
                     velmora::wgItem("chatsessionid"), "fromindex"})
            .request(IQ::Get, {"fromindex"})
            .reply({"userjid", "nickname", "timestamp", "chatsessionid"}),
        velmora::WorkgroupElement(ExtWorkgroupHistoryConversationCount, "history-conversation-count", XMLNS_WORKGROUP)
            .fields({"count"})
            .bareRequest(IQ::Get)
            .reply(),
        // The request always holds one "item" (empty in a request).
        velmora::WorkgroupElement(ExtWorkgroupMessage, "message-record-agent", XMLNS_WORKGROUP)
            .fields({"userjid", "agentjid", velmora::wgItem("content"), velmora::wgItem("timestamp"),
                     velmora::wgItem("sender"), "fromindex"})
            .request(IQ::Get, {"userjid", "agentjid", "fromindex", "content", "timestamp", "sender"})
            .reply({"userjid", "agentjid", "content", "timestamp", "sender"}),
        velmora::WorkgroupElement(ExtWorkgroupMessageAgent, "message-agent", XMLNS_WORKGROUP)
            .fields({"userjid", velmora::wgItem("agentjid")})
            .request(IQ::Get)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMessageCount, "message-record-agent-count", XMLNS_WORKGROUP)
            .fields({"userjid", "agentjid", "count"})
            .request(IQ::Get, {"userjid", "agentjid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMessageRecordSession, "message-record-session", XMLNS_WORKGROUP)
            .fields({"userjid", "chatsessionid", velmora::wgItem("content"), velmora::wgItem("timestamp"),
                     velmora::wgItem("sender"), "fromindex"})
            .request(IQ::Get, {"userjid", "chatsessionid", "fromindex"})
            .reply({"userjid", "chatsessionid", "content", "timestamp", "sender"}),
        velmora::WorkgroupElement(ExtWorkgroupMessageSession, "message-session", XMLNS_WORKGROUP)
            .fields({"userjid", velmora::wgItem("chatsessionid"), velmora::wgItem("agentname"),
                     velmora::wgItem("requesttime")})
            .request(IQ::Get, {"userjid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMessageSessionCount, "message-record-session-count", XMLNS_WORKGROUP)
            .fields({"userjid", "chatsessionid", "count"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupHistoryChatSessionList, "chatsession-list", XMLNS_WORKGROUP)
            .fields({"fulljid", "timestamp", "agentname", "chatsessionid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupHistoryChatSessionDetail, "chatsession-detail", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "starttime", "endtime", "fromclient", "ip", "agentname", "transferagentname",
                     "subject", "evaluation"})
            .request(IQ::Get, {"chatsessionid"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupHistoryChatSessionMsg, "chatsession-msg", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "timestamp", "sendername", "msgbody"})
            .request(IQ::Get, {"chatsessionid"})
            .resultPerEntry()
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupLeaveMessageReply, "leavemessage-reply", XMLNS_WORKGROUP)
            .fields({"sessionid", "subject", "content"})
            .request(IQ::Set)
            .reply({"sessionid"}),
        velmora::WorkgroupElement(ExtWorkgroupLeaveMessageReplyQuery, "leavemessage-replyquery", XMLNS_WORKGROUP)
            .fields({"sessionid", "agentname", "subject", "content", "timestamp"})
            .request(IQ::Get, {"sessionid"})
            .reply(),
    };
    // The vector has static storage, so the reference outlives any family object, and being const
    // it lets callers read the rows but not alter them.
    return rows;
}

// The pointer is dereferenced at once to bind m_wg, so it must not be null. The connection must
// also stay alive for as long as requests are sent through this object.
MessageRecordFamily::MessageRecordFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // The rows go in before the first receiver is created, so that every extension type used below
    // is already described in the table. Keep this line first when adding to the constructor.
    velmora::WorkgroupElementTable::instance().add(elements());
    // Each receiver is given the same connection that m_wg refers to, so requests and their
    // answers share one connection. A new element needs a row, a receiver created here, a handler
    // interface and a register method.
    m_workgroupHistoryConversation = std::make_unique<WorkgroupHistoryConversation>(connection);
    m_workgroupHistoryConversationCount = std::make_unique<WorkgroupHistoryConversationCount>(connection);
    m_workgroupMessage = std::make_unique<WorkgroupMessage>(connection);
    m_workgroupMessageAgent = std::make_unique<WorkgroupMessageAgent>(connection);
    m_workgroupMessageCount = std::make_unique<WorkgroupMessageCount>(connection);
    m_workgroupMessageRecordSession = std::make_unique<WorkgroupMessageRecordSession>(connection);
    m_workgroupMessageSession = std::make_unique<WorkgroupMessageSession>(connection);
    // Neither this kind nor the chat session list on the next line is requested by a send method
    // of this class. Their receivers are created all the same, so that handlers can be registered
    // for them.
    m_workgroupMessageSessionCount = std::make_unique<WorkgroupMessageSessionCount>(connection);
    m_workgroupHistoryChatSessionList = std::make_unique<WorkgroupHistoryChatSessionList>(connection);
    m_workgroupHistoryChatSessionDetail = std::make_unique<WorkgroupHistoryChatSessionDetail>(connection);
    m_workgroupHistoryChatSessionMsg = std::make_unique<WorkgroupHistoryChatSessionMsg>(connection);
    m_workgroupLeaveMessageReply = std::make_unique<WorkgroupLeaveMessageReply>(connection);
    m_workgroupLeaveMessageReplyQuery = std::make_unique<WorkgroupLeaveMessageReplyQuery>(connection);
}

// The unique_ptr members delete the receivers in reverse order of declaration, the one for
// leave-message reply queries first. The connection is only referenced and is left alone, and the
// rows added to the element table are not taken out here.
MessageRecordFamily::~MessageRecordFamily() = default;

// The index is passed on as text without a check. The page size is not part of the request, so a
// caller that pages must advance the index itself; each conversation of the page then arrives as a
// separate handler call.
std::string MessageRecordFamily::sendWorkgroupHistoryConversation(const std::string& to, const std::string& fromindex)
{
    return m_wg.sendWorkgroup(ExtWorkgroupHistoryConversation, to, {{"fromindex", fromindex}});
}

// The row declares a bare request, so no values are passed; the workgroup address alone decides
// what is counted.
std::string MessageRecordFamily::sendWorkgroupHistoryConversationCount(const std::string& to)
{
    return m_wg.sendWorkgroup(ExtWorkgroupHistoryConversationCount, to);
}

// Only three of the six names in the row's request list get a value. The other three, "content",
// "timestamp" and "sender", are the item fields, which is how the request comes to hold an empty
// "item".
std::string MessageRecordFamily::sendWorkgroupMessage(const std::string& to, const std::string& userjid,
                                                      const std::string& agentjid, const std::string& fromindex)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMessage, to,
                              {{"userjid", userjid}, {"agentjid", agentjid}, {"fromindex", fromindex}});
}

// Each result names one agent, and that agentjid can be passed with the same userjid to
// sendWorkgroupMessage or sendWorkgroupMessageCount.
std::string MessageRecordFamily::sendWorkgroupMessageAgent(const std::string& to, const std::string& userjid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMessageAgent, to, {{"userjid", userjid}});
}

// Takes the same visitor and agent pair as sendWorkgroupMessage but no index, since the answer is
// a total and not a page.
std::string MessageRecordFamily::sendWorkgroupMessageCount(const std::string& to, const std::string& userjid,
                                                           const std::string& agentjid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMessageCount, to, {{"userjid", userjid}, {"agentjid", agentjid}});
}

// The counterpart of sendWorkgroupMessage that selects by chat session instead of by agent. The
// two have separate extension types, so their results go to different handlers.
std::string MessageRecordFamily::sendWorkgroupMessageRecordSession(const std::string& to, const std::string& userjid,
                                                                   const std::string& chatsessionid,
                                                                   const std::string& fromindex)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMessageRecordSession, to,
                              {{"userjid", userjid}, {"chatsessionid", chatsessionid}, {"fromindex", fromindex}});
}

// The request carries the visitor alone. Each result brings a chatsessionid, which
// sendWorkgroupMessageRecordSession needs to fetch the messages of that session.
std::string MessageRecordFamily::sendWorkgroupMessageSession(const std::string& to, const std::string& userjid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMessageSession, to, {{"userjid", userjid}});
}

// The session id is the only key sent; the eight other fields of the row, from "starttime" to
// "evaluation", are filled by the answer.
std::string MessageRecordFamily::sendWorkgroupHistoryChatSessionDetail(const std::string& to,
                                                                       const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupHistoryChatSessionDetail, to, {{"chatsessionid", chatsessionid}});
}

// There is no index here, so the caller cannot ask for a part of the session. The row is marked
// resultPerEntry, and the handler is called with one message at a time.
std::string MessageRecordFamily::sendWorkgroupHistoryChatSessionMsg(const std::string& to,
                                                                    const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupHistoryChatSessionMsg, to, {{"chatsessionid", chatsessionid}});
}

// Sends all three fields of the row, but the reply list names only "sessionid", so the subject and
// content are not handed back to the handler. A caller that wants to show them must keep its own
// copy.
std::string MessageRecordFamily::sendWorkgroupLeaveMessageReply(const std::string& to, const std::string& sessionid,
                                                                const std::string& subject, const std::string& content)
{
    return m_wg.sendWorkgroup(ExtWorkgroupLeaveMessageReply, to,
                              {{"sessionid", sessionid}, {"subject", subject}, {"content", content}});
}

// Reads back replies stored under a session id, the same key that sendWorkgroupLeaveMessageReply
// sends. Each reply comes as its own result with agent, subject, content and time.
std::string MessageRecordFamily::sendWorkgroupLeaveMessageReplyQuery(const std::string& to,
                                                                     const std::string& sessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupLeaveMessageReplyQuery, to, {{"sessionid", sessionid}});
}

// The pointer goes straight to the receiver; this class neither stores nor deletes it. Register
// before sending the request, or an answer may come while no handler is there to take it. The same
// holds for the register methods below.
void MessageRecordFamily::registerWorkgroupHistoryConversationHandler(WorkgroupHistoryConversationHandler* handler)
{
    m_workgroupHistoryConversation->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupHistoryConversationCountHandler(
    WorkgroupHistoryConversationCountHandler* handler)
{
    m_workgroupHistoryConversationCount->registerHandler(handler);
}

// Serves the records selected by visitor and agent; those selected by session go to the handler
// set in registerWorkgroupMessageRecordSessionHandler.
void MessageRecordFamily::registerWorkgroupMessageHandler(WorkgroupMessageHandler* handler)
{
    m_workgroupMessage->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupMessageAgentHandler(WorkgroupMessageAgentHandler* handler)
{
    m_workgroupMessageAgent->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupMessageCountHandler(WorkgroupMessageCountHandler* handler)
{
    m_workgroupMessageCount->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupMessageRecordSessionHandler(WorkgroupMessageRecordSessionHandler* handler)
{
    m_workgroupMessageRecordSession->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupMessageSessionHandler(WorkgroupMessageSessionHandler* handler)
{
    m_workgroupMessageSession->registerHandler(handler);
}

// Because no send method here asks for this count, the handler hears only of answers to requests
// made elsewhere on the connection.
void MessageRecordFamily::registerWorkgroupMessageSessionCountHandler(WorkgroupMessageSessionCountHandler* handler)
{
    m_workgroupMessageSessionCount->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupHistoryChatSessionListHandler(
    WorkgroupHistoryChatSessionListHandler* handler)
{
    m_workgroupHistoryChatSessionList->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupHistoryChatSessionDetailHandler(
    WorkgroupHistoryChatSessionDetailHandler* handler)
{
    m_workgroupHistoryChatSessionDetail->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupHistoryChatSessionMsgHandler(WorkgroupHistoryChatSessionMsgHandler* handler)
{
    m_workgroupHistoryChatSessionMsg->registerHandler(handler);
}

// Needed only by a caller that wants to learn whether a sent reply was accepted;
// sendWorkgroupLeaveMessageReply itself works without a handler.
void MessageRecordFamily::registerWorkgroupLeaveMessageReplyHandler(WorkgroupLeaveMessageReplyHandler* handler)
{
    m_workgroupLeaveMessageReply->registerHandler(handler);
}

void MessageRecordFamily::registerWorkgroupLeaveMessageReplyQueryHandler(
    WorkgroupLeaveMessageReplyQueryHandler* handler)
{
    m_workgroupLeaveMessageReplyQuery->registerHandler(handler);
}

} // namespace velmora
