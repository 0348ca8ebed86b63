#pragma once

#include <QObject>
#include <QString>

// Tells a view when another agent has logged in than the one it last saw connected: what the
// view keeps per agent (a colleague roster, the session subjects, sessions to evaluate) belongs
// to the previous agent and must go. A re-login of the same agent (a lost connection, a change
// of account back to the same one) keeps it. GUI thread.
class AgentChangeWatch : public QObject {
    Q_OBJECT

public:
    // Watches the running application's connections.
    explicit AgentChangeWatch(QObject* parent);

    QString agent() const { return m_agent; }

signals:
    void signalAgentChanged();

private slots:
    void slotConnected();

private:
    QString m_agent;
};
