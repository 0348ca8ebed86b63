// Incoming chat messages in the GUI thread, in arrival order (the connection thread's side, with
// the sender check, is handlers/HubChatMessageHandlers): the visitor's session id, the server's
// system messages and the join rule, storage, the acknowledgement, the sound and the signals.
#include "hub/SingleApplication.h"

#include "hub/AgentSession.h"
#include "hub/GlooxClient.h"
#include "hub/HubLogging.h"
#include "hub/IncomingChatMessage.h"
#include "hub/StoredBurst.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "storage/StoreGroup.h"
#include "storage/TimeStrings.h"
#include "workgroup/core/ChatMessageFields.h"
#include "workgroup/core/MessageCategory.h"
#include "workgroup/core/SystemInfoKeyword.h"

#include <optional>

namespace {
QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

velmora::MessageKind messageKindOf(velmora::SystemInfoKeyword keyword)
{
    using velmora::MessageKind;
    using velmora::SystemInfoKeyword;
    switch (keyword) {
    case SystemInfoKeyword::VisitorJoinChatSession2:
        return MessageKind::WebJoin;
    case SystemInfoKeyword::VisitorJoinChatSession:
        return MessageKind::Join;
    case SystemInfoKeyword::VisitorLeaveChatSession:
        return MessageKind::Leave;
    case SystemInfoKeyword::VisitorCloseChatSession:
        return MessageKind::Close;
    case SystemInfoKeyword::AutoCloseChatSession:
        return MessageKind::AutoClose;
    case SystemInfoKeyword::VisitorRated:
        return MessageKind::Rated;
    case SystemInfoKeyword::VisitorAlreadyRated:
        return MessageKind::AlreadyRated;
    case SystemInfoKeyword::None:
        break;
    }
    return MessageKind::Ordinary;
}

// The visitor's messages after which the chat is over.
bool endsTheChat(velmora::MessageKind kind)
{
    return kind == velmora::MessageKind::Leave || kind == velmora::MessageKind::Close ||
        kind == velmora::MessageKind::AutoClose;
}
} // namespace

void SingleApplication::playMessageSound()
{
    QString play = QStringLiteral("1");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), play);
    if (play == QLatin1String("0"))
        return;
    m_parts->playSound(QStringLiteral("type.wav"));
}

// Tells the workgroup service that the message arrived, when it needs telling: to the workgroup of
// this login. It is owed to the commit of the message's row (StoredBurst::receive), and owed until
// it went out: the connection thread keeps it for the agent's next ready stream. Before the
// identity reply has named the workgroup it goes without an addressee, and the connection thread
// addresses it to the workgroup the agent's next identity reply names (never to the workgroup of
// an earlier login); it is never capped, nor dropped with a login.
std::function<void()> SingleApplication::acknowledgementOf(const velmora::IncomingChatMessage& message)
{
    if (!velmora::needsAcknowledgement(message.sessionId.toStdString(), message.thread.toStdString()))
        return {};
    return [this, fulljid = message.fullJid, id = message.sessionId] {
        m_glooxClient->sendWorkgroupMessageReceived(m_identity.workgroupJid, fulljid, id);
    };
}

void SingleApplication::routeIncomingMessage(const velmora::IncomingChatMessage& message)
{
    // A message that the connection of an ended login still read never comes here: the gate
    // (PendingGuiWork) drops it.
    const QString user = jidUserPart(message.fullJid);
    const std::string thread = message.thread.toStdString();
    const velmora::MessageCategory category = velmora::messageCategory(thread);
    if (category == velmora::MessageCategory::MonitorSendMessage) {
        routeMonitorWhisper(message);
        return;
    }
    m_visitorSessions.setSessionId(user, message.sessionId);

    // The server's system messages: classified once here (the kind travels with the signals),
    // the body replaced by the hub's text; a join goes through the join rule, anything else ends
    // the visitor's join window.
    const velmora::MessageKind kind = messageKindOf(velmora::systemInfoKeyword(message.body.toStdString()));
    const QString body = kind == velmora::MessageKind::Ordinary ? message.body : m_texts.text(kind);
    std::optional<velmora::WebJoinSubject> webJoin;
    bool acceptedAtOnce = false;
    QString acceptedNickname;
    auto joinRule = [&](const QString& nickname) {
        if (m_visitorSessions.join(user) != VisitorSessions::Join::Repeat)
            return;
        acceptedNickname = nickname;
        acceptedAtOnce = true;
    };
    switch (kind) {
    case velmora::MessageKind::WebJoin: {
        const velmora::WebJoinSubject subject = velmora::parseWebJoinSubject(message.nickname.toStdString());
        webJoin = subject; // announced once acknowledged
        joinRule(utf8(subject.nickname));
        break;
    }
    case velmora::MessageKind::Join:
        joinRule(message.nickname);
        break;
    default:
        m_visitorSessions.removeJoin(user);
        break;
    }

    // Stored first; the workgroup service is told that the message arrived once its row is on the
    // disk, so that no message it counts as delivered is missing from the store; then a web join
    // is announced and the join rule's accept goes out. A message the store refused is not
    // acknowledged: the service must not count it as delivered.
    const QString received = QStringLiteral("0");
    // The message's time, taken once: stored with it and carried by the colleague's signal.
    const QDateTime arrival = currentSecond();
    velmora::StoreWriter::Write store; // none: nothing to store
    if (!acceptedAtOnce) {
        switch (category) {
        case velmora::MessageCategory::Agent:
        case velmora::MessageCategory::Visitor:
            store = [user, body, timestamp = dateTimeString(arrival), received](velmora::StoreGroup& group) {
                return group.insertChatMessageWithTimestamp(user, body, timestamp, received);
            };
            break;
        case velmora::MessageCategory::MonitorToVisitor:
        case velmora::MessageCategory::MonitorToAgent:
            store = [sessionId = message.sessionId, body,
                     fromAgent = category == velmora::MessageCategory::MonitorToVisitor ? QStringLiteral("1")
                                                                                         : received](
                        velmora::StoreGroup& group) { return group.insertMonitorMessage(sessionId, body, fromAgent); };
            break;
        case velmora::MessageCategory::MonitorSendMessage: // routeMonitorWhisper
        case velmora::MessageCategory::NoticeUrgent:
        case velmora::MessageCategory::NoticeCommon:
            break; // not stored
        }
    }
    // The row is written by the store's writer thread; a row the store refuses is never
    // acknowledged (StoredBurst).
    m_storedBurst->receive(std::move(store), acknowledgementOf(message));
    // Whatever answers the visitor (the accept, the welcome, a place in the queue) follows this
    // acknowledgement on the wire: every answer commits the burst and acknowledges it first
    // (answerVisitor).
    if (webJoin)
        emit signalWebUserJoinChat(message.fullJid, message.sessionId, utf8(webJoin->nickname), utf8(webJoin->ip),
                                   utf8(webJoin->location));
    if (acceptedAtOnce)
        acceptChatWhenKnown(message.fullJid, acceptedNickname, message.sessionId, {});

    switch (category) {
    case velmora::MessageCategory::Agent:
        playMessageSound();
        emit signalInternalMessageReceived(message.fullJid, message.nickname, body, arrival);
        break;
    case velmora::MessageCategory::MonitorToVisitor:
        emit signalMonitorMessageFromAgent(message.sessionId, body, kind);
        break;
    case velmora::MessageCategory::MonitorToAgent:
        emit signalMonitorMessageFromVisitor(message.sessionId, body, kind);
        break;
    case velmora::MessageCategory::MonitorSendMessage:
        break; // routeMonitorWhisper
    case velmora::MessageCategory::NoticeUrgent:
    case velmora::MessageCategory::NoticeCommon: {
        const velmora::NoticeThread notice = velmora::parseNoticeThread(thread);
        playMessageSound();
        if (category == velmora::MessageCategory::NoticeUrgent)
            emit signalNoticeUrgent(utf8(notice.id), message.nickname, body, utf8(notice.withFile), utf8(notice.sender),
                                    utf8(notice.expiry));
        else
            emit signalNoticeCommon(utf8(notice.id), message.nickname, body, utf8(notice.withFile), utf8(notice.sender),
                                    utf8(notice.expiry));
        break;
    }
    case velmora::MessageCategory::Visitor:
        if (acceptedAtOnce || webJoin)
            break; // a web join was announced by its own signal
        playMessageSound();
        emit signalMessageReceived(message.fullJid, message.nickname, body, kind);
        emit signalMessageWithIdReceived(message.fullJid, message.sessionId, message.nickname, body, kind);
        break;
    }
    // The visitor left or closed the chat, or the service closed it: the chat is over.
    if (category == velmora::MessageCategory::Visitor && endsTheChat(kind) &&
        m_visitorSessions.endChat(user, message.sessionId))
        emit signalChatSessionEnded(message.fullJid, message.sessionId);
}

// A supervisor's message comes from the workgroup JID with the chat session id as id and the
// visitor's JID as subject. It belongs to the chat it names (its session id), and only while the
// agent holds that chat, never to a visitor of its own: then it is stored with that chat's
// messages, acknowledged once stored (not when the store refuses it) and shown in that chat.
// For a chat the agent does not hold (ended, transferred away, never this agent's) it is dropped
// and acknowledged all the same: it was delivered, and there is nowhere to show it.
void SingleApplication::routeMonitorWhisper(const velmora::IncomingChatMessage& message)
{
    const QString user = m_visitorSessions.userOfSession(message.sessionId);
    if (user.isEmpty()) {
        qCDebug(hubConnection) << "supervisor's message for no chat of this agent dropped:" << message.sessionId;
        m_storedBurst->receive({}, acknowledgementOf(message));
        return;
    }
    const QString text = m_texts.monitor + message.body;
    const auto store = [user, text](velmora::StoreGroup& group) {
        return group.insertChatMessage(user, text, QStringLiteral("0"));
    };
    // Shown once stored, just before its acknowledgement goes: a message the store refused is
    // neither shown nor acknowledged (the service sends it again).
    m_storedBurst->receive(store, acknowledgementOf(message),
                           [this, user, sessionId = message.sessionId, text, session = m_agentSession->number()] {
                               if (m_agentSession->isCurrent(session))
                                   emit signalMonitorWhisperReceived(user, sessionId, text);
                           });
}
