/*
 * Connects each pushed transfer element to its handler interface. Every constructor gives the
 * WorkgroupReceiver base the connection, the extension type and two lambdas: one unpacks payload
 * fields into the handler's delivery call, the other passes on an error with its sender. The
 * lambdas capture nothing and get the handler as an argument, so they do not depend on which
 * handler is registered or when.
 */
#include "workgroup/core/TransferReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

WorkgroupTransferChatInvite::WorkgroupTransferChatInvite(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupTransferChatInvite,
          [](WorkgroupTransferChatInviteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The arguments after the sender are all strings, so their order must follow the
              // handler's signature; the compiler would not notice a swap. The session field is
              // "sessionid" here, not "chatsessionid" as in the transfer and accept rows.
              h.handleWorkgroupTransferChatInvite(iq.from(), p.field("userjid"), p.field("usernickname"),
                                                  p.field("agentjid"), p.field("sessionid"), p.field("comment"),
                                                  p.field("workgroup"));
          },
          [](WorkgroupTransferChatInviteHandler& h, const JID& from, const Error* e) {
              // The invite's error method has no "Invite" in its name, unlike the pattern of the
              // other four interfaces.
              h.handleWorkgroupTransferChatError(from, e);
          })
{
}

WorkgroupTransferChatOffline::WorkgroupTransferChatOffline(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupTransferChatOffline,
          [](WorkgroupTransferChatOfflineHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // No session id is passed on, because the offline row has no such field.
              h.handleWorkgroupTransferChatOffline(iq.from(), p.field("userjid"), p.field("usernickname"),
                                                   p.field("agentjid"), p.field("comment"));
          },
          [](WorkgroupTransferChatOfflineHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupTransferChatOfflineError(from, e);
          })
{
}

WorkgroupTransferChatAccept::WorkgroupTransferChatAccept(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupTransferChatAccept,
          [](WorkgroupTransferChatAcceptHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The empty string fills msgbody, for which the row has no field.
              h.handleWorkgroupTransferChatAccept(iq.from(), p.field("userjid"), p.field("agentjid"), std::string());
          },
          [](WorkgroupTransferChatAcceptHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupTransferChatAcceptError(from, e);
          })
{
}

WorkgroupTransferChatReject::WorkgroupTransferChatReject(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupTransferChatReject,
          [](WorkgroupTransferChatRejectHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The row's three fields are passed on in full; the id given when sending a
              // rejection is not among them.
              h.handleWorkgroupTransferChatReject(iq.from(), p.field("jid"), p.field("agent"), p.field("muc"));
          },
          [](WorkgroupTransferChatRejectHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupTransferChatRejectError(from, e);
          })
{
}

WorkgroupTransferChatMessage::WorkgroupTransferChatMessage(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupTransferChatMessage,
          [](WorkgroupTransferChatMessageHandler& h, const IQ&, const velmora::WorkgroupPayload& p) {
              // The IQ stays unnamed because this handler takes no sender. Fields are fetched by
              // name, so content can come before timestamp here although receivedOrder lists them
              // the other way round.
              h.handleWorkgroupTransferChatMessage(p.field("username"), p.field("agentname"), p.field("content"),
                                                   p.field("timestamp"), p.field("sendername"), p.field("fromclient"));
          },
          [](WorkgroupTransferChatMessageHandler& h, const JID& from, const Error* e) {
              // Only the error path of this element tells the handler who the sender was.
              h.handleWorkgroupTransferChatMessageError(from, e);
          })
{
}

} // namespace gloox
