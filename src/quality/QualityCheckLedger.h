#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The quality checks the workstation has sent ("qualitycheck-submit") and the workgroup
// service has not answered yet, for the whole program (both checker windows submit). Each check
// sent gets a ticket, and goes out with a key of its own on the connection (`keyOf`, through
// `SingleApplication::sendKeyed`): its answer is the answer to its request (its IQ id), whatever
// the order of the answers and however many checks of the same session wait. It is announced
// once, by ticket:
// - a result to the check's request ("qualitycheck-submit", or "qualityrecheck-submit" when the
//   service takes it as the re-check of a checked session) confirms it; a result that names no
//   session refuses it (such a result says nothing was saved);
// - an error reply to the check's request refuses it;
// - an answer to no waiting check (another request's, or one without a key) answers none;
// - the end of the connection refuses every check still waiting (no answer can come).
// The ledger is made on first use, as a child of the application object.
class QualityCheckLedger : public QObject {
    Q_OBJECT

public:
    // The ledger of the running application (null without one).
    static QualityCheckLedger* instance();

    // Records a check about to be sent for `sessionId`; returns its ticket (never 0). The check
    // goes out with the key `keyOf(ticket)`.
    quint64 checkSent(const QString& sessionId);
    static QString keyOf(quint64 ticket);
    // The check of `ticket` did not go out: it waits for nothing and is announced to nobody.
    void forget(quint64 ticket);
    // Whether the check of `ticket` still waits for its answer.
    bool isWaiting(quint64 ticket) const;
    int waitingCount() const { return m_waiting.size(); }

signals:
    // The answer to the check of `ticket`: confirmed, or refused with the error's condition
    // (the library's name, as `SingleApplication::signalWorkgroupRequestRefused` gives it; empty for a
    // result naming no session, "disconnected" when the connection ended first).
    void signalCheckAnswered(quint64 ticket, bool confirmed, const QString& condition);

private slots:
    void slotSubmitResult(const QString& sessionId);
    void slotRequestAnswered(const QString& element, const QString& key);
    void slotRequestRefused(const QString& element, const QString& key, const QString& condition);
    void slotDisconnected();

private:
    explicit QualityCheckLedger(QObject* parent);
    int indexOfKey(const QString& key) const;
    void answer(int index, bool confirmed, const QString& condition);

    struct Check {
        quint64 ticket;
        QString sessionId;
    };
    QList<Check> m_waiting;
    quint64 m_lastTicket = 0;
    // The session the last submit result named: its answer to a request (by key) comes right
    // after it.
    QString m_resultSession;
};
