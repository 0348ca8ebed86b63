#pragma once

#include "chat/ChatSystemTexts.h"
#include "hub/MessageKind.h"

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class ChatBlockDialog;
class ChatBottomWidget;
class ChatCloseChatDialog;
class ChatInputToolbarWidget;
class ChatMessageRecordsDialog;
class ChatMessageRecordsWidget;
class ChatTopRemarkWidget;
class ChatVCardWidget;
class InputTipWidget;
class QLabel;
class QSplitter;
class QTextEdit;

// The chat area: the conversation with the visitor the agent opened in the list of current
// chats. Top to bottom: the visitor card, the remark and statistics lines, the transcript,
// the typing preview, the suggestion list, the input toolbar, the input box, the bottom bar.
//
// It keeps an unsent draft per visitor, sends the agent's text (send button, Return or
// Ctrl+Return as the bottom bar's menu chose), sends uploaded pictures and voice clips, polls
// what the visitor is typing, and closes the chat on the agent's side (with or without a
// rating request) or when the visitor closed it. Replies that name another visitor than the
// open one (remark, statistics, typing preview) leave the open chat alone.
class ChatMiddleWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatMiddleWidget(QWidget* parent = nullptr);
    ~ChatMiddleWidget() override;

    QString currentVisitor() const { return m_currentJid; }
    QString currentNickname() const { return m_currentNickname; }
    QString currentSessionId() const { return m_currentSessionId; }
    QString draft(const QString& fulljid) const { return m_drafts.value(fulljid); }
    bool hasDraft(const QString& fulljid) const { return m_drafts.contains(fulljid); }
    bool isPreviewRunning() const { return m_previewTimer.isActive(); }

    ChatVCardWidget* vcard() const { return m_vcard; }
    ChatTopRemarkWidget* remarkLines() const { return m_remark; }
    ChatMessageRecordsWidget* records() const { return m_records; }
    QLabel* previewLabel() const { return m_previewLabel; }
    InputTipWidget* inputTips() const { return m_inputTips; }
    ChatInputToolbarWidget* toolbar() const { return m_toolbar; }
    QTextEdit* input() const { return m_input; }
    ChatBottomWidget* bottomBar() const { return m_bottom; }
    // Made when first asked for.
    ChatBlockDialog* blockDialog();
    ChatCloseChatDialog* closeDialog();
    ChatMessageRecordsDialog* recordsDialog();

signals:
    void signalSendMessage(const QString& fulljid, const QString& msgbody);
    void signalCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    void signalShowMessageRecordsButtonClicked(const QString& fulljid);
    void signalShowSettingsDialogForWelcomeMessage();
    void signalHideMainWindow();
    void signalSendFileRequest(const QString& receiverjid, const QString& filename);
    void signalNotenicknameChanged(const QString& fulljid, const QString& notenickname);
    // The area shows no chat any more (no row is chosen): the visitor pane lets go of the visitor.
    void signalNoChatShown();

public slots:
    // A canned response or a knowledge answer (its content) for the input box.
    void slotCUWItemDoubleClicked(const QString& content);
    void slotKnowledgeDoubleClicked(const QString& title, const QString& content);
    // The chat ended elsewhere (the left pane reported it).
    void slotCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // The agent chose a chat in the left pane: it opens here.
    void slotCurrentChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                            const QString& chatsessionid, bool isonline);
    // The agent chose a closed chat: it opens here as closed, showing that chat only (what was
    // stored up to endedAt, the last message stored when it ended; nothing that comes later).
    void slotClosedChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                           const QString& chatsessionid, bool isonline, int endedAt);
    // No row is chosen any more although the chat goes on (the search hides its row): the area
    // shows no chat.
    void slotNoChatChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotUserBlocked();
    void slotCloseSessionButtonClicked();
    void slotSendMessageButtonClicked();
    void slotSendFileRequest(const QString& filename);
    void slotBlockUserClicked();
    void slotEmotionClicked(const QString& emotionText);
    void slotNetworkUploadFinished(const QString& networkReplayText, const QString& imageFilePath,
                                   const QString& peerJid, const QString& chatsessionid);
    void slotVoiceSend(const QString& fulljid, const QString& content, const QString& chatsessionid);
    void slotShowMessageRecordsButtonClicked();
    void slotShowMessageRecordsWithAll();
    void slotTransferChatBeAccepted(const QString& userjid, const QString& agentjid, const QString& msgbody);
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody, velmora::MessageKind kind);
    void slotRemarkReceived(const QString& userjid, const QString& remark, const QString& remarknickname);
    void slotStats(const QString& userjid, const QString& agentname, const QString& count,
                   const QString& lasttimestamp);
    void slotCloseChatSessionWithRate();
    void slotCloseChatSessionWithOutRate();
    void slotMsgPreKnowTimeOut();
    void slotMsgPreKnow(const QString& fulljid, const QString& content);
    void slotInputTextEditTextChanged();
    void slotTipItem(const QString& cuw);
    // The agent's session ended: no chat open, no draft, no dialog bound to one of its chats.
    void slotAgentSessionEnded();

private:
    // Opens the chat; endedAt: a closed chat, shown up to that stored message.
    void openChat(const QString& fulljid, const QString& nickname, const QString& chatsessionid, bool isonline,
                  std::optional<int> endedAt);
    struct Chat {
        QString fulljid;
        QString nickname;
        QString chatsessionid;
    };

    void setupUi();
    void setupConnections();
    void setChatControlsEnabled(bool enabled);
    bool isCurrent(const QString& jid) const;
    void stopPreview();
    // No row is chosen: the area shows no chat (card, lines, transcript and input empty,
    // controls off) until a row is chosen, and says so (signalNoChatShown).
    void showNoChat();
    // The chat with this visitor ended (closed here or in the list, transferred away): that chat
    // session, or, when the end names none, the visitor's chat the area opened. What was started
    // for it reaches nobody (its uploads still on their way or still in the capture viewer are
    // dropped, its close dialog closes, a block no longer leads to its close), and the area lets
    // go of it when it is on view, unless it is on view as a closed chat (already ended, for
    // reading). The visitor's next chat is another session, left alone.
    void chatEnded(const QString& fulljid, const QString& chatsessionid);
    // Whether the chat (visitor and session) is one the area opened and that has not ended: a
    // late answer (an upload) is applied only then. An answer without a session goes by visitor.
    bool isLiveChat(const QString& fulljid, const QString& chatsessionid) const;
    static bool isSameChat(const QString& jid, const QString& chatsessionid, const QString& otherJid,
                           const QString& otherSessionId);
    void appendParagraph(const QString& content);
    // A send that could not go out (no connection): the agent is told; nothing shows it as sent.
    void tellNotSent();
    // Closes the chat the close dialog was opened for; false when it cannot be closed now.
    bool closeChat(const Chat& chat);

    QString m_currentJid;
    QString m_currentNickname;
    QString m_currentSessionId;
    bool m_currentEnded = false; // the chat on view was opened from the closed chats, for reading
    Chat m_blockedChat; // the chat whose visitor the block dialog was opened for
    QHash<QString, QString> m_drafts;
    QHash<QString, QString> m_chatSessions; // bare JID -> session id of the visitor's chat opened here, until it ends
    QTimer m_previewTimer;

    const QString m_promotionText;
    const QString m_offlineCloseText;
    const QString m_inputingText;
    const QString m_noteNameText;
    const QString m_noteText;
    const QString m_agentText;
    const QString m_acceptText;
    const QString m_timeText;

    QSplitter* m_splitter = nullptr;
    ChatVCardWidget* m_vcard = nullptr;
    ChatTopRemarkWidget* m_remark = nullptr;
    ChatMessageRecordsWidget* m_records = nullptr;
    QLabel* m_previewLabel = nullptr;
    InputTipWidget* m_inputTips = nullptr;
    ChatInputToolbarWidget* m_toolbar = nullptr;
    QTextEdit* m_input = nullptr;
    ChatBottomWidget* m_bottom = nullptr;
    std::unique_ptr<ChatBlockDialog> m_blockDialog;
    std::unique_ptr<ChatCloseChatDialog> m_closeDialog;
    std::unique_ptr<ChatMessageRecordsDialog> m_recordsDialog;
};
