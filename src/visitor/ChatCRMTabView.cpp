/*
 * Supplies a new ChatCRMWebView each time the base class calls createWebView.
 */
#include "ChatCRMTabView.h"

#include "visitor/ChatCRMWebView.h"

ChatCRMTabView::ChatCRMTabView(const QString& pageName, QWidget* parent) : BackOfficeTabView(pageName, parent) { }

QWebView* ChatCRMTabView::createWebView()
{
    return new ChatCRMWebView;
}
