#pragma once

#include <QWidget>

class ChatInternalTabWidget;

// Main-window page 1, internal collaboration: the agents' conversations with colleagues and
// chat groups, the notice pages and the supervisors' monitor, as tabs. The conversations send
// through the hub themselves.
class ChatInternalWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatInternalWidget(QWidget* parent = nullptr);

    ChatInternalTabWidget* tabWidget() const { return m_tabWidget; }

private:
    ChatInternalTabWidget* m_tabWidget;
};
