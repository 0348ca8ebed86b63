// Chat messages and chat rooms as the library delivers them. In the connection thread the hub
// keeps its message session, checks the sender, acknowledges the message to the workgroup
// service and hands the message to the GUI thread, where it is routed.
#include "hub/SingleApplication.h"

#include "hub/ChatSenderTrust.h"
#include "hub/GlooxClient.h"
#include "hub/HubLogging.h"
#include "hub/IncomingChatMessage.h"
#include "storage/Settings.h"

#include <gloox/chatstatefilter.h>
#include <gloox/message.h>
#include <gloox/messageeventfilter.h>
#include <gloox/messagesession.h>
#include <gloox/mucroom.h>
#include <gloox/vcard.h>

namespace {

bool isNoticeThread(const QString& thread)
{
    return thread.startsWith(QLatin1String("notice_0"), Qt::CaseInsensitive)
        || thread.startsWith(QLatin1String("notice_1"), Qt::CaseInsensitive);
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
    incoming.fullJid = QString::fromStdString(session->target().full());
    incoming.sessionId = QString::fromStdString(message.id());
    incoming.nickname = QString::fromStdString(message.subject());
    incoming.thread = QString::fromStdString(message.thread());
    incoming.body = QString::fromStdString(message.body());

    const QString senderDomain = QString::fromStdString(session->target().server());
    if (!isTrustedChatSender(incoming.thread, senderDomain, ChatSenderDomains::fromSettings())) {
        qCDebug(hubConnection) << "chat message from an untrusted sender dropped:" << incoming.fullJid;
        return;
    }
    // The workgroup service learns at once that the message arrived.
    if (!incoming.sessionId.isEmpty() && !isNoticeThread(incoming.thread))
        m_glooxClient->sendWorkgroupMessageReceived(
            QString::fromStdString(m_connectionWorkgroupJid), incoming.fullJid, incoming.sessionId);
    inGuiThread([this, incoming] { routeIncomingMessage(incoming); });
}

void SingleApplication::handleMessageEvent(const gloox::JID& from, gloox::MessageEventType event)
{
    Q_UNUSED(from)
    Q_UNUSED(event)
    if (isDebug())
        showTrayMessage(QStringLiteral("handleMessageEvent"), QStringLiteral("handleMessageEvent"));
}

void SingleApplication::handleChatState(const gloox::JID& from, gloox::ChatStateType state)
{
    Q_UNUSED(from)
    Q_UNUSED(state)
    if (isDebug())
        showTrayMessage(QStringLiteral("handleChatState"), QStringLiteral("handleChatState"));
}

void SingleApplication::handleVCard(const gloox::JID& jid, const gloox::VCard* vcard)
{
    const QString user = QString::fromStdString(jid.username());
    const QString nickname = vcard ? QString::fromStdString(vcard->nickname()) : QString();
    emit signalVCardReceived(user, nickname, QString(), QString(), QString(), QString(), QString(), QString());
}

void SingleApplication::handleVCardResult(
    gloox::VCardHandler::VCardContext context, const gloox::JID& jid, gloox::StanzaError error)
{
    Q_UNUSED(context)
    Q_UNUSED(jid)
    Q_UNUSED(error)
}

// --- Chat rooms (connection thread) --------------------------------------------------------------

void SingleApplication::handleMUCParticipantPresence(
    gloox::MUCRoom* room, const gloox::MUCRoomParticipant participant, const gloox::Presence& presence)
{
    Q_UNUSED(participant)
    Q_UNUSED(presence)
    emit signalMUCPresence(QString::fromStdString(room->name() + "@" + room->service()), QString(), QString());
}

void SingleApplication::handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& message, bool privateMessage)
{
    Q_UNUSED(room)
    Q_UNUSED(message)
    Q_UNUSED(privateMessage)
}

bool SingleApplication::handleMUCRoomCreation(gloox::MUCRoom* room)
{
    Q_UNUSED(room)
    return true;
}

void SingleApplication::handleMUCSubject(gloox::MUCRoom* room, const std::string& nick, const std::string& subject)
{
    Q_UNUSED(room)
    Q_UNUSED(nick)
    Q_UNUSED(subject)
    if (isDebug())
        showTrayMessage(QStringLiteral("handleMUCSubject"), QStringLiteral("handleMUCSubject"));
}

void SingleApplication::handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee, const std::string& reason)
{
    Q_UNUSED(room)
    Q_UNUSED(invitee)
    Q_UNUSED(reason)
    if (isDebug())
        showTrayMessage(QStringLiteral("handleMUCInviteDecline"), QStringLiteral("handleMUCInviteDecline"));
}

void SingleApplication::handleMUCError(gloox::MUCRoom* room, gloox::StanzaError error)
{
    Q_UNUSED(room)
    Q_UNUSED(error)
}

void SingleApplication::handleMUCInfo(
    gloox::MUCRoom* room, int features, const std::string& name, const gloox::DataForm* infoForm)
{
    Q_UNUSED(room)
    Q_UNUSED(features)
    Q_UNUSED(name)
    Q_UNUSED(infoForm)
    if (isDebug())
        showTrayMessage(QStringLiteral("handleMUCInfo"), QStringLiteral("handleMUCInfo"));
}

void SingleApplication::handleMUCItems(gloox::MUCRoom* room, const gloox::Disco::ItemList& items)
{
    Q_UNUSED(room)
    Q_UNUSED(items)
    if (isDebug())
        showTrayMessage(QStringLiteral("handleMUCItems"), QStringLiteral("handleMUCItems"));
}

void SingleApplication::handleMUCConfigList(
    gloox::MUCRoom* room, const gloox::MUCListItemList& items, gloox::MUCOperation operation)
{
    Q_UNUSED(room)
    Q_UNUSED(items)
    Q_UNUSED(operation)
}

void SingleApplication::handleMUCConfigForm(gloox::MUCRoom* room, const gloox::DataForm& form)
{
    Q_UNUSED(room)
    Q_UNUSED(form)
}

void SingleApplication::handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation operation)
{
    Q_UNUSED(room)
    Q_UNUSED(success)
    Q_UNUSED(operation)
}

void SingleApplication::handleMUCRequest(gloox::MUCRoom* room, const gloox::DataForm& form)
{
    Q_UNUSED(room)
    Q_UNUSED(form)
}

// --- GUI thread ---------------------------------------------------------------------------------

void SingleApplication::routeIncomingMessage(const IncomingChatMessage& message)
{
    // Where a chat message is routed: the visitor's session id and join time, the server's
    // system texts, storage, the sound and the message signals by category.
    Q_UNUSED(message)
}
