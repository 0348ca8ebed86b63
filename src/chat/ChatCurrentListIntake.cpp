// The current chats' rows as the intake (ChatIntake) decides them: every chat message the hub
// routes to the agent, web joins, visitors accepted from the waiting queue, chats transferred in
// and away, chats restarted from the closed chats.
#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatListItemRole.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>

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

// What the intake decided for a message of a listed visitor: the visitor's row shows it, in
// one change of the row.
void ChatCurrentListViewWidget::slotChatMessage(const QString& fulljid, const QString& sessionid,
                                                const QString& nickname, const QString& message,
                                                velmora::MessageKind kind, bool added)
{
    const QString msgbody = message.isEmpty() && velmora::isJoin(kind) ? m_comeText : message; // a web join
    const QString bare = jidBare(fulljid);
    if (!added) {
        // The chat on view shows the message as it comes: the agent is reading it.
        const bool counted = !isNotice(kind) && !isChosen(bare);
        m_model->change(bare, [&](ChatCurrentRow& row) {
            row.searchText = fulljid + nickname + msgbody;
            ChatCurrentRow::setIfGiven(row.clientType, jidResourcePart(fulljid));
            if (!isRating(kind))
                ChatCurrentRow::setIfGiven(row.nickname, nickname);
            ChatCurrentRow::setIfGiven(row.lastMessage, preview(msgbody, row.lastMessage));
            row.lastTime = shownTime();
            ChatCurrentRow::setIfGiven(row.chatSessionId, sessionid);
            if (!isNotice(kind) || velmora::isJoin(kind))
                row.online = true;
            if (counted)
                ++row.unreadCount;
            applyLeaving(row, kind);
        });
        return;
    }

    ChatCurrentRow row;
    row.searchText = fulljid + nickname + msgbody;
    row.online = true;
    ChatCurrentRow::setIfGiven(row.nickname, nickname);
    ChatCurrentRow::setIfGiven(row.lastMessage, preview(msgbody, QString()));
    row.lastTime = shownTime();
    ChatCurrentRow::setIfGiven(row.chatSessionId, sessionid);
    row.toolTip = plainToolTip(nickname);
    if (!isNotice(kind))
        row.unreadCount = 1;
    applyLeaving(row, kind);
    insertNewRow(fulljid, row);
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
    m_model->change(barejid, [&](ChatCurrentRow& row) {
        row.online = false;
        row.lastMessage = m_userLeavedText;
    });
}

void ChatCurrentListViewWidget::addOrUpdateChat(const QString& fulljid, const QString& nickname,
                                                const QString& chatsessionid, const QString& msgbody)
{
    if (fulljid.isEmpty())
        return;
    const QString bare = jidBare(fulljid);
    const auto update = [&](ChatCurrentRow& row) {
        ChatCurrentRow::setIfGiven(row.clientType, jidResourcePart(fulljid));
        row.online = true;
        ChatCurrentRow::setIfGiven(row.lastMessage, preview(msgbody, row.lastMessage));
        ChatCurrentRow::setIfGiven(row.nickname, nickname);
        row.lastTime = shownTime();
        ChatCurrentRow::setIfGiven(row.chatSessionId, chatsessionid);
    };
    const bool listed = m_model->change(bare, [&](ChatCurrentRow& row) {
        row.searchText = fulljid + nickname + msgbody;
        update(row);
    });
    if (!listed) {
        ChatCurrentRow row;
        row.searchText = fulljid + nickname;
        row.toolTip = plainToolTip(nickname);
        update(row);
        insertNewRow(fulljid, row);
    }
    // A visitor's leaving never reaches the queue (it closes the chat at once), so the queued
    // message is the visitor's words or the join.
}

void ChatCurrentListViewWidget::slotTransferChatAccept(const QString& userjid, const QString& usernickname,
                                                       const QString&, const QString& chatsessionid,
                                                       const QString& comment)
{
    const QString lastMessage = m_transferedInText + QLatin1Char(':') + comment;
    const auto update = [&](ChatCurrentRow& row) {
        row.searchText = userjid + comment;
        ChatCurrentRow::setIfGiven(row.lastMessage, lastMessage);
        row.lastTime = shownTime();
    };
    if (!m_model->change(jidBare(userjid), update)) {
        ChatCurrentRow row;
        ChatCurrentRow::setIfGiven(row.nickname, usernickname);
        row.toolTip = plainToolTip(comment);
        ChatCurrentRow::setIfGiven(row.chatSessionId, chatsessionid);
        update(row);
        insertNewRow(userjid, row);
    }
    // Not marked online: the row looks offline until the visitor writes.
}

void ChatCurrentListViewWidget::slotTransferChatBeAccepted(const QString& userjid, const QString&, const QString&)
{
    const ChatCurrentRow* row = chatItem(userjid);
    const QString nickname = row ? row->nickname : QString();
    const QString chatsessionid = row ? row->chatSessionId : QString();
    emit signalCloseSession(userjid, nickname, chatsessionid);
    removeChat(userjid);
}

void ChatCurrentListViewWidget::slotStartChatFromHistory(const QString& fulljid, const QString& nickname,
                                                         const QString& chatsessionid)
{
    const QString bare = jidBare(fulljid);
    const auto update = [&](ChatCurrentRow& row) {
        row.searchText = fulljid + nickname;
        ChatCurrentRow::setIfGiven(row.lastMessage, m_fromHistoryText);
        row.lastTime = shownTime();
        ChatCurrentRow::setIfGiven(row.chatSessionId, chatsessionid);
    };
    if (!m_model->change(bare, update)) {
        ChatCurrentRow row;
        ChatCurrentRow::setIfGiven(row.nickname, nickname);
        row.toolTip = plainToolTip(nickname);
        update(row);
        insertNewRow(fulljid, row);
    }
    // The restarted chat is the chosen one and opens (the closed chats' row has gone).
    if (!m_proxy->mapFromSource(m_model->indexOf(bare)).isValid())
        m_searchEdit->clear(); // the search would hide it
    m_view->setCurrentIndex(m_proxy->mapFromSource(m_model->indexOf(bare)));
    const ChatCurrentRow* row = m_model->row(bare);
    emit signalTableViewRowWithIdClicked(row->fullJid, row->nickname, row->chatSessionId, row->online);
}
