/*
 * Passes the parent to QWebView and adds no further behaviour.
 */
#include "ChatQualityCheckWebView.h"

ChatQualityCheckWebView::ChatQualityCheckWebView(QWidget* parent) : QWebView(parent) { }
