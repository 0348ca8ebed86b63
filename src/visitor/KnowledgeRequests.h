#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

// The changes that the knowledge views ask of the server (adding, updating and deleting
// entries and files), each followed until the server has answered it. The hub's confirmations
// and error replies reach every widget; this is the one place that tells whose request an
// answer belongs to, and that says so when a change did not reach the server:
// - each request goes out with a key of its own (SingleApplication::sendKeyed), and its answer
//   is the answer to that request (the hub finds the key by the reply's IQ id): a confirmation
//   (signalWorkgroupRequestAnswered, after the element's own signal, which names the entry) or an
//   error reply (signalWorkgroupRequestRefused), whatever the order of the answers and however
//   many requests of a kind or for an entry wait; an answer to no waiting request is ignored;
// - a request goes out only while connected; one that has no answer after the time-out, or
//   whose connection ends first, has failed.
// The owner's continuation runs only while the owner lives.
class KnowledgeRequests : public QObject {
    Q_OBJECT

public:
    enum class Kind { HumanAdd, HumanUpdate, HumanDelete, RobotAdd, RobotUpdate, RobotDelete, FileAdd, FileDelete };
    using Done = std::function<void(const QString& id)>;
    using Failed = std::function<void(const QString& reason)>;

    // The one tracker, created on first use (a child of the application).
    static KnowledgeRequests& instance();

    // Sends the request through `send` and follows it: `done` with the id of the server's
    // confirmation, or `failed` with the reason. id: the entry the request names (empty for an
    // addition). While not connected nothing is sent and `failed` runs at once.
    void send(Kind kind, const QString& id, QObject* owner, const std::function<bool()>& send, Done done,
              Failed failed);
    int waitingCount() const { return static_cast<int>(m_waiting.size()); }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // The element of a kind's requests ("knowledgehuman-add", ...).
    static QString elementOf(Kind kind);

private:
    KnowledgeRequests();

    struct Waiting {
        Kind kind;
        QString id;
        QString key; // the request's key on the connection
        QPointer<QObject> owner;
        Done done;
        Failed failed;
        qint64 deadline;
    };
    void answered(const QString& element, const QString& key);
    void refused(const QString& element, const QString& key, const QString& condition);
    // The waiting request of this element sent with this key; end() when none.
    std::deque<Waiting>::iterator waitingFor(const QString& element, const QString& key);
    void failAll(const QString& reason);
    void expire();
    static void finish(const Waiting& waiting, const QString* id, const QString& reason);

    std::deque<Waiting> m_waiting;
    quint64 m_sent = 0;
    // The entry the last confirmation named: its answer, naming its request, comes right after it.
    QString m_confirmedId;
    QTimer m_timer;
    int m_timeoutMs = 30000;
};
