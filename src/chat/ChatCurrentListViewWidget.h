#pragma once

#include "chat/ChatCurrentListModel.h"
#include "chat/ChatSystemTexts.h"
#include "chat/MonotonicClock.h"
#include "hub/MessageKind.h"

#include <QDateTime>
#include <QModelIndex>
#include <QString>
#include <QWidget>

class ChatCurrentListView;
class ChatIntake;
class QLineEdit;
class QSortFilterProxyModel;
class WeixinAvatarFetcher;

// The agent's current chats, and the place where a visitor's chat enters the workspace: every
// chat message the hub routes to the agent passes through the intake (ChatIntake, a child of
// the list), which updates the visitor's row, or lists and accepts a new visitor while fewer
// chats than the workgroup's maximum are open, or hands the visitor to the waiting queue, and
// which sends the welcome after an automatic accept, the timed automatic replies and the web
// pings. The list shows what it decides: the rows, WeChat avatars, rows of chats transferred in
// or restarted from the closed chats, and the agent's choice of a row.
//
// Rows are keyed by the visitor's bare JID, letter case kept. Nothing of one visitor ever
// reaches another visitor's row. Each message changes its row once (ChatCurrentListModel). The
// note nickname is read from the store when a row is made and follows the note editor from then
// on (setNoteNickname), not read again at each message. GUI thread only.
class ChatCurrentListViewWidget : public QWidget {
    Q_OBJECT

public:
    // avatars: the avatar fetcher shared with the closed chats (none: the list makes its own).
    explicit ChatCurrentListViewWidget(QWidget* parent = nullptr, WeixinAvatarFetcher* avatars = nullptr);
    ~ChatCurrentListViewWidget() override;

    // Rows listed (the search filter does not change it).
    int currentChatCount() const;
    // A visitor accepted from the waiting queue (the queue has sent the accept).
    void addOrUpdateChat(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                         const QString& msgbody);
    void removeChat(const QString& fulljid);
    // The agent has sent a text or a picture to this visitor.
    void updateLastMessage(const QString& fulljid, const QString& msgbody);
    // The agent changed the visitor's note nickname: the row shows it at once.
    void setNoteNickname(const QString& fulljid, const QString& notenickname);

    // For tests: the clock of the automatic replies' elapsed times.
    void setClock(MonotonicClock clock);
    // The intake whose decisions the rows show.
    ChatIntake* intake() const { return m_intake; }
    ChatCurrentListView* view() const { return m_view; }
    ChatCurrentListModel* model() const { return m_model; }
    // The row of a visitor (any full or bare JID of the visitor), or none.
    const ChatCurrentRow* chatItem(const QString& jid) const;

signals:
    void signalTableViewRowWithIdClicked(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                                         bool isonline);
    void signalWaitingQueueMessage(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody);
    // A chat left the list: closed by the agent, left before anybody wrote, transferred away.
    void signalCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // The search hid the chosen row: no row is chosen any more (the chat stays listed).
    void signalNoChatChosen();

public slots:
    // From the closed chats' "start chat".
    void slotStartChatFromHistory(const QString& fulljid, const QString& nickname, const QString& chatsessionid);

private slots:
    void slotCustomerChattingListViewClicked(const QModelIndex& index);
    void slotChatMessage(const QString& fulljid, const QString& sessionid, const QString& nickname,
                         const QString& msgbody, velmora::MessageKind kind, bool added);
    void slotChatLeftUnanswered(const QString& fulljid, const QString& nickname, const QString& sessionid);
    void slotChatOffline(const QString& barejid);
    void slotTransferChatAccept(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                const QString& chatsessionid, const QString& comment);
    void slotTransferChatBeAccepted(const QString& userjid, const QString& agentjid, const QString& msgbody);
    void slotCloseChatSession();
    void slotSearchTextChanged(const QString& text);
    // The intake's timers' ticks (tests call them by name).
    void slotAutoAnswerTimeout();
    void slotPingWebTimeout();
    void slotAvatarFetched(const QString& barejid, const QString& url, const QByteArray& bytes);
    // The agent's session ended: no row, no search, no timed reply, no ping is left.
    void slotAgentSessionEnded();

private:
    void setupUi();
    void setupConnections();
    // A row made as `row` says, at the top, with the stored note nickname; the intake lists it.
    void insertNewRow(const QString& fulljid, ChatCurrentRow row);
    void applyLeaving(ChatCurrentRow& row, velmora::MessageKind kind) const;
    QString preview(const QString& msgbody, const QString& previous) const;
    // Whether the visitor's row is the chosen one: its chat is on view in the chat area.
    bool isChosen(const QString& barejid) const;
    // The time now as the rows show it ("hh:mm:ss"), written once per second of the clock.
    QString shownTime() const;

    // Texts, translated once.
    QString m_fromHistoryText;
    QString m_transferedInText;
    QString m_comeText; // a web join's row
    QString m_userLeavedText;
    QString m_pictureText;
    QString m_voiceText;

    QLineEdit* m_searchEdit = nullptr;
    ChatCurrentListView* m_view = nullptr;
    ChatCurrentListModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    WeixinAvatarFetcher* m_avatars = nullptr;

    ChatIntake* m_intake = nullptr;

    mutable QDateTime m_shownSecond; // the second that m_shownTime writes
    mutable QString m_shownTime;
};
