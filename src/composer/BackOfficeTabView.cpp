/*
 * Holds one page's web view and creates it when a valid address is first loaded. `loadPage` builds
 * the address and passes it to `load`, which gets the view from `ensureWebView`.
 */
#include "BackOfficeTabView.h"

#include "composer/BackOfficeAddress.h"
#include "composer/BackOfficeLogging.h"
#include "composer/BackOfficeWebPage.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QWebView>

BackOfficeTabView::BackOfficeTabView(const QString& pageName, QWidget* parent)
    : QWidget(parent)
    , m_pageName(pageName)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

QWebView* BackOfficeTabView::createWebView()
{
    return new QWebView;
}

QWebView* BackOfficeTabView::ensureWebView()
{
    if (!m_view) {
        m_view = createWebView();
        // The page is replaced before the signal goes out, so that receivers bind to the main
        // frame of the final page.
        m_view->setPage(new BackOfficeWebPage(m_view));
        m_layout->addWidget(m_view);
        emit signalWebViewCreated(m_view);
    }
    return m_view;
}

bool BackOfficeTabView::load(const QUrl& address)
{
    // Checked before `ensureWebView`, so a refused address creates no view.
    if (!address.isValid() || address.isEmpty())
        return false;
    ensureWebView()->load(address);
    return true;
}

bool BackOfficeTabView::loadPage()
{
    const QUrl address = adminPageUrl(m_pageName);
    if (!load(address)) {
        qCDebug(backOffice) << "page not loaded (no workgroup identity or no back-office address):" << m_pageName;
        return false;
    }
    return true;
}
