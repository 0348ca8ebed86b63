/*
 * Builds the pane that holds the current and the closed chats as two pages of one stack, then ties
 * them to the hub, the intake and the chat window by signals. An accept arrives either from the
 * intake or through slotAccept() from the queue, and both paths raise the accepted count. A close
 * arrives from the chat area or from the current list, and both paths pass through
 * closeIntoHistory(), which carries the chat's last line to the closed list. A closed chat that is
 * started again goes back to the current list and brings that page to the front. The counts and
 * m_joinedLast last for one agent session and are cleared together when it ends.
 */
#include "chat/ChatLeftWidget.h"

#include "basics/ClickableLabel.h"
#include "basics/NamedLook.h"
#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListView.h"
#include "chat/ChatIntake.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The four switch buttons share one look name, so the switchName property is what tells them
// apart. An empty icon name gives a narrow companion, 20 pixels wide.
QPushButton* switchButton(QWidget* parent, const QString& name, const QString& icon, bool flat, bool checked)
{
    auto* button = new QPushButton(parent);
    setNamedLook(button, QStringLiteral("switchChatButton"));
    button->setProperty("switchName", name);
    if (!icon.isEmpty())
        button->setIcon(pictureIcon(icon));
    else
        button->setFixedWidth(20);
    button->setFixedHeight(35);
    button->setFlat(flat);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

} // namespace

// The order matters: setupUi() already puts these texts on the buttons and the counter, and
// setupConnections() uses the buttons and lists that setupUi() creates.
ChatLeftWidget::ChatLeftWidget(QWidget* parent) : QWidget(parent)
{
    m_waitingCount = tr("0");
    // The line break puts the words under the count: a count of 3 gives "3" on the first line and
    // the words on the second.
    m_showWaitingText = tr("\n showwaiting");
    m_hideWaitingText = tr("\n hidewaiting");
    m_unevaluatedText = tr("\n unevaluated");
    // A translation has to keep both markers: %1 takes the accepted chats and %2 the invalid ones.
    // Untranslated, 3 accepted and 1 invalid read "accept 3 chat,1 invalid".
    m_counterFormat = tr("accept %1 chat,%2 invalid");
    setupUi();
    setupConnections();
}

ChatLeftWidget::~ChatLeftWidget() = default;

void ChatLeftWidget::setupUi()
{
    m_waitingButton = new QPushButton(m_waitingCount + m_showWaitingText, this);
    setNamedLook(m_waitingButton, QStringLiteral("waitingButton"));
    m_waitingButton->setFixedHeight(50);
    m_waitingButton->setCheckable(true);
    m_unevaluatedButton = new QPushButton(QStringLiteral("0") + m_unevaluatedText, this);
    setNamedLook(m_unevaluatedButton, QStringLiteral("waitingButton"));
    // This button has the same look name as the waiting button; the property sets it apart.
    m_unevaluatedButton->setProperty("countName", QStringLiteral("unevaluated"));
    m_unevaluatedButton->setFixedHeight(50);

    m_counterLabel = new QLabel(this);
    m_counterLabel->setObjectName(QStringLiteral("chatCounterLabel"));
    m_counterLabel->setAlignment(Qt::AlignCenter);
    // The palette is changed on a copy, so it takes effect only with setPalette(). QPalette::All
    // keeps the text red in an inactive window and on a disabled label too.
    QPalette red = m_counterLabel->palette();
    red.setBrush(QPalette::All, QPalette::WindowText, Qt::red);
    m_counterLabel->setPalette(red);
    m_counterLabel->setFixedHeight(20);
    refreshCounterLabel();

    // The first pair starts checked and the second unchecked, to agree with page 0 being set
    // below.
    m_currentChatsButton = switchButton(this, QStringLiteral("current"), QStringLiteral(":/chat/contacts"), true, true);
    m_currentCompanion = switchButton(this, QStringLiteral("currentCompanion"), QString(), false, true);
    m_historyChatsButton = switchButton(this, QStringLiteral("history"), QStringLiteral(":/chat/history"), true, false);
    m_historyCompanion = switchButton(this, QStringLiteral("historyCompanion"), QString(), false, false);

    m_avatars = WeixinAvatarFetcher::shared(); // one fetch per visitor for the lists, the card and the pane
    // The lists are made without a parent because the stack takes ownership of them in
    // addWidget().
    m_currentList = new ChatCurrentListViewWidget(nullptr, m_avatars);
    m_historyList = new ChatHistoryListViewWidget(nullptr, m_avatars);
    m_pages = new QStackedWidget(this);
    // The order of these two calls fixes the page numbers: showCurrentChats() selects 0 and
    // slotHistoryChatsButtonClicked() selects 1.
    m_pages->addWidget(m_currentList);
    m_pages->addWidget(m_historyList);
    m_pages->setCurrentIndex(0);

    m_bannerCloseButton = new QPushButton(this);
    setNamedLook(m_bannerCloseButton, QStringLiteral("bannerCloseButton"));
    m_bannerCloseButton->setIcon(pictureIcon(QStringLiteral(":/toolbar/close")));
    m_banner = new ClickableLabel(this);
    m_banner->setObjectName(QStringLiteral("trainingBanner"));
    m_banner->setPixmap(QPixmap(QStringLiteral(":/bg/quorvane")));

    auto* counts = new QHBoxLayout;
    counts->setSpacing(0);
    counts->setContentsMargins(0, 0, 0, 0);
    counts->addWidget(m_waitingButton);
    counts->addWidget(m_unevaluatedButton);
    auto* switches = new QHBoxLayout;
    switches->setSpacing(0);
    switches->setContentsMargins(0, 0, 0, 0);
    switches->addWidget(m_currentChatsButton);
    switches->addWidget(m_currentCompanion);
    switches->addWidget(m_historyChatsButton);
    switches->addWidget(m_historyCompanion);
    auto* banner = new QHBoxLayout;
    banner->setContentsMargins(0, 0, 0, 0);
    banner->addWidget(m_bannerCloseButton);
    // Together with the stretch after the banner, this centres it in the space to the right of the
    // close button.
    banner->addStretch();
    banner->addWidget(m_banner);
    banner->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(counts);
    layout->addWidget(m_counterLabel);
    layout->addLayout(switches);
    layout->addWidget(m_pages);
    layout->addLayout(banner);
}

void ChatLeftWidget::setupConnections()
{
    // Without a hub the pane still works on its own buttons and lists, but no hub message,
    // unevaluated count or session end reaches it.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMessageWithIdReceived, this, &ChatLeftWidget::slotMessageWithIdReceived);
        connect(app, &SingleApplication::signalUnevaluatedCount, this, &ChatLeftWidget::slotUnevaluatedCount);
        connect(app, &SingleApplication::signalAgentSessionEnded, this, &ChatLeftWidget::slotAgentSessionEnded);
    }
    connect(m_waitingButton, &QPushButton::clicked, this, &ChatLeftWidget::slotShowWaitingButtonClicked);
    connect(m_unevaluatedButton, &QPushButton::clicked, this, &ChatLeftWidget::slotShowUnevaluatedButtonClicked);
    connect(m_currentChatsButton, &QPushButton::clicked, this, &ChatLeftWidget::slotCurrentChatsButtonClicked);
    connect(m_historyChatsButton, &QPushButton::clicked, this, &ChatLeftWidget::slotHistoryChatsButtonClicked);

    connect(m_currentList, &ChatCurrentListViewWidget::signalTableViewRowWithIdClicked, this,
            &ChatLeftWidget::signalCurrentChatTableViewRowClicked);
    connect(m_currentList->intake(), &ChatIntake::signalChatAccepted, this, &ChatLeftWidget::slotChatAccepted);
    connect(m_currentList, &ChatCurrentListViewWidget::signalWaitingQueueMessage, this,
            &ChatLeftWidget::signalWaitingQueueMessage);
    // This relay is connected before closeIntoHistory() is connected to the same signal below, and
    // Qt calls receivers in the order of connection, so the chat window is told of the close
    // first.
    connect(m_currentList, &ChatCurrentListViewWidget::signalCloseSession, this, &ChatLeftWidget::signalCloseSession);
    connect(m_currentList, &ChatCurrentListViewWidget::signalNoChatChosen, this, &ChatLeftWidget::signalNoChatChosen);
    connect(m_historyList, &ChatHistoryListViewWidget::signalNoChatChosen, this, &ChatLeftWidget::signalNoChatChosen);
    // One row is chosen in the two lists together: the row whose chat is on view.
    connect(m_currentList, &ChatCurrentListViewWidget::signalTableViewRowWithIdClicked,
            m_historyList->view()->selectionModel(), &QItemSelectionModel::clear);
    // The selection models are looked up once, here. A view that is given another model gets a new
    // selection model, and both of these connections would have to be made again.
    connect(m_historyList, &ChatHistoryListViewWidget::signalTableViewRowWithIdClicked,
            m_currentList->view()->selectionModel(), &QItemSelectionModel::clear);
    connect(m_currentList, &ChatCurrentListViewWidget::signalCloseSession, this, &ChatLeftWidget::closeIntoHistory);
    // A closed chat is opened as closed: its view shows that chat only.
    connect(m_historyList, &ChatHistoryListViewWidget::signalTableViewRowWithIdClicked, this,
            [this](const QString& fulljid, const QString& nickname, const QString& chatsessionid, bool isonline) {
                emit signalClosedChatTableViewRowClicked(fulljid, nickname, chatsessionid, isonline,
                                                         m_historyList->endedAt(fulljid));
            });
    // The current list receives the restart before the pane does, so it has handled the chat by
    // the time its page is brought to the front.
    connect(m_historyList, &ChatHistoryListViewWidget::signalStartChatFromHistory, m_currentList,
            &ChatCurrentListViewWidget::slotStartChatFromHistory);
    connect(m_historyList, &ChatHistoryListViewWidget::signalStartChatFromHistory, this,
            &ChatLeftWidget::slotStartChatFromHistory);
    connect(m_bannerCloseButton, &QPushButton::clicked, this, &ChatLeftWidget::slotCloseToviLabelButtonClicked);
    connect(m_banner, &ClickableLabel::signalClicked, this, &ChatLeftWidget::slotQuorvaneLabelClicked);
}

int ChatLeftWidget::currentChatCount() const
{
    return m_currentList->currentChatCount();
}

// The label does not follow the counts by itself: call this after each change of either one.
void ChatLeftWidget::refreshCounterLabel()
{
    m_counterLabel->setText(m_counterFormat.arg(m_acceptedCount).arg(m_invalidCount));
}

// The words name what the next click does, so a checked button, whose queue is on view, offers to
// hide it.
void ChatLeftWidget::refreshWaitingButton()
{
    m_waitingButton->setText(m_waitingCount + (m_waitingButton->isChecked() ? m_hideWaitingText : m_showWaitingText));
}

void ChatLeftWidget::showCurrentChats()
{
    m_currentCompanion->setChecked(true);
    m_historyChatsButton->setChecked(false);
    m_historyCompanion->setChecked(false);
    m_pages->setCurrentIndex(0);
}

// --- From the chat area and the waiting queue ------------------------------------------------

void ChatLeftWidget::slotCloseSession(const QString& userjid, const QString& nickname, const QString& chatsessionid)
{
    if (userjid.isEmpty())
        return;
    // The closed list has to take the chat before the row is removed, because the last message is
    // read from that row. In the other order the closed chat would have an empty last line.
    closeIntoHistory(userjid, nickname, chatsessionid);
    m_currentList->removeChat(userjid);
}

void ChatLeftWidget::closeIntoHistory(const QString& fulljid, const QString& nickname, const QString& chatsessionid)
{
    const ChatCurrentRow* row = m_currentList->chatItem(fulljid);
    // The text is copied while the row still exists. A chat without a row gets an empty last line.
    const QString lastMessage = row ? row->lastMessage : QString();
    m_historyList->slotCloseChatSessionFromCurrentChatList(fulljid, nickname, chatsessionid);
    // Set after the closed list has taken the chat, as the line is stored under the same JID.
    m_historyList->setLastMessage(fulljid, lastMessage);
}

void ChatLeftWidget::slotNotenicknameChanged(const QString& fulljid, const QString& notenickname)
{
    m_currentList->setNoteNickname(fulljid, notenickname);
}

void ChatLeftWidget::slotSendMessage(const QString& fulljid, const QString& msgbody)
{
    m_currentList->updateLastMessage(fulljid, msgbody);
}

void ChatLeftWidget::slotUnevaluatedCount(const QString& count)
{
    m_unevaluatedButton->setText(count + m_unevaluatedText);
}

// Nothing is added to m_joinedLast here, so being accepted from the queue and then leaving does
// not by itself make a chat invalid.
void ChatLeftWidget::slotAccept(const QString& fulljid, const QString& nickname, const QString& chatsessionid,
                                const QString& msgbody)
{
    if (fulljid.isEmpty())
        return;
    showCurrentChats();
    ++m_acceptedCount;
    refreshCounterLabel();
    // The row is added before the intake is told, so it is already there when the welcome goes
    // out.
    m_currentList->addOrUpdateChat(fulljid, nickname, chatsessionid, msgbody);
    // The queue has accepted the visitor: the intake welcomes (through the list's signal).
    m_currentList->intake()->acceptedFromQueue(fulljid);
}

void ChatLeftWidget::slotWaitingCountChanged(const QString& count)
{
    // The count is kept because a click on the button rebuilds its text too, with no new count at
    // hand.
    m_waitingCount = count;
    refreshWaitingButton();
}

// --- The pane's own buttons ----------------------------------------------------------------------

void ChatLeftWidget::slotShowWaitingButtonClicked()
{
    // Qt toggles a checkable button before it emits clicked, so isChecked() already gives the new
    // state, both for the text and for the choice below.
    refreshWaitingButton();
    if (m_waitingButton->isChecked())
        emit signalShowWaitingQueueWidget();
    else
        emit signalHideWaitingQueueWidget();
}

// The dialog belongs to the hub; without a hub or a dialog the click does nothing.
void ChatLeftWidget::slotShowUnevaluatedButtonClicked()
{
    SingleApplication* app = appInstance();
    if (app && app->unEvaluatedDialog())
        app->unEvaluatedDialog()->showAndActivate();
}

void ChatLeftWidget::slotCurrentChatsButtonClicked()
{
    showCurrentChats();
}

void ChatLeftWidget::slotHistoryChatsButtonClicked()
{
    m_historyCompanion->setChecked(true);
    m_currentChatsButton->setChecked(false);
    m_currentCompanion->setChecked(false);
    m_pages->setCurrentIndex(1);
}

void ChatLeftWidget::slotStartChatFromHistory(const QString&, const QString&, const QString&)
{
    // No click has toggled this button on this path, so it is checked by hand; showCurrentChats()
    // sets the other three.
    m_currentChatsButton->setChecked(true);
    showCurrentChats();
}

void ChatLeftWidget::slotCloseToviLabelButtonClicked()
{
    // Only hidden, and nothing is stored: a newly built pane shows the banner again.
    m_bannerCloseButton->hide();
    m_banner->hide();
}

void ChatLeftWidget::slotQuorvaneLabelClicked()
{
    // When checkedLink() gives no valid URL, the click opens nothing.
    const QUrl site = checkedLink(trainingSiteUrl());
    if (site.isValid())
        QDesktopServices::openUrl(site);
}

// --- Counters --------------------------------------------------------------------------------------

// A chat counts as accepted once it is accepted (by the intake, or from the queue in slotAccept),
// not when the visitor asks: a visitor who waits in the queue is not counted until accepted. A
// chat accepted on a join notice whose visitor's next message is a leave or a close (nobody
// wrote) counts as invalid. A web join reaches the counters as an accept only (the hub announces
// it apart from the messages), so it is not followed here.
void ChatLeftWidget::slotChatAccepted(const QString& fulljid, velmora::MessageKind kind)
{
    ++m_acceptedCount;
    refreshCounterLabel();
    // Web joins and a WeChat visitor's first words raise the count but are not remembered. The
    // entry is the full JID, so only a message from that same full JID can remove it.
    if (kind == velmora::MessageKind::Join)
        m_joinedLast.insert(fulljid);
}

// Joins must return early, or the join that was just accepted would itself use up the visitor's
// entry. A message with an empty body does not use it up either. In the condition below, remove()
// has to stay on the left: it must run for every kind of message, so that an ordinary message
// clears the entry and a later leave is not counted.
void ChatLeftWidget::slotMessageWithIdReceived(const QString& fulljid, const QString&, const QString&,
                                               const QString& msgbody, velmora::MessageKind kind)
{
    using velmora::MessageKind;
    // A join is followed from its accept (made by the intake, which hears of the join first).
    if (fulljid.isEmpty() || msgbody.isEmpty() || velmora::isJoin(kind))
        return;
    // An accepted join is remembered only until the visitor's next message: a visitor served and
    // gone leaves nothing here.
    if (m_joinedLast.remove(fulljid) && (kind == MessageKind::Close || kind == MessageKind::Leave)) {
        // The accepted count is not lowered, so an invalid chat is in both numbers: one join
        // accepted and then left gives 1 accepted and 1 invalid.
        ++m_invalidCount;
        refreshCounterLabel();
    }
}

void ChatLeftWidget::slotAgentSessionEnded()
{
    m_acceptedCount = 0;
    m_invalidCount = 0;
    // An entry kept past this point could count an invalid chat in the next session for a join
    // accepted in this one.
    m_joinedLast.clear();
    refreshCounterLabel();
}
