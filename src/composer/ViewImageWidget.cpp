#include "composer/ViewImageWidget.h"

#include "composer/Downloader.h"
#include "hub/SingleApplication.h"
#include "storage/HtmlEscape.h"
#include "storage/SafeLink.h"

#include <QAction>
#include <QFile>
#include <QNetworkRequest>
#include <QToolBar>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>

ViewImageWidget::ViewImageWidget(QWidget* parent) : QMainWindow(parent)
{
    QFile library(QStringLiteral(":/qss/jquery"));
    if (library.open(QIODevice::ReadOnly))
        m_scriptLibrary = QString::fromUtf8(library.readAll());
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
    m_rotateLeftAction = toolBar->addAction(QIcon(QStringLiteral(":/toolbar/rotate_left")), QString());
    m_rotateLeftAction->setToolTip(tr("rotate left"));
    m_rotateRightAction = toolBar->addAction(QIcon(QStringLiteral(":/toolbar/rotate_right")), QString());
    m_rotateRightAction->setToolTip(tr("rotate right"));
    m_downloadAction = toolBar->addAction(QIcon(QStringLiteral(":/toolbar/download")), QString());
    m_downloadAction->setToolTip(tr("download"));
    m_webView = new QWebView(this);
    // The page holds only the viewer's own picture element and the turning scripts.
    QWebSettings* settings = m_webView->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    setCentralWidget(m_webView);
}

void ViewImageWidget::showImage(const QString& url)
{
    if (!checkedLink(url).isValid())
        return;
    m_pictureUrl = url;
    // The address stands inside a double-quoted attribute, escaped: it cannot end it.
    m_webView->setHtml(QStringLiteral("<img src=\"") + htmlEscaped(url) + QStringLiteral("\" />"), QUrl());
    show();
    raise();
    activateWindow();
    m_angle = 0;
}

void ViewImageWidget::slotWebViewFinishLoading(bool)
{
    m_webView->page()->mainFrame()->evaluateJavaScript(m_scriptLibrary);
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
    m_webView->page()->mainFrame()->evaluateJavaScript(
        QStringLiteral("$('img').each( function () { $(this).css('-webkit-transition', '-webkit-transform 2s'); "
                       "$(this).css('-webkit-transform', 'rotate(%1deg)') } )")
            .arg(m_angle));
}

void ViewImageWidget::slotDownloadActionTriggered()
{
    SingleApplication* app = appInstance();
    if (app && app->downloader() && !m_pictureUrl.isEmpty())
        app->downloader()->downloadFile(QNetworkRequest(QUrl(m_pictureUrl)));
}
