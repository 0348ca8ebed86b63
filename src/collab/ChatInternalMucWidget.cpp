#include "collab/ChatInternalMucWidget.h"

#include "collab/ChatInternalCreateChatGroupDialog.h"
#include "collab/ChatInternalMucItem.h"
#include "collab/ChatInternalMucListView.h"
#include "collab/InternalSearch.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

ChatInternalMucWidget::ChatInternalMucWidget(QWidget* parent)
    : QWidget(parent)
    , m_searchEdit(new QLineEdit(this))
    , m_createButton(new QPushButton(tr("create chat group"), this))
    , m_view(new ChatInternalMucListView(this))
{
    m_searchEdit->setPlaceholderText(tr("search muc"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_searchEdit);
    layout->addWidget(m_createButton);
    layout->addWidget(m_view);
    m_createDialog = new ChatInternalCreateChatGroupDialog(this);
    m_createButton->setFlat(true);

    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalChatGroupInvite, this, &ChatInternalMucWidget::slotChatGroupInvite);
    connect(m_createDialog, &ChatInternalCreateChatGroupDialog::signalCreateChatGroup, this,
            &ChatInternalMucWidget::slotCreateChatGroup);
    connect(m_view, &QAbstractItemView::clicked, this, &ChatInternalMucWidget::slotMucClicked);
    connect(m_view, &ChatInternalMucListView::signalDeleteChatGroup, this, &ChatInternalMucWidget::slotDeleteChatGroup);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &ChatInternalMucWidget::slotSearchTextChanged);
    connect(m_createButton, &QPushButton::clicked, this, &ChatInternalMucWidget::slotChatGroupButtonClicked);

    m_model = new QStandardItemModel(this);
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    m_filter->setDynamicSortFilter(true);
    m_filter->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_view->setModel(m_filter);
    m_view->setDeletable([this](const QModelIndex& index) {
        return !isWorkgroupRoom(m_filter->mapToSource(index).data(ChatInternalMucItem::MucJidRole).toString());
    });
}

bool ChatInternalMucWidget::isWorkgroupRoom(const QString& room)
{
    const SingleApplication* app = appInstance();
    const QString workgroup = app ? jidUserPart(app->workgroupJid()) : QString();
    return !workgroup.isEmpty() && room.compare(workgroup + atConferenceDomain(), Qt::CaseInsensitive) == 0;
}

void ChatInternalMucWidget::slotChatGroupInvite(const QString&, const QString& groupname, const QString& groupnickname)
{
    slotCreateChatGroup(groupname, groupnickname);
}

void ChatInternalMucWidget::slotCreateChatGroup(const QString& groupname, const QString& groupnickname)
{
    const QString room = groupname + atConferenceDomain();
    const QString name = groupnickname.trimmed().isEmpty() ? groupname : groupnickname;
    if (ChatInternalMucItem* row = m_rooms.value(room)) {
        row->setText(groupname + groupnickname);
        row->setItemData35(name);
        return;
    }
    auto* row = new ChatInternalMucItem;
    row->setText(groupname + groupnickname);
    row->setItemData34(room);
    row->setItemData35(name);
    row->setToolTip(plainToolTip(room));
    m_model->insertRow(0, row);
    m_rooms.insert(room, row);
}

void ChatInternalMucWidget::updateGroupRow(const QString& roomname, const QString& from, const QString& content,
                                           const QDateTime& received)
{
    const QString room = roomname + atConferenceDomain();
    if (ChatInternalMucItem* row = m_rooms.value(room)) {
        row->setText(room + from + content);
        row->setItemData36(content);
        row->setItemData37(timeString(received));
        row->incrementMucUnreadCount();
        return;
    }
    auto* row = new ChatInternalMucItem;
    row->setText(room + from + content);
    row->setItemData34(room);
    row->setItemData36(content);
    row->setItemData37(timeString(received));
    row->setToolTip(plainToolTip(room));
    row->setMucUnreadCount(1);
    m_model->insertRow(0, row);
    m_rooms.insert(room, row);
}

void ChatInternalMucWidget::slotMucClicked(const QModelIndex& index)
{
    const QString room = m_filter->mapToSource(index).data(ChatInternalMucItem::MucJidRole).toString();
    ChatInternalMucItem* row = m_rooms.value(room);
    if (!row)
        return;
    row->clearMucUnreadCount();
    emit signalMUCTableViewRowClicked(room, row->itemData35());
}

void ChatInternalMucWidget::slotSearchTextChanged(const QString& searchText)
{
    m_filter->setFilterRegularExpression(internalSearchPattern(searchText));
}

void ChatInternalMucWidget::slotChatGroupButtonClicked()
{
    m_createDialog->showAndActivate();
}

void ChatInternalMucWidget::slotDeleteChatGroup()
{
    // Without a current row there is nothing to delete and nothing is asked of the service.
    const QModelIndex source = m_filter->mapToSource(m_view->currentIndex());
    if (!source.isValid())
        return;
    const QString room = source.data(ChatInternalMucItem::MucJidRole).toString();
    if (isWorkgroupRoom(room))
        return;
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupChatGroupDelete(jidUserPart(room));
    m_rooms.remove(room);
    m_model->removeRow(source.row());
}
