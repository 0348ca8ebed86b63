// The intake of the current chats: every chat message the hub routes to the agent, web joins,
// visitors accepted from the waiting queue, chats transferred in and away, chats restarted
// from the closed chats.
#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatListItemRole.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

namespace {

bool isWeixinVisitor(const QString& fulljid)
{
    return isWeixinJid(fulljid) || isWeixinOpenJid(fulljid);
}

} // namespace

void ChatCurrentListViewWidget::slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid,
                                                          const QString& nickname, const QString& msgbody)
{
    if (fulljid.isEmpty() || isBlank(msgbody))
        return;
    const QString bare = jidBare(fulljid);

    // Nobody has written in this chat yet: the visitor's leaving ends it at once.
    if (!m_lastMessages.contains(fulljid) && m_system.isLeaving(msgbody)) {
        emit signalCloseSession(fulljid, nickname, sessionid);
        removeChat(fulljid);
        return;
    }
    // The visitor waits for an answer (also while queued); one who left waits no more.
    if (!m_system.isSystem(msgbody)) {
        m_lastMessages.insert(fulljid, msgbody);
        noteUnansweredMessage(fulljid);
    } else if (m_system.isLeaving(msgbody)) {
        forgetUnanswered(fulljid);
    }

    const int count = m_model->rowCount();
    if (ChatCurrentListViewStandardItem* item = m_chatItems.value(bare, nullptr)) {
        item->setText(fulljid + nickname + msgbody);
        item->setClientType(jidResourcePart(fulljid));
        applyNoteNickname(item, fulljid);
        if (!m_system.isRated(msgbody))
            item->setNickname(nickname);
        item->setLastMessage(preview(msgbody, item->data(LastMessageRole).toString()));
        item->setLastTime(currentTimeString());
        item->setChatSessionId(sessionid);
        if (!m_system.isSystem(msgbody)) {
            item->setOnline(true);
            item->increaseUnreadCount();
        } else if (m_system.isCome(msgbody)) {
            item->setOnline(true);
        }
        applyLeaving(item, msgbody);
        if (m_system.isCome(msgbody))
            acceptAndWelcome(fulljid, nickname, sessionid);
        return;
    }

    SingleApplication* app = appInstance();
    if (count >= (app ? app->maxChats() : 1)) {
        emit signalWaitingQueueMessage(fulljid, sessionid, nickname, msgbody);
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
    if (!m_system.isSystem(msgbody))
        item->setUnreadCount(1);
    applyLeaving(item, msgbody);
    m_model->insertRow(0, item);
    m_chatItems.insert(bare, item);

    // A web or app visitor is accepted on the join notice; a WeChat visitor on any first message.
    const bool weixin = isWeixinVisitor(fulljid);
    if (m_system.isCome(msgbody) || weixin)
        acceptAndWelcome(fulljid, nickname, sessionid);
    if (weixin)
        m_avatars->requestWeixinInfo(fulljid);
}

void ChatCurrentListViewWidget::acceptAndWelcome(const QString& fulljid, const QString& nickname,
                                                 const QString& sessionid)
{
    if (SingleApplication* app = appInstance())
        app->acceptChat(fulljid, nickname, sessionid);
    // The welcome goes out from here only with "no auto answer" chosen; never an empty one.
    QString autoAnswer = QStringLiteral("0");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::AutoAnswer), autoAnswer);
    if (autoAnswer.compare(QLatin1String(AutoAnswerCode::NoAutoAnswer), Qt::CaseInsensitive) != 0)
        return;
    QString welcome;
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::WelcomeMessage), welcome);
    if (!isBlank(welcome))
        emit signalSendInitialWelcomeMessage(fulljid, welcome);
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
        if (m_system.isCome(msgbody))
            item->setOnline(true);
    } else {
        item = insertNewRow(fulljid, nickname, fulljid + nickname, nickname);
        item->setOnline(true);
        item->setLastMessage(preview(msgbody, QString()));
        applyNoteNickname(item, fulljid);
        item->setLastTime(currentTimeString());
        item->setChatSessionId(chatsessionid);
    }
    applyLeaving(item, msgbody);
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

void ChatCurrentListViewWidget::slotWebUserJoinChat(const QString& fulljid, const QString& sessionid,
                                                    const QString& nickname, const QString&, const QString&)
{
    slotMessageWithIdReceived(fulljid, sessionid, nickname, m_system.come);
    m_pingWebTimer->start();
}
