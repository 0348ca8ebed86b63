/*
 * Lets the agent pick workgroups out of the colleague roster. Roster answers come in per
 * colleague; `slotWorkgroupRoster` keeps just the workgroup's name and nickname, and
 * `appendRoster` turns them into one row per name, using `m_workgroups` to find a row made
 * earlier. The add button copies the current row's name and shown text into `m_selection`, from
 * which the right-hand list is drawn and which "ok" reads.
 */
#include "collab/ChatNotificationChooseWorkgroupnameDialog.h"

#include "collab/ChatInternalCreateChatGroupRosterView.h"
#include "collab/ChatInternalCreateChatGroupSelectedListView.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/InternalPickerLayout.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/OutsideText.h"

#include <QPushButton>
#include <QStandardItemModel>

ChatNotificationChooseWorkgroupnameDialog::ChatNotificationChooseWorkgroupnameDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_workgroupModel(new QStandardItemModel(this))
    , m_selection(this)
    , m_workgroupView(new ChatInternalCreateChatGroupRosterView(this))
    , m_selectedView(new ChatInternalCreateChatGroupSelectedListView(this))
    , m_addButton(new QPushButton(tr("add"), this))
    , m_removeButton(new QPushButton(tr("remove"), this))
    , m_okButton(new QPushButton(tr("ok"), this))
    , m_cancelButton(new QPushButton(tr("cancel"), this))
{
    setDialogTitle(tr("choose workgroup"));
    resize(600, 400);
    addPickerRows(dialogLayout(), m_workgroupView, m_addButton, m_removeButton, m_selectedView, m_okButton,
                  m_cancelButton);
    m_workgroupView->setModel(m_workgroupModel);
    m_selectedView->setModel(m_selection.model());

    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalWorkgroupRoster, this,
                &ChatNotificationChooseWorkgroupnameDialog::slotWorkgroupRoster);
    connect(m_addButton, &QPushButton::clicked, this, &ChatNotificationChooseWorkgroupnameDialog::slotAddButtonClicked);
    connect(m_removeButton, &QPushButton::clicked, this,
            &ChatNotificationChooseWorkgroupnameDialog::slotRemoveButtonClicked);
    connect(m_okButton, &QPushButton::clicked, this, &ChatNotificationChooseWorkgroupnameDialog::slotOkButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &ChatNotificationChooseWorkgroupnameDialog::slotCancelButtonClicked);
}

void ChatNotificationChooseWorkgroupnameDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

void ChatNotificationChooseWorkgroupnameDialog::slotWorkgroupRoster(const QString&, const QString&, const QString&,
                                                                    const QString&, const QString&,
                                                                    const QString& workgroupname,
                                                                    const QString& workgroupnick)
{
    appendRoster(workgroupname, workgroupnick);
}

void ChatNotificationChooseWorkgroupnameDialog::appendRoster(const QString& workgroupname, const QString& workgroupnick)
{
    // A blank nickname falls back to the name: "sales" with nickname "  " is shown as "sales",
    // with nickname "Sales team" as "Sales team".
    const QString shown = workgroupnick.trimmed().isEmpty() ? workgroupname : workgroupnick;
    // The hash gives null for an unknown name. A workgroup of ten colleagues is announced ten
    // times, yet gets a row the first time and is refreshed the other nine.
    ChatInternalRosterItem* row = m_workgroups.value(workgroupname);
    if (!row) {
        row = new ChatInternalRosterItem;
        m_workgroups.insert(workgroupname, row);
        // The model owns the row from here; the hash merely points to it, so a row removed from
        // the model would have to leave the hash too.
        m_workgroupModel->appendRow(row);
    }
    // The name is kept apart from the shown text, because the signal has to carry the name even
    // where the nickname is on display. These three values are set again on each answer, so a
    // changed nickname replaces the old one.
    row->setItemData40(workgroupname);
    row->setItemData35(shown);
    row->setText(outsideText(shown));
    m_workgroupView->expandAll();
}

void ChatNotificationChooseWorkgroupnameDialog::slotAddButtonClicked()
{
    const QModelIndex current = m_workgroupView->currentIndex();
    // With no current row the index is invalid and its data empty, so the click does nothing.
    const QString name = current.data(ChatInternalRosterItem::RosterWorkgroupRole).toString();
    if (name.trimmed().isEmpty())
        return;
    m_selection.add(name, current.data(ChatInternalRosterItem::RosterNameRole).toString());
}

void ChatNotificationChooseWorkgroupnameDialog::slotRemoveButtonClicked()
{
    m_selection.remove(m_selectedView->currentIndex());
}

void ChatNotificationChooseWorkgroupnameDialog::slotOkButtonClicked()
{
    // With nothing chosen no signal goes out and the dialog just closes. The selection is left as
    // it is, so pressing "ok" again after reopening sends the same names once more.
    for (const QString& name : m_selection.keys())
        emit signalNoticeWorkgroupnameSelected(name);
    close();
}

void ChatNotificationChooseWorkgroupnameDialog::slotCancelButtonClicked()
{
    // Emptied before closing, so the next opening starts without a choice.
    m_selection.clear();
    close();
}
