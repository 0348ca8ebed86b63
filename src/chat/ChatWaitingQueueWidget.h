#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class ChatWaitingQueue;
class QPushButton;
class QTableWidget;

// The waiting queue's window: visitors who asked for a chat while the current chats were full,
// one row each, as the queue (ChatWaitingQueue, a child of the window) holds them. Each is told
// its place by a chat message; the agent accepts or ignores a visitor by hand, and each chat that
// ends lets the queue accept the visitor who has waited longest. Visitors are served in the order
// they arrived, whatever column the agent sorts by, and only while the current chats have a free
// place.
class ChatWaitingQueueWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatWaitingQueueWidget(QWidget* parent = nullptr);
    ~ChatWaitingQueueWidget() override;

    enum Column {
        FullJidColumn,
        SessionIdColumn,
        NicknameColumn,
        MsgBodyColumn,
        JoinTimeColumn,
        FromClientColumn,
        ActionsColumn,
        ColumnCount
    };

    // Whether the current chats can take one more visitor when the chat of `endedJid` (may be
    // empty) has ended. Without it the queue takes the next visitor at every end.
    void setHasFreePlace(std::function<bool(const QString& endedJid)> hasFreePlace);

    void addVisitor(const QString& fulljid, const QString& sessionid, const QString& nickname, const QString& msgbody);
    // The display row of the visitor (the whole full JID matches), or -1.
    int findVisitorRow(const QString& fulljid) const;
    // The full JIDs in the order they arrived: the first is served next.
    QStringList arrivalOrder() const;

    QTableWidget* table() const { return m_table; }
    // The queue whose visitors the rows show.
    ChatWaitingQueue* queue() const { return m_queue; }
    QPushButton* acceptButton(const QString& fulljid) const;
    QPushButton* ignoreButton(const QString& fulljid) const;

signals:
    void signalWaitingCountChanged(const QString& count);
    void signalAccept(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                      const QString& msgbody);

public slots:
    // A chat ended (in the left pane or in the chat area).
    void slotCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);

    // The agent's session ended: the queue empties without a word to its visitors.
    void slotAgentSessionEnded();

private slots:
    void slotAcceptBtnClicked();
    void slotIgnoreBtnClicked();
    void slotVisitorAdded(const QString& fulljid);
    void slotVisitorChanged(const QString& fulljid);
    // Removes the visitor's row and forgets its buttons.
    void removeVisitor(const QString& fulljid);

private:
    void setupUi();

    ChatWaitingQueue* m_queue = nullptr;
    QTableWidget* m_table = nullptr;
    QHash<QObject*, QString> m_buttons; // accept and ignore buttons -> the visitor's full JID
    QString m_acceptText;
    QString m_ignoreText;
    QString m_noticeText;
};
