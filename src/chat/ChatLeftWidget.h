#pragma once

#include "hub/MessageKind.h"

#include <QSet>
#include <QString>
#include <QWidget>

class ChatCurrentListViewWidget;
class ChatHistoryListViewWidget;
class ClickableLabel;
class QLabel;
class QPushButton;
class QStackedWidget;
class WeixinAvatarFetcher;

// The chat window's left pane: the buttons of the waiting queue and the unevaluated sessions
// with their counts, the red counter of accepted and invalid chats, the switch between the
// current chats and the recently closed chats, the two lists, and a closable banner that
// opens the agents' training site. It relays the lists' signals to the chat window, hands
// the chat area's and the waiting queue's events to the lists and keeps the counters.
class ChatLeftWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatLeftWidget(QWidget* parent = nullptr);
    ~ChatLeftWidget() override;

    int currentChatCount() const;
    // Visitors whose last message was a join (a close or leave next counts as invalid).
    int joinedLastCount() const { return m_joinedLast.size(); }

    ChatCurrentListViewWidget* currentList() const { return m_currentList; }
    ChatHistoryListViewWidget* historyList() const { return m_historyList; }

signals:
    void signalCurrentChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                              const QString& chatsessionid, bool isonline);
    // A row of the closed chats was chosen; endedAt: the last message stored when that chat was
    // known to have ended (what was stored after it belongs to the visitor's later chats).
    void signalClosedChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                             const QString& chatsessionid, bool isonline, int endedAt);
    void signalShowSettingsDialogForTransfer();
    void signalCloseSession(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    // The chosen row went out of sight although its chat goes on (a search hides it, the closed
    // chats show another page).
    void signalNoChatChosen();
    void signalWaitingQueueMessage(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody);
    void signalShowWaitingQueueWidget();
    void signalHideWaitingQueueWidget();

public slots:
    // The chat area closed a chat.
    void slotCloseSession(const QString& userjid, const QString& nickname, const QString& chatsessionid);
    void slotNotenicknameChanged(const QString& fulljid, const QString& notenickname);
    void slotSendMessage(const QString& fulljid, const QString& msgbody);
    void slotUnevaluatedCount(const QString& count);
    // A visitor accepted from the waiting queue.
    void slotAccept(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                    const QString& msgbody);
    void slotWaitingCountChanged(const QString& count);

private slots:
    void slotShowWaitingButtonClicked();
    void slotShowUnevaluatedButtonClicked();
    void slotCurrentChatsButtonClicked();
    void slotHistoryChatsButtonClicked();
    void slotStartChatFromHistory(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody, velmora::MessageKind kind);
    // The intake accepted the visitor's chat on a message of this kind.
    void slotChatAccepted(const QString& fulljid, velmora::MessageKind kind);
    void slotCloseToviLabelButtonClicked();
    void slotQuorvaneLabelClicked();
    // The agent's session ended: the counters start again.
    void slotAgentSessionEnded();

private:
    void setupUi();
    void setupConnections();
    void refreshCounterLabel();
    void showCurrentChats();
    void refreshWaitingButton();
    // A chat of the current list goes to the closed chats with its last line (before its row goes).
    void closeIntoHistory(const QString& fulljid, const QString& nickname, const QString& chatsessionid);

    int m_acceptedCount = 0;
    int m_invalidCount = 0;
    QString m_waitingCount;
    QString m_showWaitingText;
    QString m_hideWaitingText;
    QString m_unevaluatedText;
    QString m_counterFormat;

    QPushButton* m_waitingButton = nullptr;
    QPushButton* m_unevaluatedButton = nullptr;
    QLabel* m_counterLabel = nullptr;
    QPushButton* m_currentChatsButton = nullptr;
    QPushButton* m_currentCompanion = nullptr;
    QPushButton* m_historyChatsButton = nullptr;
    QPushButton* m_historyCompanion = nullptr;
    QStackedWidget* m_pages = nullptr;
    QPushButton* m_bannerCloseButton = nullptr;
    ClickableLabel* m_banner = nullptr;
    WeixinAvatarFetcher* m_avatars = nullptr;
    ChatCurrentListViewWidget* m_currentList = nullptr;
    ChatHistoryListViewWidget* m_historyList = nullptr;

    QSet<QString> m_joinedLast; // full JIDs accepted on a join, of whom nothing has come since
};
