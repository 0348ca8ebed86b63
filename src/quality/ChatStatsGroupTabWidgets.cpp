/*
 * Gives each statistics tab widget its fixed set and group and leaves tab building and page
 * loading to ChatStatsGroupTabWidget.
 */
#include "ChatStatsGroupTabWidgets.h"

// The class name serves as the translation context for the tab texts. staticMetaObject is static,
// so it can be read before the base is constructed; each class needs its own Q_OBJECT, or the
// inherited name would be used.
ChatStatsAdminCRMTabWidget::ChatStatsAdminCRMTabWidget(QWidget* parent)
    : ChatStatsGroupTabWidget(ChatStatsSet::Admin, ChatStatsGroup::Crm, staticMetaObject.className(), parent)
{
}

void ChatStatsAdminCRMTabWidget::refreshWebPages()
{
    loadPage(0);
}

ChatStatsAdminChatSessionTabWidget::ChatStatsAdminChatSessionTabWidget(QWidget* parent)
    : ChatStatsGroupTabWidget(ChatStatsSet::Admin, ChatStatsGroup::ChatSession, staticMetaObject.className(), parent)
{
}

ChatStatsAdminAgentTabWidget::ChatStatsAdminAgentTabWidget(QWidget* parent)
    : ChatStatsGroupTabWidget(ChatStatsSet::Admin, ChatStatsGroup::Agent, staticMetaObject.className(), parent)
{
}

ChatStatsAgentCRMTabWidget::ChatStatsAgentCRMTabWidget(QWidget* parent)
    : ChatStatsGroupTabWidget(ChatStatsSet::Agent, ChatStatsGroup::Crm, staticMetaObject.className(), parent)
{
}

void ChatStatsAgentCRMTabWidget::refreshWebPages()
{
    // Loads the first tab and makes it current, whichever tab was showing.
    loadPage(0);
}

ChatStatsAgentChatSessionTabWidget::ChatStatsAgentChatSessionTabWidget(QWidget* parent)
    : ChatStatsGroupTabWidget(ChatStatsSet::Agent, ChatStatsGroup::ChatSession, staticMetaObject.className(), parent)
{
}

ChatStatsAgentAgentTabWidget::ChatStatsAgentAgentTabWidget(QWidget* parent)
    : ChatStatsGroupTabWidget(ChatStatsSet::Agent, ChatStatsGroup::Agent, staticMetaObject.className(), parent)
{
}
