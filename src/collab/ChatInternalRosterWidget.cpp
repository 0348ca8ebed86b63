/*
 * Keeps a searchable tree of colleagues in step with the roster answers, the online check box, the
 * search text and incoming messages. An answer is stored in `m_tree` first and then placed as a
 * row, so that the check box can rebuild the rows from the stored entries without asking the
 * server. The view shows `m_filter`, a proxy over the tree's model: searching hides rows but
 * leaves the tree as it is. Pictures arrive later than rows, so `m_waitingForAvatar` remembers
 * which JIDs wait for which address until `slotAvatarFetched` hands the bytes out.
 */
#include "collab/ChatInternalRosterWidget.h"

#include "collab/AvatarCache.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterListView.h"
#include "collab/InternalSearch.h"
#include "hub/PictureIcon.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

ChatInternalRosterWidget::ChatInternalRosterWidget(QWidget* parent)
    : QWidget(parent)
    , m_tree(this)
    , m_avatars(new AvatarCache(this))
{
    setupUi();
    m_onlineCheckBox->setChecked(true); // before any connection: nothing is rebuilt
    m_refreshButton->setFlat(true);

    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalWorkgroupRoster, this, &ChatInternalRosterWidget::slotWorkgroupRoster);
    connect(m_view, &QAbstractItemView::clicked, this, &ChatInternalRosterWidget::slotRosterClicked);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &ChatInternalRosterWidget::slotSearchTextChanged);
    connect(m_refreshButton, &QPushButton::clicked, this, &ChatInternalRosterWidget::slotRefreshOnlineStatus);
    connect(m_onlineCheckBox, &QCheckBox::stateChanged, this, &ChatInternalRosterWidget::slotCheckBoxStateChanged);
    connect(m_avatars, &AvatarCache::signalAvatarFetched, this, &ChatInternalRosterWidget::slotAvatarFetched);

    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_tree.model());
    m_filter->setDynamicSortFilter(true);
    m_filter->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_filter->setRecursiveFilteringEnabled(true); // a header stays while one of its colleagues matches
    // From here on the view's indexes belong to the proxy, not to the tree's model, which is why
    // `slotRosterClicked` has to map them back.
    m_view->setModel(m_filter);
}

void ChatInternalRosterWidget::setupUi()
{
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setPlaceholderText(tr("search roster"));
    m_refreshButton = new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")), tr("refresh online status"), this);
    m_onlineCheckBox = new QCheckBox(tr("only show online roster"), this);
    m_view = new ChatInternalRosterListView(this);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_searchEdit);
    auto* row = new QHBoxLayout;
    row->addWidget(m_refreshButton);
    row->addWidget(m_onlineCheckBox);
    layout->addLayout(row);
    layout->addWidget(m_view);
}

void ChatInternalRosterWidget::slotWorkgroupRoster(const QString& barejid, const QString& presence,
                                                   const QString& nickname, const QString& avartarurl, const QString&,
                                                   const QString& workgroupname, const QString& workgroupnick)
{
    if (InternalRosterTree::isOwnEntry(barejid))
        return;
    const RosterEntry entry{barejid, presence, nickname, avartarurl, workgroupname, workgroupnick};
    // Stored before it is placed: the entry has to be in the list for a later rebuild, and
    // `applyAvatar` compares a picture's address with the stored one.
    m_tree.store(entry);
    // A roster answer always passes the online filter; only the check box lists offline ones.
    appendRoster(entry, true);
}

void ChatInternalRosterWidget::appendRoster(const RosterEntry& entry, bool onlyOnline)
{
    // Without a row there is nothing to expand and no picture to fetch.
    if (!m_tree.place(entry, onlyOnline))
        return;
    m_view->expandAll();
    downloadAvatar(entry.barejid, entry.avatarUrl);
}

void ChatInternalRosterWidget::downloadAvatar(const QString& barejid, const QString& avartarurl)
{
    // A colleague without a picture address keeps the row as it is; a blank address is neither
    // looked up nor requested.
    if (avartarurl.trimmed().isEmpty())
        return;
    QByteArray bytes;
    if (m_avatars->lookUp(avartarurl, &bytes)) {
        applyAvatar(barejid, avartarurl, bytes);
        return;
    }
    // A multi-hash would take the same pair twice, so repeated roster answers for one colleague
    // would pile up while the picture is on its way. Different colleagues may share one address:
    // with A and B both waiting for one picture, a single fetch serves both.
    if (!m_waitingForAvatar.contains(avartarurl, barejid))
        m_waitingForAvatar.insert(avartarurl, barejid);
    // Requested after the JID is noted, so that the answer finds it waiting however soon it comes.
    m_avatars->request(avartarurl);
}

void ChatInternalRosterWidget::slotAvatarFetched(const QString& url, const QByteArray& bytes)
{
    // The waiting JIDs are copied out and the address is dropped before the rows are touched, so a
    // later request for the same address starts with a fresh list.
    const QStringList waiting = m_waitingForAvatar.values(url);
    m_waitingForAvatar.remove(url);
    for (const QString& barejid : waiting)
        applyAvatar(barejid, url, bytes);
}

void ChatInternalRosterWidget::applyAvatar(const QString& barejid, const QString& url, const QByteArray& bytes)
{
    // The row may have gone (the list was rebuilt without it) or name another picture by now.
    ChatInternalRosterItem* row = m_tree.member(barejid);
    if (!row)
        return;
    // Example: the row waited for a.png, but a newer roster answer has stored b.png; when a.png
    // arrives its bytes are dropped. A JID with no stored entry, such as a row made by
    // `updateRosterRow`, passes this check.
    const auto stored = std::find_if(m_tree.entries().cbegin(), m_tree.entries().cend(),
                                     [&](const RosterEntry& e) { return e.barejid == barejid; });
    if (stored != m_tree.entries().cend() && stored->avatarUrl != url)
        return;
    row->setAvatarUrl(url);
    row->setAvatarData(bytes);
}

void ChatInternalRosterWidget::slotRosterClicked(const QModelIndex& index)
{
    const QModelIndex source = m_filter->mapToSource(index);
    const QString jid = source.data(ChatInternalRosterItem::RosterJidRole).toString();
    // Workgroup headers carry no JID, so a click on one ends here.
    if (jid.trimmed().isEmpty())
        return;
    ChatInternalRosterItem* row = m_tree.member(jid);
    if (!row)
        return;
    // Opening the chat counts as reading: the unread count is reset before the click is announced.
    row->resetItemIntData39();
    emit signalRosterTableViewRowClicked(jid, row->itemData35());
}

void ChatInternalRosterWidget::slotSearchTextChanged(const QString& text)
{
    m_filter->setFilterRegularExpression(internalSearchPattern(text));
    // Rows that the new pattern lets back in may return collapsed, which would hide the colleagues
    // that match.
    m_view->expandAll();
}

void ChatInternalRosterWidget::slotRefreshOnlineStatus()
{
    if (SingleApplication* app = appInstance())
        app->queryRoster();
}

// The state is a Qt::CheckState: unchecked is 0 and lists everyone, checked is 2 and leaves the
// offline colleagues out. After the rebuild an entry may have no row, and for those no picture is
// looked up or requested.
void ChatInternalRosterWidget::slotCheckBoxStateChanged(int state)
{
    // Message rows, unread counts and last messages go with the rebuild; kept avatars return.
    m_tree.rebuild(state != 0);
    m_view->expandAll();
    for (const RosterEntry& entry : m_tree.entries())
        if (m_tree.member(entry.barejid))
            downloadAvatar(entry.barejid, entry.avatarUrl);
}

void ChatInternalRosterWidget::updateRosterRow(const QString& fulljid, const QString& nickname, const QString& msgbody,
                                               const QDateTime& received)
{
    const QString bare = jidBare(fulljid);
    // The proxy filters on the display text by default, so JID, nickname and last message are
    // joined here to make a search find the row by any of them.
    const QString text = bare + nickname + msgbody;
    // Rows are looked up by bare JID, so messages from two devices of one colleague count on the
    // same row.
    if (ChatInternalRosterItem* row = m_tree.member(bare)) {
        row->setText(text);
        row->setItemData36(msgbody);
        row->setItemData38(timeString(received));
        row->incrementRosterUnreadCount();
        return;
    }
    auto* row = new ChatInternalRosterItem;
    row->setText(text);
    row->setItemData34(bare);
    row->setItemData35(jidUserPart(fulljid));
    row->setItemData36(msgbody);
    row->setItemData38(timeString(received));
    row->setToolTip(plainToolTip(jidUserPart(fulljid)));
    // The message that creates the row is its first unread one, so the count starts at 1; the next
    // message takes the branch above and raises it to 2.
    row->setItemIntData39(1);
    m_tree.insertTopLevelMember(bare, row);
}
