// A visitor's chat: accepting, closing and transferring it, answering a colleague's transfer,
// and the pushes that tell how a transfer ended. The operations take the chat session id held
// for the visitor in preference to the one the widget passes. GUI thread; the pushes arrive in
// the connection thread and are handled in the GUI thread, in arrival order.
#include "hub/SingleApplication.h"

#include "hub/GlooxClient.h"
#include "storage/Jid.h"

namespace {
QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

void SingleApplication::acceptChat(const QString& fulljid, const QString& nickname, const QString& sessionid)
{
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(fulljid), sessionid);
    const QString ownNickname = m_nickname;
    const QString ownAvatar = m_avatarUrl;
    forwardRequest("sendWorkgroupAcceptChat", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupAcceptChat(to, jidBare(fulljid), nickname, id, ownNickname, ownAvatar);
    });
}

// The three closes end the visitor's join window and name the session id held for the visitor.
template <typename Send>
void SingleApplication::closeWith(const char* what, const QString& fulljid, const QString& sessionid, Send send)
{
    const QString user = jidUserPart(fulljid);
    m_visitorSessions.removeJoin(user);
    const QString id = m_visitorSessions.sessionIdOr(user, sessionid);
    forwardRequest(what,
                   [=](WorkgroupRequests& client, const QString& to) { (client.*send)(to, jidBare(fulljid), id); });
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
    const QString id = m_visitorSessions.sessionIdOr(jidUserPart(jid), QString());
    forwardRequest("sendWorkgroupTransferChatReject", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupTransferChatReject(to, jid, agent, muc, id);
    });
}

// --- Transfer pushes (connection thread, then GUI thread) ----------------------------------------

void SingleApplication::handleWorkgroupTransferChatInvite(const gloox::JID&, const std::string& userjid,
                                                          const std::string& usernickname, const std::string& agentjid,
                                                          const std::string& sessionid, const std::string& comment,
                                                          const std::string& workgroup)
{
    inGuiThread([this, user = utf8(userjid), nick = utf8(usernickname), agent = utf8(agentjid), id = utf8(sessionid),
                 text = utf8(comment), group = utf8(workgroup)] {
        playMessageSound();
        m_visitorSessions.setSessionId(jidUserPart(user), id);
        emit signalTransferChatInvite(user, nick, agent, id, text, group);
    });
}

void SingleApplication::handleWorkgroupTransferChatAccept(const gloox::JID&, const std::string& userjid,
                                                          const std::string& agentjid, const std::string& msgbody)
{
    inGuiThread([this, user = utf8(userjid), agent = utf8(agentjid), body = utf8(msgbody)] {
        m_visitorSessions.removeJoin(jidUserPart(user));
        playMessageSound();
        emit signalTransferChatBeAccepted(user, agent, body);
        showTrayMessage(m_texts.promotion, jidUserPart(agent) + m_texts.transferAccepted);
    });
}

void SingleApplication::handleWorkgroupTransferChatOffline(const gloox::JID&, const std::string&, const std::string&,
                                                           const std::string& agentjid, const std::string&)
{
    inGuiThread([this, agent = utf8(agentjid)] {
        playMessageSound();
        showTrayMessage(m_texts.promotion, jidUserPart(agent) + m_texts.transferOffline);
    });
}

void SingleApplication::handleWorkgroupTransferChatReject(const gloox::JID&, const std::string&,
                                                          const std::string& agent, const std::string&)
{
    inGuiThread([this, agentJid = utf8(agent)] {
        playMessageSound();
        showTrayMessage(m_texts.promotion, jidUserPart(agentJid) + m_texts.transferRejected);
    });
}

void SingleApplication::handleWorkgroupTransferChatError(const gloox::JID&, const gloox::Error* error)
{
    reportWorkgroupError("transfer-chat-invite2", hubhandlers::kPromptTitle, "handleWorkgroupTransferChatError", error);
}

void SingleApplication::handleWorkgroupTransferChatOfflineError(const gloox::JID&, const gloox::Error* error)
{
    reportWorkgroupError("transfer-chat-offline2", hubhandlers::kPromptTitle, "handleWorkgroupTransferChatOfflineError",
                         error);
}

void SingleApplication::handleWorkgroupTransferChatAcceptError(const gloox::JID&, const gloox::Error* error)
{
    reportWorkgroupError("transfer-chat-accept2", hubhandlers::kPromptTitle, "handleWorkgroupTransferChatAcceptError",
                         error);
}

void SingleApplication::handleWorkgroupTransferChatRejectError(const gloox::JID&, const gloox::Error* error)
{
    reportWorkgroupError("transfer-chat-reject", hubhandlers::kPromptTitle, "handleWorkgroupTransferChatRejectError",
                         error);
}
