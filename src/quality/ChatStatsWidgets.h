#pragma once

#include <QWidget>

class ChatStatsAdminWidget;
class ChatStatsAgentWidget;
class QPushButton;
class QStackedWidget;

// Main-window page 5: the platform's statistics, back-office pages in two sets, the
// administrators' (stack index 0) and the agents' own (index 1), each with a
// customer-location, a chat-session and an agent group. The agent's role decides which
// set shows and whether the "admin stats" and "agent stats" buttons switch between
// them. Building the page loads nothing and makes no web view: a view is made when its
// page first loads.
class ChatStatsWidgets : public QWidget {
    Q_OBJECT

public:
    explicit ChatStatsWidgets(QWidget* parent = nullptr);

    // Reloads the customer-location page of the administrators' set, then of the agents'
    // set; called each time the main window's statistics button is pressed. No other page
    // loads and no current tab changes.
    void refreshWebPages();

    ChatStatsAdminWidget* adminWidget() const { return m_adminWidget; }
    ChatStatsAgentWidget* agentWidget() const { return m_agentWidget; }
    int currentSet() const;

private slots:
    void slotAdminStatsPushButtonClicked();
    void slotAgentStatsPushButtonClicked();
    void slotRoleType(const QString& roleType);

private:
    QPushButton* m_adminStatsButton = nullptr;
    QPushButton* m_agentStatsButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    ChatStatsAdminWidget* m_adminWidget = nullptr;
    ChatStatsAgentWidget* m_agentWidget = nullptr;
};
