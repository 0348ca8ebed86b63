#pragma once

#include <QDateTime>
#include <QHash>
#include <QWidget>

class ChatCurrentListViewStandardItem;
class QLineEdit;
class QModelIndex;
class QSortFilterProxyModel;
class QStandardItemModel;
class UnreadMessageEvaluateDialog;
class UnreadMessageUnevalListView;

// The message dialog's first page: one row per chat session that a visitor wrote in, newest
// session at the top, with the visitor, the last message's preview and its time; searchable
// by JID, nickname and message text. A click opens the evaluation form for the row's visitor.
// The latest kSessionLimit sessions stay listed: an older one leaves the list (the visitor's
// message records still hold it; a later message in it lists it again), so a long day does not
// grow the list without end.
//
// While the list is not on view, a message of a listed session is only kept (its session's latest
// one): the rows take what was kept when the list is shown or its rows are asked for, each row in
// one change.
class UnreadMessageUnEvalListWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSessionLimit = 200;

    explicit UnreadMessageUnEvalListWidget(QWidget* parent = nullptr);
    ~UnreadMessageUnEvalListWidget() override;

    // The rows, with every message received (the kept ones written first).
    QStandardItemModel* model() const;
    QSortFilterProxyModel* proxy() const;
    UnreadMessageUnevalListView* listView() const;
    UnreadMessageEvaluateDialog* evaluateDialog(); // made when first asked for

private slots:
    void slotSearchTextChanged(const QString& searchtext);
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody);
    void slotUnreadMessageUnevalListViewClicked(const QModelIndex& index);
    // The agent's session ended: its chats' sessions and the form open for one of them go.
    void slotAgentSessionEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A session's latest message as it came.
    struct Message {
        QString fulljid;
        QString nickname;
        QString msgbody;
        QDateTime time; // written as text when the row is
    };
    // Writes `message` into its session's row, as one change of the row.
    void write(ChatCurrentListViewStandardItem* item, const QString& sessionid, const Message& message) const;
    // Writes the kept messages into their rows.
    void writeKept() const;

    QString m_pictureText;
    QString m_voiceText;
    QLineEdit* m_search = nullptr;
    UnreadMessageUnevalListView* m_listView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QHash<QString, ChatCurrentListViewStandardItem*> m_sessions; // chat session id -> its row
    mutable QHash<QString, Message> m_kept; // chat session id -> its latest message not yet in its row
    UnreadMessageEvaluateDialog* m_evaluateDialog = nullptr; // a window of its own, made on first use
};
