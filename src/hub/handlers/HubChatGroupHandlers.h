#pragma once
// The chat-group replies and invitations; joining a group joins its room.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/HubLogging.h"
#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/tools/ChatGroupRoom.h"

#include "workgroup/tools/ChatGroupHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubChatGroupHandlers : public HubHandlerBase,
                             public gloox::WorkgroupCreateChatGroupHandler,
                             public gloox::WorkgroupChatGroupInviteHandler,
                             public gloox::WorkgroupChatGroupMembersHandler,
                             public gloox::WorkgroupChatGroupQueryHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupCreateChatGroupResult(const gloox::JID&, const std::string&, const std::string&,
                                              const std::string&, const std::string&) override
    {
        balloon("handleWorkgroupCreateChatGroupResult", "handleWorkgroupCreateChatGroupResult");
    }
    void handleWorkgroupCreateChatGroupError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupCreateChatGroup, error);
    }

    // An invitation to a chat group: the agent joins its room (a plain room name only).
    void handleWorkgroupChatGroupInviteResult(const gloox::JID&, const std::string& inviterjid,
                                              const std::string& groupname, const std::string& groupnickname) override
    {
        inGuiThread([this, inviter = q(inviterjid), group = q(groupname), nick = q(groupnickname)] {
            if (joinGroupRoom(group))
                emit app().signalChatGroupInvite(inviter, group, nick);
        });
    }
    void handleWorkgroupChatGroupInviteError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatGroupInvite, error);
    }

    void handleWorkgroupChatGroupMembersResult(const gloox::JID&, const std::string& groupname,
                                               const std::string& userjid, const std::string& nickname,
                                               const std::string& onlinestatus) override
    {
        emitSignal(&SingleApplication::signalChatGroupMembers, q(groupname), q(userjid), q(nickname), q(onlinestatus));
    }
    void handleWorkgroupChatGroupMembersError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatGroupMembers, error);
    }

    // One of the agent's chat groups: the agent joins its room; signalled as an invitation of the workgroup.
    void handleWorkgroupChatGroupQueryResult(const gloox::JID&, const std::string& groupname,
                                             const std::string& groupnickname) override
    {
        inGuiThread([this, group = q(groupname), nick = q(groupnickname)] {
            if (joinGroupRoom(group))
                emit app().signalChatGroupInvite(app().workgroupJid(), group, nick);
        });
    }
    void handleWorkgroupChatGroupQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatGroupQuery, error);
    }

private:
    // Joins the room of a chat group named by the server; false (nothing joined) when the name is
    // not a plain room node. GUI thread.
    bool joinGroupRoom(const QString& groupname) const
    {
        const QString room = q(velmora::chatGroupRoomJid(groupname.toStdString(), atConferenceDomain().toStdString()));
        if (room.isEmpty()) {
            qCDebug(hubConnection) << "not a chat-group name; no room joined:" << groupname;
            return false;
        }
        app().joinChatGroup(room);
        return true;
    }
};

} // namespace velmora
