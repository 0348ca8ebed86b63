#pragma once
// The chat rooms (chat groups and the workgroup's room) in the connection thread: messages,
// presence, invitations and the library's room callbacks, most of them debug notices.
//
// A room's invitation is followed only when the room itself relays it (its service names the
// inviter), the room is on the conference service, and the inviter is a colleague of the
// workgroup roster (ColleagueRoster: an unknown inviter waits for a refreshed roster) or the
// workgroup service. A semi-anonymous room shows the inviter only as an occupant (room/nick),
// whose nickname anyone may pick: such an invitation is not followed. The workgroup's own
// chat-group invitation ("chatgroup-invite") joins its room in HubChatGroupHandlers.

#include "hub/handlers/HubHandlerBase.h"

#include <gloox/mucinvitationhandler.h>
#include <gloox/mucroomconfighandler.h>
#include <gloox/mucroomhandler.h>

namespace velmora {
class ColleagueRoster;

class HubChatRoomHandlers : public HubHandlerBase,
                            public gloox::MUCRoomHandler,
                            public gloox::MUCInvitationHandler,
                            public gloox::MUCRoomConfigHandler {
public:
    // Each client is prepared for invitations when it is built (HubCallbacks::attach).
    HubChatRoomHandlers(SingleApplication& app, ColleagueRoster& colleagues);

    void handleMUCParticipantPresence(gloox::MUCRoom* room, const gloox::MUCRoomParticipant participant,
                                      const gloox::Presence& presence) override;
    void handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& message, bool privateMessage) override;
    bool handleMUCRoomCreation(gloox::MUCRoom* room) override;
    void handleMUCSubject(gloox::MUCRoom* room, const std::string& nick, const std::string& subject) override;
    void handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee, const std::string& reason) override;
    void handleMUCError(gloox::MUCRoom* room, gloox::StanzaError error) override;
    void handleMUCInfo(gloox::MUCRoom* room, int features, const std::string& name,
                       const gloox::DataForm* infoForm) override;
    void handleMUCItems(gloox::MUCRoom* room, const gloox::Disco::ItemList& items) override;
    void handleMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
                             const std::string& body, const std::string& password, bool cont,
                             const std::string& thread) override;
    void handleMUCConfigList(gloox::MUCRoom* room, const gloox::MUCListItemList& items,
                             gloox::MUCOperation operation) override;
    void handleMUCConfigForm(gloox::MUCRoom* room, const gloox::DataForm& form) override;
    void handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation operation) override;
    void handleMUCRequest(gloox::MUCRoom* room, const gloox::DataForm& form) override;

private:
    void debugNotice(const char* name) const;

    ColleagueRoster& m_colleagues;
};

} // namespace velmora
