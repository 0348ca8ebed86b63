/*
 * Turns monitoring replies into typed handler calls. Each constructor hands its base the
 * connection, one extension type and two captureless lambdas: the first unpacks a result payload
 * field by field, the second passes on the sender and the Error. The bodies stay empty because the
 * base keeps the callbacks and decides when they run. Extension type, lambdas and handler class
 * belong together, so a new receiver has to change all of them.
 */
#include "workgroup/tools/MonitorReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

// The base needs no template argument here: inside the class its injected name already means the
// receiver for WorkgroupMonitorCurrentChatsHandler, and both lambdas must take that handler type.
WorkgroupMonitorCurrentChats::WorkgroupMonitorCurrentChats(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMonitorCurrentChats,
          [](WorkgroupMonitorCurrentChatsHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Fields are looked up by string and passed by position, so a misspelt or swapped
              // name still compiles.
              h.handleWorkgroupMonitorCurrentChatsResult(
                  iq.from(), p.field("workgroupname"), p.field("workgroupnickname"), p.field("chatsessionid"),
                  p.field("userjid"), p.field("agentname"), p.field("agentnickname"));
          },
          [](WorkgroupMonitorCurrentChatsHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMonitorCurrentChatsError(from, e);
          })
{
}

WorkgroupMonitorStats::WorkgroupMonitorStats(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMonitorStats,
          [](WorkgroupMonitorStatsHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The values go over unconverted; any parsing is left to the handler.
              h.handleWorkgroupMonitorStatsResult(iq.from(), p.field("queuing"), p.field("chatting"), p.field("online"),
                                                  p.field("offline"));
          },
          [](WorkgroupMonitorStatsHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMonitorStatsError(from, e);
          })
{
}

WorkgroupMonitorJoin::WorkgroupMonitorJoin(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMonitorJoin,
          [](WorkgroupMonitorJoinHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The session id travels with the status so that a handler can tell which chat the
              // answer concerns.
              h.handleWorkgroupMonitorJoinResult(iq.from(), p.field("chatsessionid"), p.field("status"));
          },
          [](WorkgroupMonitorJoinHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMonitorJoinError(from, e);
          })
{
}

WorkgroupMonitorStop::WorkgroupMonitorStop(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMonitorStop,
          [](WorkgroupMonitorStopHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupMonitorStopResult(iq.from(), p.field("chatsessionid"), p.field("status"));
          },
          [](WorkgroupMonitorStopHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMonitorStopError(from, e);
          })
{
}

WorkgroupMonitorSendMessage::WorkgroupMonitorSendMessage(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMonitorSendMessage,
          [](WorkgroupMonitorSendMessageHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Unlike join and stop, this result carries content in place of a status.
              h.handleWorkgroupMonitorSendMessageResult(iq.from(), p.field("chatsessionid"), p.field("content"));
          },
          [](WorkgroupMonitorSendMessageHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMonitorSendMessageError(from, e);
          })
{
}

} // namespace gloox
