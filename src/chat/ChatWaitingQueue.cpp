#include "chat/ChatWaitingQueue.h"

#include "hub/SingleApplication.h"
#include "storage/Jid.h"

ChatWaitingQueue::ChatWaitingQueue(QObject* parent, SingleApplication* hub)
    : QObject(parent)
    , m_hub(hub ? hub : appInstance())
{
    if (m_hub)
        connect(m_hub, &SingleApplication::signalAgentSessionEnded, this, &ChatWaitingQueue::clear);
}

void ChatWaitingQueue::setHasFreePlace(std::function<bool(const QString&)> hasFreePlace)
{
    m_hasFreePlace = std::move(hasFreePlace);
}

int ChatWaitingQueue::indexOf(const QString& fulljid) const
{
    for (int i = 0; i < m_visitors.size(); ++i)
        if (m_visitors.at(i).fullJid == fulljid)
            return i;
    return -1;
}

const ChatWaitingQueue::Visitor* ChatWaitingQueue::visitor(const QString& fulljid) const
{
    const int index = indexOf(fulljid);
    return index < 0 ? nullptr : &m_visitors.at(index);
}

QStringList ChatWaitingQueue::arrivalOrder() const
{
    QStringList jids;
    for (const Visitor& visitor : m_visitors)
        jids << visitor.fullJid;
    return jids;
}

void ChatWaitingQueue::add(const QString& fulljid, const QString& sessionid, const QString& nickname,
                           const QString& msgbody)
{
    if (fulljid.isEmpty() || msgbody.isEmpty())
        return;
    const int found = indexOf(fulljid);
    if (found >= 0) {
        Visitor& queued = m_visitors[found];
        queued.sessionId = sessionid;
        queued.nickname = nickname;
        queued.msgbody = msgbody;
        emit signalVisitorChanged(fulljid);
        return;
    }
    m_visitors.append(Visitor{fulljid, sessionid, nickname, msgbody, ++m_arrivals});
    emit signalVisitorAdded(fulljid);
    if (m_hub)
        m_hub->sendNotice(fulljid, m_noticeText.arg(m_visitors.size()));
    announceCount();
}

bool ChatWaitingQueue::remove(const QString& fulljid)
{
    const int index = indexOf(fulljid);
    if (index < 0)
        return false;
    // The JID may be the queued visitor's own field: it is taken before the visitor goes, or the
    // table would be told of the visitor who moved up into that place.
    const QString removed = m_visitors.at(index).fullJid;
    m_visitors.remove(index);
    emit signalVisitorRemoved(removed);
    return true;
}

bool ChatWaitingQueue::accept(const QString& fulljid)
{
    const Visitor* queued = visitor(fulljid);
    if (!queued)
        return true;
    const Visitor accepted = *queued;
    if (m_hub && !m_hub->acceptChat(accepted.fullJid, accepted.nickname, accepted.sessionId))
        return false;
    remove(fulljid);
    emit signalAccept(accepted.fullJid, accepted.nickname, accepted.sessionId, accepted.msgbody);
    return true;
}

ChatWaitingQueue::Acceptance ChatWaitingQueue::acceptByAgent(const QString& fulljid)
{
    if (!visitor(fulljid))
        return Acceptance::Accepted;
    if (m_hasFreePlace && !m_hasFreePlace(QString()))
        return Acceptance::Full;
    if (!accept(fulljid))
        return Acceptance::NotSent;
    announceCount();
    sendPositions();
    return Acceptance::Accepted;
}

void ChatWaitingQueue::ignore(const QString& fulljid)
{
    if (!remove(fulljid))
        return;
    announceCount();
    sendPositions();
}

void ChatWaitingQueue::chatEnded(const QString& fulljid)
{
    remove(fulljid);
    if (!m_visitors.isEmpty() && (!m_hasFreePlace || m_hasFreePlace(fulljid))) {
        const QString first = m_visitors.first().fullJid;
        accept(first);
    }
    announceCount();
}

void ChatWaitingQueue::listedElsewhere(const QString& jid)
{
    const QString bare = jidBare(jid);
    QStringList gone;
    for (const Visitor& queued : m_visitors)
        if (jidBare(queued.fullJid) == bare)
            gone << queued.fullJid;
    if (gone.isEmpty())
        return;
    for (const QString& fulljid : gone)
        remove(fulljid);
    announceCount();
    sendPositions();
}

void ChatWaitingQueue::clear()
{
    const QStringList gone = arrivalOrder();
    m_visitors.clear();
    m_arrivals = 0;
    for (const QString& fulljid : gone)
        emit signalVisitorRemoved(fulljid);
    announceCount();
}

void ChatWaitingQueue::announceCount()
{
    const int count = m_visitors.size();
    emit signalWaitingCountChanged(QString::number(count));
    if (m_hub)
        m_hub->setWaitingCount(count);
}

void ChatWaitingQueue::sendPositions()
{
    for (int position = 0; m_hub && position < m_visitors.size(); ++position)
        m_hub->sendNotice(m_visitors.at(position).fullJid, m_noticeText.arg(position + 1));
}
