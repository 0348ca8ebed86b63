#include "ChatCRMTabWidget.h"

#include "visitor/ChatCRMTabBar.h"
#include "visitor/ChatCRMTabView.h"

#include "composer/BackOfficeTabView.h"

namespace {
enum CrmTab { ChatEvaluateTab = 0, SearchCRMTab = 1, BlockedTab = 2 };
}

ChatCRMTabWidget::ChatCRMTabWidget(QWidget* parent) : BackOfficeTabWidget(parent)
{
    const QString chatEvaluate = tr("chatEvaluate");
    const QString searchCRM = tr("searchCRM");
    const QString blocked = tr("blocked");
    setTabBar(new ChatCRMTabBar);
    addPageTab(new ChatCRMTabView(QStringLiteral("crmchatevaluation")), chatEvaluate);
    addPageTab(new ChatCRMTabView(QStringLiteral("crmcrm")), searchCRM);
    addPageTab(new ChatCRMTabView(QStringLiteral("crmblocked")), blocked);
    setCurrentIndex(ChatEvaluateTab);
    // A tab chosen by hand shows its page: one never loaded loads now (the three pages are not
    // loaded at construction, which comes before the workgroup identity); a loaded one stays.
    connect(this, &QTabWidget::currentChanged, this, &ChatCRMTabWidget::showChosenTab);
}

void ChatCRMTabWidget::showChosenTab(int index)
{
    const BackOfficeTabView* tab = pageTab(index);
    if (tab && !tab->webView())
        loadPageTab(index);
}

void ChatCRMTabWidget::loadChatEvaluatePage()
{
    loadAndShow(ChatEvaluateTab);
}

void ChatCRMTabWidget::loadSearchCRMPage()
{
    loadAndShow(SearchCRMTab);
}

void ChatCRMTabWidget::loadBlockedPage()
{
    loadAndShow(BlockedTab);
}

void ChatCRMTabWidget::loadAndShow(int index)
{
    loadPageTab(index);
    setCurrentIndex(index);
}
