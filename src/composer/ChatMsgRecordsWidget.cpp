/*
 * Fills a transcript page with stored records that arrive one by one through the hub's signals. A
 * show call stores a filter and starts an empty page; from then on each incoming record is matched
 * against the filters, turned into a block of markup and put at the top. The blocks are also
 * gathered in one string, so that the page can be set whole whenever the live document cannot take
 * a single insertion. Resetting the page keeps the filters, so the next batch of the same query
 * still matches.
 */
#include "composer/ChatMsgRecordsWidget.h"

#include "composer/Downloader.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QWebElement>
#include <QWebFrame>

ChatMsgRecordsWidget::ChatMsgRecordsWidget(QWidget* parent)
    : TranscriptWebView(
          parent, {tr("download picture"), tr("copy picture"), tr("view bigger picture"), tr("copy"), tr("play voice"),
                   tr("copy whole message"), tr("… %1 more characters not shown (right click: copy whole message)")})
{
    // Without a hub the widget still works as an empty page; it just receives no records.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMessageRecords, this, &ChatMsgRecordsWidget::slotMessageRecords);
        connect(app, &SingleApplication::signalMessageRecordsSession, this,
                &ChatMsgRecordsWidget::slotMessageRecordsSession);
    }
}

void ChatMsgRecordsWidget::startPage(const QString& userjid)
{
    m_userFilter = userjid;
    // Blocks, whole messages and count describe the same page and are cleared together. The
    // closing tail is written at once here, so the first record can be inserted into the live
    // page.
    m_blocks.clear();
    forgetWholeMessages();
    m_recordCount = 0;
    showPage(MessageRenderer::skeleton() + MessageRenderer::closingTail());
}

void ChatMsgRecordsWidget::showRecordsByAgent(const QString& userjid, const QString& agentjid)
{
    m_agentFilter = agentjid;
    startPage(userjid);
}

void ChatMsgRecordsWidget::showRecordsBySession(const QString& userjid, const QString& sessionid)
{
    m_sessionFilter = sessionid;
    startPage(userjid);
}

void ChatMsgRecordsWidget::resetPage()
{
    m_blocks.clear();
    forgetWholeMessages();
    m_recordCount = 0;
    // No closing tail, unlike startPage: the missing anchor makes the next addRecord set the page
    // whole.
    showPage(MessageRenderer::skeleton());
}

// Records under another resource of the same visitor are accepted too, since the bare JIDs are
// compared as well.
bool ChatMsgRecordsWidget::isOwnVisitor(const QString& userjid) const
{
    // The server may answer with the bare JID of the visitor it was asked about.
    return userjid == m_userFilter || jidBare(userjid) == jidBare(m_userFilter);
}

void ChatMsgRecordsWidget::slotMessageRecords(const QString& userjid, const QString& agentjid, const QString& content,
                                              const QString& timestamp, const QString& sender)
{
    if (agentjid == m_agentFilter && isOwnVisitor(userjid))
        addRecord(userjid, content, timestamp, sender);
}

void ChatMsgRecordsWidget::slotMessageRecordsSession(const QString& userjid, const QString& sessionid,
                                                     const QString& content, const QString& timestamp,
                                                     const QString& sender)
{
    if (sessionid == m_sessionFilter && isOwnVisitor(userjid))
        addRecord(userjid, content, timestamp, sender);
}

void ChatMsgRecordsWidget::addRecord(const QString& userjid, const QString& content, const QString& timestamp,
                                     const QString& sender)
{
    // Whoever is not the visitor counts as an agent: for "ann@host/web" the sender "ann" is the
    // visitor. The system markers below are honoured only in the visitor's records, so an agent's
    // text that starts the same way stays ordinary text.
    const bool agents = sender != jidUserPart(userjid);
    QString body;
    if (!agents && content.startsWith(QLatin1String("system_info:visitor_join_chat_session")))
        body = MessageRenderer::text(tr("system:visitor come"));
    else if (!agents && content.startsWith(QLatin1String("system_info:visitor_leave_chat_session")))
        body = MessageRenderer::text(tr("system:visitor leave"));
    else if (!agents && content.startsWith(QLatin1String("system_info:visitor_close_chat_session")))
        body = MessageRenderer::text(tr("system:visitor close chat session"));
    else
        body = currentRenderer(tr("voice(right click to play)"), QString()).body(content, MessageRenderer::RecordRules);
    const QString record = MessageRenderer::messageBlock(timestamp, body, agents);
    // Must come before the page checks, because both whole-page paths below print m_blocks and
    // would otherwise lose this record. Records received as C, B, A stand as A, B, C from the top.
    m_blocks.prepend(record);
    ++m_recordCount;

    // Directly below the head, into the page as it stands; a page without its closing anchor
    // (just reset) or not made yet is set whole.
    if (!hasPage()) {
        showPage(MessageRenderer::skeleton() + m_blocks + MessageRenderer::closingTail());
        return;
    }
    QWebFrame* frame = page()->mainFrame();
    // The anchor belongs to the closing tail, so finding it shows that the page was written to its
    // end; otherwise the null element leads to the rebuild.
    const bool complete = !frame->findFirstElement(QLatin1Char('#') + MessageRenderer::bottomAnchor()).isNull();
    QWebElement pageBody = complete ? frame->findFirstElement(QStringLiteral("body")) : QWebElement();
    if (pageBody.isNull()) {
        showPage(MessageRenderer::skeleton() + m_blocks + MessageRenderer::closingTail());
        return;
    }
    pageBody.prependInside(record);
    scrollToEnd();
}

void ChatMsgRecordsWidget::slotDownloadRequested(QNetworkRequest request)
{
    SingleApplication* app = appInstance();
    // With no hub or no downloader the request is dropped silently.
    if (app && app->downloader())
        app->downloader()->downloadFile(request);
}

bool ChatMsgRecordsWidget::offerPlayVoice(const QUrl&)
{
    // Every link of a records page is a voice clip: it is never handed to the desktop.
    return true;
}
