// A visitor's chat: accepting, closing and transferring it, answering a colleague's transfer.
// The operations take the chat session id held for the visitor in preference to the one the
// widget passes. Each returns whether its request went out: while no connection is up nothing
// goes out and nothing changes here (the chat stays as it was). GUI thread; the pushes that tell how a transfer ended are in
// handlers/HubTransferHandlers.h.
#include "hub/SingleApplication.h"

#include "hub/ConnectionHold.h"
#include "hub/GlooxClient.h"
#include "storage/Jid.h"

bool SingleApplication::acceptChat(const QString& fulljid, const QString& nickname, const QString& sessionid)
{
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(fulljid), sessionid);
    // The agent's nickname and avatar: it waits for its roster entry, as any accept does.
    return m_hold->answerNow(
        "sendWorkgroupAcceptChat",
        [this, fulljid, nickname, id] {
            const QString ownNickname = acceptNickname();
            const QString ownAvatar = acceptAvatar();
            return forwardRequest("sendWorkgroupAcceptChat", [=](WorkgroupRequests& client, const QString& to) {
                client.sendWorkgroupAcceptChat(to, jidBare(fulljid), nickname, id, ownNickname, ownAvatar);
            });
        },
        velmora::ConnectionHold::Needs::OwnEntry);
}

void SingleApplication::acceptChatWhenKnown(const QString& fulljid, const QString& nickname,
                                            const QString& sessionid, std::function<void(bool sent)> accepted)
{
    // The agent's nickname and avatar as the roster named them when the accept goes out.
    m_hold->answerWhenKnown(
        "sendWorkgroupAcceptChat",
        [this, fulljid, nickname, sessionid] {
            const QString id = m_visitorSessions.sessionIdOr(jidUserPart(fulljid), sessionid);
            const QString ownNickname = acceptNickname();
            const QString ownAvatar = acceptAvatar();
            return forwardRequest("sendWorkgroupAcceptChat", [=](WorkgroupRequests& client, const QString& to) {
                client.sendWorkgroupAcceptChat(to, jidBare(fulljid), nickname, id, ownNickname, ownAvatar);
            });
        },
        std::move(accepted));
}

QString SingleApplication::acceptNickname() const
{
    if (!m_nickname.trimmed().isEmpty())
        return m_nickname;
    if (!m_identity.workgroupNickname.trimmed().isEmpty())
        return m_identity.workgroupNickname;
    return username();
}

QString SingleApplication::acceptAvatar() const
{
    return m_avatarUrl; // empty (no attribute) when no own entry named one
}

// The three closes end the visitor's join window and name the session id held for the visitor;
// the chat is over.
template <typename Send>
bool SingleApplication::closeWith(const char* what, const QString& fulljid, const QString& sessionid, Send send)
{
    const QString user = jidUserPart(fulljid);
    const QString id = m_visitorSessions.sessionIdOr(user, sessionid);
    if (!forwardRequest(
            what, [=](WorkgroupRequests& client, const QString& to) { (client.*send)(to, jidBare(fulljid), id); }))
        return false;
    m_visitorSessions.removeJoin(user);
    if (m_visitorSessions.endChat(user, id))
        emit signalChatSessionEnded(fulljid, id);
    return true;
}

bool SingleApplication::closeSession(const QString& fulljid, const QString& sessionid)
{
    return closeWith("sendWorkgroupCloseSession", fulljid, sessionid, &WorkgroupRequests::sendWorkgroupCloseSession);
}

bool SingleApplication::closeSessionByUser(const QString& fulljid, const QString& sessionid)
{
    // The visitor's close of a chat that has ended already (the agent closed it, the visitor left
    // or closed it before, a colleague took it over) asks the service for nothing more.
    if (m_visitorSessions.hasEnded(sessionid))
        return false;
    return closeWith("sendWorkgroupCloseSessionByuser", fulljid, sessionid,
              &WorkgroupRequests::sendWorkgroupCloseSessionByuser);
}

bool SingleApplication::closeSessionByAgent(const QString& fulljid, const QString& sessionid)
{
    return closeWith("sendWorkgroupCloseSessionByagent", fulljid, sessionid,
              &WorkgroupRequests::sendWorkgroupCloseSessionByagent);
}

bool SingleApplication::transferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                     const QString& sessionid, const QString& comment)
{
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(userjid), sessionid);
    return forwardRequest("sendWorkgroupTransferChat", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupTransferChat(to, userjid, usernickname, agentjid, comment, id);
    });
}

bool SingleApplication::acceptTransferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                           const QString& chatsessionid, const QString& comment)
{
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(userjid), chatsessionid);
    const QString nickname = acceptNickname();
    const QString avatar = acceptAvatar();
    if (!forwardRequest("sendWorkgroupTransferChatAccept", [=](WorkgroupRequests& client, const QString& to) {
            client.sendWorkgroupTransferChatAccept(to, userjid, usernickname, agentjid, nickname, avatar, id);
        }))
        return false; // the chat is not the agent's: no row for it
    emit signalTransferChatAccept(userjid, usernickname, agentjid, chatsessionid, comment);
    return true;
}

bool SingleApplication::rejectTransferChat(const QString& jid, const QString& agent, const QString& muc)
{
    const QString user = jidUserPart(jid);
    const QString id = m_visitorSessions.sessionIdOr(user, QString());
    if (!forwardRequest("sendWorkgroupTransferChatReject", [=](WorkgroupRequests& client, const QString& to) {
            client.sendWorkgroupTransferChatReject(to, jid, agent, muc, id);
        }))
        return false;
    // The offered chat never became the agent's.
    m_visitorSessions.endChat(user, id);
    return true;
}

void SingleApplication::chatTransferredAway(const QString& userjid)
{
    const QString user = jidUserPart(userjid);
    m_visitorSessions.removeJoin(user);
    const QString id = m_visitorSessions.endChatOf(user);
    if (!id.isEmpty())
        emit signalChatSessionEnded(userjid, id);
}
