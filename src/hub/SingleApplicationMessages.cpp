// Chat messages and chat rooms as the library delivers them. In the connection thread the hub
// keeps its message session, checks the sender, acknowledges the message to the workgroup
// service and hands the message to the GUI thread, where it is routed: the visitor's session
// id, the server's system messages and the join rule, storage, the sound and the signals.
#include "hub/SingleApplication.h"

#include "hub/ChatSenderTrust.h"
#include "hub/GlooxClient.h"
#include "hub/HubLogging.h"
#include "hub/IncomingChatMessage.h"
#include "hub/RawFromExtension.h"
#include "hub/StanzaErrorName.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "workgroup/core/ChatMessageFields.h"
#include "workgroup/core/MessageCategory.h"
#include "workgroup/core/SystemInfoKeyword.h"
#include "workgroup/core/VCard.h"

#include <gloox/chatstatefilter.h>
#include <gloox/delayeddelivery.h>
#include <gloox/message.h>
#include <gloox/messageeventfilter.h>
#include <gloox/messagesession.h>
#include <gloox/mucroom.h>

namespace {

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

void debugNotice(SingleApplication& app, const char* name)
{
    if (isDebug())
        app.showTrayMessage(QString::fromLatin1(name), QString::fromLatin1(name));
}

} // namespace

// --- Connection thread --------------------------------------------------------------------------

void SingleApplication::handleMessageSession(gloox::MessageSession* session)
{
    // One session at a time: the one of the last peer that wrote without a session.
    m_glooxClient->disposeMessageSession(m_currentMessageSession);
    m_currentMessageSession = session;
    session->registerMessageHandler(this);
    auto* events = new gloox::MessageEventFilter(session); // the filters belong to the session
    events->registerMessageEventHandler(this);
    auto* chatStates = new gloox::ChatStateFilter(session);
    chatStates->registerChatStateHandler(this);
}

void SingleApplication::handleMessage(const gloox::Message& message, gloox::MessageSession* session)
{
    if (!session)
        return;
    IncomingChatMessage incoming;
    // The sender as the server wrote it: a WeChat openid keeps its letter case.
    incoming.fullJid = utf8(RawFromExtension::of(message));
    incoming.sessionId = utf8(message.id());
    incoming.nickname = utf8(message.subject());
    incoming.thread = utf8(message.thread());
    incoming.body = utf8(message.body());

    const QString senderDomain = utf8(message.from().server());
    if (!isTrustedChatSender(incoming.thread, senderDomain, ChatSenderDomains::fromSettings())) {
        qCDebug(hubConnection) << "chat message from an untrusted sender dropped:" << incoming.fullJid;
        return;
    }
    // The workgroup service learns at once that the message arrived.
    if (wg::needsAcknowledgement(message.id(), message.thread()))
        m_glooxClient->sendWorkgroupMessageReceived(utf8(m_connectionWorkgroupJid), incoming.fullJid,
                                                    incoming.sessionId);
    inGuiThread([this, incoming] { routeIncomingMessage(incoming); });
}

void SingleApplication::handleMessageEvent(const gloox::JID&, gloox::MessageEventType)
{
    debugNotice(*this, "handleMessageEvent");
}

void SingleApplication::handleChatState(const gloox::JID&, gloox::ChatStateType)
{
    debugNotice(*this, "handleChatState");
}

void SingleApplication::handleVCard(const gloox::JID& jid, const gloox::VCard* vcard)
{
    const QString user = utf8(jid.username());
    const auto* card = dynamic_cast<const wg::VCard*>(vcard);
    if (!card) {
        emit signalVCardReceived(user, vcard ? utf8(vcard->nickname()) : QString(), QString(), QString(), QString(),
                                 QString(), QString(), QString());
        return;
    }
    emit signalVCardReceived(user, utf8(card->nickname()), utf8(card->sex()), utf8(card->language()),
                             utf8(card->city()), utf8(card->province()), utf8(card->country()), utf8(card->other()));
}

void SingleApplication::handleVCardResult(gloox::VCardHandler::VCardContext, const gloox::JID&, gloox::StanzaError) { }

// --- Chat rooms (connection thread) --------------------------------------------------------------

void SingleApplication::handleMUCParticipantPresence(gloox::MUCRoom* room, const gloox::MUCRoomParticipant,
                                                     const gloox::Presence&)
{
    emit signalMUCPresence(utf8(room->name() + "@" + room->service()), QString(), QString());
}

void SingleApplication::handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& message, bool)
{
    // The room's history, replayed on joining, carries a delay: it was seen before. A message
    // without a body (the room's empty subject on joining, a status notice) has nothing to show.
    if (message.when() || message.body().empty())
        return;
    const QString roomName = utf8(room->name());
    const QString sender = utf8(message.from().resource());
    const QString body = utf8(message.body());
    inGuiThread([this, roomName, sender, body] {
        if (sender.compare(username(), Qt::CaseInsensitive) == 0) {
            // The agent's own message, echoed by the room.
            if (m_databaseManager)
                m_databaseManager->insertGroupChatMessage(roomName, body, QStringLiteral("1"));
            return;
        }
        if (m_databaseManager)
            m_databaseManager->insertGroupChatMessage(roomName, sender + QLatin1Char(':') + body, QStringLiteral("0"));
        playMessageSound();
        emit signalMUCMessage(roomName, sender, body);
    });
}

bool SingleApplication::handleMUCRoomCreation(gloox::MUCRoom*)
{
    return true; // the room's default configuration
}

void SingleApplication::handleMUCSubject(gloox::MUCRoom*, const std::string&, const std::string&)
{
    debugNotice(*this, "handleMUCSubject");
}

void SingleApplication::handleMUCInviteDecline(gloox::MUCRoom*, const gloox::JID&, const std::string&)
{
    debugNotice(*this, "handleMUCInviteDecline");
}

void SingleApplication::handleMUCError(gloox::MUCRoom*, gloox::StanzaError error)
{
    if (isDebug())
        showTrayMessage(QStringLiteral("handleMUCError"), stanzaErrorName(error));
}

void SingleApplication::handleMUCInfo(gloox::MUCRoom*, int, const std::string&, const gloox::DataForm*)
{
    debugNotice(*this, "handleMUCInfo");
}

void SingleApplication::handleMUCItems(gloox::MUCRoom*, const gloox::Disco::ItemList&)
{
    debugNotice(*this, "handleMUCItems");
}

void SingleApplication::handleMUCConfigList(gloox::MUCRoom*, const gloox::MUCListItemList&, gloox::MUCOperation) { }

void SingleApplication::handleMUCConfigForm(gloox::MUCRoom*, const gloox::DataForm&) { }

void SingleApplication::handleMUCConfigResult(gloox::MUCRoom*, bool, gloox::MUCOperation) { }

void SingleApplication::handleMUCRequest(gloox::MUCRoom*, const gloox::DataForm&) { }

// --- GUI thread ---------------------------------------------------------------------------------

void SingleApplication::playMessageSound()
{
    QString play = QStringLiteral("1");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), play);
    if (play == QLatin1String("0"))
        return;
    m_parts->playSound(QStringLiteral("type.wav"));
}

void SingleApplication::routeIncomingMessage(const IncomingChatMessage& message)
{
    const QString user = jidUserPart(message.fullJid);
    const std::string thread = message.thread.toStdString();
    const wg::MessageCategory category = wg::messageCategory(thread);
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
    switch (wg::systemInfoKeyword(message.body.toStdString())) {
    case wg::SystemInfoKeyword::VisitorJoinChatSession2: {
        const wg::WebJoinSubject subject = wg::parseWebJoinSubject(message.nickname.toStdString());
        const QString nickname = utf8(subject.nickname);
        emit signalWebUserJoinChat(message.fullJid, message.sessionId, nickname, utf8(subject.ip),
                                   utf8(subject.location));
        body = m_texts.visitorCome;
        webJoin = true;
        joinRule(nickname);
        break;
    }
    case wg::SystemInfoKeyword::VisitorJoinChatSession:
        body = m_texts.visitorCome;
        joinRule(message.nickname);
        break;
    case wg::SystemInfoKeyword::VisitorLeaveChatSession:
        body = m_texts.visitorLeave;
        m_visitorSessions.removeJoin(user);
        break;
    case wg::SystemInfoKeyword::VisitorCloseChatSession:
        body = m_texts.visitorCloseChatSession;
        m_visitorSessions.removeJoin(user);
        break;
    case wg::SystemInfoKeyword::AutoCloseChatSession:
        body = m_texts.autoCloseChatSession;
        m_visitorSessions.removeJoin(user);
        break;
    case wg::SystemInfoKeyword::VisitorRated:
        body = m_texts.visitorRated;
        m_visitorSessions.removeJoin(user);
        break;
    case wg::SystemInfoKeyword::VisitorAlreadyRated:
        body = m_texts.visitorAlreadyRated;
        m_visitorSessions.removeJoin(user);
        break;
    case wg::SystemInfoKeyword::None:
        m_visitorSessions.removeJoin(user);
        break;
    }

    DatabaseManager* store = acceptedAtOnce ? nullptr : m_databaseManager;
    const QString received = QStringLiteral("0");
    switch (category) {
    case wg::MessageCategory::Agent:
        if (store)
            store->insertChatMessage(user, body, received);
        playMessageSound();
        emit signalInternalMessageReceived(message.fullJid, message.nickname, body);
        break;
    case wg::MessageCategory::MonitorToVisitor:
        if (store)
            store->insertMonitorMessage(message.sessionId, body, QStringLiteral("1"));
        emit signalMonitorMessageFromAgent(message.sessionId, body);
        break;
    case wg::MessageCategory::MonitorToAgent:
        if (store)
            store->insertMonitorMessage(message.sessionId, body, QStringLiteral("0"));
        emit signalMonitorMessageFromVisitor(message.sessionId, body);
        break;
    case wg::MessageCategory::MonitorSendMessage: {
        const QString text = m_texts.monitor + body;
        if (store)
            store->insertChatMessage(user, text, received);
        emit signalMessageReceived(message.fullJid, message.nickname, text);
        emit signalMessageWithIdReceived(message.fullJid, message.sessionId, message.nickname, text);
        break;
    }
    case wg::MessageCategory::NoticeUrgent:
    case wg::MessageCategory::NoticeCommon: {
        const wg::NoticeThread notice = wg::parseNoticeThread(thread);
        playMessageSound();
        if (category == wg::MessageCategory::NoticeUrgent)
            emit signalNoticeUrgent(utf8(notice.id), message.nickname, body, utf8(notice.withFile), utf8(notice.sender),
                                    utf8(notice.expiry));
        else
            emit signalNoticeCommon(utf8(notice.id), message.nickname, body, utf8(notice.withFile), utf8(notice.sender),
                                    utf8(notice.expiry));
        break;
    }
    case wg::MessageCategory::Visitor:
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
