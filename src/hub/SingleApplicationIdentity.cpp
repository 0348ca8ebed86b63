// The workgroup identity reply and what follows it, the agent's own roster item, and the chat
// rooms (GUI thread).
#include "hub/SingleApplication.h"

#include "hub/ConnectionHold.h"
#include "hub/GlooxClient.h"
#include "hub/HubCallbacks.h"
#include "hub/HubLogging.h"
#include "storage/Jid.h"
#include "storage/Settings.h"

#include <QTimer>

void SingleApplication::applyWorkgroupIdentity(const WorkgroupIdentity& received)
{
    m_identityReceived = true;
    m_identityTimer->stop();
    m_identity = received;
    m_identity.roomJid = jidUserPart(m_identity.workgroupJid) + atConferenceDomain();
    const QString& wg = m_identity.workgroupJid;

    // The login status waits for the workgroup's JID: sent now, once per connection.
    if (!m_statusAfterIdentity.isEmpty()) {
        m_glooxClient->sendWorkgroupChangeStatus(wg, m_statusAfterIdentity);
        m_statusAfterIdentity.clear();
    }
    m_glooxClient->sendWorkgroupHistoryConversation(wg, QStringLiteral("0"));
    m_glooxClient->sendWorkgroupHistoryConversationCount(wg);
    m_glooxClient->sendWorkgroupQueryCUWCategory(wg);
    joinChatGroup(m_identity.roomJid);
    emit signalChatGroupInvite(wg, jidUserPart(wg), m_identity.workgroupNickname);
    m_glooxClient->sendWorkgroupChatGroupQuery(wg);
    m_glooxClient->sendWorkgroupKnowledgeHumanQuery(wg, QStringLiteral("0"));
    m_glooxClient->sendWorkgroupChatSessionSubjectQuery(wg, QStringLiteral("0"));
    m_glooxClient->sendWorkgroupKnowledgeFileQuery(wg);
    // The acknowledgements of messages read before the workgroup was known, then what the pages
    // asked for meanwhile; the visitors' answers once the agent is known.
    m_glooxClient->workgroupKnown(wg);
    m_hold->identityKnown();
    emit signalRoleType(m_identity.role);
}

void SingleApplication::applyRosterItem(const QString& barejid, const QString& presence, const QString& nickname,
                                        const QString& avatarurl, const QString& roletype, const QString& workgroupname,
                                        const QString& workgroupnick)
{
    const bool own = jidUserPart(barejid).compare(username(), Qt::CaseInsensitive) == 0;
    if (own) {
        if (!nickname.trimmed().isEmpty()) {
            m_nickname = nickname;
            m_parts->setDisplayName(nickname);
        } else {
            m_parts->setDisplayName(username());
        }
        m_avatarUrl = avatarurl;
        m_hold->ownEntryKnown(); // an accept carries the agent's nickname and avatar
    }
    m_colleagueNicknames.insert(jidBare(barejid).toLower(), nickname.trimmed());
    emit signalWorkgroupRoster(barejid, presence, nickname, avatarurl, roletype, workgroupname, workgroupnick);
}

QString SingleApplication::colleagueNickname(const QString& jid) const
{
    return m_colleagueNicknames.value(jidBare(jid).toLower());
}

bool SingleApplication::joinChatGroup(const QString& room)
{
    // The agent's nickname in every room is its login user name.
    const QString bareRoom = jidBare(room);
    if (bareRoom.isEmpty() || !isConferenceJid(bareRoom)) {
        qCDebug(hubConnection) << "not a room of the conference service; not joined:" << room;
        return false;
    }
    // Only a join that went out makes the room the current one.
    if (!m_glooxClient->joinRoom(bareRoom + QLatin1Char('/') + username(), &m_callbacks->chatRooms(),
                                 &m_callbacks->chatRooms()))
        return false;
    m_currentRoomJid = bareRoom;
    return true;
}

void SingleApplication::rosterRefused()
{
    m_hold->rosterRefused();
}
