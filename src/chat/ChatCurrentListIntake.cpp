// The current chats' rows as the intake (ChatIntake) decides them: every chat message the hub
// routes to the agent, web joins, visitors accepted from the waiting queue, chats transferred in
// and away, chats restarted from the closed chats.
#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatListItemRole.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

// The hub's notices of a chat (join, leave, close, rating): no words of the visitor.
bool isNotice(velmora::MessageKind kind)
{
    return kind != velmora::MessageKind::Ordinary;
}

bool isRating(velmora::MessageKind kind)
{
    return kind == velmora::MessageKind::Rated || kind == velmora::MessageKind::AlreadyRated;
}

bool isWeixinVisitor(const QString& fulljid)
{
    return isWeixinJid(fulljid) || isWeixinOpenJid(fulljid);
}

} // namespace

// What the intake decided for a message of a listed visitor: the visitor's row shows it.
void ChatCurrentListViewWidget::slotChatMessage(const QString& fulljid, const QString& sessionid,
                                                const QString& nickname, const QString& message,
                                                velmora::MessageKind kind, bool added)
{
    const QString msgbody = message.isEmpty() && velmora::isJoin(kind) ? m_comeText : message; // a web join
    const QString bare = jidBare(fulljid);
    if (!added) {
        ChatCurrentListViewStandardItem* item = m_chatItems.value(bare, nullptr);
        if (!item)
            return;
        item->setText(fulljid + nickname + msgbody);
        item->setClientType(jidResourcePart(fulljid));
        applyNoteNickname(item, fulljid);
        if (!isRating(kind))
            item->setNickname(nickname);
        item->setLastMessage(preview(msgbody, item->data(LastMessageRole).toString()));
        item->setLastTime(currentTimeString());
        item->setChatSessionId(sessionid);
        if (!isNotice(kind)) {
            item->setOnline(true);
            // The chat on view shows the message as it comes: the agent is reading it.
            if (!isChosen(item))
                item->increaseUnreadCount();
        } else if (velmora::isJoin(kind)) {
            item->setOnline(true);
        }
        applyLeaving(item, kind);
        return;
    }

    auto* item = new ChatCurrentListViewStandardItem;
    item->setText(fulljid + nickname + msgbody);
    item->setFullJid(fulljid);
    item->setClientType(jidResourcePart(fulljid));
    item->setOnline(true);
    applyNoteNickname(item, fulljid);
    item->setNickname(nickname);
    item->setLastMessage(preview(msgbody, QString()));
    item->setLastTime(currentTimeString());
    item->setChatSessionId(sessionid);
    item->setToolTip(plainToolTip(nickname));
    if (!isNotice(kind))
        item->setUnreadCount(1);
    applyLeaving(item, kind);
    m_model->insertRow(0, item);
    m_chatItems.insert(bare, item);
    if (isWeixinVisitor(fulljid))
        m_avatars->requestWeixinInfo(fulljid);
}

// The visitor left before anybody wrote: the chat ends at once.
void ChatCurrentListViewWidget::slotChatLeftUnanswered(const QString& fulljid, const QString& nickname,
                                                       const QString& sessionid)
{
    emit signalCloseSession(fulljid, nickname, sessionid);
    removeChat(fulljid);
}

// Eleven pings without an answer: shown offline.
void ChatCurrentListViewWidget::slotChatOffline(const QString& barejid)
{
    if (ChatCurrentListViewStandardItem* item = m_chatItems.value(barejid, nullptr)) {
        item->setOnline(false);
        item->setLastMessage(m_userLeavedText);
    }
}

void ChatCurrentListViewWidget::addOrUpdateChat(const QString& fulljid, const QString& nickname,
                                                const QString& chatsessionid, const QString& msgbody)
{
    if (fulljid.isEmpty())
        return;
    ChatCurrentListViewStandardItem* item = chatItem(fulljid);
    if (item) {
        item->setText(fulljid + nickname + msgbody);
        item->setClientType(jidResourcePart(fulljid));
        item->setOnline(true);
        item->setLastMessage(preview(msgbody, item->data(LastMessageRole).toString()));
        applyNoteNickname(item, fulljid);
        item->setNickname(nickname);
        item->setLastTime(currentTimeString());
        item->setChatSessionId(chatsessionid);
    } else {
        item = insertNewRow(fulljid, nickname, fulljid + nickname, nickname);
        item->setOnline(true);
        item->setLastMessage(preview(msgbody, QString()));
        applyNoteNickname(item, fulljid);
        item->setLastTime(currentTimeString());
        item->setChatSessionId(chatsessionid);
    }
    // A visitor's leaving never reaches the queue (it closes the chat at once), so the queued
    // message is the visitor's words or the join.
}

void ChatCurrentListViewWidget::slotTransferChatAccept(const QString& userjid, const QString& usernickname,
                                                       const QString&, const QString& chatsessionid,
                                                       const QString& comment)
{
    const QString lastMessage = m_transferedInText + QLatin1Char(':') + comment;
    ChatCurrentListViewStandardItem* item = chatItem(userjid);
    if (item) {
        item->setText(userjid + comment);
    } else {
        item = insertNewRow(userjid, usernickname, userjid + comment, comment);
        item->setUnreadCount(0);
        item->setChatSessionId(chatsessionid);
    }
    item->setLastMessage(lastMessage);
    item->setLastTime(currentTimeString());
    // Not marked online: the row looks offline until the visitor writes.
}

void ChatCurrentListViewWidget::slotTransferChatBeAccepted(const QString& userjid, const QString&, const QString&)
{
    ChatCurrentListViewStandardItem* item = chatItem(userjid);
    const QString nickname = item ? item->nickname() : QString();
    const QString chatsessionid = item ? item->chatSessionId() : QString();
    emit signalCloseSession(userjid, nickname, chatsessionid);
    removeChat(userjid);
}

void ChatCurrentListViewWidget::slotStartChatFromHistory(const QString& fulljid, const QString& nickname,
                                                         const QString& chatsessionid)
{
    ChatCurrentListViewStandardItem* item = chatItem(fulljid);
    if (item) {
        item->setText(fulljid + nickname);
    } else {
        item = insertNewRow(fulljid, nickname, fulljid + nickname, nickname);
        item->setUnreadCount(0);
    }
    item->setLastMessage(m_fromHistoryText);
    item->setLastTime(currentTimeString());
    item->setChatSessionId(chatsessionid);
    // The restarted chat is the chosen one and opens (the closed chats' row has gone).
    if (!m_proxy->mapFromSource(item->index()).isValid())
        m_searchEdit->clear(); // the search would hide it
    m_view->setCurrentIndex(m_proxy->mapFromSource(item->index()));
    emit signalTableViewRowWithIdClicked(item->fullJid(), item->nickname(), item->chatSessionId(), item->isOnline());
}
