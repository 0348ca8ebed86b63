/*
 * Shows one of three notices in a shaking pop-up: an internal message, a group message or a
 * colleague's offer to transfer a chat. The first two only set the label and are answered with OK.
 * An offer needs both setTransferInvitation(), which stores its data and writes the text, and
 * showInvitationButtons(), which swaps OK for accept and reject. The answers go to the hub with
 * the stored data, and the window closes only when the hub reports success.
 */
#include "NotificationWindow.h"

#include "basics/FramelessTitleBar.h"
#include "basics/ToolbarPushButton.h"
#include "shell/PopUpLayout.h"
#include "shell/PopUpShaker.h"
#include "shell/ShellHub.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NotificationWindow::NotificationWindow(ShellHub& hub, QWidget* parent)
    : QMainWindow(parent)
    , m_hub(hub)
    , m_transferText(tr(" transfer you a chat:"))
    , m_internalMessageText(tr("internal message"))
    , m_groupMessageText(tr("muc message"))
    , m_messageLabel(new QLabel(tr("info"), this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_acceptButton(new QPushButton(tr("accept"), this))
    , m_rejectButton(new QPushButton(tr("reject"), this))
    , m_shaker(new PopUpShaker(this))
{
    setFixedSize(250, 150);
    setWindowTitle(tr(" Velmora:new message"));
    makePopUpWindow(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_titleBar = std::make_unique<FramelessTitleBar>(this, 0, tr("  Velmora: new message"), tr("min"), tr("close"));
    layOutPopUp(layout, *m_titleBar, m_messageLabel, 0, {m_okButton, m_acceptButton, m_rejectButton});
    setCentralWidget(central);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_acceptButton->setObjectName(QStringLiteral("acceptButton"));
    m_rejectButton->setObjectName(QStringLiteral("rejectButton"));
    // The window starts as a plain notice with OK alone; showInvitationButtons() turns it into an
    // offer.
    m_acceptButton->hide();
    m_rejectButton->hide();

    connect(m_okButton, &QPushButton::clicked, this, &NotificationWindow::slotOKMessageButtonClicked);
    connect(m_acceptButton, &QPushButton::clicked, this, &NotificationWindow::slotAcceptButtonClicked);
    connect(m_rejectButton, &QPushButton::clicked, this, &NotificationWindow::slotRejectButtonClicked);
    // The title bar's buttons act on the window only: closing it here neither opens the main
    // window nor answers an offer.
    connect(m_titleBar->minButton(), &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_titleBar->closeButton(), &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where FramelessTitleBar's header is included, so that m_titleBar deletes a
// complete type.
NotificationWindow::~NotificationWindow() = default;

void NotificationWindow::showInternalMessageNotice()
{
    m_messageLabel->setText(m_internalMessageText);
}

void NotificationWindow::showGroupMessageNotice()
{
    m_messageLabel->setText(m_groupMessageText);
}

void NotificationWindow::showInvitationButtons()
{
    m_okButton->hide();
    m_acceptButton->show();
    m_rejectButton->show();
}

void NotificationWindow::setTransferInvitation(const QString& userjid, const QString& usernickname,
                                               const QString& agentjid, const QString& comment,
                                               const QString& sessionid, const QString& workgroup)
{
    // Kept for the answer buttons, which take all they send from here. The session id goes before
    // the comment, the reverse of the parameter order; both are strings, so a mix-up would still
    // compile.
    m_invitation = TransferInvitation{userjid, usernickname, agentjid, sessionid, comment, workgroup};
    // The colleague by the roster's nickname, else by account; the comment on a line of its own,
    // so that it never reads as part of the visitor's nickname.
    const QString nickname = m_hub.colleagueNickname(agentjid);
    // With the untranslated wording, colleague "Ann" and visitor "Bob" give "Ann transfer you a
    // chat:Bob". Each name goes through outsideText() by itself, so a long one cannot push out the
    // wording or the other name.
    QString text = outsideText(nickname.isEmpty() ? jidUserPart(agentjid) : nickname) + m_transferText +
        outsideText(usernickname);
    // A comment of nothing but spaces adds no line.
    if (!comment.trimmed().isEmpty())
        text += QLatin1Char('\n') + outsideText(comment);
    m_messageLabel->setText(text);
}

QString NotificationWindow::messageText() const
{
    return m_messageLabel->text();
}

void NotificationWindow::showAndShake(const QPoint& place)
{
    // Same order as in NotifDialog: the shaker gets the place first, then the window is shown.
    m_shaker->startShaking(place);
    showPopUp(this);
}

void NotificationWindow::slotOKMessageButtonClicked()
{
    // Only the plain notices end here, as OK is hidden for an offer.
    m_hub.showMainWindow();
    m_shaker->stopShaking();
    close();
}

// Sends the stored offer, so setTransferInvitation() must have run before. When the hub returns
// false, the agent is told and the method returns early: the window goes on shaking, m_invitation
// is untouched and the button can be pressed again.
void NotificationWindow::slotAcceptButtonClicked()
{
    // An answer that cannot go out changes nothing: the offer stays on view.
    if (!m_hub.acceptTransferChat(m_invitation.userjid, m_invitation.usernickname, m_invitation.agentjid,
                                  m_invitation.sessionid, m_invitation.comment)) {
        m_hub.showInformation(this, tr("promotion"), tr("isOfflineCantChangeChat"));
        return;
    }
    m_shaker->stopShaking();
    close();
}

void NotificationWindow::slotRejectButtonClicked()
{
    // Goes as accepting does, failure included, but the hub is given neither the visitor's
    // nickname nor the session id.
    if (!m_hub.rejectTransferChat(m_invitation.userjid, m_invitation.agentjid, m_invitation.comment)) {
        m_hub.showInformation(this, tr("promotion"), tr("isOfflineCantChangeChat"));
        return;
    }
    m_shaker->stopShaking();
    close();
}

void NotificationWindow::mousePressEvent(QMouseEvent* event)
{
    // The shaker sees presses and moves first, then the window's usual handling follows.
    m_shaker->mousePress(event);
    QMainWindow::mousePressEvent(event);
}

void NotificationWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_shaker->mouseMove(event);
    QMainWindow::mouseMoveEvent(event);
}

void NotificationWindow::paintEvent(QPaintEvent*)
{
    // Replaces QMainWindow's own painting; the label and the buttons are child widgets and paint
    // themselves.
    FramelessTitleBar::paintBand(this, PopUpShaker::whiteFrom);
}
