#include "chat/ChatCurrentListViewWidget.h"

#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatInformationBox.h"
#include "chat/ChatIntake.h"
#include "chat/ChatListItemRole.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

// Construction, the rows' bookkeeping, selection and search. The rows the intake decides are
// made in ChatCurrentListIntake.cpp; the intake itself (with the timed replies and the web pings)
// is ChatIntake.

ChatCurrentListViewWidget::ChatCurrentListViewWidget(QWidget* parent, WeixinAvatarFetcher* avatars)
    : QWidget(parent)
    , m_avatars(avatars)
{
    m_fromHistoryText = tr("from history chat");
    m_transferedInText = tr("new transfered in");
    m_comeText = tr("system:visitor come");
    m_userLeavedText = tr("user leaved");
    m_pictureText = tr("picture");
    m_voiceText = tr("voice");
    if (!m_avatars)
        m_avatars = new WeixinAvatarFetcher(this);
    m_intake = new ChatIntake(this);
    setupUi();
    setupConnections();
}

ChatCurrentListViewWidget::~ChatCurrentListViewWidget() = default;

void ChatCurrentListViewWidget::setupUi()
{
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("currentChatsSearch"));
    m_searchEdit->setPlaceholderText(tr("search current chats"));
    m_view = new ChatCurrentListView(this);
    m_view->setObjectName(QStringLiteral("currentChatsView"));
    m_model = new ChatCurrentListModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setDynamicSortFilter(true);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_view->setModel(m_proxy);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_searchEdit);
    layout->addWidget(m_view);
}

void ChatCurrentListViewWidget::setupConnections()
{
    connect(m_view, &QAbstractItemView::clicked, this, &ChatCurrentListViewWidget::slotCustomerChattingListViewClicked);
    connect(m_view, &ChatCurrentListView::signalCloseChat, this, &ChatCurrentListViewWidget::slotCloseChatSession);
    SingleApplication* app = appInstance();
    connect(m_intake, &ChatIntake::signalChatMessage, this, &ChatCurrentListViewWidget::slotChatMessage);
    connect(m_intake, &ChatIntake::signalChatLeftUnanswered, this, &ChatCurrentListViewWidget::slotChatLeftUnanswered);
    connect(m_intake, &ChatIntake::signalChatOffline, this, &ChatCurrentListViewWidget::slotChatOffline);
    connect(m_intake, &ChatIntake::signalWaitingQueueMessage, this,
            &ChatCurrentListViewWidget::signalWaitingQueueMessage);
    if (app) {
        connect(app, &SingleApplication::signalTransferChatAccept, this,
                &ChatCurrentListViewWidget::slotTransferChatAccept);
        connect(app, &SingleApplication::signalTransferChatBeAccepted, this,
                &ChatCurrentListViewWidget::slotTransferChatBeAccepted);
    }
    connect(m_searchEdit, &QLineEdit::textChanged, this, &ChatCurrentListViewWidget::slotSearchTextChanged);
    if (app) {
        connect(app, &SingleApplication::signalAgentSessionEnded, this,
                &ChatCurrentListViewWidget::slotAgentSessionEnded);
    }
    connect(m_avatars, &WeixinAvatarFetcher::signalAvatarFetched, this, &ChatCurrentListViewWidget::slotAvatarFetched);
}

int ChatCurrentListViewWidget::currentChatCount() const
{
    return m_model->rowCount();
}

const ChatCurrentRow* ChatCurrentListViewWidget::chatItem(const QString& jid) const
{
    return m_model->row(jidBare(jid));
}

void ChatCurrentListViewWidget::insertNewRow(const QString& fulljid, ChatCurrentRow row)
{
    row.fullJid = fulljid;
    ChatCurrentRow::setIfGiven(row.clientType, jidResourcePart(fulljid));
    // Read once for the row: the note editor tells the list of every change from then on.
    SingleApplication* app = appInstance();
    if (app && app->databaseManager()) {
        const QString note = app->databaseManager()->noteNickname(jidUserPart(fulljid));
        if (!isBlank(note))
            row.noteNickname = note;
    }
    m_model->insert(jidBare(fulljid), row);
    m_intake->listChat(fulljid);
}

void ChatCurrentListViewWidget::applyLeaving(ChatCurrentRow& row, velmora::MessageKind kind) const
{
    if (!velmora::endsChat(kind))
        return;
    row.online = false;
    row.lastMessage = m_userLeavedText;
}

QString ChatCurrentListViewWidget::preview(const QString& msgbody, const QString& previous) const
{
    return chatMessagePreview(msgbody, previous, m_pictureText, m_voiceText);
}

bool ChatCurrentListViewWidget::isChosen(const QString& barejid) const
{
    if (!m_view->selectionModel()->hasSelection())
        return false;
    const QModelIndex shown = m_proxy->mapFromSource(m_model->indexOf(barejid));
    return shown.isValid() && m_view->selectionModel()->isSelected(shown);
}

QString ChatCurrentListViewWidget::shownTime() const
{
    const QDateTime now = currentSecond();
    if (now != m_shownSecond || m_shownTime.isEmpty()) {
        m_shownSecond = now;
        m_shownTime = timeString(now);
    }
    return m_shownTime;
}

void ChatCurrentListViewWidget::removeChat(const QString& fulljid)
{
    if (fulljid.isEmpty())
        return;
    const QString bare = jidBare(fulljid);
    const QModelIndex row = m_model->indexOf(bare);
    if (!row.isValid())
        return;
    // The chosen row goes: no other row takes its highlight (the chat area shows no chat).
    const bool chosen = m_proxy->mapToSource(m_view->currentIndex()) == row;
    m_model->remove(bare);
    if (chosen)
        m_view->selectionModel()->clear(); // selection and current row
    m_intake->removeChat(fulljid);
}

void ChatCurrentListViewWidget::updateLastMessage(const QString& fulljid, const QString& msgbody)
{
    if (fulljid.isEmpty())
        return;
    const bool listed = m_model->change(jidBare(fulljid), [&](ChatCurrentRow& row) {
        ChatCurrentRow::setIfGiven(row.lastMessage, preview(msgbody, row.lastMessage));
        row.unreadCount = 0;
        row.lastTime = shownTime();
    });
    if (listed)
        m_intake->agentAnswered(fulljid, msgbody); // answered: no automatic reply is due any more
}

void ChatCurrentListViewWidget::setNoteNickname(const QString& fulljid, const QString& notenickname)
{
    m_model->change(jidBare(fulljid), [&](ChatCurrentRow& row) {
        row.noteNickname = notenickname; // blank: the nickname shows again
    });
}

void ChatCurrentListViewWidget::slotCustomerChattingListViewClicked(const QModelIndex& index)
{
    const QModelIndex source = m_proxy->mapToSource(index);
    const QString fulljid = source.data(FullJidRole).toString();
    const QString bare = jidBare(fulljid);
    if (!m_model->row(bare))
        return;
    m_model->change(bare, [](ChatCurrentRow& row) { row.unreadCount = 0; });
    const ChatCurrentRow* row = m_model->row(bare);
    emit signalTableViewRowWithIdClicked(fulljid, row->nickname, row->chatSessionId, row->online);
}

void ChatCurrentListViewWidget::slotCloseChatSession()
{
    const QModelIndex index = m_view->currentIndex();
    const QString fulljid = index.data(FullJidRole).toString();
    const QString nickname = index.data(NicknameRole).toString();
    const QString chatsessionid = index.data(ChatSessionIdRole).toString();
    if (isBlank(fulljid) || nickname.isEmpty() || chatsessionid.isEmpty())
        return; // a row restarted from the closed chats has no session to close
    SingleApplication* app = appInstance();
    if (!app)
        return;
    if (!app->closeSession(fulljid, chatsessionid)) {
        showNotDone(this); // the chat goes on: its row stays
        return;
    }
    emit signalCloseSession(fulljid, nickname, chatsessionid);
    removeChat(fulljid);
}

void ChatCurrentListViewWidget::slotSearchTextChanged(const QString& text)
{
    const QModelIndex chosen = m_proxy->mapToSource(m_view->currentIndex());
    const bool wasSelected = m_view->selectionModel()->isSelected(m_view->currentIndex());
    // The agent's text is matched as it is typed, not as a pattern.
    m_proxy->setFilterRegularExpression(
        QRegularExpression(QRegularExpression::escape(text), QRegularExpression::CaseInsensitiveOption));
    if (!chosen.isValid() || m_proxy->mapFromSource(chosen).isValid())
        return;
    // The chosen row is hidden: no other row takes its highlight, and no chat stays on view.
    m_view->selectionModel()->clear();
    if (wasSelected)
        emit signalNoChatChosen();
}

void ChatCurrentListViewWidget::slotAvatarFetched(const QString& barejid, const QString& url, const QByteArray& bytes)
{
    // No row: it went while the avatar was fetched.
    m_model->change(barejid, [&](ChatCurrentRow& row) {
        ChatCurrentRow::setIfGiven(row.avatarUrl, url);
        row.setAvatarData(bytes);
    });
}

// The intake has forgotten the agent's chats too (it takes the hub's signal itself).
void ChatCurrentListViewWidget::slotAgentSessionEnded()
{
    m_model->clear();
    m_searchEdit->clear();
}

void ChatCurrentListViewWidget::setClock(MonotonicClock clock)
{
    m_intake->setClock(std::move(clock));
}

void ChatCurrentListViewWidget::slotAutoAnswerTimeout()
{
    m_intake->autoAnswerTick();
}

void ChatCurrentListViewWidget::slotPingWebTimeout()
{
    m_intake->pingWebTick();
}
