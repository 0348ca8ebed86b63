/*
 * Keeps a conversation as a list of rendered HTML blocks and mirrors only the tail of that list,
 * from m_firstShown to the end, in a web page. A load runs startDocument, fills the list and ends
 * in showDocument; a live or appended message goes through addMessage, which extends both list and
 * page. Painting near the top starts slotShowEarlierMessages, which widens the page from the list,
 * or from the store once the list is used up, and keepPlace then holds the scroll position.
 * m_earlierPending spans that whole sequence, and m_firstShown has to move with every block put
 * before or taken from the page's start.
 */
#include "composer/ChatMessageRecordsWidget.h"

#include "composer/HeapTrim.h"
#include "composer/WebEngineRelease.h"

#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/SafeLink.h"
#include "storage/TimeStrings.h"
#include "storage/OutsideText.h"

#include <QDesktopServices>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>

namespace {

// Null while there is no application object; callers then go on with an empty history.
DatabaseManager* localStore()
{
    SingleApplication* app = appInstance();
    return app ? app->databaseManager() : nullptr;
}

} // namespace

ChatMessageRecordsWidget::ChatMessageRecordsWidget(QWidget* parent)
    : TranscriptWebView(
          parent, {tr("download picture"), tr("copy picture"), tr("view bigger picture"), tr("copy"), tr("play voice"),
                   tr("copy whole message"), tr("… %1 more characters not shown (right click: copy whole message)")})
{
    // Every view hears every signal, so the slots below must filter by peer themselves.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMessageReceived, this, &ChatMessageRecordsWidget::slotMessageReceived);
        connect(app, &SingleApplication::signalMessageWithIdReceived, this,
                &ChatMessageRecordsWidget::slotMessageWithIdReceived);
        connect(app, &SingleApplication::signalMonitorWhisperReceived, this,
                &ChatMessageRecordsWidget::slotMonitorWhisperReceived);
        connect(app, &SingleApplication::signalTransferChatMessageReceived, this,
                &ChatMessageRecordsWidget::slotTransferChatMessageReceived);
    }
}

MessageRenderer ChatMessageRecordsWidget::renderer()
{
    return currentRenderer(tr("voice"), tr("(右键打开)"));
}

// --- Loads ---------------------------------------------------------------------------------

void ChatMessageRecordsWidget::startDocument()
{
    // Resets the document only. The page, m_showing and m_firstShown still describe the old one,
    // so a caller must follow with showDocument or clearView.
    m_blocks.clear();
    forgetWholeMessages();
    m_messageCount = 0;
    m_stored = Stored::None;
    m_storedKey.clear();
    m_earliestStoredId = DatabaseManager::anyId;
    m_moreStored = false;
    m_ended = false;
}

void ChatMessageRecordsWidget::addBlock(const QString& fragment)
{
    // m_messageCount must stay equal to the size of m_blocks, because shownMessageCount subtracts
    // m_firstShown, an index into m_blocks, from it.
    m_blocks.append(fragment);
    ++m_messageCount;
}

QString ChatMessageRecordsWidget::document() const
{
    return MessageRenderer::skeleton() + m_blocks.join(QString());
}

int ChatMessageRecordsWidget::takeEarlierStoredRows()
{
    DatabaseManager* store = localStore();
    if (!m_moreStored || !store)
        return 0;
    // The two kinds differ in the table read and in the rendering rules. A monitored session has
    // neither, as its m_moreStored stays false.
    const bool chat = m_stored == Stored::Chat;
    const QVector<MessageTableRow> rows = chat
        ? store->chatHistoryPage(m_storedKey, shownAtOpen, m_earliestStoredId)
        : store->groupChatHistoryPage(m_storedKey, shownAtOpen, m_earliestStoredId);
    // A full page is taken to mean that more may follow. With exactly 400 rows stored, two reads
    // return 200 each and a third, empty one ends the paging.
    m_moreStored = rows.size() == shownAtOpen;
    if (rows.isEmpty())
        return 0;
    // Relies on the store returning the oldest row first. Later reads only go below this id, so
    // messages that arrive live and are stored meanwhile are not read a second time.
    m_earliestStoredId = rows.first().id;
    const MessageRenderer render = renderer();
    const MessageRenderer::Rules rules = chat ? MessageRenderer::ChatRules : MessageRenderer::GroupRules;
    QStringList earlier;
    earlier.reserve(rows.size() + m_blocks.size());
    for (const MessageTableRow& row : rows)
        earlier.append(render.message(row.content, row.timestamp, row.issend.toInt() == 1, rules));
    // Older rows go in front, which shifts the index of each block already held by rows.size().
    // The return value lets the caller move m_firstShown by the same amount.
    earlier.append(m_blocks);
    m_blocks.swap(earlier);
    m_messageCount += rows.size();
    return rows.size();
}

void ChatMessageRecordsWidget::loadChatHistory(const QString& peerJid)
{
    m_peerJid = peerJid;
    startDocument();
    m_stored = Stored::Chat;
    m_storedKey = jidUserPart(peerJid);
    m_moreStored = true;
    takeEarlierStoredRows();
    showDocument();
}

void ChatMessageRecordsWidget::loadEndedChatHistory(const QString& peerJid, int lastId)
{
    m_peerJid = peerJid;
    startDocument();
    // Set after startDocument, which clears it. The live slots check it and drop whatever arrives
    // for this peer.
    m_ended = true;
    m_stored = Stored::Chat;
    m_storedKey = jidUserPart(peerJid);
    // The id is an exclusive bound: with lastId 57 the store is asked for rows below 58, so
    // message 57 itself is included.
    m_earliestStoredId = lastId + 1; // the rows below it
    // A lastId of 0 means nothing was stored, so no read takes place and the document stays empty.
    m_moreStored = lastId > 0;
    takeEarlierStoredRows();
    showDocument();
}

void ChatMessageRecordsWidget::loadGroupChatHistory(const QString& groupName)
{
    m_groupName = groupName;
    startDocument();
    m_stored = Stored::Group;
    m_storedKey = jidUserPart(groupName);
    m_moreStored = true;
    takeEarlierStoredRows();
    showDocument();
}

void ChatMessageRecordsWidget::loadMonitorHistory(const QString& chatSessionId)
{
    m_monitorChatSessionId = chatSessionId;
    startDocument();
    // The whole session is read at once, without paging: m_stored stays None. The page still opens
    // with the latest 200 messages, and scrolling up takes the others from m_blocks.
    if (DatabaseManager* store = localStore()) {
        const MessageRenderer render = renderer();
        const QVector<MonitorMessageTableRow> rows = store->monitorHistory(chatSessionId);
        for (const MonitorMessageTableRow& row : rows)
            addBlock(
                render.message(row.content, row.timestamp, row.fromagent.toInt() == 1, MessageRenderer::ChatRules));
    }
    showDocument();
}

// --- Appending -----------------------------------------------------------------------------

void ChatMessageRecordsWidget::appendOwnMessage(const QString& body, const QString& time)
{
    appendMessage(body, time, true);
}

void ChatMessageRecordsWidget::appendMessage(const QString& body, const QString& time, bool right)
{
    addMessage(renderer().message(body, time, right, MessageRenderer::AppendRules));
}

void ChatMessageRecordsWidget::addMessage(const QString& fragment)
{
    // The document takes the message first, so it is kept even when there is no page to insert it
    // into.
    addBlock(fragment);
    // A view whose page is not made yet puts the document into it when it is made.
    if (m_showing && !hasPage())
        return;
    // A null anchor means the view is blank or its page lacks the closing anchor. Building the
    // page from the document then brings in the new message as well.
    QWebElement bottom = bottomAnchorInPage();
    if (bottom.isNull()) {
        showDocument();
        return;
    }
    // Into the last chunk of the page as it stands: what is shown stays (pictures, scroll bar,
    // selection), and nothing before the last chunk is gone over again.
    QWebElement last = bottom.previousSibling();
    // A new chunk is opened when the last one is full or when the page has none yet: with 50
    // messages in the last chunk, the next one starts a chunk of size 1.
    if (m_lastChunkSize >= messagesPerChunk || last.isNull() || !last.hasClass(QStringLiteral("chunk"))) {
        bottom.prependOutside(MessageRenderer::chunkStart() + fragment + MessageRenderer::chunkEnd());
        m_lastChunkSize = 1;
    } else {
        last.appendInside(fragment);
        ++m_lastChunkSize;
    }
    dropOldestFromPage(bottom);
    // The flag folds a burst of messages into one queued scroll.
    if (!m_scrollPending) {
        m_scrollPending = true;
        QTimer::singleShot(0, this, &ChatMessageRecordsWidget::slotScrollToNewest);
    }
}

void ChatMessageRecordsWidget::dropOldestFromPage(const QWebElement& bottom)
{
    // Not while a batch of earlier messages is being put in place at the top.
    if (m_earlierPending)
        return;
    const QWebElement body = bottom.parent();
    // At 250 messages nothing goes. The 251st pushes out the oldest chunk, and if that is a full
    // one of 50, 201 remain and m_firstShown grows by 50.
    while (m_blocks.size() - m_firstShown > keptInPage) {
        QWebElement first = body.firstChild();
        // Stops at anything that is not a chunk and at the last chunk, which addMessage appends to
        // and m_lastChunkSize describes.
        if (first.isNull() || first == bottom || !first.hasClass(QStringLiteral("chunk")) ||
            first == bottom.previousSibling())
            return;
        // Counted by time lines, one per message, because a chunk at the end of a batch can hold
        // fewer than messagesPerChunk. A wrong count would make m_firstShown point at the wrong
        // block.
        const int inChunk = first.findAll(QStringLiteral("p.triangle-time")).count();
        if (inChunk <= 0)
            return;
        first.removeFromDocument();
        m_firstShown += inChunk;
    }
}

QWebElement ChatMessageRecordsWidget::bottomAnchorInPage()
{
    if (!m_showing || !hasPage())
        return QWebElement();
    // Looked up once per page: without a doctype the page is in quirks mode, where a query for
    // an id goes over the whole page (here: to its very end).
    QWebFrame* frame = page()->mainFrame();
    // The document check catches an anchor kept from a page that has since been replaced;
    // inserting beside it would not show in the current page.
    if (m_bottom.isNull() || m_bottom.document() != frame->documentElement())
        m_bottom = frame->findFirstElement(QLatin1Char('#') + MessageRenderer::bottomAnchor());
    return m_bottom;
}

QString ChatMessageRecordsWidget::chunked(int from, int to, int* lastChunkSize) const
{
    QString html;
    int inChunk = 0;
    for (int i = from; i < to; ++i) {
        // A full chunk is closed only when another message follows, so 120 messages give chunks of
        // 50, 50 and 20, and 100 give a last size of 50. The size is 0 only for an empty range.
        if (inChunk == messagesPerChunk) {
            html += MessageRenderer::chunkEnd();
            inChunk = 0;
        }
        if (inChunk == 0)
            html += MessageRenderer::chunkStart();
        html += m_blocks.at(i);
        ++inChunk;
    }
    if (inChunk > 0)
        html += MessageRenderer::chunkEnd();
    if (lastChunkSize)
        *lastChunkSize = inChunk;
    return html;
}

void ChatMessageRecordsWidget::slotScrollToNewest()
{
    // Cleared before the check, so that a later message can queue a scroll even if the page was
    // blanked in the meantime.
    m_scrollPending = false;
    if (m_showing && hasPage())
        scrollToEnd();
}

void ChatMessageRecordsWidget::showDocument()
{
    // A kept transcript of 320 messages opens at index 120; one of 200 or fewer opens at 0.
    m_firstShown = qMax(0, m_blocks.size() - shownAtOpen);
    // Must be set before page() is called below, because pageMade loads the document only when it
    // is set. A hidden view without a page just waits for that call.
    m_showing = true;
    if (hasPage())
        loadDocument();
    else if (isVisible())
        page(); // made now, with the document (pageMade)
}

void ChatMessageRecordsWidget::loadDocument()
{
    // From the first message shown on (later ones may have come while the page was not made).
    showPage(MessageRenderer::skeleton() + chunked(m_firstShown, m_blocks.size(), &m_lastChunkSize) +
             MessageRenderer::closingTail());
    // The old anchor belongs to the replaced page; the next append looks it up again.
    m_bottom = QWebElement();
}

void ChatMessageRecordsWidget::pageMade()
{
    if (m_showing)
        loadDocument();
}

void ChatMessageRecordsWidget::paintEvent(QPaintEvent* event)
{
    TranscriptWebView::paintEvent(event);
    // At the top of the page with earlier messages kept back: they come in after this paint.
    if (m_showing && hasPage() && (m_firstShown > 0 || m_moreStored) && !m_earlierPending &&
        page()->mainFrame()->scrollPosition().y() < height() / 2) {
        // Set before the timer is queued, so further paints at the top do not ask for a second
        // batch.
        m_earlierPending = true;
        QTimer::singleShot(0, this, &ChatMessageRecordsWidget::slotShowEarlierMessages);
    }
}

void ChatMessageRecordsWidget::slotShowEarlierMessages()
{
    QWebFrame* frame = page()->mainFrame();
    const QWebElement body = frame->findFirstElement(QStringLiteral("body"));
    // The document's earliest message in the page: the page of stored rows before it first.
    if (m_showing && !body.isNull() && m_firstShown <= 0)
        m_firstShown = takeEarlierStoredRows();
    // Nothing earlier is left, or the view was blanked since the paint. The flag has to be
    // released here, or no batch could be asked for again and live messages would stop trimming
    // the page.
    if (!m_showing || m_firstShown <= 0 || body.isNull()) {
        m_earlierPending = false;
        return;
    }
    // From m_firstShown 320 this brings in messages 120 to 319; from 120 it brings in 0 to 119.
    const int first = qMax(0, m_firstShown - shownAtOpen);
    const QString earlier = chunked(first, m_firstShown, nullptr);
    m_firstShown = first;
    // The messages in sight stay where they are on the screen.
    const QWebElement wasFirst = body.firstChild();
    // Position and geometry have to be read before the insertion, as keepPlace measures the shift
    // against them.
    const int topBefore = wasFirst.geometry().top();
    const QPoint position = frame->scrollPosition();
    QWebElement(body).prependInside(earlier);
    keepPlace(wasFirst, topBefore, position, 100);
}

void ChatMessageRecordsWidget::keepPlace(const QWebElement& wasFirst, int topBefore, const QPoint& position,
                                         int attempts)
{
    // The page lays the inserted messages out in its own time: until the message that was first
    // has moved down, and the page has taken the new scroll range in, the position is held back
    // (and no more messages are taken in).
    QWebFrame* frame = page()->mainFrame();
    const int moved = wasFirst.geometry().top() - topBefore;
    // If the first message moved from 0 to 9000 while the view stood at 40, the target is 9040. It
    // is reckoned from the saved position on each attempt, so shifts do not add up.
    const QPoint target(position.x(), position.y() + moved);
    frame->setScrollPosition(target);
    // The read-back differs from the target while the scroll range is still too short. With 100
    // attempts 20 ms apart, the wait is given up after roughly two seconds, so m_earlierPending
    // cannot stay set for good.
    if ((moved > 0 && frame->scrollPosition() == target) || attempts <= 0) {
        m_earlierPending = false;
        emit earlierMessagesShown();
        return;
    }
    QTimer::singleShot(20, this, [this, wasFirst, topBefore, position, attempts] {
        keepPlace(wasFirst, topBefore, position, attempts - 1);
    });
}

void ChatMessageRecordsWidget::clearView()
{
    if (hasPage()) {
        // Read before m_showing is cleared below; a second clearView in a row therefore skips the
        // trimming.
        const bool dropped = m_showing;
        setHtml(QString(), QUrl());
        // Once per conversation put aside (a chat ended), not per blank page.
        if (dropped) {
            trimFreedHeapAfterDroppedPage();
            requestWebEngineRelease();
        }
    }
    m_showing = false;
    m_bottom = QWebElement();
}

void ChatMessageRecordsWidget::showNothing()
{
    // With no peer, the slots for visitor and supervisor messages return early, so a live message
    // cannot bring the blank view back.
    m_peerJid.clear();
    m_groupName.clear();
    m_monitorChatSessionId.clear();
    startDocument();
    clearView();
}

// --- The hub's messages --------------------------------------------------------------------

void ChatMessageRecordsWidget::slotMessageReceived(const QString& fulljid, const QString&, const QString& msgbody)
{
    // A peer stored as a bare jid takes messages from each of its resources; one stored with a
    // resource takes only that exact sender.
    if (m_ended || m_peerJid.isEmpty() || (fulljid != m_peerJid && jidBare(fulljid) != m_peerJid))
        return;
    addMessage(renderer().message(msgbody, currentTimeString(), false, MessageRenderer::ChatRules));
}

void ChatMessageRecordsWidget::slotMessageWithIdReceived(const QString&, const QString&, const QString&, const QString&)
{
}

void ChatMessageRecordsWidget::slotMonitorWhisperReceived(const QString& visitor, const QString&,
                                                          const QString& msgbody)
{
    // The signal carries only the visitor's user part, so the peer is cut down to the same form
    // before comparing.
    if (m_ended || m_peerJid.isEmpty() || visitor.isEmpty() || jidUserPart(m_peerJid) != visitor)
        return;
    addMessage(renderer().message(msgbody, currentTimeString(), false, MessageRenderer::ChatRules));
}

void ChatMessageRecordsWidget::slotTransferChatMessageReceived(const QString& username, const QString& agentname,
                                                               const QString& content, const QString& timestamp,
                                                               const QString& sendername, const QString&)
{
    if (m_ended || username.isEmpty() || username != jidUserPart(m_peerJid))
        return;
    // Only the body is rendered here, because the agent's name may have to go in front of it
    // inside the bubble.
    const QString body = renderer().body(content, MessageRenderer::ChatRules);
    // The visitor's own lines go left without a name. Any other sender goes right under agentname,
    // escaped separately: "Ann" and "hello" become "Ann:hello".
    if (sendername == username)
        addMessage(MessageRenderer::messageBlock(timestamp, body, false));
    else
        addMessage(
            MessageRenderer::messageBlock(timestamp, MessageRenderer::text(outsideText(agentname)) + QLatin1Char(':') + body, true));
}

// --- Pictures, links and the menu ----------------------------------------------------------

void ChatMessageRecordsWidget::slotDownloadRequested(QNetworkRequest) { }

// True makes the caller offer the voice menu. False means the click has been dealt with here,
// including a link that the check turned down and that is not opened.
bool ChatMessageRecordsWidget::offerPlayVoice(const QUrl& link)
{
    const QString address = link.toString();
    if (address.contains(QLatin1String(".amr")) || address.contains(QLatin1String(".wav")))
        return true;
    // A web address goes to the desktop's browser; no menu.
    const QUrl checked = checkedLink(address);
    if (checked.isValid())
        QDesktopServices::openUrl(checked);
    return false;
}
