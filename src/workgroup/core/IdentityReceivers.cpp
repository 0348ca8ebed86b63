/*
 * Delivers identity and roster replies to their handlers and records the workgroup's JID on the
 * connection along the way. The two presence receivers derive from the swallowing base and have no
 * lambdas, so nothing is passed on from them.
 */
#include "workgroup/core/IdentityReceivers.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

WorkgroupQueryItems::WorkgroupQueryItems(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupQueryItems,
          [](WorkgroupQueryItemsHandler& h, const IQ&, const velmora::WorkgroupPayload& p) {
              // The IQ parameter is unnamed because jid is taken from the payload. It is built
              // from text without a check here, so the handler may be given an invalid JID.
              h.handleWorkgroupQueryItemsResult(JID(p.field("jid")), p.field("max_chats"), p.field("nickname"),
                                                p.field("token"), p.field("type"));
          },
          [](WorkgroupQueryItemsHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupQueryItemsError(from, e);
          })
{
}

// Updates the connection first, so a handler called by the base already finds the new workgroup
// JID in place.
bool WorkgroupQueryItems::deliver(const IQ& iq, const velmora::WorkgroupPayload& payload)
{
    const JID workgroup(payload.field("jid"));
    // An invalid JID leaves the connection as it was, but the reply is still delivered below.
    if (workgroup)
        m_parent->setWorkgroupJid(workgroup);
    return WorkgroupReceiver::deliver(iq, payload);
}

WorkgroupRosterItems::WorkgroupRosterItems(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupRosterItems,
          [](WorkgroupRosterItemsHandler& h, const IQ&, const velmora::WorkgroupPayload& p) {
              // Seven values in the handler's order, with only jid converted from text.
              h.handleWorkgroupRosterItemsResult(JID(p.field("jid")), p.field("presence"), p.field("nickname"),
                                                 p.field("avatarurl"), p.field("roletype"), p.field("workgroupname"),
                                                 p.field("workgroupnick"));
          },
          [](WorkgroupRosterItemsHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupRosterItemsError(from, e);
          })
{
}

WorkgroupRosterOnline::WorkgroupRosterOnline(velmora::WorkgroupConnection* parent)
    : velmora::WorkgroupSwallowingReceiver(parent, ExtWorkgroupRosterOnline)
{
}

WorkgroupRosterOffline::WorkgroupRosterOffline(velmora::WorkgroupConnection* parent)
    : velmora::WorkgroupSwallowingReceiver(parent, ExtWorkgroupRosterOffline)
{
}

} // namespace gloox
