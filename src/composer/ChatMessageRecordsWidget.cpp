#include "composer/ChatMessageRecordsWidget.h"

#include "composer/ChatMessageRecordsPage.h"
#include "composer/ViewImageWidget.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QWebElement>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebHitTestResult>
#include <QWebSettings>

namespace {

DatabaseManager* localStore()
{
    SingleApplication* app = appInstance();
    return app ? app->databaseManager() : nullptr;
}

} // namespace

ChatMessageRecordsWidget::ChatMessageRecordsWidget(QWidget* parent)
    : QWebView(parent)
    , m_document(MessageRenderer::skeleton())
    , m_page(new ChatMessageRecordsPage(this))
{
    setPage(m_page);
    setupActions();
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMessageReceived, this, &ChatMessageRecordsWidget::slotMessageReceived);
        connect(app, &SingleApplication::signalMessageWithIdReceived, this,
                &ChatMessageRecordsWidget::slotMessageWithIdReceived);
        connect(app, &SingleApplication::signalTransferChatMessageReceived, this,
                &ChatMessageRecordsWidget::slotTransferChatMessageReceived);
    }
    connect(m_downloadImageAction, &QAction::triggered, this, &ChatMessageRecordsWidget::slotDownloadImageToDisk);
    connect(m_copyImageAction, &QAction::triggered, this, &ChatMessageRecordsWidget::slotCopyImageToClipboard);
    connect(m_viewBiggerImageAction, &QAction::triggered, this, &ChatMessageRecordsWidget::slotViewBiggerImageAction);
    connect(m_copyAction, &QAction::triggered, this, &ChatMessageRecordsWidget::slotCopyWebTextToClipboard);
}

ChatMessageRecordsWidget::~ChatMessageRecordsWidget() = default;

void ChatMessageRecordsWidget::setupActions()
{
    m_downloadImageAction = new QAction(tr("download picture"), this);
    m_copyImageAction = new QAction(tr("copy picture"), this);
    m_viewBiggerImageAction = new QAction(tr("view bigger picture"), this);
    m_copyAction = new QAction(tr("copy"), this);
}

ViewImageWidget* ChatMessageRecordsWidget::imageViewer()
{
    if (!m_viewer)
        m_viewer = std::make_unique<ViewImageWidget>();
    return m_viewer.get();
}

MessageRenderer ChatMessageRecordsWidget::renderer() const
{
    MessageRenderer::Context context;
    context.weixinPicturePrefix = weixinPictureStartUrl();
    context.faceImagePrefix = emotionFaceImageUrl();
    if (DatabaseManager* store = localStore())
        context.facePicture = [store](const QString& face) { return store->emotionPicName(face); };
    context.voiceText = tr("voice");
    context.linkHint = tr("(右键打开)");
    return MessageRenderer(std::move(context));
}

// --- Loads ---------------------------------------------------------------------------------

void ChatMessageRecordsWidget::startDocument()
{
    m_document = MessageRenderer::skeleton();
    m_messageCount = 0;
}

void ChatMessageRecordsWidget::addStoredRows(const QVector<MessageTableRow>& rows, MessageRenderer::Rules rules)
{
    const MessageRenderer render = renderer();
    for (const MessageTableRow& row : rows)
        m_document += render.message(row.content, row.timestamp, row.issend.toInt() == 1, rules);
    m_messageCount += rows.size();
}

void ChatMessageRecordsWidget::loadChatHistory(const QString& peerJid)
{
    m_peerJid = peerJid;
    startDocument();
    if (DatabaseManager* store = localStore())
        addStoredRows(store->chatHistory(jidUserPart(peerJid)), MessageRenderer::ChatRules);
    showDocument();
}

void ChatMessageRecordsWidget::loadGroupChatHistory(const QString& groupName)
{
    m_groupName = groupName;
    startDocument();
    if (DatabaseManager* store = localStore())
        addStoredRows(store->groupChatHistory(jidUserPart(groupName)), MessageRenderer::GroupRules);
    showDocument();
}

void ChatMessageRecordsWidget::loadMonitorHistory(const QString& chatSessionId)
{
    m_monitorChatSessionId = chatSessionId;
    startDocument();
    if (DatabaseManager* store = localStore()) {
        const MessageRenderer render = renderer();
        const QVector<MonitorMessageTableRow> rows = store->monitorHistory(chatSessionId);
        for (const MonitorMessageTableRow& row : rows)
            m_document +=
                render.message(row.content, row.timestamp, row.fromagent.toInt() == 1, MessageRenderer::ChatRules);
        m_messageCount += rows.size();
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
    m_document += fragment;
    ++m_messageCount;
    QWebFrame* frame = page()->mainFrame();
    QWebElement bottom;
    if (m_showing)
        bottom = frame->findFirstElement(QLatin1Char('#') + MessageRenderer::bottomAnchor());
    if (bottom.isNull()) {
        showDocument();
        return;
    }
    // Into the page as it stands: what is shown stays (pictures, scroll bar, selection).
    bottom.prependOutside(fragment);
    frame->scrollToAnchor(MessageRenderer::bottomAnchor());
}

void ChatMessageRecordsWidget::showDocument()
{
    setHtml(m_document + MessageRenderer::closingTail(), QUrl());
    m_showing = true;
    page()->mainFrame()->scrollToAnchor(MessageRenderer::bottomAnchor());
}

void ChatMessageRecordsWidget::clearView()
{
    setHtml(QString(), QUrl());
    m_showing = false;
}

// --- The hub's messages --------------------------------------------------------------------

void ChatMessageRecordsWidget::slotMessageReceived(const QString& fulljid, const QString&, const QString& msgbody)
{
    if (m_peerJid.isEmpty() || (fulljid != m_peerJid && jidBare(fulljid) != m_peerJid))
        return;
    addMessage(renderer().message(msgbody, currentTimeString(), false, MessageRenderer::ChatRules));
}

void ChatMessageRecordsWidget::slotMessageWithIdReceived(const QString&, const QString&, const QString&, const QString&)
{
}

void ChatMessageRecordsWidget::slotTransferChatMessageReceived(const QString& username, const QString& agentname,
                                                               const QString& content, const QString& timestamp,
                                                               const QString& sendername, const QString&)
{
    if (username.isEmpty() || username != jidUserPart(m_peerJid))
        return;
    const QString body = renderer().body(content, MessageRenderer::ChatRules);
    if (sendername == username)
        addMessage(MessageRenderer::messageBlock(timestamp, body, false));
    else
        addMessage(
            MessageRenderer::messageBlock(timestamp, MessageRenderer::text(agentname) + QLatin1Char(':') + body, true));
}

// --- Pictures, links and the menu ----------------------------------------------------------

void ChatMessageRecordsWidget::slotDownloadRequested(QNetworkRequest) { }

void ChatMessageRecordsWidget::slotDownloadLinkToDisk()
{
    triggerPageAction(QWebPage::DownloadLinkToDisk);
}

void ChatMessageRecordsWidget::slotDownloadImageToDisk()
{
    triggerPageAction(QWebPage::DownloadImageToDisk);
}

void ChatMessageRecordsWidget::slotCopyImageToClipboard()
{
    triggerPageAction(QWebPage::CopyImageToClipboard);
}

void ChatMessageRecordsWidget::slotViewBiggerImageAction()
{
    imageViewer()->showImage(m_lastPictureUrl);
}

void ChatMessageRecordsWidget::slotCopyWebTextToClipboard()
{
    triggerPageAction(QWebPage::Copy);
}

void ChatMessageRecordsWidget::contextMenuEvent(QContextMenuEvent* event)
{
    const QWebHitTestResult hit = page()->mainFrame()->hitTestContent(event->pos());
    // The page's link and picture actions act on what is under the pointer now.
    page()->updatePositionDependentActions(event->pos());
    if (!hit.linkUrl().isEmpty()) {
        const QString address = hit.linkUrl().toString();
        if (!address.contains(QLatin1String(".amr")) && !address.contains(QLatin1String(".wav"))) {
            // A web address goes to the desktop's browser; no menu.
            const QUrl link = checkedLink(address);
            if (link.isValid())
                QDesktopServices::openUrl(link);
            return;
        }
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!hit.linkUrl().isEmpty()) {
        QAction* play = menu->addAction(tr("play voice"));
        connect(play, &QAction::triggered, this, &ChatMessageRecordsWidget::slotDownloadLinkToDisk);
        menu->addSeparator();
    }
    if (!hit.imageUrl().isEmpty()) {
        menu->addAction(m_downloadImageAction);
        menu->addSeparator();
        m_lastPictureUrl = hit.imageUrl().toString();
        menu->addAction(m_viewBiggerImageAction);
    }
    QWebHistory* history = page()->history();
    if (history->count() > 0) {
        if (history->canGoBack())
            menu->addAction(pageAction(QWebPage::Back));
        if (history->canGoForward())
            menu->addAction(pageAction(QWebPage::Forward));
        menu->addSeparator();
    }
    menu->addAction(pageAction(QWebPage::SelectAll));
    if (!selectedText().isEmpty())
        menu->addAction(m_copyAction);
    if (page()->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled))
        menu->addAction(pageAction(QWebPage::InspectElement));
    menu->popup(event->globalPos());
}

void ChatMessageRecordsWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QWebHitTestResult hit = page()->mainFrame()->hitTestContent(event->pos());
    if (!hit.imageUrl().isEmpty()) {
        m_lastPictureUrl = hit.imageUrl().toString();
        imageViewer()->showImage(m_lastPictureUrl);
    }
    QWebView::mouseDoubleClickEvent(event);
}
