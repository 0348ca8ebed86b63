#include "hub/handlers/HubChatRoomHandlers.h"

#include "hub/ChatSenderTrust.h"
#include "hub/ColleagueRoster.h"
#include "hub/HubLogging.h"
#include "hub/SingleApplication.h"
#include "hub/StanzaErrorName.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <gloox/message.h>
#include <gloox/mucroom.h>

namespace velmora {

HubChatRoomHandlers::HubChatRoomHandlers(SingleApplication& app, ColleagueRoster& colleagues)
    : HubHandlerBase(app)
    , gloox::MUCInvitationHandler(nullptr)
    , m_colleagues(colleagues)
{
}

void HubChatRoomHandlers::debugNotice(const char* name) const
{
    if (isDebug())
        balloon(name, name);
}

void HubChatRoomHandlers::handleMUCParticipantPresence(gloox::MUCRoom* room, const gloox::MUCRoomParticipant,
                                                       const gloox::Presence&)
{
    emitSignal(&SingleApplication::signalMUCPresence, q(room->name() + "@" + room->service()), QString(), QString());
}

void HubChatRoomHandlers::handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& message, bool privateMessage)
{
    // The room's history, replayed on joining, carries a delay: it was seen before. A message
    // without a body (the room's empty subject on joining, a status notice) has nothing to show.
    // A private message of one occupant to another belongs to no group conversation.
    if (privateMessage || message.when() || message.body().empty())
        return;
    // The agent's own message comes back under the nick the room gave the agent, which the
    // room may have changed from the login user name.
    const bool own = message.from().resource() == room->nick();
    inGuiThread(
        [this, own, roomName = q(room->name()), sender = q(message.from().resource()), body = q(message.body())] {
            DatabaseManager* store = app().databaseManager();
            // The message's time, taken once: stored with it and carried by the signal.
            const QDateTime arrival = currentSecond();
            const QString stamp = dateTimeString(arrival);
            if (own) {
                if (store)
                    store->insertGroupChatMessageWithTimestamp(roomName, body, stamp, QStringLiteral("1"));
                return;
            }
            if (store)
                store->insertGroupChatMessageWithTimestamp(roomName, sender + QLatin1Char(':') + body, stamp,
                                                           QStringLiteral("0"));
            app().playMessageSound();
            emit app().signalMUCMessage(roomName, sender, body, arrival);
        });
}

bool HubChatRoomHandlers::handleMUCRoomCreation(gloox::MUCRoom*)
{
    return true; // the room's default configuration
}

void HubChatRoomHandlers::handleMUCSubject(gloox::MUCRoom*, const std::string&, const std::string&)
{
    debugNotice("handleMUCSubject");
}

void HubChatRoomHandlers::handleMUCInviteDecline(gloox::MUCRoom*, const gloox::JID&, const std::string&)
{
    debugNotice("handleMUCInviteDecline");
}

void HubChatRoomHandlers::handleMUCError(gloox::MUCRoom*, gloox::StanzaError error)
{
    if (isDebug())
        app().showTrayMessage(QStringLiteral("handleMUCError"), stanzaErrorName(error));
}

void HubChatRoomHandlers::handleMUCInfo(gloox::MUCRoom*, int, const std::string&, const gloox::DataForm*)
{
    debugNotice("handleMUCInfo");
}

void HubChatRoomHandlers::handleMUCItems(gloox::MUCRoom*, const gloox::Disco::ItemList&)
{
    debugNotice("handleMUCItems");
}

void HubChatRoomHandlers::handleMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string&,
                                              const std::string&, const std::string&, bool, const std::string&)
{
    // room is the invitation's sender: a room relays an invitation from its own bare JID.
    const QString roomJid = q(room.bare());
    if (!room.resource().empty() || !isConferenceJid(roomJid)) {
        qCDebug(hubConnection) << "invitation not relayed by a room of the conference service; ignored:"
                               << q(room.full());
        return;
    }
    // A semi-anonymous room names the inviter by a room nickname, which anyone picks: nobody known.
    if (isConferenceJid(q(from.bare()))) {
        qCDebug(hubConnection) << "invitation whose inviter the room does not show; ignored:" << q(from.full());
        return;
    }
    auto join = [this, roomJid] { inGuiThread([this, roomJid] { app().joinChatGroup(roomJid); }); };
    const QString workgroupDomain = ChatSenderDomains::fromSettings().workgroupDomain;
    if (!workgroupDomain.isEmpty() && q(from.server()).compare(workgroupDomain, Qt::CaseInsensitive) == 0) {
        join();
        return;
    }
    m_colleagues.admit(from.bare(), QStringLiteral("invitation into %1 from %2").arg(roomJid, q(from.full())),
                       std::move(join));
}

void HubChatRoomHandlers::handleMUCConfigList(gloox::MUCRoom*, const gloox::MUCListItemList&, gloox::MUCOperation) { }

void HubChatRoomHandlers::handleMUCConfigForm(gloox::MUCRoom*, const gloox::DataForm&) { }

void HubChatRoomHandlers::handleMUCConfigResult(gloox::MUCRoom*, bool, gloox::MUCOperation) { }

void HubChatRoomHandlers::handleMUCRequest(gloox::MUCRoom*, const gloox::DataForm&) { }

} // namespace velmora
