#pragma once

#include <QString>
#include <QWidget>

// The visitor pane to the right of the chat area: the visitor's details, canned responses,
// message records and the knowledge base. The chat window wires it now; the visitor-pane work
// fills it (until then an empty pane).
class ChatRightWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatRightWidget(QWidget* parent = nullptr);
    ~ChatRightWidget() override;

signals:
    void signalCUWItemDoubleClicked(const QString& content);
    void signalKnowledgeDoubleClicked(const QString& title, const QString& content);

public slots:
    void slotCurrentChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                            const QString& chatsessionid, bool isonline);
    void slotShowMessageRecordsButtonClicked(const QString& userjid);
    void slotSendFileRequest(const QString& receiverjid, const QString& filename);
};
