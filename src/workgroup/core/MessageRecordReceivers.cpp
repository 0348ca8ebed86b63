/*
 * Turns the generic payload of each received element into a typed handler call. Every constructor
 * gives the WorkgroupReceiver base the connection, the extension type to serve and two functions:
 * one reads named fields from the payload and passes them on with the sender's address, the other
 * forwards an error. The field names must match those in the rows of
 * MessageRecordFamily::elements(), and their order must match the handler's parameters. The
 * functions capture nothing, so all they work with comes in through their arguments.
 */
#include "workgroup/core/MessageRecordReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// The body is empty because the base class does all the work; this class only supplies what
// differs between elements. The handler type in the two functions fixes which interface this
// receiver serves.
WorkgroupHistoryConversation::WorkgroupHistoryConversation(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupHistoryConversation,
          [](WorkgroupHistoryConversationHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // All four values are item fields in the element's row, yet they are read by plain
              // name, just like fields of the element itself. "fromindex" is not read, since it
              // belongs to the request.
              h.handleWorkgroupHistoryConversationResult(iq.from(), p.field("userjid"), p.field("nickname"),
                                                         p.field("timestamp"), p.field("chatsessionid"));
          },
          [](WorkgroupHistoryConversationHandler& h, const JID& from, const Error* e) {
              // The payload is not available on this path, so only the address and the error can
              // be passed on.
              h.handleWorkgroupHistoryConversationError(from, e);
          })
{
}

// The simplest case: one field, no item. An answer whose "count" holds 25 leads to a call with the
// string "25".
WorkgroupHistoryConversationCount::WorkgroupHistoryConversationCount(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupHistoryConversationCount,
          [](WorkgroupHistoryConversationCountHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // No conversion to a number takes place, so unusual text reaches the handler as it
              // is.
              h.handleWorkgroupHistoryConversationCountResult(iq.from(), p.field("count"));
          },
          [](WorkgroupHistoryConversationCountHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupHistoryConversationCountError(from, e);
          })
{
}

// The extension type has the short name ExtWorkgroupMessage, but its element is
// "message-record-agent", the records of one visitor with one agent.
WorkgroupMessage::WorkgroupMessage(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMessage,
          [](WorkgroupMessageHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Mixes the two levels of the element: "userjid" and "agentjid" come from the
              // element itself, the other three from its item. The handler sees one flat list.
              h.handleWorkgroupMessageResult(iq.from(), p.field("userjid"), p.field("agentjid"), p.field("content"),
                                             p.field("timestamp"), p.field("sender"));
          },
          [](WorkgroupMessageHandler& h, const JID& from, const Error* e) { h.handleWorkgroupMessageError(from, e); })
{
}

// Serves "message-agent", where only the agent is an item field and the visitor stands on the
// element.
WorkgroupMessageAgent::WorkgroupMessageAgent(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMessageAgent,
          [](WorkgroupMessageAgentHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // One agent per call; a visitor served by three agents leads to three calls that
              // differ in the last argument.
              h.handleWorkgroupMessageAgentResult(iq.from(), p.field("userjid"), p.field("agentjid"));
          },
          [](WorkgroupMessageAgentHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMessageAgentError(from, e);
          })
{
}

// Serves "message-record-agent-count", the total that goes with the records of WorkgroupMessage.
WorkgroupMessageCount::WorkgroupMessageCount(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMessageCount,
          [](WorkgroupMessageCountHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The two addresses are read from the answer and not remembered from the request, so
              // this receiver needs no state about what was asked.
              h.handleWorkgroupMessageCountResult(iq.from(), p.field("userjid"), p.field("agentjid"), p.field("count"));
          },
          [](WorkgroupMessageCountHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMessageCountError(from, e);
          })
{
}

// Works like WorkgroupMessage but for "message-record-session"; its own extension type keeps the
// two kinds of record apart.
WorkgroupMessageRecordSession::WorkgroupMessageRecordSession(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMessageRecordSession,
          [](WorkgroupMessageRecordSessionHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The second key is "chatsessionid" here, not "agentjid". A wrong name in this list
              // would still compile, since field names are checked by no type.
              h.handleWorkgroupMessageRecordSessionResult(iq.from(), p.field("userjid"), p.field("chatsessionid"),
                                                          p.field("content"), p.field("timestamp"), p.field("sender"));
          },
          [](WorkgroupMessageRecordSessionHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMessageRecordSessionError(from, e);
          })
{
}

// Serves "message-session", which lists sessions, not the messages in them; those belong to
// WorkgroupMessageRecordSession.
WorkgroupMessageSession::WorkgroupMessageSession(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMessageSession,
          [](WorkgroupMessageSessionHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // "requesttime" is the name of the time in this element, while the record elements
              // use "timestamp". Names cannot be copied from one receiver to another unchecked.
              h.handleWorkgroupMessageSessionResult(iq.from(), p.field("userjid"), p.field("chatsessionid"),
                                                    p.field("agentname"), p.field("requesttime"));
          },
          [](WorkgroupMessageSessionHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMessageSessionError(from, e);
          })
{
}

// Handles "message-record-session-count", a kind that MessageRecordFamily receives but does not
// itself request.
WorkgroupMessageSessionCount::WorkgroupMessageSessionCount(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMessageSessionCount,
          [](WorkgroupMessageSessionCountHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Visitor and session go along with the count to show what was counted.
              h.handleWorkgroupMessageSessionCountResult(iq.from(), p.field("userjid"), p.field("chatsessionid"),
                                                         p.field("count"));
          },
          [](WorkgroupMessageSessionCountHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMessageSessionCountError(from, e);
          })
{
}

// Handles "chatsession-list", the other kind without a send method in MessageRecordFamily.
WorkgroupHistoryChatSessionList::WorkgroupHistoryChatSessionList(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupHistoryChatSessionList,
          [](WorkgroupHistoryChatSessionListHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The visitor's address is read from "fulljid"; this element has no "userjid" field
              // in its row.
              h.handleWorkgroupHistoryChatSessionListResult(iq.from(), p.field("fulljid"), p.field("timestamp"),
                                                            p.field("agentname"), p.field("chatsessionid"));
          },
          [](WorkgroupHistoryChatSessionListHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupHistoryChatSessionListError(from, e);
          })
{
}

// Serves the element with the most fields of the family, all of them directly on the element
// without an item.
WorkgroupHistoryChatSessionDetail::WorkgroupHistoryChatSessionDetail(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupHistoryChatSessionDetail,
          [](WorkgroupHistoryChatSessionDetailHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The arguments follow the order of the fields in the element's row, which makes the
              // nine names easy to compare. A new field must be added to the row, here and in the
              // handler's signature.
              h.handleWorkgroupHistoryChatSessionDetailResult(iq.from(), p.field("chatsessionid"), p.field("starttime"),
                                                              p.field("endtime"), p.field("fromclient"), p.field("ip"),
                                                              p.field("agentname"), p.field("transferagentname"),
                                                              p.field("subject"), p.field("evaluation"));
          },
          [](WorkgroupHistoryChatSessionDetailHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupHistoryChatSessionDetailError(from, e);
          })
{
}

// Serves "chatsession-msg", the one row marked resultPerEntry. The function therefore deals with a
// single message and has no loop over entries.
WorkgroupHistoryChatSessionMsg::WorkgroupHistoryChatSessionMsg(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupHistoryChatSessionMsg,
          [](WorkgroupHistoryChatSessionMsgHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The session id is passed with each message, so a handler can drop messages of a
              // session that is no longer open in its view.
              h.handleWorkgroupHistoryChatSessionMsgResult(iq.from(), p.field("chatsessionid"), p.field("timestamp"),
                                                           p.field("sendername"), p.field("msgbody"));
          },
          [](WorkgroupHistoryChatSessionMsgHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupHistoryChatSessionMsgError(from, e);
          })
{
}

// Handles the answer to the one Set request of the family.
WorkgroupLeaveMessageReply::WorkgroupLeaveMessageReply(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupLeaveMessageReply,
          [](WorkgroupLeaveMessageReplyHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Reads just "sessionid", the only name in the row's reply list, though the request
              // also held a subject and content.
              h.handleWorkgroupLeaveMessageReplyResult(iq.from(), p.field("sessionid"));
          },
          [](WorkgroupLeaveMessageReplyHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupLeaveMessageReplyError(from, e);
          })
{
}

// Serves "leavemessage-replyquery", which reads replies back, apart from the receiver above that
// confirms sending one.
WorkgroupLeaveMessageReplyQuery::WorkgroupLeaveMessageReplyQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupLeaveMessageReplyQuery,
          [](WorkgroupLeaveMessageReplyQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // All five fields of the row are passed on in the row's order, with the session id
              // first as the key of the request.
              h.handleWorkgroupLeaveMessageReplyQueryResult(iq.from(), p.field("sessionid"), p.field("agentname"),
                                                            p.field("subject"), p.field("content"),
                                                            p.field("timestamp"));
          },
          [](WorkgroupLeaveMessageReplyQueryHandler& h, const JID& from, const Error* e) {
              // As with the other receivers, the session id of the failed query is not passed, so
              // the handler must know for itself what it asked for.
              h.handleWorkgroupLeaveMessageReplyQueryError(from, e);
          })
{
}

} // namespace gloox
