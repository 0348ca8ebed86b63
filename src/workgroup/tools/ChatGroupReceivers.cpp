/*
 * Ties the chat-group replies to the application's handler interfaces. Each constructor gives the
 * shared receiver base one element type and two lambdas: the first reads the fields of a result
 * payload by name and passes them to the handler, the second passes on an error. Nothing else is
 * set up here, so the field names and their order in these lambdas are the whole mapping from
 * payload to handler.
 */
#include "workgroup/tools/ChatGroupReceivers.h"

#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

WorkgroupCreateChatGroup::WorkgroupCreateChatGroup(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupCreateChatGroup,
          [](WorkgroupCreateChatGroupHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The fields go to the handler by position and share one type, so swapping two of
              // them would still compile and would deliver values under the wrong parameter.
              h.handleWorkgroupCreateChatGroupResult(iq.from(), p.field("inviteejid"), p.field("groupname"),
                                                     p.field("groupnickname"), p.field("result"));
          },
          [](WorkgroupCreateChatGroupHandler& h, const JID& from, const Error* e) {
              // An error carries only the sender and the error object; no payload field is passed.
              h.handleWorkgroupCreateChatGroupError(from, e);
          })
{
}

WorkgroupChatGroupInvite::WorkgroupChatGroupInvite(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatGroupInvite,
          [](WorkgroupChatGroupInviteHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The person named here is the inviter, whereas the create result above names the
              // invitee.
              h.handleWorkgroupChatGroupInviteResult(iq.from(), p.field("inviterjid"), p.field("groupname"),
                                                     p.field("groupnickname"));
          },
          [](WorkgroupChatGroupInviteHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatGroupInviteError(from, e);
          })
{
}

WorkgroupChatGroupMembers::WorkgroupChatGroupMembers(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatGroupMembers,
          [](WorkgroupChatGroupMembersHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              // The group name comes before the member's own fields, unlike the two receivers
              // above, which start with a JID field.
              h.handleWorkgroupChatGroupMembersResult(iq.from(), p.field("groupname"), p.field("userjid"),
                                                      p.field("nickname"), p.field("onlinestatus"));
          },
          [](WorkgroupChatGroupMembersHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatGroupMembersError(from, e);
          })
{
}

WorkgroupChatGroupQuery::WorkgroupChatGroupQuery(velmora::WorkgroupConnection* parent)
    : WorkgroupReceiver(
          parent, ExtWorkgroupChatGroupQuery,
          [](WorkgroupChatGroupQueryHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) {
              h.handleWorkgroupChatGroupQueryResult(iq.from(), p.field("groupname"), p.field("groupnickname"));
          },
          [](WorkgroupChatGroupQueryHandler& h, const JID& from, const Error* e) {
              h.handleWorkgroupChatGroupQueryError(from, e);
          })
{
}

} // namespace gloox
