#pragma once
// The window of all message records of one visitor: a tab by session (the visitor's past chat
// sessions) and a tab by agent (the agents who served the visitor); choosing a row shows its
// records page by page. The chat area makes one, without a parent, and opens it with
// `showForUser` for its current visitor; closing only hides it.

#include "basics/BaseDialogWidget.h"

class ChatMessageRecordAgentWidget;
class ChatMessageRecordSessionWidget;
class QTabWidget;

class ChatMessageRecordsDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatMessageRecordsDialog(QWidget* parent = nullptr);

    // Shows the dialog and asks for the visitor's sessions and agents.
    void showForUser(const QString& userjid);

    ChatMessageRecordAgentWidget* agentTab() const { return m_agentWidget; }
    ChatMessageRecordSessionWidget* sessionTab() const { return m_sessionWidget; }
    QTabWidget* tabWidget() const { return m_tabWidget; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChatMessageRecordAgentWidget* m_agentWidget = nullptr;
    ChatMessageRecordSessionWidget* m_sessionWidget = nullptr;
    QTabWidget* m_tabWidget = nullptr;
};
