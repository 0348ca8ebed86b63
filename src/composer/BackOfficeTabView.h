#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QUrl;
class QWebView;

// One tab of a back-office page widget: the place of one page's web view. The view
// is made on the tab's first load, not before (a start-up with dozens of empty web
// views is slow and heavy), then kept for every later load; it fills the tab (a
// horizontal layout with zero margins) and runs a `BackOfficeWebPage`.
class BackOfficeTabView : public QWidget {
    Q_OBJECT

public:
    explicit BackOfficeTabView(const QString& pageName, QWidget* parent = nullptr);

    // The page this tab shows: the back-office script name without ".php".
    QString pageName() const { return m_pageName; }
    // The view, or null before the first load.
    QWebView* webView() const { return m_view; }

    // Loads `address` into the view, making the view first if needed. An address
    // that is not valid loads nothing and makes no view; returns whether it loaded.
    bool load(const QUrl& address);
    // Loads this tab's page at its address as it is now (`adminPageUrl`); nothing
    // while the address cannot be built (no workgroup identity, no back-office setting).
    bool loadPage();

signals:
    // The view has just been made (once per tab).
    void signalWebViewCreated(QWebView* view);

protected:
    // Makes the view of this tab (a plain web view unless a subclass says otherwise);
    // its page is then replaced by a `BackOfficeWebPage`.
    virtual QWebView* createWebView();

private:
    QWebView* ensureWebView();

    QString m_pageName;
    QHBoxLayout* m_layout = nullptr;
    QWebView* m_view = nullptr;
};
