#include "collab/ChatInternalRightWidget.h"

#include "collab/ChatInternalRightRosterView.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/InternalRosterTree.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

ChatInternalRightWidget::ChatInternalRightWidget(QWidget* parent)
    : QWidget(parent)
    , m_view(new ChatInternalRightRosterView(this))
    , m_model(new QStandardItemModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
    if (SingleApplication* app = appInstance()) {
        app->backlog()->hear(&SingleApplication::signalChatGroupMembers, this, &ChatInternalRightWidget::slotChatGroupMembers);
        app->backlog()->hear(&SingleApplication::signalWorkgroupRoster, this, &ChatInternalRightWidget::slotWorkgroupRoster);
    }
}

void ChatInternalRightWidget::disableMemberList()
{
    m_disabled = true;
}

void ChatInternalRightWidget::clear()
{
    m_model->clear();
    m_shown.clear();
}

void ChatInternalRightWidget::slotRosterTableViewRowClicked(const QString&, const QString&)
{
    clear();
    m_groupName.clear();
    m_workgroupRoom = false;
}

void ChatInternalRightWidget::slotMUCTableViewRowClicked(const QString& fulljid, const QString&)
{
    clear();
    m_groupName = jidUserPart(fulljid);
    SingleApplication* app = appInstance();
    if (!app)
        return;
    m_workgroupRoom = !m_groupName.isEmpty() && m_groupName == jidUserPart(app->workgroupJid());
    if (m_disabled)
        return;
    if (m_workgroupRoom)
        app->queryRoster();
    else if (!m_groupName.isEmpty())
        app->sendWorkgroupChatGroupMembers(m_groupName);
}

void ChatInternalRightWidget::slotWorkgroupRoster(const QString& barejid, const QString& presence,
                                                  const QString& nickname, const QString&, const QString&,
                                                  const QString&, const QString&)
{
    // Roster answers list the members of the workgroup's own room only; the agent is one of them.
    if (m_disabled || !m_workgroupRoom)
        return;
    appendMember(barejid, nickname, presence);
}

void ChatInternalRightWidget::slotChatGroupMembers(const QString& groupname, const QString& userjid,
                                                   const QString& usernicname, const QString& onlinestatus)
{
    if (m_disabled || m_workgroupRoom || groupname != m_groupName)
        return;
    appendMember(userjid, usernicname, onlinestatus);
}

void ChatInternalRightWidget::appendMember(const QString& jid, const QString& nickname, const QString& presence)
{
    if (m_shown.contains(jid))
        return;
    m_shown.insert(jid);
    auto* row = new ChatInternalRosterItem;
    row->setItemData35(InternalRosterTree::displayName(jid, nickname));
    row->setItemData34(jid);
    row->setItemData37(presence);
    m_model->appendRow(row);
}
