#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class ChatInputToolbarWidget;
class ChatInternalMonitorTopWidget;
class ChatInternalRosterItem;
class ChatInternalRosterListView;
class ChatMessageRecordsWidget;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTextEdit;

// The monitor view: the workgroup's current chats grouped by workgroup (each chat once, by its
// session id; asked for at the view's first showing in an agent's session and by the refresh) and, for the chat on view, the header, its transcript as it happens and the
// supervisor's input. The input is usable only while the chat on view is being monitored; what
// the supervisor writes goes to that chat. A relayed message shows only in its own chat's
// transcript (the hub stores it under its session id); the supervisor's own messages are stored
// here, under the chat they went to. Each join is sent with a key of its own and waits for its
// answer under the chat it was for: the answer names the join's key (the hub finds it by the
// request's IQ id), whatever the order of the answers and however many joins of one chat wait. A
// refusal takes back that join (and the supervisor is told), an acceptance ends its wait, and a
// chat stopped meanwhile is not touched again. At the end of the agent's session (a change of account) the view
// empties.
class ChatInternalMonitorMRWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalMonitorMRWidget(QWidget* parent = nullptr);

    void addCurrentChat(const QString& workgroupname, const QString& workgroupnickname, const QString& chatsessionid,
                        const QString& userjid, const QString& agentname, const QString& agentnickname);

    QString currentSessionId() const { return m_currentSessionId; }
    QString chosenVisitorJid() const { return m_chosenVisitorJid; }
    QString chosenAgentName() const { return m_chosenAgentName; }
    QStandardItemModel* model() const { return m_model; }
    ChatInternalRosterListView* treeView() const { return m_treeView; }
    ChatInternalMonitorTopWidget* topWidget() const { return m_topWidget; }
    ChatMessageRecordsWidget* transcript() const { return m_transcript; }
    ChatInputToolbarWidget* toolbar() const { return m_toolbar; }
    QTextEdit* inputEdit() const { return m_inputEdit; }
    QPushButton* sendButton() const { return m_sendButton; }
    QPushButton* refreshCurrentChatButton() const { return m_refreshCurrentChatButton; }
    // The index of the chat row with this session id (invalid when none).
    QModelIndex chatIndex(const QString& chatsessionid) const;

public slots:
    void slotMonitorCurrentChats(const QString& workgroupname, const QString& workgroupnickname,
                                 const QString& chatsessionid, const QString& userjid, const QString& agentname,
                                 const QString& agentnickname);
    void slotRosterClicked(const QModelIndex& index);
    void slotRefreshCurrentChatButtonClicked();
    void slotSendButtonClicked();
    void slotMonitorMessageFromVisitor(const QString& sessionid, const QString& msgbody);
    void slotMonitorMessageFromAgent(const QString& sessionid, const QString& msgbody);
    void slotStartMonitor(const QString& chatsessionid, const QString& requestKey);
    void slotStopMonitor(const QString& chatsessionid);
    void slotEmotionClicked(const QString& emotionText);
    void slotNetworkUploadFinished(const QString& networkReplayText, const QString& imageFilePath,
                                   const QString& peerJid, const QString& chatsessionid);
    void slotRoleType(const QString& roleType);
    void slotWorkgroupRequestRefused(const QString& element, const QString& key, const QString& condition);
    void slotWorkgroupRequestAnswered(const QString& element, const QString& key);
    void slotAgentSessionEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The first showing in an agent's session asks for the current chats, as the refresh does.
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    // The input is usable while the chat on view is monitored.
    void updateInput();
    // The waiting join sent with this key; -1 when none.
    int pendingJoin(const QString& key) const;
    // False when it could not go out (no connection): the agent is told, nothing is shown or stored.
    bool sendToCurrentChat(const QString& shown, const QString& content);
    void showRelayed(const QString& sessionid, const QString& prefix, const QString& msgbody, bool right);

    QStandardItemModel* m_model;
    QHash<QString, ChatInternalRosterItem*> m_workgroupIndex;
    QHash<QString, ChatInternalRosterItem*> m_chatIndex;
    QString m_currentSessionId;
    QString m_chosenVisitorJid;
    QString m_chosenAgentName;
    QString m_chosenDisplayName;
    // The joins sent and not yet answered, oldest first: the key each was sent with, the chat it
    // was for, and whether the supervisor has stopped monitoring it since (a chat may have more
    // than one).
    struct PendingJoin {
        QString key;
        QString chatsessionid;
        bool stopped = false;
    };
    QList<PendingJoin> m_pendingJoins;
    bool m_askedThisSession = false; // the current chats asked for since the agent's session began

    QPushButton* m_refreshCurrentChatButton = nullptr;
    ChatInternalRosterListView* m_treeView = nullptr;
    ChatInternalMonitorTopWidget* m_topWidget = nullptr;
    ChatMessageRecordsWidget* m_transcript = nullptr;
    ChatInputToolbarWidget* m_toolbar = nullptr;
    QTextEdit* m_inputEdit = nullptr;
    QPushButton* m_sendButton = nullptr;
};
