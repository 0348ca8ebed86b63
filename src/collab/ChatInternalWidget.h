#pragma once

#include <QWidget>

class ChatInternalTabWidget;

// Main-window page 1, internal collaboration: the agents' conversations with colleagues and
// chat groups, the notice pages and the supervisors' monitor, as tabs. It passes up the
// messages that the conversations want sent through the main window (the addresses of
// uploaded pictures), which hands them to the hub.
class ChatInternalWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatInternalWidget(QWidget* parent = nullptr);

    ChatInternalTabWidget* tabWidget() const { return m_tabWidget; }

signals:
    void signalSendMessage(const QString& fulljid, const QString& msgbody);

private:
    ChatInternalTabWidget* m_tabWidget;
};
