#pragma once

#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

class ChatHistoryListView;
class ChatHistoryListViewStandardItem;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class WeixinAvatarFetcher;

// The agent's recently closed chats: the conversations the server lists, ten to a page with
// a pager, and the chats closed in the current chats at the top, the latest kClosedHereLimit of
// them (an older one leaves the list; the server's pages and the visitor's message records still
// hold it, so a long day does not grow the list without end). Each chat closed here adds one to
// the pager's total until the server's next count. A click opens the chat (offline)
// in the chat area; "start chat" moves the visitor back to the current chats. Rows are keyed by
// the visitor's full JID. GUI thread only.
class ChatHistoryListViewWidget : public QWidget {
    Q_OBJECT

public:
    // avatars: the avatar fetcher shared with the current chats (none: the list makes its own).
    explicit ChatHistoryListViewWidget(QWidget* parent = nullptr, WeixinAvatarFetcher* avatars = nullptr);
    ~ChatHistoryListViewWidget() override;

    static constexpr int kPageSize = 10;
    static constexpr int kClosedHereLimit = 100;

    ChatHistoryListView* view() const { return m_view; }
    QStandardItemModel* model() const { return m_model; }
    int historyOffset() const { return m_historyOffset; }
    int historyPageCount() const { return m_historyPageCount; }
    // The last message stored when the visitor's closed chat was known to have ended (0: none).
    int endedAt(const QString& fulljid) const;
    // The last line of a chat closed here, shown under the visitor's name (the server's history
    // names none).
    void setLastMessage(const QString& fulljid, const QString& text);

signals:
    void signalTableViewRowWithIdClicked(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                                         bool isonline);
    void signalStartChatFromHistory(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // The chosen row went out of sight (the search hides it, another page is shown).
    void signalNoChatChosen();

public slots:
    // A chat the current chats just closed (also called by the left pane).
    void slotCloseChatSessionFromCurrentChatList(const QString& fulljid, const QString& nickname,
                                                 const QString& chatsessionid);

private slots:
    void slotCustomerChattingListViewClicked(const QModelIndex& index);
    void slotStartChatFromHistory();
    void slotHistoryConversationReceived(const QString& userjid, const QString& nickname, const QString& timestamp,
                                         const QString& chatsessionid);
    void slotHistoryConversationReceivedCount(const QString& count);
    void slotSearchTextChanged(const QString& searchText);
    void slotFirstPageButtonClicked();
    void slotPrePageButtonClicked();
    void slotNextPageButtonClicked();
    void slotAvatarFetched(const QString& barejid, const QString& url, const QByteArray& bytes);
    // The agent's session ended: its closed chats go (the next agent's come with its own query).
    void slotAgentSessionEnded();

private:
    void setupUi();
    void setupConnections();
    void fillRow(ChatHistoryListViewStandardItem* item, const QString& fulljid, const QString& nickname,
                 const QString& displayText, const QString& time, const QString& chatsessionid);
    void showPage(int offset);
    void markEnded(ChatHistoryListViewStandardItem* item);
    // Takes the visitor's row out of the list (the chat area lets go of it when it was chosen).
    void dropRow(const QString& fulljid);
    void refreshPagerLabel();
    // The total of the pager and its page count from a count (never below the rows listed).
    void setHistoryCount(const QString& count);
    // A row added for a chat closed here counts one conversation more.
    void countChatClosedHere();

    QLineEdit* m_searchEdit = nullptr;
    ChatHistoryListView* m_view = nullptr;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QMap<QString, ChatHistoryListViewStandardItem*> m_historyItems; // full JID -> row
    QStringList m_closedHere; // the full JIDs of the rows of chats closed here, the latest last
    QPushButton* m_firstButton = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QLabel* m_pagerLabel = nullptr;
    int m_historyOffset = 0;
    QString m_historyCount;
    int m_historyPageCount = 1;
    QString m_pagerFormat;
    WeixinAvatarFetcher* m_avatars = nullptr;
};
