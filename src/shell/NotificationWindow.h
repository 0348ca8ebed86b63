#pragma once

#include "shell/PopUpShaker.h"
#include "shell/TransferInvitation.h"

#include <QMainWindow>

#include <memory>

class FramelessTitleBar;
class QLabel;
class QPushButton;
class ShellHub;

// The notification pop-up for what colleagues send: a colleague's message or a
// chat-group message (named by kind, with "OK" to open the main window), or a chat
// that a colleague transfers to this agent (with "accept" and "reject"). A small
// window in the bottom-right corner, on top of the others, shaking every 3 seconds
// until it is answered.
class NotificationWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit NotificationWindow(ShellHub& hub, QWidget* parent = nullptr);
    ~NotificationWindow() override;

    // The message label names the kind of message.
    void showInternalMessageNotice();
    void showGroupMessageNotice();
    // Hides "OK" and shows "accept" and "reject".
    void showInvitationButtons();
    // Keeps the invitation; the label shows the transferring colleague (the roster's nickname, or
    // the user name of the account when the roster gives none), " transfer you a chat:" and the
    // visitor's nickname, and the comment, when there is one, on a line of its own (each as outside
    // text: plain, one line each, isolated).
    void setTransferInvitation(const QString& userjid, const QString& usernickname, const QString& agentjid,
                               const QString& comment, const QString& sessionid, const QString& workgroup);
    // Shows the pop-up at home (`place` when it was hidden, PopUpShaker) and starts shaking.
    void showAndShake(const QPoint& place = PopUpShaker::homePosition());

    QString messageText() const;
    const TransferInvitation& transferInvitation() const { return m_invitation; }
    PopUpShaker* shaker() const { return m_shaker; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotOKMessageButtonClicked();
    void slotAcceptButtonClicked();
    void slotRejectButtonClicked();

private:
    ShellHub& m_hub;
    TransferInvitation m_invitation;
    QString m_transferText;
    QString m_internalMessageText;
    QString m_groupMessageText;
    std::unique_ptr<FramelessTitleBar> m_titleBar; // logo, caption, minimise and close
    QLabel* m_messageLabel;
    QPushButton* m_okButton;
    QPushButton* m_acceptButton;
    QPushButton* m_rejectButton;
    PopUpShaker* m_shaker;
};
