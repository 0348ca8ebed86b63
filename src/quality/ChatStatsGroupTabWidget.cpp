/*
 * Creates one page tab per row of a statistics group and loads a page on request.
 */
#include "ChatStatsGroupTabWidget.h"

#include "composer/BackOfficeTabView.h"

#include <QCoreApplication>

ChatStatsGroupTabWidget::ChatStatsGroupTabWidget(ChatStatsSet set, ChatStatsGroup group, const char* context,
                                                 QWidget* parent)
    : BackOfficeTabWidget(parent)
{
    const std::vector<ChatStatsRow>& rows = chatStatsRows(group);
    // Tab order must equal row order, because loadPage uses the same index for the tab and its
    // page.
    for (int index = 0; index < int(rows.size()); ++index)
        addPageTab(new BackOfficeTabView(chatStatsPageName(set, group, index)),
                   QCoreApplication::translate(context, rows[index].tabText));
}

void ChatStatsGroupTabWidget::loadPage(int index)
{
    setCurrentIndex(index);
    loadPageTab(index);
}
