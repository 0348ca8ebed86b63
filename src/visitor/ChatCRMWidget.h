#pragma once

#include <QWidget>

class ChatCRMTabWidget;
class QPushButton;

// Main-window page 2: the back office's CRM pages (the agent's chat evaluations, the
// search of all CRM customers, the blocked visitors), one tab each, below a row of three
// flat buttons that load them. The pages get no script bridge. Building the page loads
// nothing and makes no web view.
class ChatCRMWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatCRMWidget(QWidget* parent = nullptr);

    ChatCRMTabWidget* tabWidget() const { return m_tabWidget; }

public slots:
    // Loads the chat-evaluation page and shows its tab; the main window calls it each
    // time the agent switches to this page.
    void slotChatEvaluateButtonClicked();
    void slotSearchCRMButtonClicked();
    void slotBlockedButtonClicked();

private:
    QPushButton* m_chatEvaluateButton = nullptr;
    QPushButton* m_searchCRMButton = nullptr;
    QPushButton* m_blockedButton = nullptr;
    ChatCRMTabWidget* m_tabWidget = nullptr;
};
