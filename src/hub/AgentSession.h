#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// The agent's session: from the first login of an agent to the agent's leaving (an allowed quit
// or change of account) or the start of a login of another agent. A lost connection does not end
// it: the same agent's next login continues it. Its one end (`end`) is where the workstation lets
// go of everything of that session; every view and every piece of asynchronous work learns of
// the end from here (the hub emits SingleApplication::signalAgentSessionEnded for it).
//
// What a view keeps per agent across sessions (the colleagues, the session subjects, the sessions
// to evaluate) is decided here too: a session that starts for another agent than the one before
// says so (signalAgentChanged), and only then does that go; a change of account back to the same
// agent keeps it. GUI thread.
class AgentSession : public QObject {
    Q_OBJECT

public:
    explicit AgentSession(QObject* parent = nullptr);

    // The session's number (1, 2, ...; 0 before the first session), its agent (the login user
    // name) and when it started. They keep naming the last session after it has ended.
    quint64 number() const { return m_number; }
    QString agent() const { return m_agent; }
    QDateTime startedAt() const { return m_startedAt; }
    bool isOpen() const { return m_open; }
    // Whether work started in session `number` still belongs to the open session.
    bool isCurrent(quint64 number) const { return m_open && number == m_number; }
    // Whether `agent` is another agent than the one of the last session (none yet: not another).
    bool isAnotherAgent(const QString& agent) const;

    // A login of `agent` starts: an open session of another agent ends first (`end`); then a
    // session is open for `agent` (the open one when it is already that agent's).
    void beginLogin(const QString& agent);
    // Ends the open session, once; nothing when none is open.
    void end();

signals:
    // In this order at a login that opens a session: signalStarted, then, when it is another
    // agent's than the one before, signalAgentChanged.
    void signalStarted(quint64 number);
    void signalAgentChanged();
    void signalEnded(quint64 number);

private:
    quint64 m_number = 0;
    QString m_agent;
    QDateTime m_startedAt;
    bool m_open = false;
};
