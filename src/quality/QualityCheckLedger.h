#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The quality checks the workstation has sent ("qualitycheck-submit") and the workgroup
// service has not answered yet, oldest first, for the whole program (both checker windows
// submit). Each check sent gets a ticket; its answer is announced once, by ticket:
// - a result naming the check's session ("qualitycheck-submit", or "qualityrecheck-submit"
//   when the service takes it as the re-check of a checked session) confirms the oldest
//   check of that session still waiting; a result naming no waiting session answers none;
// - an error reply to "qualitycheck-submit" names the session of the check it refuses (the
//   hub finds it by the request's IQ id): it refuses the oldest check of that session still
//   waiting, and no other;
// - a result that names no session refuses the oldest check still waiting (such a result
//   carries nothing else to go by);
// - the end of the connection refuses every check still waiting (no answer can come).
// The ledger is made on first use, as a child of the application object.
class QualityCheckLedger : public QObject {
    Q_OBJECT

public:
    // The ledger of the running application (null without one).
    static QualityCheckLedger* instance();

    // Records a check just sent for `sessionId`; returns its ticket (never 0).
    quint64 checkSent(const QString& sessionId);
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
    void slotRequestRefused(const QString& element, const QString& sessionId, const QString& condition);
    void slotDisconnected();

private:
    explicit QualityCheckLedger(QObject* parent);
    void answer(int index, bool confirmed, const QString& condition);

    struct Check {
        quint64 ticket;
        QString sessionId;
    };
    QList<Check> m_waiting;
    quint64 m_lastTicket = 0;
};
