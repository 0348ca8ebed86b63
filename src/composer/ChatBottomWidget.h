#pragma once

#include <QWidget>

class QAction;
class QPushButton;

// The bar under a chat's input box: the close button, the send button and the menu that
// chooses the send key ("enterToSend": "0" Ctrl+Return sends, anything else Return sends).
// The bar reads the setting once and keeps it; the chat area asks `enterToSend` at each key.
// The internal chat uses the same bar without its close button.
class ChatBottomWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatBottomWidget(QWidget* parent = nullptr);

    void hideCloseButton();
    // Whether Return alone sends (else Ctrl+Return), as the menu last chose.
    bool enterToSend() const { return m_enterToSend; }

    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* sendButton() const { return m_sendButton; }
    QPushButton* menuButton() const { return m_menuButton; }
    QAction* enterAction() const { return m_enterAction; }
    QAction* ctrlEnterAction() const { return m_ctrlEnterAction; }

signals:
    void signalCloseSessionButtonClicked();
    void signalSendMessageButtonClicked();

private slots:
    void slotEnterToSendActionTriggered();
    void slotCtrlEnterToSendActionTriggered();

private:
    void setupUi();
    void setMode(bool enterToSend);

    bool m_enterToSend = true;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_sendButton = nullptr;
    QPushButton* m_menuButton = nullptr;
    QAction* m_enterAction = nullptr;
    QAction* m_ctrlEnterAction = nullptr;
};
