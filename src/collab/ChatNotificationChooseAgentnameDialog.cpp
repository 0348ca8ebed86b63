/*
 * Configures the shared roster picker and, on "ok", sends one signal per selected JID, cut down to
 * its user part, before closing.
 */
#include "collab/ChatNotificationChooseAgentnameDialog.h"

#include "storage/Jid.h"

ChatNotificationChooseAgentnameDialog::ChatNotificationChooseAgentnameDialog(QWidget* parent)
    : InternalRosterPickerDialog(parent, false)
{
    setDialogTitle(tr("choose agent"));
    resize(600, 400);
    connectParts();
}

void ChatNotificationChooseAgentnameDialog::slotOkButtonClicked()
{
    for (const QString& jid : selectedJids())
        emit signalNoticeAgentnameSelected(jidUserPart(jid));
    close();
}
