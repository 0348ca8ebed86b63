/*
 * Adds nothing to QWebView beyond handing the parent on.
 */
#include "ChatCRMWebView.h"

ChatCRMWebView::ChatCRMWebView(QWidget* parent) : QWebView(parent) { }
