#pragma once
// The message records dialog's tab by session: the visitor's past chat sessions (agent name,
// time, session id), and the records of the chosen session, page by page. The server's count of
// a session's records comes as a session count reply, or as an agent count reply that names the
// session in the agent's place (the count request carries it there); either moves the pager.

#include "composer/ChatMessageRecordTab.h"

class ChatMessageRecordSessionWidget : public ChatMessageRecordTab {
    Q_OBJECT
public:
    explicit ChatMessageRecordSessionWidget(QWidget* parent = nullptr);

    // Empties the table and asks the server for the visitor's chat sessions.
    void querySessions(const QString& userjid);

public slots:
    void slotMessageSession(const QString& userjid, const QString& sessionid, const QString& agentname,
                            const QString& requesttime);
    void slotMessageSessionCount(const QString& userjid, const QString& chatsessionid, const QString& count);

protected:
    void sendQuery(const QString& userjid) override;
    void showRecordsOf(const QString& sessionid) override;
    void sendRecordsRequest(const QString& sessionid, const QString& fromIndex) override;
    void sendCountRequest(const QString& sessionid) override;
};
