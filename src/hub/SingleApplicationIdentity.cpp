// The workgroup identity reply and what follows it, the roster, and the chat rooms.
#include "hub/SingleApplication.h"

#include "hub/GlooxClient.h"
#include "hub/HubLogging.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "workgroup/tools/ChatGroupRoom.h"

// --- Identity (connection thread, then GUI thread) ---------------------------------------------

void SingleApplication::handleWorkgroupQueryItemsResult(const gloox::JID& jid, const std::string& max_chats,
                                                        const std::string& nickname, const std::string& token,
                                                        const std::string& type)
{
    m_connectionWorkgroupJid = jid.bare(); // the acknowledgements of chat messages go there
    WorkgroupIdentity identity;
    identity.workgroupJid = QString::fromStdString(jid.bare());
    identity.maxChats = QString::fromStdString(max_chats);
    identity.workgroupNickname = QString::fromStdString(nickname);
    identity.webToken = QString::fromStdString(token);
    identity.role = QString::fromStdString(type);
    inGuiThread([this, identity] { applyWorkgroupIdentity(identity); });
}

void SingleApplication::handleWorkgroupQueryItemsError(const gloox::JID& from, const gloox::Error* error)
{
    Q_UNUSED(from)
    Q_UNUSED(error)
    showTrayMessage(QStringLiteral("handleworkgroupitem"), QStringLiteral("error"));
}

void SingleApplication::applyWorkgroupIdentity(const WorkgroupIdentity& received)
{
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
    sendHeldRequests(); // what the pages asked for before the workgroup was known
    emit signalRoleType(m_identity.role);
}

// --- Roster (connection thread, then GUI thread) ------------------------------------------------

void SingleApplication::handleWorkgroupRosterItemsResult(const gloox::JID& jid, const std::string& presence,
                                                         const std::string& nickname, const std::string& avatarurl,
                                                         const std::string& roletype, const std::string& workgroupname,
                                                         const std::string& workgroupnick)
{
    const QString bare = QString::fromStdString(jid.bare());
    const QString values[] = {QString::fromStdString(presence),      QString::fromStdString(nickname),
                              QString::fromStdString(avatarurl),     QString::fromStdString(roletype),
                              QString::fromStdString(workgroupname), QString::fromStdString(workgroupnick)};
    inGuiThread([this, bare, p = values[0], n = values[1], a = values[2], r = values[3], wn = values[4],
                 wk = values[5]] { applyRosterItem(bare, p, n, a, r, wn, wk); });
}

void SingleApplication::handleWorkgroupRosterItemsError(const gloox::JID& from, const gloox::Error* error)
{
    Q_UNUSED(from)
    Q_UNUSED(error)
    showTrayMessage(QStringLiteral("handleRoster"), QStringLiteral("error"));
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
    }
    emit signalWorkgroupRoster(barejid, presence, nickname, avatarurl, roletype, workgroupname, workgroupnick);
}

// --- Conversation history and visitor remarks (connection thread) --------------------------------

void SingleApplication::handleWorkgroupHistoryConversationResult(const gloox::JID& from, const std::string& userjid,
                                                                 const std::string& nickname,
                                                                 const std::string& timestamp,
                                                                 const std::string& chatsessionid)
{
    Q_UNUSED(from)
    emit signalHistoryConversationReceived(QString::fromStdString(userjid), QString::fromStdString(nickname),
                                           QString::fromStdString(timestamp), QString::fromStdString(chatsessionid));
}

void SingleApplication::handleWorkgroupHistoryConversationError(const gloox::JID& from, const gloox::Error* error)
{
    Q_UNUSED(from)
    Q_UNUSED(error)
    showTrayMessage(QStringLiteral("historyconversation"), QStringLiteral("error"));
}

void SingleApplication::handleWorkgroupRemarkQueryResult(const gloox::JID& from, const std::string& jid,
                                                         const std::string& remark, const std::string& remarknickname)
{
    Q_UNUSED(from)
    emit signalRemarkReceived(QString::fromStdString(jid), QString::fromStdString(remark),
                              QString::fromStdString(remarknickname));
}

void SingleApplication::handleWorkgroupRemarkQueryResultError(const gloox::JID& from, const gloox::Error* error)
{
    Q_UNUSED(from)
    Q_UNUSED(error)
    showTrayMessage(QStringLiteral("remark"), QStringLiteral("error"));
}

// --- Chat groups (connection thread, then GUI thread) --------------------------------------------

void SingleApplication::handleWorkgroupChatGroupInviteResult(const gloox::JID& from, const std::string& inviterjid,
                                                             const std::string& groupname,
                                                             const std::string& groupnickname)
{
    Q_UNUSED(from)
    const QString inviter = QString::fromStdString(inviterjid);
    const QString group = QString::fromStdString(groupname);
    const QString groupNick = QString::fromStdString(groupnickname);
    inGuiThread([this, inviter, group, groupNick] {
        const QString room = chatGroupRoom(group);
        if (room.isEmpty())
            return;
        joinChatGroup(room);
        emit signalChatGroupInvite(inviter, group, groupNick);
    });
}

void SingleApplication::handleWorkgroupChatGroupInviteError(const gloox::JID& from, const gloox::Error* error)
{
    Q_UNUSED(from)
    Q_UNUSED(error)
}

void SingleApplication::handleWorkgroupChatGroupQueryResult(const gloox::JID& from, const std::string& groupname,
                                                            const std::string& groupnickname)
{
    Q_UNUSED(from)
    const QString group = QString::fromStdString(groupname);
    const QString groupNick = QString::fromStdString(groupnickname);
    inGuiThread([this, group, groupNick] {
        const QString room = chatGroupRoom(group);
        if (room.isEmpty())
            return;
        joinChatGroup(room);
        emit signalChatGroupInvite(m_identity.workgroupJid, group, groupNick);
    });
}

void SingleApplication::handleWorkgroupChatGroupQueryError(const gloox::JID& from, const gloox::Error* error)
{
    Q_UNUSED(from)
    Q_UNUSED(error)
}

// --- Chat rooms ---------------------------------------------------------------------------------

QString SingleApplication::chatGroupRoom(const QString& groupname) const
{
    // A group name from the server becomes a room only when it is a plain room node.
    const QString room =
        QString::fromStdString(wg::chatGroupRoomJid(groupname.toStdString(), atConferenceDomain().toStdString()));
    if (room.isEmpty())
        qCDebug(hubConnection) << "not a chat-group name; no room joined:" << groupname;
    return room;
}

void SingleApplication::joinChatGroup(const QString& room)
{
    // The agent's nickname in every room is its login user name.
    const QString bareRoom = jidBare(room);
    if (bareRoom.isEmpty() || !isConferenceJid(bareRoom)) {
        qCDebug(hubConnection) << "not a room of the conference service; not joined:" << room;
        return;
    }
    m_currentRoomJid = bareRoom;
    m_glooxClient->joinRoom(bareRoom + QLatin1Char('/') + username(), this, this);
}

void SingleApplication::handleMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
                                            const std::string& body, const std::string& password, bool cont,
                                            const std::string& thread)
{
    Q_UNUSED(from)
    Q_UNUSED(reason)
    Q_UNUSED(body)
    Q_UNUSED(password)
    Q_UNUSED(cont)
    Q_UNUSED(thread)
    const QString roomJid = QString::fromStdString(room.full());
    inGuiThread([this, roomJid] { joinChatGroup(roomJid); });
}
