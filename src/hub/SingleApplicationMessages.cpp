// Incoming chat messages in the GUI thread, in arrival order (the connection thread's side, with
// the sender check and the acknowledgement, is handlers/HubChatMessageHandlers): the visitor's
// session id, the server's system messages and the join rule, storage, the sound and the
// signals.
#include "hub/SingleApplication.h"

#include "hub/IncomingChatMessage.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "workgroup/core/ChatMessageFields.h"
#include "workgroup/core/MessageCategory.h"
#include "workgroup/core/SystemInfoKeyword.h"

namespace {
QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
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

void SingleApplication::routeIncomingMessage(const velmora::IncomingChatMessage& message)
{
    const QString user = jidUserPart(message.fullJid);
    const std::string thread = message.thread.toStdString();
    const velmora::MessageCategory category = velmora::messageCategory(thread);
    m_visitorSessions.setSessionId(user, message.sessionId);

    // The server's system messages: the body is replaced by the hub's text; a join goes
    // through the join rule, anything else ends the visitor's join window.
    QString body = message.body;
    bool webJoin = false;
    bool acceptedAtOnce = false;
    auto joinRule = [&](const QString& nickname) {
        if (m_visitorSessions.join(user) != VisitorSessions::Join::Repeat)
            return;
        acceptChat(message.fullJid, nickname, message.sessionId);
        acceptedAtOnce = true;
    };
    switch (velmora::systemInfoKeyword(message.body.toStdString())) {
    case velmora::SystemInfoKeyword::VisitorJoinChatSession2: {
        const velmora::WebJoinSubject subject = velmora::parseWebJoinSubject(message.nickname.toStdString());
        const QString nickname = utf8(subject.nickname);
        emit signalWebUserJoinChat(message.fullJid, message.sessionId, nickname, utf8(subject.ip),
                                   utf8(subject.location));
        body = m_texts.visitorCome;
        webJoin = true;
        joinRule(nickname);
        break;
    }
    case velmora::SystemInfoKeyword::VisitorJoinChatSession:
        body = m_texts.visitorCome;
        joinRule(message.nickname);
        break;
    case velmora::SystemInfoKeyword::VisitorLeaveChatSession:
        body = m_texts.visitorLeave;
        m_visitorSessions.removeJoin(user);
        break;
    case velmora::SystemInfoKeyword::VisitorCloseChatSession:
        body = m_texts.visitorCloseChatSession;
        m_visitorSessions.removeJoin(user);
        break;
    case velmora::SystemInfoKeyword::AutoCloseChatSession:
        body = m_texts.autoCloseChatSession;
        m_visitorSessions.removeJoin(user);
        break;
    case velmora::SystemInfoKeyword::VisitorRated:
        body = m_texts.visitorRated;
        m_visitorSessions.removeJoin(user);
        break;
    case velmora::SystemInfoKeyword::VisitorAlreadyRated:
        body = m_texts.visitorAlreadyRated;
        m_visitorSessions.removeJoin(user);
        break;
    case velmora::SystemInfoKeyword::None:
        m_visitorSessions.removeJoin(user);
        break;
    }

    DatabaseManager* store = acceptedAtOnce ? nullptr : m_databaseManager;
    const QString received = QStringLiteral("0");
    switch (category) {
    case velmora::MessageCategory::Agent:
        if (store)
            store->insertChatMessage(user, body, received);
        playMessageSound();
        emit signalInternalMessageReceived(message.fullJid, message.nickname, body);
        break;
    case velmora::MessageCategory::MonitorToVisitor:
        if (store)
            store->insertMonitorMessage(message.sessionId, body, QStringLiteral("1"));
        emit signalMonitorMessageFromAgent(message.sessionId, body);
        break;
    case velmora::MessageCategory::MonitorToAgent:
        if (store)
            store->insertMonitorMessage(message.sessionId, body, QStringLiteral("0"));
        emit signalMonitorMessageFromVisitor(message.sessionId, body);
        break;
    case velmora::MessageCategory::MonitorSendMessage: {
        const QString text = m_texts.monitor + body;
        if (store)
            store->insertChatMessage(user, text, received);
        emit signalMessageReceived(message.fullJid, message.nickname, text);
        emit signalMessageWithIdReceived(message.fullJid, message.sessionId, message.nickname, text);
        break;
    }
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
        if (store)
            store->insertChatMessage(user, body, received);
        if (acceptedAtOnce || webJoin)
            break; // a web join was announced by its own signal
        playMessageSound();
        emit signalMessageReceived(message.fullJid, message.nickname, body);
        emit signalMessageWithIdReceived(message.fullJid, message.sessionId, message.nickname, body);
        break;
    }
}
