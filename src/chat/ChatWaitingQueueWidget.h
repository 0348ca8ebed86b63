#pragma once

#include <QString>
#include <QWidget>

// The waiting queue: visitors who asked for a chat while the current chats were full. The
// chat window wires it now; the waiting-queue work fills it (until then it keeps nobody:
// `addVisitor` hands the visitor to no one, and a close accepts no one).
class ChatWaitingQueueWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatWaitingQueueWidget(QWidget* parent = nullptr);
    ~ChatWaitingQueueWidget() override;

    void addVisitor(const QString& fulljid, const QString& sessionid, const QString& nickname, const QString& msgbody);
    // The row of the visitor, or -1.
    int findVisitorRow(const QString& fulljid) const;

signals:
    void signalWaitingCountChanged(const QString& count);
    void signalAccept(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                      const QString& msgbody);

public slots:
    // A chat ended (in the left pane or in the chat area).
    void slotCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
};
