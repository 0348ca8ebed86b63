// The main window's reactions to what arrives while the agent works on any page:
// pop-ups, the page buttons' markers, the automatic answer, transfer invitations,
// notices, the display name, and the version check.
#include "MainWindow.h"

#include "basics/AgentSessionWindow.h"
#include "shell/AutoAnswerMenu.h"
#include "shell/Notifier.h"
#include "shell/VersionCheck.h"
#include "collab/ChatNotificationDialog.h"
#include "shell/settings/AccountChangeRequest.h"
#include "shell/settings/SettingsChangePasswordDialog.h"
#include "chat/ChatIntake.h"
#include "chat/UnreadMessageDialog.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QPushButton>
#include <QStackedWidget>

namespace {

QString readSetting(const char* key, const QString& fallback)
{
    QString value = fallback;
    readConfigValue(userIniPath(), QLatin1String(key), value);
    return value;
}

} // namespace

bool MainWindow::popsUpVisitorTraffic()
{
    // Pop-ups for visitors unless "doShowNotificationWindow" says otherwise.
    if (readSetting(ConfigKey::DoShowNotificationWindow, QStringLiteral("1")) != QLatin1String("1"))
        return false;
    if (currentPage() != ChatWindowPage) {
        m_pageButtons[ChatWindowPage]->setText(m_texts.chatWindowNew);
        return true;
    }
    return !isActiveWindow();
}

void MainWindow::slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                           const QString& msgbody, velmora::MessageKind kind)
{
    Q_UNUSED(sessionid)
    if (msgbody.isEmpty())
        return;
    // A leave, a close or a rating is no visitor traffic: neither pop-up nor answer.
    if (!ChatIntake::isVisitorTraffic(kind))
        return;
    if (popsUpVisitorTraffic())
        m_notifier.popUpVisitorMessage(fulljid, nickname, msgbody);
    sendAutoAnswer(fulljid);
}

void MainWindow::sendAutoAnswer(const QString& fulljid)
{
    if (!ChatIntake::answersAutomatically())
        return;
    const QString answer = m_autoAnswerMenu->autoAnswerText();
    // The hub stores it as sent only when it went out; nothing else keeps or shows it.
    if (!answer.isEmpty() && !m_hub.sendAutoAnswer(fulljid, answer))
        qWarning("automatic reply not sent");
}

void MainWindow::slotWebUserJoinChat(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                     const QString& ip, const QString& location)
{
    Q_UNUSED(sessionid)
    Q_UNUSED(ip)
    Q_UNUSED(location)
    if (popsUpVisitorTraffic())
        m_notifier.popUpVisitorMessage(fulljid, nickname, m_texts.visitorCome);
}

bool MainWindow::popsUpInternalTraffic()
{
    if (currentPage() != InternalCollaborationPage) {
        ++m_internalUnreadCount;
        const QString count =
            m_internalUnreadCount < 100 ? QString::number(m_internalUnreadCount) : QStringLiteral("N");
        m_pageButtons[InternalCollaborationPage]->setText(m_texts.internalNew.arg(count));
        return true;
    }
    return !isActiveWindow();
}

void MainWindow::slotInternalMessageReceived(const QString&, const QString&, const QString&, const QDateTime&)
{
    if (popsUpInternalTraffic())
        m_notifier.popUpInternalMessage();
}

void MainWindow::slotMUCMessageReceived(const QString&, const QString&, const QString&, const QDateTime&)
{
    if (popsUpInternalTraffic())
        m_notifier.popUpGroupMessage();
}

void MainWindow::slotTransferChatInvite(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                        const QString& sessionid, const QString& comment, const QString& workgroup)
{
    m_notifier.popUpTransferInvitation(
        TransferInvitation{userjid, usernickname, agentjid, sessionid, comment, workgroup});
}

void MainWindow::slotNoticeUrgent(const QString& id, const QString& title, const QString& content,
                                  const QString& withfile, const QString& sender, const QString& invalidatetime)
{
    noticeDialog()->showUrgentNotice(id, title, content, withfile, sender, invalidatetime);
}

void MainWindow::slotNoticeCommon(const QString& id, const QString& title, const QString& content,
                                  const QString& withfile, const QString& sender, const QString& invalidatetime)
{
    noticeDialog()->showCommonNotice(id, title, content, withfile, sender, invalidatetime);
}

// The label follows a change the server confirmed: a refusal given as a result word leaves it
// as it was (an error reply never arrives here). A confirmation without a nickname is shown
// when the change-nickname dialog adopts the name it sent (ShellParts).
void MainWindow::slotChangeNicknameResult(const QString& nickname, const QString& result)
{
    if (!AccountChangeRequest::isAccepted(result) || nickname.isEmpty())
        return;
    setDisplayName(nickname);
}

void MainWindow::slotMessageBoxButtonClicked()
{
    m_unreadMessageDialog->showAndActivate();
}

void MainWindow::slotNewVersionUpdateTipClicked()
{
    checkNewVersion();
}

void MainWindow::checkNewVersion()
{
    m_versionCheck->start();
}

void MainWindow::slotFirstLoginReply()
{
    // It changes the password of the agent logged in: it goes with that agent's session.
    if (!m_firstLoginPasswordDialog) {
        m_firstLoginPasswordDialog = new SettingsChangePasswordDialog(m_hub, nullptr, this);
        AgentSessionWindow::tie(m_firstLoginPasswordDialog, AgentSessionWindow::Delete);
    }
    m_firstLoginPasswordDialog->showForFirstLogin();
}

ChatNotificationDialog* MainWindow::noticeDialog()
{
    if (!m_noticeDialog) {
        m_noticeDialog = std::make_unique<ChatNotificationDialog>(this);
        AgentSessionWindow::tie(m_noticeDialog.get());
    }
    return m_noticeDialog.get();
}
