#pragma once

#include <QString>
#include <QWidget>

class ChatLeftWidget;
class ChatMiddleWidget;
class ChatRightWidget;
class ChatWaitingQueueWidget;
class QSplitter;

// Page 0 of the main window, the chat window: the waiting queue (hidden until the left pane
// asks for it) above the three panes of a chat: the left pane with the current and the
// recently closed chats, the chat area and the visitor pane. It builds and wires them (the chat
// workspace and the visitor pane know nothing of each other) and relays six of their signals to
// the main window.
class ChatWinWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatWinWidget(QWidget* parent = nullptr);
    ~ChatWinWidget() override;

    // The number of current chats (the status menu refuses the away statuses while above 0).
    int currentChatCount() const;

    ChatWaitingQueueWidget* waitingQueue() const { return m_waitingQueue; }
    ChatLeftWidget* leftPane() const { return m_leftPane; }
    ChatMiddleWidget* chatArea() const { return m_chatArea; }
    ChatRightWidget* visitorPane() const { return m_visitorPane; }

signals:
    void signalShowSettingsDialogForTransfer();
    void signalShowSettingsDialogForWelcomeMessage();
    void signalHideMainWindow();

private slots:
    void slotShowWaitingQueueWidget();
    void slotHideWaitingQueueWidget();
    void slotWaitingQueueMessage(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                 const QString& msgbody);

private:
    void setupUi();
    void setupConnections();

    ChatWaitingQueueWidget* m_waitingQueue = nullptr;
    ChatLeftWidget* m_leftPane = nullptr;
    ChatMiddleWidget* m_chatArea = nullptr;
    ChatRightWidget* m_visitorPane = nullptr;
};
