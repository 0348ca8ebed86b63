/*
 * Connects tabs with script bridges. When a tab creates its view, `attachBridge` asks the subclass
 * for a bridge and binds it to the main frame, before the view's first load begins.
 */
#include "BackOfficeTabWidget.h"

#include "composer/BackOfficeBridge.h"
#include "composer/BackOfficeTabView.h"

#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

BackOfficeTabWidget::BackOfficeTabWidget(QWidget* parent) : QTabWidget(parent) { }

int BackOfficeTabWidget::addPageTab(BackOfficeTabView* tab, const QString& text)
{
    connect(tab, &BackOfficeTabView::signalWebViewCreated, this,
            [this, tab](QWebView* view) { attachBridge(tab, view); });
    return addTab(tab, text);
}

BackOfficeTabView* BackOfficeTabWidget::pageTab(int index) const
{
    return qobject_cast<BackOfficeTabView*>(widget(index));
}

bool BackOfficeTabWidget::loadPageTab(int index)
{
    BackOfficeTabView* tab = pageTab(index);
    return tab && tab->loadPage();
}

BackOfficeBridge* BackOfficeTabWidget::createBridge(int, QWebView*)
{
    return nullptr;
}

void BackOfficeTabWidget::attachBridge(BackOfficeTabView* tab, QWebView* view)
{
    // Looked up when the view is made, not when the tab was added, so it is the tab's position at
    // that moment.
    const int index = indexOf(tab);
    BackOfficeBridge* bridge = createBridge(index, view);
    if (!bridge)
        return;
    // The view owns the bridge, which is deleted with it.
    bridge->setParent(view);
    bindBridge(index, bridge, view->page()->mainFrame());
}

void BackOfficeTabWidget::bindBridge(int, BackOfficeBridge* bridge, QWebFrame* frame)
{
    bridge->attach(frame);
}

void BackOfficeTabWidget::keepBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame)
{
    // The key is the index at binding time and does not follow a tab that moves later. The
    // QPointer reads as null once the bridge is deleted.
    m_boundBridges.insert(index, bridge);
    bridge->bindFrame(frame);
}

void BackOfficeTabWidget::populateBridge(int index)
{
    if (BackOfficeBridge* bridge = m_boundBridges.value(index))
        bridge->populate();
}
