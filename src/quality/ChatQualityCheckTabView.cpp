/*
 * Overrides the view factory so that the base tab gets a ChatQualityCheckWebView.
 */
#include "ChatQualityCheckTabView.h"

#include "quality/ChatQualityCheckWebView.h"

ChatQualityCheckTabView::ChatQualityCheckTabView(const QString& pageName, QWidget* parent)
    : BackOfficeTabView(pageName, parent)
{
}

QWebView* ChatQualityCheckTabView::createWebView()
{
    return new ChatQualityCheckWebView;
}
