/*
 * Turns a choice of colleagues into a chat group in two steps: ok opens the nickname dialog, and
 * the name it returns starts the creation. The room is joined first, then each chosen JID gets an
 * invitation, and at the end the group is announced by signal. A failed invitation does not stop
 * the others.
 */
#include "collab/ChatInternalCreateChatGroupDialog.h"

#include "basics/QualityMessageBox.h"
#include "collab/ChatInternalCreateChatGroupNicknameDialog.h"
#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QCheckBox>

ChatInternalCreateChatGroupDialog::ChatInternalCreateChatGroupDialog(QWidget* parent)
    : InternalRosterPickerDialog(parent, true)
    , m_nicknameDialog(std::make_unique<ChatInternalCreateChatGroupNicknameDialog>(this))
    , m_invitations(new AwaitedRequests(this))
{
    setDialogTitle(tr("create chat group"));
    resize(600, 600);
    onlineCheckBox()->setChecked(true); // before the connections: nothing is rebuilt
    connectParts();
    connect(m_nicknameDialog.get(), &ChatInternalCreateChatGroupNicknameDialog::signalInputGroupNickname, this,
            &ChatInternalCreateChatGroupDialog::slotInputGroupNickname);
}

ChatInternalCreateChatGroupDialog::~ChatInternalCreateChatGroupDialog() = default;

void ChatInternalCreateChatGroupDialog::slotOkButtonClicked()
{
    // With nobody chosen, the later loop sends no invitation, yet the room is still joined and
    // announced.
    m_nicknameDialog->showAndActivate();
}

void ChatInternalCreateChatGroupDialog::slotInputGroupNickname(const QString& groupnickname)
{
    SingleApplication* app = appInstance();
    if (!app)
        return;
    // The name is kept without its domain, which is added for the join alone; invitations and the
    // signal carry the short form.
    const QString groupname = app->username() + QLatin1Char('_') + currentTimeStampString();
    // The join makes the group: when the hub says it did not go out, no group is made and
    // nobody is invited.
    if (!app->joinChatGroup(groupname + atConferenceDomain())) {
        showNotDoneOffline(this);
        return;
    }
    const auto notInvited = [](const QString& jid, const QString& condition) {
        if (SingleApplication* app = appInstance())
            app->showTrayWarning(tr("promotion"),
                                 tr("%1 could not be invited to the chat group (%2).").arg(jid, condition));
    };
    // The sending callback captures locals by reference, so it must run before send() returns. The
    // refusal callback can run after this method has ended, so it holds copies of the JID and the
    // reporter.
    for (const QString& jid : selectedJids()) {
        const QString sent = m_invitations->send(
            QStringLiteral("create-chatgroup"),
            [&] { return app->sendWorkgroupCreateChatGroup(jid, groupname, groupnickname); }, {},
            [jid, notInvited](const QString& condition) { notInvited(jid, condition); });
        // An empty id means nothing went out and no reply will come, so the failure is reported
        // here.
        if (sent.isEmpty())
            notInvited(jid, QStringLiteral("disconnected"));
    }
    emit signalCreateChatGroup(groupname, groupnickname);
    close();
}

int ChatInternalCreateChatGroupDialog::waitingInvitations() const
{
    return m_invitations->waitingCount();
}
