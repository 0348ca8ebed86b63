#pragma once

#include <QWidget>

class ChatCooperatorTaskWidget;
class ChatMyCooperationTaskWidget;
class QPushButton;
class QStackedWidget;

// Main-window page: cooperation tasks (page 4). "cooperator" and "agent" over a stack of the
// cooperator side (index 0: tasks this user has to handle) and the own side (index 1: tasks
// this agent raised). Every opening of the page reloads both undone-task pages.
class ChatCooperTaskWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatCooperTaskWidget(QWidget* parent = nullptr);

    // Loads both undone-task pages; called each time the page is shown.
    void refreshWebPages();

    int currentSide() const;
    QPushButton* cooperatorButton() const { return m_cooperatorButton; }
    QPushButton* agentButton() const { return m_agentButton; }
    ChatCooperatorTaskWidget* cooperatorWidget() const { return m_cooperatorWidget; }
    ChatMyCooperationTaskWidget* myCooperationWidget() const { return m_myCooperationWidget; }

public slots:
    void slotCooperatorButtonClicked();
    void slotMyCooperPushButtonClicked();
    // Agents and workgroup administrators ("0", "1") see the own side, checkers and
    // cooperators ("2", "3", "4") the cooperator side, both without the side buttons;
    // system administrators ("5") get the buttons. The whole text is compared; nothing
    // changes while the debug switch is on.
    void slotRoleType(const QString& roleType);

private:
    QPushButton* m_cooperatorButton;
    QPushButton* m_agentButton;
    QStackedWidget* m_stack;
    ChatCooperatorTaskWidget* m_cooperatorWidget;
    ChatMyCooperationTaskWidget* m_myCooperationWidget;
};
