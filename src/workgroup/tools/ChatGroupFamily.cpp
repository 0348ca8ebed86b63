/*
 * Sends the chat-group requests and connects their replies to the application. The constructor
 * adds the family's rows to the shared element table and then creates the receivers, which call
 * the handlers attached through the register methods. Sending and receiving do not pair up
 * completely: an invitation has a receiver but no send method, and a deletion has a send method
 * but no receiver.
 */
#include "workgroup/tools/ChatGroupFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

const std::vector<velmora::WorkgroupElement>& ChatGroupFamily::elements()
{
    // In create-chatgroup, "result" is left out of the request list because it belongs to the
    // answer. The invitation row has no request, as it is only received, and the delete row is the
    // one without reply(), matching the absence of a receiver for it.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupCreateChatGroup, "create-chatgroup", XMLNS_WORKGROUP)
            .fields({"inviteejid", "groupname", "groupnickname", "result"})
            .request(IQ::Set, {"inviteejid", "groupname", "groupnickname"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChatGroupInvite, "chatgroup-invite", XMLNS_WORKGROUP)
            .fields({"inviterjid", "groupname", "groupnickname"})
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChatGroupMembers, "chatgroup-members", XMLNS_WORKGROUP)
            .fields({"groupname", "userjid", "nickname", "onlinestatus"})
            .request(IQ::Get)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChatGroupQuery, "chatgroup-query", XMLNS_WORKGROUP)
            .fields({"groupname", "groupnickname"})
            .request(IQ::Get)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupChatGroupDelete, "chatgroup-delete", XMLNS_WORKGROUP)
            .fields({"groupname", "result"})
            .request(IQ::Set, {"groupname"}),
    };
    return rows;
}

// Requires a connection that is not null and that outlives this object, because the reference is
// bound before the body runs.
ChatGroupFamily::ChatGroupFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // The rows come first, so they are in place when the receivers for their ext types are
    // created.
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupCreateChatGroup = std::make_unique<WorkgroupCreateChatGroup>(connection);
    m_workgroupChatGroupInvite = std::make_unique<WorkgroupChatGroupInvite>(connection);
    m_workgroupChatGroupMembers = std::make_unique<WorkgroupChatGroupMembers>(connection);
    m_workgroupChatGroupQuery = std::make_unique<WorkgroupChatGroupQuery>(connection);
}

// Frees the four receivers, the last declared first, and leaves the connection alone.
ChatGroupFamily::~ChatGroupFamily() = default;

std::string ChatGroupFamily::sendWorkgroupCreateChatGroup(const std::string& to, const std::string& inviteejid,
                                                          const std::string& groupname,
                                                          const std::string& groupnickname)
{
    // Carries a single invitee, so a group with three invited agents takes three calls with the
    // same groupname.
    return m_wg.sendWorkgroup(ExtWorkgroupCreateChatGroup, to,
                              {{"inviteejid", inviteejid}, {"groupname", groupname}, {"groupnickname", groupnickname}});
}

std::string ChatGroupFamily::sendWorkgroupChatGroupMembers(const std::string& to, const std::string& groupname)
{
    return m_wg.sendWorkgroup(ExtWorkgroupChatGroupMembers, to, {{"groupname", groupname}});
}

std::string ChatGroupFamily::sendWorkgroupChatGroupQuery(const std::string& to)
{
    // Needs no field: the answer supplies groupname and groupnickname.
    return m_wg.sendWorkgroup(ExtWorkgroupChatGroupQuery, to);
}

std::string ChatGroupFamily::sendWorkgroupChatGroupDelete(const std::string& to, const std::string& groupname)
{
    // The string returned is all the caller gets from this class about a deletion.
    return m_wg.sendWorkgroup(ExtWorkgroupChatGroupDelete, to, {{"groupname", groupname}});
}

void ChatGroupFamily::registerWorkgroupCreateChatGroupHandler(WorkgroupCreateChatGroupHandler* handler)
{
    m_workgroupCreateChatGroup->registerHandler(handler);
}

// Attach this handler early, since an invitation arrives without a request from this side.
void ChatGroupFamily::registerWorkgroupChatGroupInviteHandler(WorkgroupChatGroupInviteHandler* handler)
{
    m_workgroupChatGroupInvite->registerHandler(handler);
}

void ChatGroupFamily::registerWorkgroupChatGroupMembersHandler(WorkgroupChatGroupMembersHandler* handler)
{
    m_workgroupChatGroupMembers->registerHandler(handler);
}

void ChatGroupFamily::registerWorkgroupChatGroupQueryHandler(WorkgroupChatGroupQueryHandler* handler)
{
    m_workgroupChatGroupQuery->registerHandler(handler);
}

} // namespace velmora
