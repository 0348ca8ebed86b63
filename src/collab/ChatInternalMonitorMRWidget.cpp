/*
 * Builds a tree of current chats beside a splitter holding header, transcript, toolbar and input,
 * and ties them to the application's signals. A click in the tree sets m_currentSessionId, which
 * decides where typed text goes and which relayed messages appear. Whether a chat is monitored is
 * known only to the top widget, so the start, stop, refusal and session-end paths change or
 * consult it there and then call updateInput. The two hashes find tree items by name or id and
 * must be emptied whenever the model is.
 */
#include "collab/ChatInternalMonitorMRWidget.h"

#include "basics/QualityMessageBox.h"
#include "collab/ChatInternalMonitorTopWidget.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalRosterListView.h"
#include "composer/CapscreenWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"
#include "storage/OutsideText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Blanks are trimmed only for the test: a nickname of two spaces yields name, while " Ann " is
// returned with its spaces.
QString orName(const QString& nickname, const QString& name)
{
    return nickname.trimmed().isEmpty() ? name : nickname;
}

} // namespace

ChatInternalMonitorMRWidget::ChatInternalMonitorMRWidget(QWidget* parent)
    : QWidget(parent)
    , m_model(new QStandardItemModel(this))
{
    // Must come first: the connections and the event filter below use the child widgets that
    // buildLayout creates.
    buildLayout();
    connect(m_treeView, &QTreeView::clicked, this, &ChatInternalMonitorMRWidget::slotRosterClicked);
    connect(m_refreshCurrentChatButton, &QPushButton::clicked, this,
            &ChatInternalMonitorMRWidget::slotRefreshCurrentChatButtonClicked);
    connect(m_sendButton, &QPushButton::clicked, this, &ChatInternalMonitorMRWidget::slotSendButtonClicked);
    connect(m_topWidget, &ChatInternalMonitorTopWidget::signalStartMonitor, this,
            &ChatInternalMonitorMRWidget::slotStartMonitor);
    connect(m_topWidget, &ChatInternalMonitorTopWidget::signalStopMonitor, this,
            &ChatInternalMonitorMRWidget::slotStopMonitor);
    connect(m_toolbar, &ChatInputToolbarWidget::signalEmotionClicked, this,
            &ChatInternalMonitorMRWidget::slotEmotionClicked);
    connect(m_toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished, this,
            &ChatInternalMonitorMRWidget::slotNetworkUploadFinished);
    m_inputEdit->installEventFilter(this);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMonitorCurrentChats, this,
                &ChatInternalMonitorMRWidget::slotMonitorCurrentChats);
        connect(app, &SingleApplication::signalMonitorMessageFromVisitor, this,
                &ChatInternalMonitorMRWidget::slotMonitorMessageFromVisitor);
        connect(app, &SingleApplication::signalMonitorMessageFromAgent, this,
                &ChatInternalMonitorMRWidget::slotMonitorMessageFromAgent);
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatInternalMonitorMRWidget::slotRoleType);
        connect(app, &SingleApplication::signalWorkgroupRequestRefused, this,
                &ChatInternalMonitorMRWidget::slotWorkgroupRequestRefused);
        connect(app, &SingleApplication::signalWorkgroupRequestAnswered, this,
                &ChatInternalMonitorMRWidget::slotWorkgroupRequestAnswered);
        connect(app, &SingleApplication::signalAgentSessionEnded, this,
                &ChatInternalMonitorMRWidget::slotAgentSessionEnded);
    }
    // No chat is chosen yet, so this starts the toolbar, input and send button disabled.
    updateInput();
}

void ChatInternalMonitorMRWidget::buildLayout()
{
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    m_refreshCurrentChatButton = new QPushButton(tr("refresh currentchats"), left);
    m_treeView = new ChatInternalRosterListView(left);
    m_treeView->setModel(m_model);
    leftLayout->addWidget(m_refreshCurrentChatButton);
    leftLayout->addWidget(m_treeView);

    // The parts are created without a parent; addWidget on the splitters, and on the layout at the
    // end, makes them children of this view, which then owns them.
    auto* right = new QSplitter(Qt::Vertical);
    right->setHandleWidth(1);
    m_topWidget = new ChatInternalMonitorTopWidget;
    m_transcript = new ChatMessageRecordsWidget;
    m_toolbar = new ChatInputToolbarWidget;
    m_toolbar->hideWelcomeAndRecordsButtons();
    m_inputEdit = new QTextEdit;
    m_inputEdit->setMaximumHeight(100);
    m_inputEdit->setAcceptRichText(false);
    auto* sendRow = new QWidget;
    auto* sendLayout = new QHBoxLayout(sendRow);
    sendLayout->setContentsMargins(0, 0, 0, 0);
    sendRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_sendButton = new QPushButton(tr("send"), sendRow);
    m_sendButton->setFlat(true);
    sendLayout->addStretch();
    sendLayout->addWidget(m_sendButton);
    sendRow->setMaximumHeight(sendRow->sizeHint().height());
    // The position in this list is the part's index in the splitter: the stretch loop picks the
    // transcript as index 1, and setSizes lists its heights in the same order. Insert a new part
    // here and both must be adjusted.
    for (QWidget* part : std::initializer_list<QWidget*>{m_topWidget, m_transcript, m_toolbar, m_inputEdit, sendRow})
        right->addWidget(part);
    for (int part = 0; part < right->count(); ++part)
        right->setStretchFactor(part, part == 1 ? 1 : 0);
    right->setSizes({50, 10000, 25, 100, 30}); // the transcript takes the height

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

// --- Current chats -----------------------------------------------------------------------------

void ChatInternalMonitorMRWidget::slotMonitorCurrentChats(const QString& workgroupname,
                                                          const QString& workgroupnickname,
                                                          const QString& chatsessionid, const QString& userjid,
                                                          const QString& agentname, const QString& agentnickname)
{
    addCurrentChat(workgroupname, workgroupnickname, chatsessionid, userjid, agentname, agentnickname);
}

// Adds a chat under its workgroup, creating the workgroup row on first use. The session id is the
// key: a second report with the same id leaves the existing row as it is, even if it names another
// agent. Two chats of one workgroup therefore give one group row with two children.
void ChatInternalMonitorMRWidget::addCurrentChat(const QString& workgroupname, const QString& workgroupnickname,
                                                 const QString& chatsessionid, const QString& userjid,
                                                 const QString& agentname, const QString& agentnickname)
{
    if (!m_chatIndex.contains(chatsessionid)) {
        // value() gives a null pointer for an unknown workgroup, which is the sign to create its
        // row. Lookup is by workgroupname, so two workgroups with the same nickname stay apart.
        ChatInternalRosterItem* group = m_workgroupIndex.value(workgroupname);
        if (!group) {
            group = new ChatInternalRosterItem;
            group->setText(outsideText(orName(workgroupnickname, workgroupname)));
            group->setItemData40(workgroupname);
            group->setEditable(false);
            m_workgroupIndex.insert(workgroupname, group);
            m_model->appendRow(group);
        }
        auto* chat = new ChatInternalRosterItem;
        // slotRosterClicked reads 35, 42 and 43 back from this item as display name, visitor and
        // agent name. The workgroup row gets none of these.
        chat->setItemData34(userjid);
        chat->setItemData35(orName(agentnickname, agentname));
        chat->setItemData36(userjid);
        chat->setItemData37(QStringLiteral("online"));
        chat->setItemData41(chatsessionid);
        chat->setItemData42(userjid);
        chat->setItemData43(agentname);
        chat->setEditable(false);
        // The hash holds a plain pointer; once appendRow has run, the item belongs to the model
        // through its group.
        m_chatIndex.insert(chatsessionid, chat);
        group->appendRow(chat);
    }
    // A new group row starts collapsed, so the tree is expanded again after each report.
    m_treeView->expandAll();
}

// The index is worked out from the item on each call, so it stays right when rows are added before
// it. An unknown id gives an invalid index.
QModelIndex ChatInternalMonitorMRWidget::chatIndex(const QString& chatsessionid) const
{
    ChatInternalRosterItem* chat = m_chatIndex.value(chatsessionid);
    return chat ? chat->index() : QModelIndex();
}

void ChatInternalMonitorMRWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_askedThisSession)
        slotRefreshCurrentChatButtonClicked();
}

void ChatInternalMonitorMRWidget::slotRefreshCurrentChatButtonClicked()
{
    // Set before the request, so that later showings in this session don't ask again; the button
    // still can.
    m_askedThisSession = true;
    // clear() deletes the items, so both hashes would point to freed memory if they weren't
    // emptied with it. Empty hashes also let the coming answers add each chat again. Chats being
    // monitored are unaffected, as the top widget keeps that list.
    m_model->clear();
    m_workgroupIndex.clear();
    m_chatIndex.clear();
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMonitorCurrentChats();
}

void ChatInternalMonitorMRWidget::slotRosterClicked(const QModelIndex& index)
{
    // Set before anything else, since updateInput, the toolbar and the relayed-message filter all
    // go by this id.
    m_currentSessionId = index.data(ChatInternalRosterItem::RosterSessionIdRole).toString();
    m_toolbar->setPeerJid(QString(), m_currentSessionId); // a picture goes to the chat it was picked in
    ChatInternalRosterItem* chat = m_chatIndex.value(m_currentSessionId);
    if (!chat || m_currentSessionId.isEmpty()) {
        updateInput(); // a workgroup row: no chat to write to
        return;
    }
    // Copied out of the item because a refresh deletes the items, while the chosen chat's details
    // must outlive them.
    m_chosenVisitorJid = chat->itemData42();
    m_chosenAgentName = chat->itemData43();
    m_chosenDisplayName = chat->itemData35();
    m_topWidget->showSession(m_currentSessionId, m_chosenDisplayName);
    m_transcript->loadMonitorHistory(m_currentSessionId);
    updateInput();
}

// --- Start, stop and the input -----------------------------------------------------------------

void ChatInternalMonitorMRWidget::updateInput()
{
    // Both conditions matter: a chat must be on view and it must be in the top widget's list.
    // Selecting an unmonitored chat thus shows its history but leaves the input disabled.
    const bool usable = !m_currentSessionId.isEmpty() && m_topWidget->isMonitored(m_currentSessionId);
    m_toolbar->setEnabled(usable);
    m_inputEdit->setEnabled(usable);
    m_sendButton->setEnabled(usable);
}

// Runs after the top widget has put the chat in its monitored list, so updateInput can enable the
// input at once, before the service has answered. The entry added here is what lets a later
// refusal undo that.
void ChatInternalMonitorMRWidget::slotStartMonitor(const QString& chatsessionid, const QString& requestKey)
{
    m_pendingJoins.append({requestKey, chatsessionid, false});
    updateInput();
}

// The top widget has already removed the chat from its list when this runs, so updateInput
// disables the input if that chat is on view. The waiting joins are marked rather than removed,
// which keeps their keys known until the answers arrive.
void ChatInternalMonitorMRWidget::slotStopMonitor(const QString& chatsessionid)
{
    // The join's answer still comes; it no longer changes this chat.
    for (PendingJoin& join : m_pendingJoins)
        if (join.chatsessionid == chatsessionid)
            join.stopped = true;
    updateInput();
}

// A refusal names the join it answers by that join's key: it takes back that join.
void ChatInternalMonitorMRWidget::slotWorkgroupRequestRefused(const QString& element, const QString& key,
                                                              const QString& condition)
{
    if (element != QLatin1String("monitor-join") || key.isEmpty())
        return;
    const int index = pendingJoin(key);
    if (index < 0)
        return; // no such join waits (answered, or forgotten at the end of the session)
    // Taken out before the tests below, so the search for later joins can't find the refused one
    // itself. Example: start, stop and start of one chat leave monitor-join-1 stopped and
    // monitor-join-2 active. A refusal of the first returns at the stopped test and the chat stays
    // monitored; a refusal of the second finds no other active join and drops the chat.
    const PendingJoin refused = m_pendingJoins.takeAt(index);
    if (refused.stopped)
        return;
    // A later start of the same chat, still waiting, keeps it monitored until its own answer.
    for (const PendingJoin& later : qAsConst(m_pendingJoins))
        if (later.chatsessionid == refused.chatsessionid && !later.stopped)
            return;
    // The drop must precede updateInput, which asks the top widget whether the chat on view is
    // still monitored.
    m_topWidget->dropMonitored(refused.chatsessionid);
    updateInput();
    if (SingleApplication* app = appInstance())
        app->showTrayWarning(tr("promotion"),
                             tr("The workgroup service refused to let you monitor this chat (%1).").arg(condition));
}

// An acceptance names the join it answers by that join's key: that join's wait ends.
void ChatInternalMonitorMRWidget::slotWorkgroupRequestAnswered(const QString& element, const QString& key)
{
    if (element != QLatin1String("monitor-join"))
        return;
    // The chat has counted as monitored since the join was sent, so an acceptance changes nothing
    // on screen. An unknown key gives -1 and is ignored.
    const int index = pendingJoin(key);
    if (index >= 0)
        m_pendingJoins.removeAt(index);
}

// A linear search is enough to be exact, because the top widget gives each join a different number
// in its key.
int ChatInternalMonitorMRWidget::pendingJoin(const QString& key) const
{
    for (int i = 0; i < m_pendingJoins.size(); ++i)
        if (m_pendingJoins.at(i).key == key)
            return i;
    return -1;
}

// Forgetting the waiting joins means an answer that arrives after the session has ended finds no
// entry and changes nothing. Clearing the flag makes the next showing ask for the chats again.
void ChatInternalMonitorMRWidget::slotAgentSessionEnded()
{
    m_askedThisSession = false;
    m_pendingJoins.clear();
    // monitoredSessions() returns its list by value, so dropMonitored can shorten the original
    // while this loop runs over the copy.
    for (const QString& session : m_topWidget->monitoredSessions())
        m_topWidget->dropMonitored(session);
    m_topWidget->showSession(QString(), QString());
    m_model->clear();
    m_workgroupIndex.clear();
    m_chatIndex.clear();
    m_currentSessionId.clear();
    m_chosenVisitorJid.clear();
    m_chosenAgentName.clear();
    m_chosenDisplayName.clear();
    m_transcript->clearView();
    m_inputEdit->clear();
    // Comes last, when the session id is empty and no chat is monitored, so the input ends up
    // disabled.
    updateInput();
}

// shown goes to the transcript and content to the service and the database; for typed text they
// are the same. The result tells the caller whether the input may be cleared: true also covers the
// case where there was no monitored chat.
bool ChatInternalMonitorMRWidget::sendToCurrentChat(const QString& shown, const QString& content)
{
    SingleApplication* app = appInstance();
    if (!app || !m_topWidget->isMonitored(m_currentSessionId))
        return true; // no chat to send to: nothing to keep
    // Sending comes before showing and storing, so the transcript and the database hold only
    // messages that the send call accepted.
    if (!app->sendWorkgroupMonitorSendMessage(m_currentSessionId, content)) {
        showNotSentOffline(this);
        return false;
    }
    m_transcript->appendOwnMessage(shown, currentTimeString());
    if (DatabaseManager* store = app->databaseManager())
        store->insertMonitorMessage(m_currentSessionId, content, QStringLiteral("1"));
    return true;
}

void ChatInternalMonitorMRWidget::slotSendButtonClicked()
{
    const QString text = m_inputEdit->toPlainText();
    // Trimming serves only this test: text made of blanks is not sent, while other text goes out
    // with its leading and trailing blanks and line breaks.
    if (text.trimmed().isEmpty())
        return;
    if (sendToCurrentChat(text, text))
        m_inputEdit->clear(); // otherwise the text stays for another try
}

bool ChatInternalMonitorMRWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The edit would otherwise insert a line break for Return, so returning true keeps the key
    // from it. Modifiers aren't looked at: Shift+Return sends as well. The keypad's Enter has its
    // own code, Key_Enter, and passes through to the edit.
    if (watched == m_inputEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        slotSendButtonClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ChatInternalMonitorMRWidget::slotEmotionClicked(const QString& emotionText)
{
    // The emotion text is added at the end, wherever the cursor stands, because the whole content
    // is rebuilt as plain text.
    m_inputEdit->setPlainText(m_inputEdit->toPlainText() + emotionText);
}

void ChatInternalMonitorMRWidget::slotNetworkUploadFinished(const QString& networkReplayText, const QString&,
                                                            const QString&, const QString& chatsessionid)
{
    // The address goes to the chat the picture was uploaded in, if it is still monitored; the
    // uploaded copy is shown (a checked web address as a picture) only while that chat is open.
    SingleApplication* app = appInstance();
    // The id comes with the signal instead of from m_currentSessionId, since the supervisor may
    // have opened another chat, or stopped this one, while the upload ran.
    if (!app || chatsessionid.isEmpty() || !m_topWidget->isMonitored(chatsessionid))
        return;
    const QString address = networkReplayText.trimmed();
    // The trimmed address serves the check and the display only; the message sent and stored is
    // networkReplayText as received. An address that fails the check is shown as text instead of
    // an image tag.
    const QString shown = isSafeLink(address) ? QStringLiteral("<img src='%1'/>").arg(address) : address;
    if (!app->sendWorkgroupMonitorSendMessage(chatsessionid, networkReplayText)) {
        showNotSentOffline(this);
        return;
    }
    if (chatsessionid == m_currentSessionId)
        m_transcript->appendOwnMessage(shown, currentTimeString());
    // Stored even when another chat is on view, unlike the transcript entry above, which would
    // land in the wrong chat.
    if (DatabaseManager* store = app->databaseManager())
        store->insertMonitorMessage(chatsessionid, networkReplayText, QStringLiteral("1"));
}

// --- Relayed messages --------------------------------------------------------------------------

void ChatInternalMonitorMRWidget::showRelayed(const QString& sessionid, const QString& prefix, const QString& msgbody,
                                              bool right)
{
    // The hub has stored it under its own session; only its own chat shows it.
    if (sessionid.isEmpty() || sessionid != m_currentSessionId)
        return;
    // The prefix is joined directly to the body: "hi" from a visitor reads "visitor:hi" when
    // untranslated. The time shown is that of arrival here.
    m_transcript->appendMessage(prefix + msgbody, currentTimeString(), right);
}

void ChatInternalMonitorMRWidget::slotMonitorMessageFromVisitor(const QString& sessionid, const QString& msgbody)
{
    showRelayed(sessionid, tr("visitor:"), msgbody, false);
}

void ChatInternalMonitorMRWidget::slotMonitorMessageFromAgent(const QString& sessionid, const QString& msgbody)
{
    showRelayed(sessionid, tr("agent:"), msgbody, true);
}

// Hides only the button for the listed role types: the first showing still requests the current
// chats through showEvent. In debug mode the role is ignored and the button stays.
void ChatInternalMonitorMRWidget::slotRoleType(const QString& roleType)
{
    if (isDebug())
        return;
    static const QStringList hiding = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4")};
    if (hiding.contains(roleType))
        m_refreshCurrentChatButton->hide();
}
