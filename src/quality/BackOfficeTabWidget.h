#pragma once

#include <QTabWidget>

class BackOfficeBridge;
class BackOfficeTabView;
class QWebFrame;
class QWebView;

// The base of every page widget that shows back-office pages: a tab widget whose tabs
// are `BackOfficeTabView`s, one page each. A tab's web view is made on its first load.
// For pages that call the workstation, a subclass returns a bridge from `createBridge`:
// it is made with the tab's view, belongs to the view, and is bound to the view's main
// frame, so the page finds it as "queryAgentWidget" in every document of the back
// office's origin (`BackOfficeBridge`).
class BackOfficeTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit BackOfficeTabWidget(QWidget* parent = nullptr);

    // Adds `tab` as the next tab under `text`; returns its index.
    int addPageTab(BackOfficeTabView* tab, const QString& text);
    // The tab at `index`, or null.
    BackOfficeTabView* pageTab(int index) const;
    // Loads the page of tab `index` at its address as it is now (see
    // `BackOfficeTabView::loadPage`); the current tab does not change. Returns whether
    // a load started.
    bool loadPageTab(int index);

protected:
    // The bridge for the view just made in tab `index`, or null (the default) when the
    // tab's pages get no script object. The bridge is given the view as its parent.
    virtual BackOfficeBridge* createBridge(int index, QWebView* view);
    // Binds the bridge made for tab `index` to the view's main frame; by default the bridge
    // watches the frame itself (`BackOfficeBridge::attach`).
    virtual void bindBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame);

private:
    void attachBridge(BackOfficeTabView* tab, QWebView* view);
};
