#pragma once
// The message records dialog's tab by agent: the agents who served the visitor (user part and
// JID), and the records of the visitor with the chosen agent, page by page.

#include "composer/ChatMessageRecordTab.h"

class ChatMessageRecordAgentWidget : public ChatMessageRecordTab {
    Q_OBJECT
public:
    explicit ChatMessageRecordAgentWidget(QWidget* parent = nullptr);

    // Empties the table and asks the server for the agents who served the visitor.
    void queryAgents(const QString& userjid);

public slots:
    void slotMessageRecordsAgent(const QString& userjid, const QString& agentjid);
    void slotMessageRecordsCount(const QString& userjid, const QString& agentjid, const QString& count);

protected:
    void sendQuery(const QString& userjid) override;
    void showRecordsOf(const QString& agentjid) override;
    void sendRecordsRequest(const QString& agentjid, const QString& fromIndex) override;
    void sendCountRequest(const QString& agentjid) override;
};
