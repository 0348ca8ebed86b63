/*
 * Puts off making the web page until there is something to show on screen or a caller asks for the
 * page. Page access goes through recordsPage, which creates the page once and then calls pageMade
 * to load what showPage kept meanwhile. Renderers from currentRenderer store the full text of cut
 * messages in the view under a key; the context menu finds that key again from the bubble under
 * the pointer. The set of live views, shared by all of them, answers whether any transcript is on
 * screen.
 */
#include "composer/TranscriptWebView.h"

#include "basics/AgentSessionWindow.h"
#include "composer/ChatMessageRecordsPage.h"
#include "composer/PictureHosts.h"
#include "composer/ViewImageWidget.h"
#include "composer/WebEngineRelease.h"
#include "hub/SingleApplication.h"
#include "storage/DatabaseManager.h"
#include "storage/Settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebHitTestResult>
#include <QWebElement>
#include <QWebSettings>

#include <utility>

namespace {

// Every transcript view alive.
QSet<TranscriptWebView*>& transcripts()
{
    static QSet<TranscriptWebView*> all;
    return all;
}

} // namespace

TranscriptWebView::TranscriptWebView(QWidget* parent, const MenuTexts& texts)
    : QWebView(parent)
    , m_playVoiceText(texts.playVoice)
    , m_copyWholeText(texts.copyWholeMessage)
    , m_cutMark(texts.cutMark)
{
    m_downloadImageAction = new QAction(texts.downloadPicture, this);
    m_copyImageAction = new QAction(texts.copyPicture, this);
    m_viewBiggerImageAction = new QAction(texts.viewBiggerPicture, this);
    m_copyAction = new QAction(texts.copy, this);
    connect(m_downloadImageAction, &QAction::triggered, this, &TranscriptWebView::slotDownloadImageToDisk);
    connect(m_copyImageAction, &QAction::triggered, this, &TranscriptWebView::slotCopyImageToClipboard);
    connect(m_viewBiggerImageAction, &QAction::triggered, this, &TranscriptWebView::slotViewBiggerImageAction);
    connect(m_copyAction, &QAction::triggered, this, &TranscriptWebView::slotCopyWebTextToClipboard);
    transcripts().insert(this);
}

TranscriptWebView::~TranscriptWebView()
{
    // Leaves the set first, so that anyShowingOnScreen no longer meets a view being destroyed. The
    // viewer may be gone already; its QPointer is then null and the delete does nothing.
    transcripts().remove(this);
    delete m_viewer.data();
    transcriptLeftScreen();
}

bool TranscriptWebView::anyShowingOnScreen()
{
    for (TranscriptWebView* view : qAsConst(transcripts()))
        if (view->m_page && view->isVisible() && view->hasContent())
            return true;
    return false;
}

// The viewer shows a picture of the conversation: it goes with the agent's session, and the
// next agent's first picture makes a new one.
ViewImageWidget* TranscriptWebView::imageViewer()
{
    if (!m_viewer) {
        m_viewer = new ViewImageWidget(this);
        AgentSessionWindow::tie(m_viewer, AgentSessionWindow::Delete);
    }
    return m_viewer;
}

MessageRenderer TranscriptWebView::currentRenderer(const QString& voiceText, const QString& linkHint)
{
    MessageRenderer::Context context;
    context.weixinPicturePrefix = weixinPictureStartUrl();
    context.faceImagePrefix = emotionFaceImageUrl();
    SingleApplication* app = appInstance();
    // Without an application or a store the face look-up stays unset. The lambda holds a bare
    // pointer, so the store must outlive the renderer.
    if (DatabaseManager* store = app ? app->databaseManager() : nullptr)
        context.facePicture = [store](const QString& face) { return store->emotionPicName(face); };
    context.voiceText = voiceText;
    context.linkHint = linkHint;
    // The hosts are copied in here: a later change of the settings reaches only renderers made
    // after it.
    context.pictureAllowed = [hosts = PictureHosts::current()](const QString& address) {
        return hosts.allows(address);
    };
    context.cutText = m_cutMark;
    context.keepWhole = [this](const QString& raw) {
        // Keys run on and are not reset when the texts are forgotten. After 1 to 3 are dropped the
        // next is 4, so an old mark with key 2 finds nothing rather than another message's text.
        const QString key = QString::number(++m_wholeMessageKeys);
        m_wholeMessages.insert(key, raw);
        return key;
    };
    return MessageRenderer(std::move(context));
}

void TranscriptWebView::forgetWholeMessages()
{
    m_wholeMessages.clear();
}

QString TranscriptWebView::wholeMessageAt(const QPoint& position) const
{
    if (!m_page || m_wholeMessages.isEmpty())
        return QString();
    const QWebHitTestResult hit = m_page->mainFrame()->hitTestContent(position);
    // The bubble around what is there (a text has no element of its own: its block is the bubble).
    QWebElement bubble = hit.element().isNull() ? hit.enclosingBlockElement() : hit.element();
    // Climbs from the hit element to the nearest bubble; going past the topmost element gives a
    // null element, which ends the loop and means no message.
    while (!bubble.isNull() && !bubble.hasClass(QStringLiteral("triangle-left")) &&
           !bubble.hasClass(QStringLiteral("triangle-right")))
        bubble = bubble.parent();
    const QWebElement mark = bubble.isNull() ? QWebElement() : bubble.findFirst(QStringLiteral("span.cut"));
    // A key that is no longer kept also gives a null string, the same answer as for a message
    // without a mark.
    return mark.isNull() ? QString() : m_wholeMessages.value(mark.attribute(QStringLiteral("data-whole")));
}

QWebPage* TranscriptWebView::page() const
{
    return recordsPage();
}

ChatMessageRecordsPage* TranscriptWebView::recordsPage() const
{
    if (!m_page) {
        auto* self = const_cast<TranscriptWebView*>(this);
        // m_page has to be set before pageMade runs: the showPage called there asks for page()
        // again, and would otherwise make another page without end.
        self->m_page = new ChatMessageRecordsPage(self);
        self->setPage(m_page);
        self->pageMade();
    }
    return m_page;
}

void TranscriptWebView::pageMade()
{
    if (m_htmlKept) {
        // Cleared before loading, and the text is moved out of the member, so the kept page is
        // loaded once and not stored twice.
        m_htmlKept = false;
        showPage(std::exchange(m_keptHtml, QString()));
    }
}

void TranscriptWebView::showEvent(QShowEvent* event)
{
    // Made before the base class handles the event, so the view appears with its page; with no
    // content it stays without one.
    if (hasContent())
        page();
    QWebView::showEvent(event);
}

void TranscriptWebView::hideEvent(QHideEvent* event)
{
    QWebView::hideEvent(event);
    transcriptLeftScreen();
}

void TranscriptWebView::paintEvent(QPaintEvent* event)
{
    if (!m_page) {
        // Fills only the exposed area and does not call page(), so painting an empty view creates
        // nothing.
        QPainter(this).fillRect(event->rect(), Qt::white); // an empty transcript
        return;
    }
    QWebView::paintEvent(event);
}

void TranscriptWebView::showPage(const QString& html)
{
    // Hidden and without a page: only the latest text is kept, each call replacing the one before.
    // A visible view goes on and makes its page at once.
    if (!m_page && !isVisible()) {
        m_keptHtml = html;
        m_htmlKept = true;
        return;
    }
    page();
    setHtml(html, QUrl());
    scrollToEnd();
}

void TranscriptWebView::scrollToEnd()
{
    if (!m_page)
        return; // the kept page scrolls when it is loaded
    m_page->mainFrame()->scrollToAnchor(MessageRenderer::bottomAnchor());
}

void TranscriptWebView::slotDownloadLinkToDisk()
{
    triggerPageAction(QWebPage::DownloadLinkToDisk);
}

void TranscriptWebView::slotDownloadImageToDisk()
{
    triggerPageAction(QWebPage::DownloadImageToDisk);
}

void TranscriptWebView::slotCopyImageToClipboard()
{
    triggerPageAction(QWebPage::CopyImageToClipboard);
}

void TranscriptWebView::slotViewBiggerImageAction()
{
    imageViewer()->showImage(m_lastPictureUrl);
}

void TranscriptWebView::slotCopyWebTextToClipboard()
{
    triggerPageAction(QWebPage::Copy);
}

void TranscriptWebView::contextMenuEvent(QContextMenuEvent* event)
{
    const QWebHitTestResult hit = page()->mainFrame()->hitTestContent(event->pos());
    // The page's link and picture actions act on what is under the pointer now.
    page()->updatePositionDependentActions(event->pos());
    const bool onLink = !hit.linkUrl().isEmpty();
    // offerPlayVoice is asked only when there is a link; its false ends the event here, before a
    // menu is made.
    if (onLink && !offerPlayVoice(hit.linkUrl()))
        return;
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to free itself. The picture and copy actions belong
    // to the view and outlast it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (onLink) {
        QAction* play = menu->addAction(m_playVoiceText);
        connect(play, &QAction::triggered, this, &TranscriptWebView::slotDownloadLinkToDisk);
        menu->addSeparator();
    }
    if (!hit.imageUrl().isEmpty()) {
        menu->addAction(m_downloadImageAction);
        menu->addSeparator();
        // Remembered for slotViewBiggerImageAction, which runs later and has no pointer position
        // to go by.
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
    const QString whole = wholeMessageAt(event->pos());
    if (!whole.isNull()) {
        QAction* copyWhole = menu->addAction(m_copyWholeText);
        // The lambda holds its own copy of the text, so copying still works if forgetWholeMessages
        // runs while the menu is open.
        connect(copyWhole, &QAction::triggered, this, [whole] { QApplication::clipboard()->setText(whole); });
    }
    if (page()->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled))
        menu->addAction(pageAction(QWebPage::InspectElement));
    menu->popup(event->globalPos());
}

void TranscriptWebView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QWebHitTestResult hit = page()->mainFrame()->hitTestContent(event->pos());
    if (!hit.imageUrl().isEmpty()) {
        m_lastPictureUrl = hit.imageUrl().toString();
        imageViewer()->showImage(m_lastPictureUrl);
    }
    QWebView::mouseDoubleClickEvent(event);
}
