// A visitor's chat: accepting, closing and transferring it, answering a colleague's transfer.
// The operations take the chat session id held for the visitor in preference to the one the
// widget passes. GUI thread; the pushes that tell how a transfer ended are in
// handlers/HubTransferHandlers.h.
#include "hub/SingleApplication.h"

#include "hub/GlooxClient.h"
#include "storage/Jid.h"

void SingleApplication::acceptChat(const QString& fulljid, const QString& nickname, const QString& sessionid)
{
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(fulljid), sessionid);
    const QString ownNickname = m_nickname;
    const QString ownAvatar = m_avatarUrl;
    forwardRequest("sendWorkgroupAcceptChat", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupAcceptChat(to, jidBare(fulljid), nickname, id, ownNickname, ownAvatar);
    });
}

// The three closes end the visitor's join window and name the session id held for the visitor;
// the chat is over.
template <typename Send>
void SingleApplication::closeWith(const char* what, const QString& fulljid, const QString& sessionid, Send send)
{
    const QString user = jidUserPart(fulljid);
    m_visitorSessions.removeJoin(user);
    const QString id = m_visitorSessions.sessionIdOr(user, sessionid);
    forwardRequest(what,
                   [=](WorkgroupRequests& client, const QString& to) { (client.*send)(to, jidBare(fulljid), id); });
    if (m_visitorSessions.endChat(user, id))
        emit signalChatSessionEnded(fulljid, id);
}

void SingleApplication::closeSession(const QString& fulljid, const QString& sessionid)
{
    closeWith("sendWorkgroupCloseSession", fulljid, sessionid, &WorkgroupRequests::sendWorkgroupCloseSession);
}

void SingleApplication::closeSessionByUser(const QString& fulljid, const QString& sessionid)
{
    closeWith("sendWorkgroupCloseSessionByuser", fulljid, sessionid,
              &WorkgroupRequests::sendWorkgroupCloseSessionByuser);
}

void SingleApplication::closeSessionByAgent(const QString& fulljid, const QString& sessionid)
{
    closeWith("sendWorkgroupCloseSessionByagent", fulljid, sessionid,
              &WorkgroupRequests::sendWorkgroupCloseSessionByagent);
}

void SingleApplication::transferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                     const QString& sessionid, const QString& comment)
{
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(userjid), sessionid);
    forwardRequest("sendWorkgroupTransferChat", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupTransferChat(to, userjid, usernickname, agentjid, comment, id);
    });
}

void SingleApplication::acceptTransferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                           const QString& chatsessionid, const QString& comment)
{
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(userjid), chatsessionid);
    const QString nickname = m_nickname;
    const QString avatar = m_avatarUrl;
    forwardRequest("sendWorkgroupTransferChatAccept", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupTransferChatAccept(to, userjid, usernickname, agentjid, nickname, avatar, id);
    });
    emit signalTransferChatAccept(userjid, usernickname, agentjid, chatsessionid, comment);
}

void SingleApplication::rejectTransferChat(const QString& jid, const QString& agent, const QString& muc)
{
    const QString user = jidUserPart(jid);
    const QString id = m_visitorSessions.sessionIdOr(user, QString());
    forwardRequest("sendWorkgroupTransferChatReject", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupTransferChatReject(to, jid, agent, muc, id);
    });
    // The offered chat never became the agent's.
    m_visitorSessions.endChat(user, id);
}

void SingleApplication::chatTransferredAway(const QString& userjid)
{
    const QString user = jidUserPart(userjid);
    m_visitorSessions.removeJoin(user);
    const QString id = m_visitorSessions.endChatOf(user);
    if (!id.isEmpty())
        emit signalChatSessionEnded(userjid, id);
}
