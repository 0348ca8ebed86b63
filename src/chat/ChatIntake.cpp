// The intake's decisions for each message, and the chats that came another way. The timed
// replies and the web pings are in ChatIntakeTimers.cpp.
#include "chat/ChatIntake.h"

#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/Jid.h"

#include <QPointer>
#include <QTimer>

namespace {

bool isBlankText(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool isWeixinVisitor(const QString& fulljid)
{
    return isWeixinJid(fulljid) || isWeixinOpenJid(fulljid);
}

} // namespace

ChatIntake::ChatIntake(QObject* parent, SingleApplication* hub)
    : QObject(parent)
    , m_hub(hub ? hub : appInstance())
    , m_clock(steadyClock())
{
    m_autoAnswerTimer = new QTimer(this);
    m_autoAnswerTimer->setObjectName(QStringLiteral("autoAnswerTimer"));
    m_autoAnswerTimer->setInterval(1000);
    m_pingWebTimer = new QTimer(this);
    m_pingWebTimer->setObjectName(QStringLiteral("pingWebTimer"));
    m_pingWebTimer->setInterval(5000);
    connect(m_autoAnswerTimer, &QTimer::timeout, this, &ChatIntake::autoAnswerTick);
    connect(m_pingWebTimer, &QTimer::timeout, this, &ChatIntake::pingWebTick);
    if (m_hub) {
        connect(m_hub, &SingleApplication::signalMessageWithIdReceived, this, &ChatIntake::slotMessageWithIdReceived);
        connect(m_hub, &SingleApplication::signalWebUserJoinChat, this, &ChatIntake::slotWebUserJoinChat);
        connect(m_hub, &SingleApplication::signalPingWeb, this, &ChatIntake::slotPingWeb);
        connect(m_hub, &SingleApplication::signalAgentSessionEnded, this, &ChatIntake::slotAgentSessionEnded);
    }
}

ChatIntake::~ChatIntake() = default;

bool ChatIntake::hasChat(const QString& jid) const
{
    return m_chats.contains(jidBare(jid));
}

QStringList ChatIntake::chats() const
{
    QStringList sorted = m_chats.values();
    sorted.sort();
    return sorted;
}

bool ChatIntake::hasFreePlace(const QString& endedJid) const
{
    int count = chatCount();
    if (!endedJid.isEmpty() && hasChat(endedJid))
        --count;
    return count < (m_hub ? m_hub->maxChats() : 1);
}

void ChatIntake::slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                           const QString& msgbody, velmora::MessageKind kind)
{
    if (fulljid.isEmpty() || isBlankText(msgbody))
        return;
    take(fulljid, sessionid, nickname, msgbody, kind);
}

void ChatIntake::slotWebUserJoinChat(const QString& fulljid, const QString& sessionid, const QString& nickname)
{
    if (fulljid.isEmpty())
        return;
    // A web join carries the hub's join text, as any join does: at the chat limit the visitor
    // waits in the queue with it.
    const QString joinText = m_hub ? m_hub->systemTexts().text(velmora::MessageKind::WebJoin)
                                   : QStringLiteral("system:visitor come");
    take(fulljid, sessionid, nickname, joinText, velmora::MessageKind::WebJoin);
    m_pingWebTimer->start();
}

void ChatIntake::take(const QString& fulljid, const QString& sessionid, const QString& nickname,
                      const QString& msgbody, velmora::MessageKind kind)
{
    using velmora::MessageKind;
    const QString bare = jidBare(fulljid);
    const bool listed = m_chats.contains(bare);
    // Nobody has written in this chat yet, or it is not listed (the visitor waits in the queue):
    // the visitor's leaving ends it at once; a visitor who left is offered to nobody.
    if (velmora::endsChat(kind) && (!listed || !m_lastMessages.contains(fulljid))) {
        emit signalChatLeftUnanswered(fulljid, nickname, sessionid);
        removeChat(fulljid);
        m_lastMessages.remove(fulljid);
        forgetUnanswered(fulljid);
        return;
    }
    // The visitor waits for an answer (also while queued); one who left waits no more.
    if (kind == MessageKind::Ordinary) {
        m_lastMessages.insert(fulljid, msgbody);
        noteUnansweredMessage(fulljid);
    } else if (velmora::endsChat(kind)) {
        forgetUnanswered(fulljid);
    }

    if (listed) {
        emit signalChatMessage(fulljid, sessionid, nickname, msgbody, kind, false);
        if (velmora::isJoin(kind))
            acceptAndWelcome(fulljid, nickname, sessionid, kind);
        return;
    }
    if (!hasFreePlace()) {
        emit signalWaitingQueueMessage(fulljid, sessionid, nickname, msgbody);
        return;
    }
    m_chats.insert(bare);
    emit signalChatListed(fulljid);
    emit signalChatMessage(fulljid, sessionid, nickname, msgbody, kind, true);
    // A web or app visitor is accepted on the join; a WeChat visitor on any first message.
    if (velmora::isJoin(kind) || isWeixinVisitor(fulljid))
        acceptAndWelcome(fulljid, nickname, sessionid, kind);
}

void ChatIntake::acceptAndWelcome(const QString& fulljid, const QString& nickname, const QString& sessionid,
                                  velmora::MessageKind kind)
{
    if (!m_hub) {
        accepted(fulljid, kind);
        return;
    }
    // A join read before the agent is known on the connection waits for it; nothing counts it as
    // accepted, and nothing else answers the visitor, until the accept went out.
    QPointer<ChatIntake> intake(this);
    m_hub->acceptChatWhenKnown(fulljid, nickname, sessionid, [intake, fulljid, kind](bool sent) {
        if (!intake)
            return;
        if (!sent) {
            qDebug("accept not sent: nothing else answers the visitor");
            return;
        }
        intake->accepted(fulljid, kind);
    });
}

void ChatIntake::accepted(const QString& fulljid, velmora::MessageKind kind)
{
    emit signalChatAccepted(fulljid, kind);
    // The welcome goes out from here only with "no auto answer" chosen; never an empty one.
    QString autoAnswer = QStringLiteral("0");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::AutoAnswer), autoAnswer);
    if (autoAnswer.compare(QLatin1String(AutoAnswerCode::NoAutoAnswer), Qt::CaseInsensitive) != 0)
        return;
    QString welcome;
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::WelcomeMessage), welcome);
    if (!isBlankText(welcome))
        sendWelcome(fulljid, welcome);
}

bool ChatIntake::sendWelcome(const QString& fulljid, const QString& msgbody)
{
    if (!m_hub)
        return false;
    if (!m_hub->sendWelcome(fulljid, msgbody)) {
        qDebug("welcome not sent");
        return false;
    }
    emit signalWelcomeSent(fulljid, msgbody);
    return true;
}

void ChatIntake::listChat(const QString& fulljid)
{
    if (fulljid.isEmpty())
        return;
    m_chats.insert(jidBare(fulljid));
    emit signalChatListed(fulljid);
}

void ChatIntake::acceptedFromQueue(const QString& fulljid)
{
    if (fulljid.isEmpty())
        return;
    listChat(fulljid);
    QString welcome;
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::WelcomeMessage), welcome);
    if (!isBlankText(welcome))
        sendWelcome(fulljid, welcome);
}

void ChatIntake::removeChat(const QString& fulljid)
{
    const QString bare = jidBare(fulljid);
    if (fulljid.isEmpty() || !m_chats.remove(bare))
        return;
    m_lastMessages.remove(fulljid);
    forgetUnanswered(fulljid);
    m_pingMisses.remove(bare);
    if (m_chats.isEmpty())
        m_pingWebTimer->stop(); // nobody left to ping
}

void ChatIntake::agentAnswered(const QString& fulljid, const QString& msgbody)
{
    if (fulljid.isEmpty() || !hasChat(fulljid))
        return;
    m_lastMessages.insert(fulljid, msgbody);
    forgetUnanswered(fulljid); // answered: no automatic reply is due any more
}

void ChatIntake::slotAgentSessionEnded()
{
    m_autoAnswerTimer->stop();
    m_pingWebTimer->stop();
    m_chats.clear();
    m_lastMessages.clear();
    m_lastMessageTimes.clear();
    m_autoAnswerCounts.clear();
    m_pingMisses.clear();
}

bool ChatIntake::isVisitorTraffic(velmora::MessageKind kind)
{
    using velmora::MessageKind;
    return kind != MessageKind::Close && kind != MessageKind::Leave && kind != MessageKind::Rated;
}

bool ChatIntake::answersAutomatically()
{
    QString status = QStringLiteral("online");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::LoginStatus), status);
    return status.compare(QLatin1String("online"), Qt::CaseInsensitive) == 0;
}
