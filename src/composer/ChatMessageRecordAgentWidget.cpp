/*
 * Joins the shared records tab to the application object: its signals become rows and counts, and
 * the base class's hooks become requests. queryAgents() starts the flow, the base class filters
 * the answers by visitor, and a click on a row comes back through the three hooks that take an
 * agent JID.
 */
#include "composer/ChatMessageRecordAgentWidget.h"

#include "composer/ChatMsgRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

// Column 1, the full JID, is the key, so two agents with the same user part on different hosts
// keep separate rows.
ChatMessageRecordAgentWidget::ChatMessageRecordAgentWidget(QWidget* parent)
    : ChatMessageRecordTab(parent, {tr("客服id"), tr("客服jid")}, 1, tr("all %1 msg, curpage %2/%3"))
{
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMessageRecordsAgent, this,
                &ChatMessageRecordAgentWidget::slotMessageRecordsAgent);
        connect(app, &SingleApplication::signalMessageRecordsCount, this,
                &ChatMessageRecordAgentWidget::slotMessageRecordsCount);
    }
}

void ChatMessageRecordAgentWidget::queryAgents(const QString& userjid)
{
    startQuery(userjid);
}

void ChatMessageRecordAgentWidget::slotMessageRecordsAgent(const QString& userjid, const QString& agentjid)
{
    addRow(userjid, {jidUserPart(agentjid), agentjid});
}

void ChatMessageRecordAgentWidget::slotMessageRecordsCount(const QString& userjid, const QString& agentjid,
                                                           const QString& count)
{
    takeCount(userjid, agentjid, count);
}

void ChatMessageRecordAgentWidget::sendQuery(const QString& userjid)
{
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMessageAgent(userjid);
}

void ChatMessageRecordAgentWidget::showRecordsOf(const QString& agentjid)
{
    // An empty JID comes here when the visitor changes; userJid() already names the new one by
    // then.
    browser()->showRecordsByAgent(userJid(), agentjid);
}

void ChatMessageRecordAgentWidget::sendRecordsRequest(const QString& agentjid, const QString& fromIndex)
{
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMessage(userJid(), agentjid, fromIndex);
}

void ChatMessageRecordAgentWidget::sendCountRequest(const QString& agentjid)
{
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMessageCount(userJid(), agentjid);
}
