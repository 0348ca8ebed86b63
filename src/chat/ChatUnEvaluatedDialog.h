#pragma once

#include "chat/ChatDialogWidget.h"
#include "hub/MessageKind.h"

#include <QDateTime>
#include <QHash>

class ChatEvaluateDialog2;
class ChatsessionSubjectModel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The visitors whose chat sessions still wait for the agent's evaluation ("unevaluated
// chatsessions"): one row per visitor who wrote since the row was last cleared, with the count
// of the visitor's messages and the session of the last one; "evaluate" opens the per-session
// evaluation, "ignore" and "ignore all" drop rows locally. The server's confirmation of an
// evaluation drops the row of that visitor and session. After every change of the row count
// it emits the count, which the hub keeps for its quit guard and passes on to the left pane.
//
// The hub owns the one dialog (a child of the main window). Its rows belong to the agent
// logged in: another agent's login drops them.
//
// A row's two buttons exist while the dialog is shown: they are made for every row when it
// shows (and for a row that comes meanwhile) and deleted when it hides. Sessions wait here for
// as long as the agent leaves them, one per visitor served; kept hidden, each is its items
// alone, not a widget with two buttons and a layout (about 18 kB each with their style). While
// hidden the dialog does no work per message beyond keeping it: a listed visitor's message is
// kept aside and written into the table when the dialog shows (or the table is asked for).
class ChatUnEvaluatedDialog : public ChatDialogWidget {
    Q_OBJECT

public:
    enum Column {
        FullJidColumn,
        NicknameColumn,
        MessageColumn,
        MessageCountColumn,
        TimeColumn,
        ClientColumn,
        ChatSessionIdColumn,
        ActionsColumn,
        ColumnCount
    };

    explicit ChatUnEvaluatedDialog(QWidget* parent = nullptr);
    ~ChatUnEvaluatedDialog() override;

    int rowCount() const;
    // The table, with the messages kept aside while hidden written into it.
    QTableWidget* table() const;
    // The per-session evaluation, made when first opened; it shows the subject tree this dialog
    // keeps from the start.
    ChatEvaluateDialog2* evaluateDialog();

signals:
    void signalUnevaluatedCount(const QString& count);

public slots:
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody, velmora::MessageKind kind);
    void slotChatSessionEvaluate(const QString& chasessionid, const QString& userjid);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void slotItemPressed(QTableWidgetItem* item);
    void slotIgnoreAllButtonClicked();
    void slotIgnoreButtonClicked();
    void slotEvaluateButtonClicked();
    void slotAgentChanged();

private:
    void setupUi();
    static bool isSystemNotice(velmora::MessageKind kind);
    QString text(int row, int column) const;
    // Drops the visitor's row with its map entries; false when the visitor has none.
    bool removeVisitor(const QString& fulljid);
    void clearRows();
    // The row's "evaluate" and "ignore" buttons in its actions cell.
    void makeActions(int row, const QString& fulljid);
    void emitCount();
    // Writes a listed visitor's latest message into its row: its text, the count increased by
    // `more`, the time and the session.
    void writeMessage(QTableWidgetItem* first, const QString& msgbody, int more, const QString& time,
                      const QString& sessionid) const;
    // Writes the messages kept aside while hidden into their rows.
    void writeKeptMessages() const;

    QString m_promotionText;
    QString m_ignoreAllText;
    QString m_ignoreOneText;
    QString m_evaluateText;
    QString m_ignoreText;

    QPushButton* m_ignoreAllButton = nullptr;
    QTableWidget* m_table = nullptr;
    QHash<QString, QTableWidgetItem*> m_visitors; // full JID -> the row's first item
    QHash<QPushButton*, QString> m_buttons; // both buttons of a row -> its full JID
    // A listed visitor's latest message while the dialog is hidden, and how many came.
    struct KeptMessage {
        QString msgbody;
        int count = 0;
        QDateTime time; // written as text when the row is
        QString sessionid;
    };
    mutable QHash<QString, KeptMessage> m_kept; // full JID -> its latest message
    ChatsessionSubjectModel* m_subjects = nullptr;
    ChatEvaluateDialog2* m_evaluateDialog = nullptr; // made when first opened
};
