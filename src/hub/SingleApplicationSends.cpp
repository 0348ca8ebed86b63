// Messages that the agent sends: replies to visitors (to the workgroup service with the chat's
// session id and metadata, or a WeChat body to a WeChat visitor), the welcome message, and
// messages to colleagues and chat rooms. A message to a visitor or colleague is stored as sent
// when it went out; none goes out while no connection is up, nor one to a visitor while the agent
// is not yet known on the connection, and the send says so (false) to its caller, which then
// shows nothing as sent. GUI thread; in the connection thread the message goes out through a new workgroup
// message session (HubChatMessageHandlers::send), by its extended or its plain send.
#include "hub/SingleApplication.h"

#include "hub/ConnectionHold.h"
#include "hub/GlooxClient.h"
#include "hub/HubCallbacks.h"
#include "hub/HubLogging.h"
#include "hub/OutgoingChatMessage.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/TimeStrings.h"
#include "storage/WeixinMessages.h"

namespace {

bool isWeixinVisitor(const QString& jid)
{
    return isWeixinJid(jid) || isWeixinOpenJid(jid);
}

// The WeChat body of a message of this type: "img..." a picture, "voice..." a voice clip, else text.
QString weixinBody(const QString& openid, const QString& content, const QString& type)
{
    if (type.startsWith(QLatin1String("img")))
        return buildWeixinImageMessage(openid, content);
    if (type.startsWith(QLatin1String("voice")))
        return buildWeixinVoiceMessage(openid, content);
    return buildWeixinTextMessage(openid, content);
}

} // namespace

bool SingleApplication::slotSendMessage(const QString& jid, const QString& msg)
{
    return sendToVisitor(jid, msg, QStringLiteral("txt"), jidBare(jid));
}

bool SingleApplication::sendMessageOfType(const QString& jid, const QString& body, const QString& type)
{
    return sendToVisitor(jid, body, type, jidBare(jid));
}

bool SingleApplication::sendTxtMessage(const QString& jid, const QString& body)
{
    return sendMessageOfType(jid, body, QStringLiteral("txt"));
}

void SingleApplication::sendNotice(const QString& jid, const QString& body)
{
    m_hold->answerWhenKnown(
        "place notice to a visitor",
        [=, session = m_visitorSessions.sessionId(jidUserPart(jid))] {
            return sendToVisitorNow(jid, body, QStringLiteral("txt"), jidBare(jid), Keep::NotStored, session);
        },
        {});
}

bool SingleApplication::sendImgMessage(const QString& jid, const QString& body)
{
    return sendMessageOfType(jid, body, QStringLiteral("img"));
}

bool SingleApplication::sendToVisitor(const QString& jid, const QString& content, const QString& type,
                                      const QString& subject, Keep keep)
{
    return answerVisitor("chat message to a visitor",
                         [=, session = m_visitorSessions.sessionId(jidUserPart(jid))] {
                             return sendToVisitorNow(jid, content, type, subject, keep, session);
                         });
}

bool SingleApplication::sendToVisitorNow(const QString& jid, const QString& content, const QString& type,
                                         const QString& subject, Keep keep, const std::optional<QString>& sessionId)
{
    velmora::OutgoingChatMessage message;
    if (isWeixinVisitor(jid)) {
        // To the visitor's own JID, letter case kept: the openid is the JID's user part.
        message.to = jid.toStdString();
        message.body = weixinBody(jidUserPart(jid), content, type).toStdString();
        message.subject = jid.toStdString();
    } else {
        // Through the workgroup service; without its JID the message would go to the agent's
        // own account, so it is not sent (nor stored) until the identity reply has come.
        if (m_identity.workgroupJid.trimmed().isEmpty()) {
            qCDebug(hubConnection) << "no workgroup JID yet; message to a visitor not sent";
            return false;
        }
        message.to = m_identity.workgroupJid.toStdString();
        message.body = content.toStdString();
        message.subject = subject.toStdString();
    }
    if (sessionId) {
        message.extended = true;
        message.sessionId = sessionId->toStdString();
        message.messageId = newMessageId().toStdString();
        message.type = type.toStdString();
        message.userJid = jid.toStdString();
        message.timestamp = currentDateTimeString().toStdString();
    }
    if (!sendChatMessage(message))
        return false;
    if (keep == Keep::Stored)
        storeSentMessage(jid, content);
    return true;
}

// The one way a chat message leaves: false, and nothing sent, while no connection is up.
bool SingleApplication::sendChatMessage(const velmora::OutgoingChatMessage& message)
{
    velmora::HubChatMessageHandlers* messages = &m_callbacks->chatMessages();
    return m_glooxClient->post([messages, message](velmora::Client&) { messages->send(message); }, "chat message");
}

void SingleApplication::storeSentMessage(const QString& jid, const QString& content)
{
    if (m_databaseManager)
        m_databaseManager->insertChatMessage(jidUserPart(jid), content, QStringLiteral("1"));
}

bool SingleApplication::sendWelcome(const QString& fulljid, const QString& msgbody)
{
    // With "doSendWelcomeMessageOnlyOnce" the welcome goes only to a visitor of whom the store
    // holds at most one message (the join notice just stored).
    QString onlyOnce = QStringLiteral("0");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::DoSendWelcomeMessageOnlyOnce), onlyOnce);
    if (onlyOnce == QLatin1String("1") && m_databaseManager && m_databaseManager->hasChatHistory(jidUserPart(fulljid)))
        return true; // nothing was to go
    return slotSendMessage(fulljid, msgbody);
}

bool SingleApplication::slotSendInternalMessage(const QString& jid, const QString& msg)
{
    if (isConferenceJid(jid)) {
        // The room echoes the message back, and the echo is stored as sent.
        return m_glooxClient->sendGroupChatMessage(jid, msg);
    }
    if (jidBare(jid).isEmpty())
        return false;
    velmora::OutgoingChatMessage message;
    message.to = jid.toStdString();
    message.body = msg.toStdString();
    if (!sendChatMessage(message))
        return false;
    storeSentMessage(jid, msg);
    return true;
}
