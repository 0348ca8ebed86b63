#pragma once

#include <QHash>
#include <QPointer>
#include <QTabWidget>
#include <QWebFrame>

class BackOfficeBridge;
class BackOfficeTabView;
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
    // For subclasses that give each tab a slot of its own: keeps the bridge of tab `index`,
    // binds it to `frame` and calls `populate` (a slot of the subclass, which then calls
    // `populateBridge(index)`) whenever the frame clears its script objects.
    template <class Subclass>
    void bindBridgeThrough(int index, BackOfficeBridge* bridge, QWebFrame* frame, void (Subclass::*populate)())
    {
        keepBridge(index, bridge, frame);
        connect(frame, &QWebFrame::javaScriptWindowObjectCleared, static_cast<Subclass*>(this), populate);
    }
    // Gives the current document of tab `index` its script object (see `BackOfficeBridge::populate`).
    void populateBridge(int index);

private:
    void keepBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame);

    QHash<int, QPointer<BackOfficeBridge>> m_boundBridges;

    void attachBridge(BackOfficeTabView* tab, QWebView* view);
};
