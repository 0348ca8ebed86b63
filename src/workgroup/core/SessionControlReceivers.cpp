/*
 * Translates generic payloads into typed handler calls. Each constructor gives the base receiver
 * the element type it stands for and two callbacks that capture nothing: one unpacks named fields
 * of a payload, the other forwards an error with its sender. The base decides when either one
 * runs.
 */
#include "workgroup/core/SessionControlReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

WorkgroupPingWeb::WorkgroupPingWeb(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupPingWeb,
          [](WorkgroupPingWebHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The name must match the field in the "pingweb" row of
              // SessionControlFamily::elements().
              h.handleWorkgroupPingWebResult(iq.from(), p.field("fulljid"));
          },
          [](WorkgroupPingWebHandler& h, const JID& from, const Error* e) { h.handleWorkgroupPingWebError(from, e); })
{
}

WorkgroupMsgPreKnow::WorkgroupMsgPreKnow(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupMsgPreKnow,
          [](WorkgroupMsgPreKnowHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Both values are strings, so swapping them would still compile; the order follows
              // the handler's parameters.
              h.handleWorkgroupMsgPreKnowResult(iq.from(), p.field("fulljid"), p.field("content"));
          },
          [](WorkgroupMsgPreKnowHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupMsgPreKnowError(from, e);
          })
{
}

WorkgroupOffer::WorkgroupOffer(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupOffer,
          [](WorkgroupOfferHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The timeout is handed on as text, without conversion to a number.
              h.handleWorkgroupOffer(iq.from(), p.field("jid"), p.field("timeout"));
          },
          [](WorkgroupOfferHandler& h, const JID& from, const Error* e) { h.handleWorkgroupOfferError(from, e); })
{
}

WorkgroupOfferRevoke::WorkgroupOfferRevoke(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupOfferRevoke,
          [](WorkgroupOfferRevokeHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // Here the second value is the "reason" child, where an offer has "timeout".
              h.handleWorkgroupOfferRevoke(iq.from(), p.field("jid"), p.field("reason"));
          },
          [](WorkgroupOfferRevokeHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupOfferRevokeError(from, e);
          })
{
}

} // namespace gloox
