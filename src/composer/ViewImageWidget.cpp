#include "composer/ViewImageWidget.h"

#include "composer/Downloader.h"
#include "composer/PictureHosts.h"
#include "composer/ViewImagePage.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/HtmlEscape.h"
#include "storage/SafeLink.h"

#include <QAction>
#include <QNetworkRequest>
#include <QToolBar>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

ViewImageWidget::ViewImageWidget(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setupUi();
    connect(m_rotateLeftAction, &QAction::triggered, this, &ViewImageWidget::slotRotateLeftActionTriggered);
    connect(m_rotateRightAction, &QAction::triggered, this, &ViewImageWidget::slotRotateRightActionTriggered);
    connect(m_downloadAction, &QAction::triggered, this, &ViewImageWidget::slotDownloadActionTriggered);
    connect(m_webView, &QWebView::loadFinished, this, &ViewImageWidget::slotWebViewFinishLoading);
}

ViewImageWidget::~ViewImageWidget()
{
    // The web view goes after this object: a load that its page ends on the way must not reach
    // the viewer's slot any more.
    disconnect(m_webView, nullptr, this, nullptr);
}

void ViewImageWidget::setupUi()
{
    resize(500, 500);
    setWindowTitle(tr("image viewer"));
    QToolBar* toolBar = addToolBar(tr("Navigation"));
    // Icons only; what each does shows when the pointer rests on it.
    m_rotateLeftAction = toolBar->addAction(pictureIcon(QStringLiteral(":/toolbar/rotate_left")), QString());
    m_rotateLeftAction->setToolTip(tr("rotate left"));
    m_rotateRightAction = toolBar->addAction(pictureIcon(QStringLiteral(":/toolbar/rotate_right")), QString());
    m_rotateRightAction->setToolTip(tr("rotate right"));
    m_downloadAction = toolBar->addAction(pictureIcon(QStringLiteral(":/toolbar/download")), QString());
    m_downloadAction->setToolTip(tr("download"));
    m_webView = new QWebView(this);
    // The page holds only the viewer's own picture element; nothing in it runs, and the picture
    // comes from the picture fetch. Turning is done on the element from here.
    m_webView->setPage(new ViewImagePage(m_webView));
    setCentralWidget(m_webView);
}

void ViewImageWidget::showImage(const QString& url)
{
    if (!checkedLink(url).isValid() || !PictureHosts::current().allows(url))
        return;
    m_pictureUrl = url;
    // Unturned before the new page is there (its load, however soon it ends, turns nothing).
    m_angle = 0;
    // The address stands inside a double-quoted attribute, escaped: it cannot end it.
    m_webView->setHtml(QStringLiteral("<img src=\"") + htmlEscaped(url) + QStringLiteral("\" />"), QUrl());
    show();
    raise();
    activateWindow();
}

void ViewImageWidget::slotWebViewFinishLoading(bool)
{
    // A turn asked for before the picture's element was there.
    if (m_angle != 0)
        turnPicture();
}

void ViewImageWidget::slotRotateLeftActionTriggered()
{
    rotate(-90);
}

void ViewImageWidget::slotRotateRightActionTriggered()
{
    rotate(90);
}

void ViewImageWidget::rotate(int degrees)
{
    m_angle += degrees;
    turnPicture();
}

void ViewImageWidget::turnPicture()
{
    // The picture's element turns to the angle in an animation of 2 seconds (a style of the
    // element, set from here: the page runs no script).
    QWebElement picture = m_webView->page()->mainFrame()->findFirstElement(QStringLiteral("img"));
    picture.setStyleProperty(QStringLiteral("-webkit-transition"), QStringLiteral("-webkit-transform 2s"));
    picture.setStyleProperty(QStringLiteral("-webkit-transform"), QStringLiteral("rotate(%1deg)").arg(m_angle));
}

void ViewImageWidget::slotDownloadActionTriggered()
{
    SingleApplication* app = appInstance();
    if (app && app->downloader() && !m_pictureUrl.isEmpty())
        app->downloader()->downloadFile(QNetworkRequest(QUrl(m_pictureUrl)));
}
