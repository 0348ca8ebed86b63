#pragma once
// The requests one window (or page) sent to the workgroup service and still waits for, each
// matched with its own answer. Every request goes out with a key of its own
// (SingleApplication::sendKeyed); the hub finds the key again by the reply's IQ id, so a result
// (signalWorkgroupRequestAnswered, after the result's own signal) or an error reply
// (signalWorkgroupRequestRefused) reaches the continuation of the very request it answers,
// whatever the order of the answers and however many requests of the element wait. An answer
// to another window's request, or to one this window no longer waits for, does nothing.
//
//     m_requests.send(QStringLiteral("notice-send"), [&] { return app->sendWorkgroupNoticeSend(id); },
//                     [this, id] { ...confirmed... }, [this, id](const QString& condition) { ...refused... });
//
// - A request that does not go out (no connection up: the forwarder says so) waits for nothing:
//   `send` returns an empty key and no continuation of it ever runs; the caller says so.
// - A request whose connection ends (signalDisconnected) is never answered: its `lost`
//   continuation runs, if it has one, and it waits no more.
// - At the end of the agent's session (signalAgentSessionEnded) every request is forgotten
//   without a word: nothing of the old session reaches the next agent.
// - `forget()` gives up the waiting requests (a window closed, a form opened afresh): their
//   answers, when they come, do nothing.
// - The continuations run only while the owner (the QObject parent) lives.
//
// The result's data (an id the server gave) comes with the result's own signal, emitted just
// before the answer: the window keeps the last one and reads it in the continuation.
// GUI thread only; without an application object nothing is sent.

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class AwaitedRequests : public QObject {
    Q_OBJECT

public:
    using Answered = std::function<void()>;
    using Refused = std::function<void(const QString& condition)>;
    using Lost = std::function<void()>;

    explicit AwaitedRequests(QObject* owner);

    // Sends the request of `element` that `send` makes (through the hub's standard forwarders,
    // returning whether it went out) with a key of its own and waits for its answer. Returns the
    // key; empty when nothing was sent (no application object, no connection up).
    QString send(const QString& element, const std::function<bool()>& send, Answered answered, Refused refused,
                 Lost lost = {});

    bool isWaiting() const { return !m_waiting.empty(); }
    bool isWaiting(const QString& key) const;
    int waitingCount() const { return int(m_waiting.size()); }
    // Gives up every waiting request (or the one with this key).
    void forget();
    void forget(const QString& key);

private:
    struct Waiting {
        QString element;
        QString key;
        Answered answered;
        Refused refused;
        Lost lost;
    };
    void slotAnswered(const QString& element, const QString& key);
    void slotRefused(const QString& element, const QString& key, const QString& condition);
    void slotDisconnected();
    // Takes the waiting request of this element with this key out; false when there is none.
    bool take(const QString& element, const QString& key, Waiting& taken);

    const quint64 m_serial; // this tracker's, part of its keys
    quint64 m_sent = 0;
    std::vector<Waiting> m_waiting;
};
