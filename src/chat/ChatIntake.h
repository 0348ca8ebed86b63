#pragma once

#include "chat/AutoAnswerSettings.h"
#include "chat/MonotonicClock.h"
#include "hub/MessageKind.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QTimer;
class SingleApplication;

// The intake of visitor chats, without a widget: it decides, for every chat message the hub
// routes to the agent, whether the visitor's chat is listed, queued or ended, accepts and
// welcomes a visitor who joins, sends the timed automatic replies to visitors who wait for an
// answer, and pings web visitors (one who leaves eleven pings unanswered is offline). Driven by
// the hub's signals (by the message's kind, never by its text); the current chats' list shows
// what it decides (signals) and tells it of the chats that came another way (the queue, a
// transfer, the closed chats) and of the agent's answers.
//
// Chats are keyed by the visitor's bare JID, letter case kept. GUI thread only.
class ChatIntake : public QObject {
    Q_OBJECT

public:
    // hub: the application object whose signals drive the intake and through which it accepts
    // and pings; none: the running one (appInstance), if any.
    explicit ChatIntake(QObject* parent = nullptr, SingleApplication* hub = nullptr);
    ~ChatIntake() override;

    // --- State ----------------------------------------------------------------------------------
    int chatCount() const { return int(m_chats.size()); }
    // Whether the visitor (any full or bare JID) has a listed chat.
    bool hasChat(const QString& jid) const;
    // The listed chats' bare JIDs, sorted.
    QStringList chats() const;
    // The chat limit: whether one more visitor can be listed once the chat of `endedJid` (may be
    // empty) has ended (the workgroup's "max_chats"; 1 without a hub).
    bool hasFreePlace(const QString& endedJid = QString()) const;
    // Visitors (full JIDs) whose last message waits for an answer, sorted.
    QStringList waitingForAnswer() const { return m_lastMessageTimes.keys(); }
    // Pings of the visitor (any JID) not answered yet.
    int unansweredPings(const QString& jid) const;
    // The two timers ("autoAnswerTimer", 1 s; "pingWebTimer", 5 s): children of the intake.
    QTimer* autoAnswerTimer() const { return m_autoAnswerTimer; }
    QTimer* pingWebTimer() const { return m_pingWebTimer; }
    // For tests: the clock of the automatic replies' elapsed times.
    void setClock(MonotonicClock clock) { m_clock = std::move(clock); }

    // --- From the list and the waiting queue -----------------------------------------------------
    // A chat that came another way (transferred in, restarted from the closed chats, accepted
    // from the queue) is listed.
    void listChat(const QString& fulljid);
    // The queue has accepted the visitor (and sent the accept): listed, and welcomed whatever
    // "autoAnswer" holds, but never with an empty welcome.
    void acceptedFromQueue(const QString& fulljid);
    // A chat left the list (closed, transferred away, left).
    void removeChat(const QString& fulljid);
    // The agent has written `msgbody` to the visitor: no automatic reply is due any more.
    void agentAnswered(const QString& fulljid, const QString& msgbody);

    // --- The main window's automatic answer ------------------------------------------------------
    // A visitor's message that pops up and draws the automatic answer: anything but a leave, a
    // close or a rating (a join does, as the visitor's arrival).
    static bool isVisitorTraffic(velmora::MessageKind kind);
    // The automatic answer goes out while the stored login status is "online" (any case).
    static bool answersAutomatically();

public slots:
    // The hub's signals.
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody, velmora::MessageKind kind);
    void slotWebUserJoinChat(const QString& fulljid, const QString& sessionid, const QString& nickname);
    void slotPingWeb(const QString& fulljid);
    // The agent's session ended: no chat, no timed reply, no ping is left.
    void slotAgentSessionEnded();
    // The timers' ticks.
    void autoAnswerTick();
    void pingWebTick();

signals:
    // A message of a listed visitor; added: the chat was listed by this message. A web join
    // comes with kind WebJoin and the hub's join text.
    void signalChatMessage(const QString& fulljid, const QString& sessionid, const QString& nickname,
                           const QString& msgbody, velmora::MessageKind kind, bool added);
    // A new visitor while the chat limit is reached: for the waiting queue.
    void signalWaitingQueueMessage(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody);
    // The visitor left before the chat was served (nobody wrote in it, or it waited in the
    // queue): the chat ends at once (not listed, and the queue lets the visitor go).
    void signalChatLeftUnanswered(const QString& fulljid, const QString& nickname, const QString& sessionid);
    // The visitor's chat is listed now (by a message, the queue, a transfer or the closed
    // chats): a visitor is in one place, so the queue lets the visitor go.
    void signalChatListed(const QString& fulljid);
    // The intake accepted the visitor's chat (the accept request went out, maybe once the agent
    // was known on the connection) on a message of this kind: a join, a web join, or a WeChat
    // visitor's first words.
    void signalChatAccepted(const QString& fulljid, velmora::MessageKind kind);
    // The welcome after an accept, or a timed automatic reply, went out (stored as the agent's).
    void signalWelcomeSent(const QString& fulljid, const QString& msgbody);
    // Eleven pings without an answer: the visitor (bare JID) is offline.
    void signalChatOffline(const QString& barejid);

private:
    void take(const QString& fulljid, const QString& sessionid, const QString& nickname, const QString& msgbody,
              velmora::MessageKind kind);
    void acceptAndWelcome(const QString& fulljid, const QString& nickname, const QString& sessionid,
                          velmora::MessageKind kind);
    // The accept went out: counted, then welcomed.
    void accepted(const QString& fulljid, velmora::MessageKind kind);
    // The welcome after an accept and the timed automatic replies go through the hub's one call
    // (SingleApplication::sendWelcome): whether it went out.
    bool sendWelcome(const QString& fulljid, const QString& msgbody);
    void noteUnansweredMessage(const QString& fulljid);
    void forgetUnanswered(const QString& fulljid);

    SingleApplication* m_hub = nullptr;
    QSet<QString> m_chats; // bare JIDs
    QMap<QString, QString> m_lastMessages; // full JID -> the last body written in the chat, by either side
    // Timed automatic replies: full JID -> when the visitor's unanswered message came (clock
    // milliseconds), and how many replies went out since. The timer runs while anyone waits.
    QTimer* m_autoAnswerTimer = nullptr;
    QMap<QString, qint64> m_lastMessageTimes;
    QMap<QString, int> m_autoAnswerCounts;
    AutoAnswerSettings m_autoAnswerSettings; // read at each visitor message, not at each tick
    MonotonicClock m_clock;
    // Web pings: bare JID -> pings not yet answered.
    QTimer* m_pingWebTimer = nullptr;
    QMap<QString, int> m_pingMisses;
};
