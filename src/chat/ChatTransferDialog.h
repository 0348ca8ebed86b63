#pragma once

#include "chat/ChatDialogWidget.h"

class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTextEdit;

// Hands the open chat to a colleague: the workgroup's agents and administrators from the
// roster replies (never the agent itself, nor checkers, cooperators or system
// administrators), their online state, a message for the colleague, and the transfer request.
// The visitor card owns one and fills in the chat whenever a chat is opened. Whether the
// colleague takes the chat is reported later by the hub.
//
// Rows are keyed by the colleague's bare JID; a colleague who goes offline stays listed as
// offline, and a transfer to an offline colleague is refused. The list belongs to the agent
// who logged in: another agent's login empties it.
class ChatTransferDialog : public ChatDialogWidget {
    Q_OBJECT

public:
    enum Column { StatusColumn, NickColumn, AccountColumn, WorkgroupNameColumn, WorkgroupNickColumn, ColumnCount };
    // The status cell's data: whether the colleague is online (the cell's text is only shown).
    static constexpr int OnlineRole = Qt::UserRole + 1;

    explicit ChatTransferDialog(QWidget* parent = nullptr);

    // The chat to transfer: the visitor's nickname becomes the message; no colleague is chosen.
    void setChat(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // Another visitor JID for the same chat; no colleague is chosen.
    void setVisitor(const QString& fulljid);

    QString chosenAgent() const { return m_chosenAgent; }
    QStandardItemModel* rosterModel() const { return m_rosterModel; }

private slots:
    void slotRefreshAgentPresence();
    void slotWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                             const QString& avartarurl, const QString& roletype, const QString& workgroupname,
                             const QString& workgroupnick);
    void slotRosterTableViewClicked(const QModelIndex& index);
    void slotTransferChatButtonClicked();
    void slotCloseButtonClicked();
    void slotAgentChanged();

private:
    void setupUi();
    void setupConnections();
    int rowOfAgent(const QString& barejid) const;

    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    QString m_chosenAgent;

    QString m_onlineText;
    QString m_offlineText;
    QString m_promotionText;
    QString m_emptyMessageText;
    QString m_agentOfflineText;

    QPushButton* m_refreshButton = nullptr;
    QTableView* m_rosterView = nullptr;
    QStandardItemModel* m_rosterModel = nullptr;
    QTextEdit* m_message = nullptr;
    QPushButton* m_transferButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
