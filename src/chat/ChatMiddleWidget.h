#pragma once

#include <QString>
#include <QWidget>

// The chat area: the open conversation with its transcript, input and bottom bar. The chat
// window wires it now; the chat-area work fills it (until then an empty pane that receives
// the chat window's calls and raises none of its signals).
class ChatMiddleWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatMiddleWidget(QWidget* parent = nullptr);
    ~ChatMiddleWidget() override;

signals:
    void signalSendMessage(const QString& fulljid, const QString& msgbody);
    void signalSendImageMessage(const QString& fulljid, const QString& msgbody);
    void signalCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    void signalShowMessageRecordsButtonClicked(const QString& fulljid);
    void signalShowSettingsDialogForWelcomeMessage();
    void signalHideMainWindow();
    void signalSendFileRequest(const QString& receiverjid, const QString& filename);
    void signalNotenicknameChanged(const QString& fulljid, const QString& notenickname);

public slots:
    // A canned response or a knowledge answer for the input box.
    void slotCUWItemDoubleClicked(const QString& content);
    void slotKnowledgeDoubleClicked(const QString& title, const QString& content);
    // The chat ended elsewhere (the left pane reported it).
    void slotCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // The agent chose a chat in the left pane: it opens here.
    void slotCurrentChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                            const QString& chatsessionid, bool isonline);
};
