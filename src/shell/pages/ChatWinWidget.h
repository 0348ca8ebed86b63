#pragma once

#include <QWidget>

// Main-window page: the chat window (page 0): current chats, waiting queue and chat area.
// The page's own subsystem builds its contents; until then it is an empty page
// offering the operations the main window uses. Pages keep their constructors
// light and build web views and other heavy parts when first shown.
class ChatWinWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatWinWidget(QWidget* parent = nullptr);

signals:
    // A reply to a visitor, a picture to a visitor, the welcome message.
    void signalSendMessage(const QString& fulljid, const QString& msgbody);
    void signalSendImageMessage(const QString& fulljid, const QString& msgbody);
    void signalSendInitialWelcomeMessage(const QString& fulljid, const QString& msgbody);
    void signalShowSettingsDialogForTransfer();
    void signalShowSettingsDialogForWelcomeMessage();
    void signalHideMainWindow();

public:
    // The number of current chats; none while the workspace is not built.
    int currentChatCount() const { return 0; }
};
