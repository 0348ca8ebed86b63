/*
 * Runs one conversation at a time. m_peerJid is the address for typed text, while incoming
 * messages are matched against what the transcript says it is showing. A row click first stores
 * the peer and enables the input, then loads the history of its kind into the transcript. Outgoing
 * text passes through the hub before it is shown, and incoming messages are emitted again before
 * they are compared with the open conversation.
 */
#include "collab/ChatInternalMiddleWidget.h"

#include "basics/QualityMessageBox.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardWidget.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/TimeStrings.h"

#include <QKeyEvent>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

ChatInternalMiddleWidget::ChatInternalMiddleWidget(QWidget* parent) : QWidget(parent)
{
    // Has to run first: the connections below need the widgets it creates, and the message slots
    // use m_records.
    setupUi();
    connect(m_bottomBar, &ChatBottomWidget::signalSendMessageButtonClicked, this,
            &ChatInternalMiddleWidget::slotSendMessageButtonClicked);
    connect(m_toolbar, &ChatInputToolbarWidget::signalEmotionClicked, this,
            &ChatInternalMiddleWidget::slotEmotionClicked);
    connect(m_toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished, this,
            &ChatInternalMiddleWidget::slotNetworkUploadFinished);
    if (SingleApplication* app = appInstance()) {
        app->backlog()->hear(&SingleApplication::signalInternalMessageReceived, this,
                             &ChatInternalMiddleWidget::slotInternalMessageReceived);
        app->backlog()->hear(&SingleApplication::signalMUCMessage, this,
                             &ChatInternalMiddleWidget::slotMUCMessageReceived);
    }
}

void ChatInternalMiddleWidget::setupUi()
{
    m_card = new ChatVCardWidget;
    m_card->hideVisitorButtons();
    m_records = new ChatMessageRecordsWidget;
    m_toolbar = new ChatInputToolbarWidget;
    m_toolbar->hideMessageRecordsButton();
    m_input = new QTextEdit;
    m_input->setObjectName(QStringLiteral("internalInputEdit"));
    // Pasted formatting is dropped on entry, in keeping with the plain text that is read back for
    // sending.
    m_input->setAcceptRichText(false);
    m_input->setMaximumHeight(100);
    // Lets eventFilter() see key presses before the box handles them, which is how Return can be
    // taken away from it.
    m_input->installEventFilter(this);
    m_bottomBar = new ChatBottomWidget;
    m_bottomBar->hideCloseButton();

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(1);
    splitter->setChildrenCollapsible(false);
    for (QWidget* part : std::initializer_list<QWidget*>{m_card, m_records, m_toolbar, m_input, m_bottomBar})
        splitter->addWidget(part);
    // The transcript takes the room; the strips start at their own heights, the input box at
    // its greatest.
    m_toolbar->setMaximumHeight(m_toolbar->sizeHint().height());
    // Part 1 is m_records by its place in the list above. A widget inserted before it would need
    // this index and the sizes below changed as well.
    for (int part = 0; part < splitter->count(); ++part)
        splitter->setStretchFactor(part, part == 1 ? 1 : 0);
    // One height per part, in the order they were added. QSplitter fits them to the real height,
    // so 500 is a starting share for the transcript, not a fixed size.
    splitter->setSizes(
        {m_card->height(), 500, m_toolbar->sizeHint().height(), m_input->maximumHeight(), m_bottomBar->height()});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    setInputEnabled(false);
}

// m_records is not touched, so the transcript stays enabled while the other four parts are
// disabled.
void ChatInternalMiddleWidget::setInputEnabled(bool enabled)
{
    m_card->setEnabled(enabled);
    m_toolbar->setEnabled(enabled);
    m_input->setEnabled(enabled);
    m_bottomBar->setEnabled(enabled);
}

// The common half of both row clicks; the callers differ only in the history they load afterwards.
// The toolbar gets the JID too, because a finished upload reports a peer of its own.
void ChatInternalMiddleWidget::openConversation(const QString& fulljid, const QString& nickname)
{
    m_peerJid = fulljid;
    setInputEnabled(true);
    m_card->setPeer(fulljid, nickname);
    m_toolbar->setPeerJid(fulljid);
}

void ChatInternalMiddleWidget::slotRosterTableViewRowClicked(const QString& fulljid, const QString& nickname)
{
    openConversation(fulljid, nickname);
    m_records->loadChatHistory(fulljid);
}

void ChatInternalMiddleWidget::slotMUCTableViewRowClicked(const QString& fulljid, const QString& nickname)
{
    openConversation(fulljid, nickname);
    m_records->loadGroupChatHistory(fulljid);
}

void ChatInternalMiddleWidget::slotSendMessageButtonClicked()
{
    const QString text = m_input->toPlainText();
    // The peer is tested as well because this slot is public and can be called before any row
    // click.
    if (text.trimmed().isEmpty() || m_peerJid.isEmpty())
        return;
    // The hub sends it (groupchat to a room, a chat message with the thread "agent" otherwise)
    // and stores a colleague's message at once, a group's when the room echoes it. Shown only
    // once it went out; otherwise the text stays in the input.
    SingleApplication* app = appInstance();
    if (!app)
        return;
    if (!app->slotSendInternalMessage(m_peerJid, text)) {
        showNotSentOffline(this);
        return;
    }
    m_records->appendOwnMessage(text, currentTimeString());
    // Cleared only after the failure returns above; clearing earlier would lose the text when
    // sending fails.
    m_input->clear();
}

bool ChatInternalMiddleWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Return sends whatever the modifiers; the keypad's Enter is a line break.
    if (watched == m_input && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        slotSendMessageButtonClicked();
        // Swallows the key press, so Return adds no line break even when the slot sent nothing
        // because the box was blank.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ChatInternalMiddleWidget::slotEmotionClicked(const QString& emotionText)
{
    m_input->setPlainText(m_input->toPlainText() + emotionText);
}

void ChatInternalMiddleWidget::slotNetworkUploadFinished(const QString& networkReplayText, const QString&,
                                                         const QString& peerJid, const QString&)
{
    // To the colleague or group the picture was uploaded for, as typed text goes: shown (while
    // that conversation is open) only once it went out; otherwise the agent is told.
    if (peerJid.isEmpty())
        return;
    SingleApplication* app = appInstance();
    if (!app)
        return;
    // Goes to the upload's own peer, not m_peerJid. If a picture is picked for A and B is opened
    // before the upload ends, A receives it and B's transcript stays unchanged.
    if (!app->slotSendInternalMessage(peerJid, networkReplayText)) {
        showNotSentOffline(this);
        return;
    }
    if (peerJid == m_peerJid)
        m_records->appendOwnMessage(networkReplayText, currentTimeString());
}

void ChatInternalMiddleWidget::slotInternalMessageReceived(const QString& fulljid, const QString& nickname,
                                                           const QString& msgbody, const QDateTime& received)
{
    emit signalInternalMessageReceived(fulljid, nickname, msgbody, received);
    const QString open = m_records->currentChatJid();
    // The sender's JID may carry a resource, so Bob@host/desk is reduced to Bob@host and matches
    // an open bob@host. The empty test comes first so that a transcript with no chat open matches
    // no sender.
    if (!open.isEmpty() && open.compare(jidBare(fulljid), Qt::CaseInsensitive) == 0)
        m_records->appendMessage(msgbody, timeString(received), false);
}

void ChatInternalMiddleWidget::slotMUCMessageReceived(const QString& roomname, const QString& from,
                                                      const QString& content, const QDateTime& received)
{
    emit signalMUCMessageReceived(roomname, from, content, received);
    const QString open = jidUserPart(m_records->currentGroupName());
    // The sender is put before the text, since a group transcript mixes several people: "hi" from
    // alice is shown as "alice:hi".
    if (!open.isEmpty() && open.compare(roomname, Qt::CaseInsensitive) == 0)
        m_records->appendMessage(from + QLatin1Char(':') + content, timeString(received), false);
}
