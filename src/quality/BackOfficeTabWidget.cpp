/*
 * Ties the making of a tab's web view to the making of its script bridge. The tab's signal,
 * connected when the tab is added, leads to attachBridge, which asks the virtual createBridge for
 * an object and hands it to the view.
 */
#include "BackOfficeTabWidget.h"

#include "quality/BackOfficeBridge.h"
#include "quality/BackOfficeTabView.h"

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
    // The index is looked up when the view appears, so it still fits if tabs have moved since
    // addPageTab.
    BackOfficeBridge* bridge = createBridge(indexOf(tab), view);
    if (!bridge)
        return;
    bridge->setParent(view);
    bridge->attach(view->page()->mainFrame());
}
