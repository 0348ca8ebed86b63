#include "collab/ChatInternalCreateChatGroupDialog.h"

#include "collab/ChatInternalCreateChatGroupNicknameDialog.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QCheckBox>

ChatInternalCreateChatGroupDialog::ChatInternalCreateChatGroupDialog(QWidget* parent)
    : InternalRosterPickerDialog(parent, true)
    , m_nicknameDialog(std::make_unique<ChatInternalCreateChatGroupNicknameDialog>(this))
{
    setDialogTitle(tr("create chat group"));
    resize(600, 600);
    onlineCheckBox()->setChecked(true); // before the connections: nothing is rebuilt
    connectParts();
    connect(m_nicknameDialog.get(), &ChatInternalCreateChatGroupNicknameDialog::signalInputGroupNickname, this,
            &ChatInternalCreateChatGroupDialog::slotInputGroupNickname);
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalWorkgroupError, this,
                &ChatInternalCreateChatGroupDialog::slotWorkgroupError);
}

ChatInternalCreateChatGroupDialog::~ChatInternalCreateChatGroupDialog() = default;

void ChatInternalCreateChatGroupDialog::slotOkButtonClicked()
{
    m_nicknameDialog->showAndActivate();
}

void ChatInternalCreateChatGroupDialog::slotInputGroupNickname(const QString& groupnickname)
{
    SingleApplication* app = appInstance();
    if (!app)
        return;
    const QString groupname = app->username() + QLatin1Char('_') + currentTimeStampString();
    app->joinChatGroup(groupname + atConferenceDomain());
    for (const QString& jid : selectedJids()) {
        app->sendWorkgroupCreateChatGroup(jid, groupname, groupnickname);
        ++m_waitingInvitations;
    }
    emit signalCreateChatGroup(groupname, groupnickname);
    close();
}

void ChatInternalCreateChatGroupDialog::slotWorkgroupError(const QString& element, const QString& condition)
{
    if (element != QLatin1String("create-chatgroup") || m_waitingInvitations == 0)
        return;
    --m_waitingInvitations;
    if (SingleApplication* app = appInstance())
        app->showTrayWarning(tr("promotion"),
                             tr("A colleague could not be invited to the chat group (%1).").arg(condition));
}
