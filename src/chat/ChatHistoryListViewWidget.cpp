/*
 * Keeps three stores in step: the item model owns the rows, m_historyItems finds a row by full
 * JID, and m_closedHere holds the JIDs closed here from oldest to latest. Server signals and chats
 * closed here both add rows through fillRow and markEnded. The view sees them through a filter
 * proxy, so its indexes are mapped to the source model before use. Paging empties the list and
 * asks the hub for another page. Whenever a row leaves the model its map entry must go too, or the
 * map would keep a pointer to a deleted item.
 */
#include "chat/ChatHistoryListViewWidget.h"

#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatHistoryListView.h"
#include "chat/ChatHistoryListViewStandardItem.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatSystemTexts.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

ChatHistoryListViewWidget::ChatHistoryListViewWidget(QWidget* parent, WeixinAvatarFetcher* avatars)
    : QWidget(parent)
    , m_avatars(avatars)
{
    m_pagerFormat = tr("all %1 msg, curpage %2/%3");
    // A fetcher made here is a child of this widget and is deleted with it.
    if (!m_avatars)
        m_avatars = new WeixinAvatarFetcher(this);
    setupUi();
    // Must follow setupUi, which creates the widgets whose signals are connected.
    setupConnections();
}

ChatHistoryListViewWidget::~ChatHistoryListViewWidget() = default;

void ChatHistoryListViewWidget::setupUi()
{
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("historyChatsSearch"));
    m_searchEdit->setPlaceholderText(tr("search history chats"));
    m_view = new ChatHistoryListView(this);
    m_view->setObjectName(QStringLiteral("historyChatsView"));
    m_model = new QStandardItemModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // A chat closed here is inserted before it has its text; with a search active, dynamic
    // filtering tests the row again once fillRow sets that text.
    m_proxy->setDynamicSortFilter(true);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_view->setModel(m_proxy);

    m_pagerLabel = new QLabel(this);
    m_pagerLabel->setObjectName(QStringLiteral("historyPagerLabel"));
    m_firstButton = new QPushButton(tr("first"), this);
    m_firstButton->setObjectName(QStringLiteral("historyFirstButton"));
    m_prevButton = new QPushButton(tr("prev"), this);
    m_prevButton->setObjectName(QStringLiteral("historyPrevButton"));
    m_nextButton = new QPushButton(tr("next"), this);
    m_nextButton->setObjectName(QStringLiteral("historyNextButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_firstButton);
    buttons->addWidget(m_prevButton);
    buttons->addWidget(m_nextButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_searchEdit);
    layout->addWidget(m_view);
    layout->addWidget(m_pagerLabel);
    layout->addLayout(buttons);
}

void ChatHistoryListViewWidget::setupConnections()
{
    connect(m_view, &QAbstractItemView::clicked, this, &ChatHistoryListViewWidget::slotCustomerChattingListViewClicked);
    connect(m_view, &ChatHistoryListView::signalStartChatFromHistory, this,
            &ChatHistoryListViewWidget::slotStartChatFromHistory);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalHistoryConversationReceived, this,
                &ChatHistoryListViewWidget::slotHistoryConversationReceived);
        connect(app, &SingleApplication::signalHistoryConversationReceivedCount, this,
                &ChatHistoryListViewWidget::slotHistoryConversationReceivedCount);
        connect(app, &SingleApplication::signalAgentSessionEnded, this,
                &ChatHistoryListViewWidget::slotAgentSessionEnded);
    }
    connect(m_firstButton, &QPushButton::clicked, this, &ChatHistoryListViewWidget::slotFirstPageButtonClicked);
    connect(m_prevButton, &QPushButton::clicked, this, &ChatHistoryListViewWidget::slotPrePageButtonClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &ChatHistoryListViewWidget::slotNextPageButtonClicked);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &ChatHistoryListViewWidget::slotSearchTextChanged);
    connect(m_avatars, &WeixinAvatarFetcher::signalAvatarFetched, this, &ChatHistoryListViewWidget::slotAvatarFetched);
}

// --- Paging -----------------------------------------------------------------------------------

void ChatHistoryListViewWidget::refreshPagerLabel()
{
    // With a count of 25 and offset 10 this reads "all 25 msg, curpage 2/3": 10 / 10 + 1 is page
    // 2.
    m_pagerLabel->setText(
        m_pagerFormat.arg(m_historyCount).arg(m_historyOffset / kPageSize + 1).arg(m_historyPageCount));
}

void ChatHistoryListViewWidget::setHistoryCount(const QString& count)
{
    // A number is never below the rows listed (chats closed here may not be counted in it yet);
    // any other text is shown as it came.
    bool isNumber = false;
    const int counted = count.toInt(&isNumber);
    m_historyCount = isNumber ? QString::number(qMax(counted, m_model->rowCount())) : count;
    // Whole pages: 10 conversations are one page, 11 two; no conversation still shows one page.
    const int conversations = qMax(0, m_historyCount.toInt());
    // Adding kPageSize - 1 rounds the division up: 25 conversations give 34 / 10, so 3 pages. A
    // count that is not a number was taken as 0 and gives one page.
    m_historyPageCount = qMax(1, (conversations + kPageSize - 1) / kPageSize);
    refreshPagerLabel();
}

void ChatHistoryListViewWidget::slotHistoryConversationReceivedCount(const QString& count)
{
    setHistoryCount(count);
    m_prevButton->setEnabled(false);
    m_nextButton->setEnabled(m_historyPageCount > 1);
}

// Empties the list and requests the rows from the given offset; they arrive later through
// slotHistoryConversationReceived. The total stays as last counted, so the label can show the new
// page at once. The callers set the buttons afterwards, from the offset stored here.
void ChatHistoryListViewWidget::showPage(int offset)
{
    m_historyOffset = offset;
    // Read before the model is cleared, because clearing it also empties the selection.
    const bool chosen = m_view->selectionModel()->hasSelection();
    m_model->clear();
    // The model has just deleted its items, so the pointers kept here are no longer valid.
    m_historyItems.clear();
    m_closedHere.clear();
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupHistoryConversation(QString::number(m_historyOffset));
    refreshPagerLabel();
    if (chosen)
        emit signalNoChatChosen(); // its row has gone with the page
}

void ChatHistoryListViewWidget::slotFirstPageButtonClicked()
{
    showPage(0);
    m_prevButton->setEnabled(false);
    m_nextButton->setEnabled(m_historyPageCount > 1);
}

void ChatHistoryListViewWidget::slotPrePageButtonClicked()
{
    showPage(qMax(0, m_historyOffset - kPageSize));
    m_nextButton->setEnabled(true);
    // From offset 20 this lands on 10 and the button stays enabled; from 10 it lands on 0 and the
    // button goes off.
    m_prevButton->setEnabled(m_historyOffset >= kPageSize);
}

void ChatHistoryListViewWidget::slotNextPageButtonClicked()
{
    showPage(m_historyOffset + kPageSize);
    m_prevButton->setEnabled(true);
    // With 3 pages, offset 10 is page 2 and leaves the button enabled; offset 20 is page 3 and
    // disables it.
    m_nextButton->setEnabled(m_historyOffset / kPageSize + 1 < m_historyPageCount);
}

// --- Rows ---------------------------------------------------------------------------------------

void ChatHistoryListViewWidget::fillRow(ChatHistoryListViewStandardItem* item, const QString& fulljid,
                                        const QString& nickname, const QString& displayText, const QString& time,
                                        const QString& chatsessionid)
{
    // The search filter tests this display text, so a row can be found only by what the caller
    // puts into it.
    item->setText(displayText);
    item->setFullJid(fulljid);
    item->setClientType(jidResourcePart(fulljid));
    item->setNickname(nickname);
    item->setLastTime(time);
    item->setToolTip(plainToolTip(nickname));
    item->setChatSessionId(chatsessionid);
}

void ChatHistoryListViewWidget::slotHistoryConversationReceived(const QString& userjid, const QString& nickname,
                                                                const QString& timestamp, const QString& chatsessionid)
{
    // The first row for a full JID wins: a repeated conversation is skipped, and so is one already
    // listed because its chat was closed here.
    if (m_historyItems.contains(userjid))
        return;
    auto* item = new ChatHistoryListViewStandardItem;
    fillRow(item, userjid, nickname, userjid + nickname + timestamp, timestamp, chatsessionid);
    SingleApplication* app = appInstance();
    if (app && app->databaseManager()) {
        const QString note = app->databaseManager()->noteNickname(jidUserPart(userjid));
        // With a blank note the role stays unset.
        if (!isBlank(note))
            item->setNoteNickname(note);
    }
    markEnded(item);
    m_model->appendRow(item);
    m_historyItems.insert(userjid, item);
    // Asked for only once the row is in the map, since slotAvatarFetched looks for its rows there.
    if (isWeixinJid(userjid) || isWeixinOpenJid(userjid))
        m_avatars->requestWeixinInfo(userjid);
}

// Lists a chat closed here, or refreshes the visitor's row if there is one. Only a new row raises
// the total, but either kind counts towards kClosedHereLimit from now on.
void ChatHistoryListViewWidget::slotCloseChatSessionFromCurrentChatList(const QString& fulljid, const QString& nickname,
                                                                        const QString& chatsessionid)
{
    ChatHistoryListViewStandardItem* item = m_historyItems.value(fulljid, nullptr);
    if (!item) {
        item = new ChatHistoryListViewStandardItem;
        m_model->insertRow(0, item);
        m_historyItems.insert(fulljid, item);
        // Called after the insertion, because setHistoryCount compares the new total with the
        // number of rows, this one included.
        countChatClosedHere();
    }
    fillRow(item, fulljid, nickname, fulljid + nickname, currentTimeString(), chatsessionid);
    markEnded(item);
    if (isWeixinJid(fulljid) || isWeixinOpenJid(fulljid))
        m_avatars->requestWeixinInfo(fulljid);
    // Moves the JID to the end: with A, B, C listed, closing A again gives B, C, A, so B is now
    // the first to be dropped.
    m_closedHere.removeOne(fulljid);
    m_closedHere.append(fulljid);
    while (m_closedHere.size() > kClosedHereLimit)
        dropRow(m_closedHere.takeFirst());
}

void ChatHistoryListViewWidget::countChatClosedHere()
{
    // One conversation more than the last count, until the server counts again. Before the first
    // count (or after one that is not a number) there is nothing to add to.
    bool isNumber = false;
    const int counted = m_historyCount.toInt(&isNumber);
    if (!isNumber)
        return;
    setHistoryCount(QString::number(counted + 1));
    // A tenth conversation growing to eleven makes a second page, so "next" comes on for an agent
    // on page 1. "Prev" depends on the offset alone and needs no change.
    m_nextButton->setEnabled(m_historyOffset / kPageSize + 1 < m_historyPageCount);
}

void ChatHistoryListViewWidget::dropRow(const QString& fulljid)
{
    // Taken out of the map first, as removeRow deletes the item.
    ChatHistoryListViewStandardItem* item = m_historyItems.take(fulljid);
    if (!item)
        return;
    // Must be asked while the row still exists. A row hidden by the search maps to an invalid
    // index and counts as not chosen.
    const bool chosen = m_view->selectionModel()->isSelected(m_proxy->mapFromSource(item->index()));
    m_model->removeRow(item->row());
    if (chosen) {
        // When the current row is removed the view may move on to a neighbour; clearing keeps that
        // one from looking chosen.
        m_view->selectionModel()->clear();
        emit signalNoChatChosen();
    }
}

void ChatHistoryListViewWidget::markEnded(ChatHistoryListViewStandardItem* item)
{
    SingleApplication* app = appInstance();
    DatabaseManager* store = app ? app->databaseManager() : nullptr;
    // Stores the newest message id at this moment, so later messages can be told from those of the
    // ended chat. Without a database it is 0, which endedAt also returns for an unlisted visitor.
    item->setData(store ? store->lastMessageId() : 0, HistoryEndedAtRole);
}

void ChatHistoryListViewWidget::setLastMessage(const QString& fulljid, const QString& text)
{
    if (ChatHistoryListViewStandardItem* item = m_historyItems.value(fulljid, nullptr))
        item->setData(text, LastMessageRole);
}

int ChatHistoryListViewWidget::endedAt(const QString& fulljid) const
{
    const ChatHistoryListViewStandardItem* item = m_historyItems.value(fulljid, nullptr);
    return item ? item->data(HistoryEndedAtRole).toInt() : 0;
}

void ChatHistoryListViewWidget::slotCustomerChattingListViewClicked(const QModelIndex& index)
{
    // The clicked index belongs to the proxy, whose row numbers differ from the model's while a
    // search hides rows.
    const QString fulljid = m_proxy->mapToSource(index).data(FullJidRole).toString();
    ChatHistoryListViewStandardItem* item = m_historyItems.value(fulljid, nullptr);
    if (!item)
        return;
    item->resetUnreadCount();
    emit signalTableViewRowWithIdClicked(fulljid, item->nickname(), item->chatSessionId(), false);
}

void ChatHistoryListViewWidget::slotStartChatFromHistory()
{
    // The row chosen in the view, whatever the filter shows.
    const QModelIndex current = m_proxy->mapToSource(m_view->currentIndex());
    if (!current.isValid())
        return;
    // The texts are copied out because removing the row destroys the data behind the index.
    const QString fulljid = current.data(FullJidRole).toString();
    const QString nickname = current.data(NicknameRole).toString();
    const QString chatsessionid = current.data(ChatSessionIdRole).toString();
    emit signalStartChatFromHistory(fulljid, nickname, chatsessionid);
    // Both records go with the row: a leftover pointer would dangle, and a leftover JID would use
    // up a place in the limit.
    m_historyItems.remove(fulljid);
    m_closedHere.removeOne(fulljid);
    m_model->removeRow(current.row());
}

void ChatHistoryListViewWidget::slotSearchTextChanged(const QString& searchText)
{
    // Position and selection are both read before the filter changes, since a row that gets hidden
    // loses its proxy index and its selection.
    const QModelIndex chosen = m_proxy->mapToSource(m_view->currentIndex());
    const bool wasSelected = m_view->selectionModel()->isSelected(m_view->currentIndex());
    // Escaping makes the search literal: "a.b" finds only those three characters, not "axb". An
    // empty search matches every row.
    m_proxy->setFilterRegularExpression(
        QRegularExpression(QRegularExpression::escape(searchText), QRegularExpression::CaseInsensitiveOption));
    if (!chosen.isValid() || m_proxy->mapFromSource(chosen).isValid())
        return;
    // The chosen row is hidden: no other row takes its highlight, and no chat stays on view.
    m_view->selectionModel()->clear();
    if (wasSelected)
        emit signalNoChatChosen();
}

void ChatHistoryListViewWidget::slotAvatarFetched(const QString& barejid, const QString& url, const QByteArray& bytes)
{
    // Every listed row of that visitor, looked up again now (rows may have gone meanwhile).
    for (auto it = m_historyItems.cbegin(); it != m_historyItems.cend(); ++it) {
        // The fetcher answers by bare JID while rows are keyed by full JID, so one answer can fill
        // several rows, or none.
        if (jidBare(it.key()) != barejid)
            continue;
        it.value()->setAvatarUrl(url);
        it.value()->setAvatarData(bytes);
    }
}

void ChatHistoryListViewWidget::slotAgentSessionEnded()
{
    m_model->clear();
    m_historyItems.clear();
    m_closedHere.clear();
    // Clearing a filled search box runs slotSearchTextChanged at once, which resets the filter.
    // With the rows already gone it finds no chosen row and returns without a signal.
    m_searchEdit->clear();
    // The pager starts again on the first page, as in a new list: the next agent's count has not
    // come yet, and "next" must not go on from the previous agent's page.
    m_historyOffset = 0;
    // An empty count is not a number, so countChatClosedHere adds nothing until the server has
    // counted again.
    m_historyCount.clear();
    m_historyPageCount = 1;
    m_pagerLabel->clear();
    m_prevButton->setEnabled(true);
    m_nextButton->setEnabled(true);
}
