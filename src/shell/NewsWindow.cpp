/*
 * Loads the configured news address into a web view, reading and checking the setting anew on each
 * showNews().
 */
#include "NewsWindow.h"

#include "shell/NewsWebPage.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"

#include <QUrl>
#include <QWebView>

NewsWindow::NewsWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_page(new NewsWebPage(this))
    , m_webView(new QWebView(this))
{
    setWindowTitle(tr("news window"));
    resize(900, 700);
    m_webView->setPage(m_page);
    setCentralWidget(m_webView);
}

void NewsWindow::showNews()
{
    const QUrl url = checkedLink(newsWindowUrl());
    // A refused address blanks the view, so that no page from an earlier showing stays in it.
    if (url.isValid())
        m_webView->load(url);
    else
        m_webView->setHtml(QString());
    show();
    activateWindow();
}
