#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class SingleApplication;

// The waiting queue without a widget: visitors who asked for a chat while the current chats
// were full, in the order they arrived. Each is told its place by a chat message; the agent
// accepts or ignores a visitor, and each chat that ends lets the queue accept the visitor who has
// waited longest, while the current chats have a free place. The queue's table shows it.
// GUI thread only.
class ChatWaitingQueue : public QObject {
    Q_OBJECT

public:
    struct Visitor {
        QString fullJid;
        QString sessionId;
        QString nickname;
        QString msgbody;
        qint64 arrival = 0; // 1, 2, ... in the order of arrival
    };

    // hub: where the accepts and the position notices go, and the waiting count is kept; none:
    // the running application object (appInstance), if any.
    explicit ChatWaitingQueue(QObject* parent = nullptr, SingleApplication* hub = nullptr);

    // The position notice, "%1" the visitor's place (a text of the queue's window).
    void setNoticeText(const QString& format) { m_noticeText = format; }
    // Whether the current chats can take one more visitor when the chat of `endedJid` (may be
    // empty) has ended. Without it the queue takes the next visitor at every end.
    void setHasFreePlace(std::function<bool(const QString& endedJid)> hasFreePlace);

    // The visitors in the order they arrived: the first is served next.
    const QVector<Visitor>& visitors() const { return m_visitors; }
    QStringList arrivalOrder() const;
    // The visitor (the whole full JID matches), or none.
    const Visitor* visitor(const QString& fulljid) const;

    // A message of a visitor at the chat limit: a new visitor joins the end of the queue and is
    // told its place; a queued one's message replaces the previous one. An empty JID or body is
    // not queued.
    void add(const QString& fulljid, const QString& sessionid, const QString& nickname, const QString& msgbody);
    // The agent accepts the visitor. Nothing is done when the current chats are full, or when the
    // accept cannot go out (no connection): the visitor stays queued.
    enum class Acceptance { Accepted, Full, NotSent };
    Acceptance acceptByAgent(const QString& fulljid);
    // The agent ignores the visitor: it leaves the queue without a word.
    void ignore(const QString& fulljid);
    // A chat ended (the left pane or the chat area): the visitor leaves the queue if queued, and
    // the one who waited longest is accepted while there is a free place.
    void chatEnded(const QString& fulljid);
    // The visitor's chat is listed among the current chats (any full JID of the visitor): the
    // visitor leaves the queue, and those behind are told their new places.
    void listedElsewhere(const QString& jid);
    // The agent's session ended: the queue empties without a word to its visitors.
    void clear();

signals:
    void signalWaitingCountChanged(const QString& count);
    // The visitor was accepted (the accept request has gone out) and has left the queue.
    void signalAccept(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                      const QString& msgbody);
    // For the table: a visitor joined, a queued visitor's message changed, a visitor left.
    void signalVisitorAdded(const QString& fulljid);
    void signalVisitorChanged(const QString& fulljid);
    void signalVisitorRemoved(const QString& fulljid);

private:
    int indexOf(const QString& fulljid) const;
    bool remove(const QString& fulljid);
    // False when the accept could not go out: the visitor stays queued.
    bool accept(const QString& fulljid);
    void announceCount();
    void sendPositions();

    SingleApplication* m_hub = nullptr;
    QVector<Visitor> m_visitors;
    std::function<bool(const QString&)> m_hasFreePlace;
    qint64 m_arrivals = 0;
    QString m_noticeText;
};
