#pragma once
// The hub's two maps of visitors, both keyed by the user part of the visitor's JID, and the
// join rule. Used in the GUI thread only.
//
// - Session ids: the chat session id of the last chat message received from the user (also
//   when it is empty), or of a chat transferred to the agent: the chat the agent holds with that
//   user. The session operations and the replies to the visitor use it in preference to the id a
//   widget passes. A chat that ends (the visitor left or closed it, the agent closed it, a
//   colleague took it over) is forgotten: a late message naming it finds no chat here. Its
//   session id is remembered as ended (the last `endedKept` of them, until `clear`).
// - Join times: when a visitor's join was first seen. A join less than 60 seconds after it,
//   with no other message of the visitor in between, is accepted at once by the hub.

#include <QDateTime>
#include <QHash>
#include <QQueue>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class VisitorSessions {
public:
    using Clock = std::function<QDateTime()>;

    VisitorSessions();

    void setSessionId(const QString& user, const QString& sessionId);
    std::optional<QString> sessionId(const QString& user) const;
    // The held id when there is one, else fallback.
    QString sessionIdOr(const QString& user, const QString& fallback) const;
    // The user whose held id is this (non-empty) session id; empty when none.
    QString userOfSession(const QString& sessionId) const;
    // The chat with this session id has ended: the user's entry goes when it holds that id
    // (a later chat of the user keeps its own). True when an entry went.
    bool endChat(const QString& user, const QString& sessionId);
    // The user's chat has ended, whichever it was (a colleague took it over); its id, empty when
    // none was held.
    QString endChatOf(const QString& user);
    // Whether the chat with this (non-empty) session id has ended here.
    bool hasEnded(const QString& sessionId) const { return m_ended.contains(sessionId); }
    static constexpr int endedKept = 4096;

    enum class Join {
        First, // no entry: the join time is recorded now
        Repeat, // an entry younger than 60 seconds: accept the chat at once
        Expired, // an entry 60 seconds old or older: kept as it is
    };
    Join join(const QString& user);
    void removeJoin(const QString& user);
    bool hasJoin(const QString& user) const { return m_joinTimes.contains(user); }

    // The local time; replaced in tests.
    void setClock(Clock clock);
    void clear();

private:
    void rememberEnded(const QString& sessionId);

    QHash<QString, QString> m_sessionIds;
    QSet<QString> m_ended;
    QQueue<QString> m_endedOrder; // oldest first
    QHash<QString, QDateTime> m_joinTimes;
    Clock m_clock;
};
