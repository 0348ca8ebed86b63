/*
 * Moves colleagues from a roster tree into a list of chosen ones. Roster answers enter through
 * slotWorkgroupRoster, are stored in m_tree and then placed in its model, while the add and remove
 * buttons act on the current row of their view and change m_selection alone. Switching the check
 * box rebuilds the tree from the stored entries and leaves the choice as it is. No signal is
 * connected until connectParts runs, which the constructor leaves to the subclass.
 */
#include "collab/InternalRosterPickerDialog.h"

#include "collab/ChatInternalCreateChatGroupRosterView.h"
#include "collab/ChatInternalCreateChatGroupSelectedListView.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/InternalPickerLayout.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

// The dialog is the parent of both models as well as of the widgets, so all of them are deleted
// with it.
InternalRosterPickerDialog::InternalRosterPickerDialog(QWidget* parent, bool rosterOnlyOnline)
    : BaseDialogWidget(parent)
    , m_tree(this)
    , m_selection(this)
    , m_rosterOnlyOnline(rosterOnlyOnline)
    , m_onlineCheckBox(new QCheckBox(tr("only show online roster"), this))
    , m_rosterView(new ChatInternalCreateChatGroupRosterView(this))
    , m_selectedView(new ChatInternalCreateChatGroupSelectedListView(this))
    , m_addButton(new QPushButton(tr("add"), this))
    , m_removeButton(new QPushButton(tr("remove"), this))
    , m_okButton(new QPushButton(tr("ok"), this))
    , m_cancelButton(new QPushButton(tr("cancel"), this))
{
    dialogLayout()->addWidget(m_onlineCheckBox);
    addPickerRows(dialogLayout(), m_rosterView, m_addButton, m_removeButton, m_selectedView, m_okButton,
                  m_cancelButton);

    m_rosterView->setModel(m_tree.model());
    m_selectedView->setModel(m_selection.model());
}

void InternalRosterPickerDialog::connectParts()
{
    // Without an application object there are no roster answers to follow, but the buttons below
    // are connected all the same.
    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalWorkgroupRoster, this, &InternalRosterPickerDialog::slotWorkgroupRoster);
    connect(m_addButton, &QPushButton::clicked, this, &InternalRosterPickerDialog::slotAddButtonClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &InternalRosterPickerDialog::slotRemoveButtonClicked);
    // stateChanged also fires when code sets the box, so setting it after this line would rebuild
    // the tree at once.
    connect(m_onlineCheckBox, &QCheckBox::stateChanged, this, &InternalRosterPickerDialog::slotCheckBoxStateChanged);
    // The slot is pure virtual here; the call reaches the subclass's version through virtual
    // dispatch.
    connect(m_okButton, &QPushButton::clicked, this, &InternalRosterPickerDialog::slotOkButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &InternalRosterPickerDialog::slotCancelButtonClicked);
}

void InternalRosterPickerDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

void InternalRosterPickerDialog::slotWorkgroupRoster(const QString& barejid, const QString& presence,
                                                     const QString& nickname, const QString& avartarurl, const QString&,
                                                     const QString& workgroupname, const QString& workgroupnick)
{
    if (InternalRosterTree::isOwnEntry(barejid))
        return;
    // Stored before any filtering, so that an offline colleague left out now can still appear when
    // a rebuild lists everyone.
    m_tree.store({barejid, presence, nickname, avartarurl, workgroupname, workgroupnick});
    appendRoster(barejid, presence, nickname, workgroupname, workgroupnick, m_rosterOnlyOnline);
}

void InternalRosterPickerDialog::appendRoster(const QString& barejid, const QString& presence, const QString& nickname,
                                              const QString& workgroupname, const QString& workgroupnick,
                                              bool onlyOnline)
{
    // The avatar address stays empty because place does not read it. A header made by this call
    // starts collapsed, hence the expansion whenever a row was listed.
    if (m_tree.place({barejid, presence, nickname, QString(), workgroupname, workgroupnick}, onlyOnline))
        m_rosterView->expandAll();
}

void InternalRosterPickerDialog::slotAddButtonClicked()
{
    const QModelIndex current = m_rosterView->currentIndex();
    const QString jid = current.data(ChatInternalRosterItem::RosterJidRole).toString();
    if (jid.trimmed().isEmpty())
        return; // a workgroup header, or no current row
    // Adding a colleague who is already chosen renames the existing row instead of making a second
    // one.
    m_selection.add(jid, current.data(ChatInternalRosterItem::RosterNameRole).toString());
}

void InternalRosterPickerDialog::slotRemoveButtonClicked()
{
    m_selection.remove(m_selectedView->currentIndex());
}

void InternalRosterPickerDialog::slotCheckBoxStateChanged(int state)
{
    // Qt::Unchecked is 0, so any other state turns the online filter on. The rebuild replaces all
    // rows, and the new headers have to be expanded again.
    m_tree.rebuild(state != 0);
    m_rosterView->expandAll();
}

void InternalRosterPickerDialog::slotCancelButtonClicked()
{
    // Cleared before closing, so that whoever reads selectedJids after the dialog has closed finds
    // it empty.
    m_selection.clear();
    close();
}
