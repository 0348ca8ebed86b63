#pragma once

#include <QWidget>

class ChatQualityAgentWidget;
class ChatQualityCheckerWidget;
class QPushButton;
class QStackedWidget;

// Main-window page 3: the quality check. Two sides over a stack: the quality checker's
// (index 0), who lists chat sessions, leave-messages and check records in back-office
// pages and scores them, and the agent's (index 1), who reads the checks of his own work,
// replies to leave-messages and complains. The agent's role decides the side and whether
// the "checker" and "agent" buttons switch between them. Building the page loads nothing
// and makes no web view or window.
class ChatQualityCheckWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatQualityCheckWidget(QWidget* parent = nullptr);

    // Reloads the checker's three pages, then the agent's three; called each time the
    // main window's quality-check button is pressed.
    void refreshWebPages();

    ChatQualityCheckerWidget* checkerWidget() const { return m_checkerWidget; }
    ChatQualityAgentWidget* agentWidget() const { return m_agentWidget; }
    int currentSide() const;
    QPushButton* checkerButton() const { return m_checkerButton; }
    QPushButton* agentButton() const { return m_agentButton; }

private slots:
    void slotCheckerButtonClicked();
    void slotAgentButtonClicked();
    void slotRoleType(const QString& roleType);

private:
    QPushButton* m_checkerButton = nullptr;
    QPushButton* m_agentButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    ChatQualityAgentWidget* m_agentWidget = nullptr;
    ChatQualityCheckerWidget* m_checkerWidget = nullptr;
};
