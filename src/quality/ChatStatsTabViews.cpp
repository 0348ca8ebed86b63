/*
 * Gives each group of each set its own view class, which supplies three things to the shared base:
 * the group whose rows become buttons, the class name for translating them, and a new tab widget
 * of the matching kind. The base constructor has made the buttons by the time a subclass body
 * connects them. A click then runs from the button to the slot and through `loadPage` to the tab
 * widget, so the numbers in `connectButton` and in the slot have to agree with the row order of
 * the table.
 */
#include "ChatStatsTabViews.h"

#include "quality/ChatStatsGroupTabWidgets.h"

// `staticMetaObject` is a static member, so the class name can be read before the base object
// exists. The tab widget made here gets its owner from the base's layout.
ChatStatsAdminCRMTabView::ChatStatsAdminCRMTabView(QWidget* parent)
    : ChatStatsTabView(ChatStatsGroup::Crm, staticMetaObject.className(), new ChatStatsAdminCRMTabWidget, parent)
{
    // The customer-location group has one row, so 0 is the only valid index; `connectButton` needs
    // an index within the button list.
    connectButton(0, &ChatStatsAdminCRMTabView::slotLocationPushButtonClicked);
}

void ChatStatsAdminCRMTabView::refreshWebPages()
{
    // The cast holds because the constructor passed a widget of exactly this class; change both
    // together.
    static_cast<ChatStatsAdminCRMTabWidget*>(groupTabWidget())->refreshWebPages();
}

void ChatStatsAdminCRMTabView::slotLocationPushButtonClicked()
{
    loadPage(0);
}

ChatStatsAdminChatSessionTabView::ChatStatsAdminChatSessionTabView(QWidget* parent)
    : ChatStatsTabView(ChatStatsGroup::ChatSession, staticMetaObject.className(),
                       new ChatStatsAdminChatSessionTabWidget, parent)
{
    connectButton(0, &ChatStatsAdminChatSessionTabView::slotSubjectPushButtonClicked);
    connectButton(1, &ChatStatsAdminChatSessionTabView::slotTimestampPushButtonClicked);
    // Index 2 is the last row of this group, the one with the page suffix "chatsessionevaluation".
    connectButton(2, &ChatStatsAdminChatSessionTabView::slotEvaluatePushButtonClicked);
}

void ChatStatsAdminChatSessionTabView::slotSubjectPushButtonClicked()
{
    loadPage(0);
}

void ChatStatsAdminChatSessionTabView::slotTimestampPushButtonClicked()
{
    loadPage(1);
}

void ChatStatsAdminChatSessionTabView::slotEvaluatePushButtonClicked()
{
    loadPage(2);
}

ChatStatsAdminAgentTabView::ChatStatsAdminAgentTabView(QWidget* parent)
    : ChatStatsTabView(ChatStatsGroup::Agent, staticMetaObject.className(), new ChatStatsAdminAgentTabWidget, parent)
{
    connectButton(0, &ChatStatsAdminAgentTabView::slotQualityCheckPushButtonClicked);
    connectButton(1, &ChatStatsAdminAgentTabView::slotChatSessionCountPushButtonClicked);
    connectButton(2, &ChatStatsAdminAgentTabView::slotChatSessionTimestampPushButtonClicked);
    connectButton(3, &ChatStatsAdminAgentTabView::slotAgentCheckOnPushButtonClicked);
    // This slot has no "Push" in its name, while its counterpart in the agents' view has.
    connectButton(4, &ChatStatsAdminAgentTabView::slotAgentRateButtonClicked);
}

void ChatStatsAdminAgentTabView::slotQualityCheckPushButtonClicked()
{
    loadPage(0);
}

void ChatStatsAdminAgentTabView::slotChatSessionCountPushButtonClicked()
{
    loadPage(1);
}

void ChatStatsAdminAgentTabView::slotChatSessionTimestampPushButtonClicked()
{
    loadPage(2);
}

void ChatStatsAdminAgentTabView::slotAgentCheckOnPushButtonClicked()
{
    loadPage(3);
}

void ChatStatsAdminAgentTabView::slotAgentRateButtonClicked()
{
    loadPage(4);
}

ChatStatsAgentCRMTabView::ChatStatsAgentCRMTabView(QWidget* parent)
    : ChatStatsTabView(ChatStatsGroup::Crm, staticMetaObject.className(), new ChatStatsAgentCRMTabWidget, parent)
{
    connectButton(0, &ChatStatsAgentCRMTabView::slotLocationPushButtonClicked);
}

void ChatStatsAgentCRMTabView::refreshWebPages()
{
    // This cast depends on the constructor above, which makes a `ChatStatsAgentCRMTabWidget`.
    static_cast<ChatStatsAgentCRMTabWidget*>(groupTabWidget())->refreshWebPages();
}

void ChatStatsAgentCRMTabView::slotLocationPushButtonClicked()
{
    loadPage(0);
}

ChatStatsAgentChatSessionTabView::ChatStatsAgentChatSessionTabView(QWidget* parent)
    : ChatStatsTabView(ChatStatsGroup::ChatSession, staticMetaObject.className(),
                       new ChatStatsAgentChatSessionTabWidget, parent)
{
    // Both sets use the same rows, so 0, 1 and 2 mean subject, timestamp and evaluation here as in
    // the administrators' view.
    connectButton(0, &ChatStatsAgentChatSessionTabView::slotSubjectPushButtonClicked);
    connectButton(1, &ChatStatsAgentChatSessionTabView::slotTimestampPushButtonClicked);
    connectButton(2, &ChatStatsAgentChatSessionTabView::slotEvaluatePushButtonClicked);
}

void ChatStatsAgentChatSessionTabView::slotSubjectPushButtonClicked()
{
    loadPage(0);
}

void ChatStatsAgentChatSessionTabView::slotTimestampPushButtonClicked()
{
    loadPage(1);
}

void ChatStatsAgentChatSessionTabView::slotEvaluatePushButtonClicked()
{
    loadPage(2);
}

ChatStatsAgentAgentTabView::ChatStatsAgentAgentTabView(QWidget* parent)
    : ChatStatsTabView(ChatStatsGroup::Agent, staticMetaObject.className(), new ChatStatsAgentAgentTabWidget, parent)
{
    // Five connections serve the five rows of the agent group; a row added to the table shows a
    // button that does nothing until it is connected here.
    connectButton(0, &ChatStatsAgentAgentTabView::slotQualityCheckPushButtonClicked);
    connectButton(1, &ChatStatsAgentAgentTabView::slotChatSessionCountPushButtonClicked);
    connectButton(2, &ChatStatsAgentAgentTabView::slotChatSessionTimestampPushButtonClicked);
    connectButton(3, &ChatStatsAgentAgentTabView::slotAgentCheckOnPushButtonClicked);
    connectButton(4, &ChatStatsAgentAgentTabView::slotAgentRatePushButtonClicked);
}

void ChatStatsAgentAgentTabView::slotQualityCheckPushButtonClicked()
{
    loadPage(0);
}

void ChatStatsAgentAgentTabView::slotChatSessionCountPushButtonClicked()
{
    loadPage(1);
}

void ChatStatsAgentAgentTabView::slotChatSessionTimestampPushButtonClicked()
{
    loadPage(2);
}

void ChatStatsAgentAgentTabView::slotAgentCheckOnPushButtonClicked()
{
    loadPage(3);
}

void ChatStatsAgentAgentTabView::slotAgentRatePushButtonClicked()
{
    loadPage(4);
}
