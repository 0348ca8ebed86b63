/*
 * Fills the shared records tab with the visitor's chat sessions and answers its hooks with
 * per-session requests. querySessions() empties the table and asks; each session reported becomes
 * a row, and choosing one leads through the base class to a records request and a count request.
 * Without an application object nothing is connected or sent, so the table stays empty.
 */
#include "composer/ChatMessageRecordSessionWidget.h"

#include "composer/ChatMsgRecordsWidget.h"
#include "hub/SingleApplication.h"

// Column 2 is the key because one agent can appear in many sessions; only the session id tells the
// rows apart.
ChatMessageRecordSessionWidget::ChatMessageRecordSessionWidget(QWidget* parent)
    : ChatMessageRecordTab(parent, {tr("客服id"), tr("对话时间"), tr("会话id")}, 2, tr("all %1 msg, curpage %2/%3"))
{
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMessageSession, this,
                &ChatMessageRecordSessionWidget::slotMessageSession);
        connect(app, &SingleApplication::signalMessageSessionCount, this,
                &ChatMessageRecordSessionWidget::slotMessageSessionCount);
        // The answer to this tab's count request, which names the session as the agent.
        connect(app, &SingleApplication::signalMessageRecordsCount, this,
                &ChatMessageRecordSessionWidget::slotMessageSessionCount);
    }
}

void ChatMessageRecordSessionWidget::querySessions(const QString& userjid)
{
    startQuery(userjid);
}

void ChatMessageRecordSessionWidget::slotMessageSession(const QString& userjid, const QString& sessionid,
                                                        const QString& agentname, const QString& requesttime)
{
    addRow(userjid, {agentname, requesttime, sessionid});
}

// Serves both count signals. Replies to the agent tab's requests arrive here too, and takeCount()
// drops them because their key is an agent JID, not the chosen session id.
void ChatMessageRecordSessionWidget::slotMessageSessionCount(const QString& userjid, const QString& chatsessionid,
                                                             const QString& count)
{
    takeCount(userjid, chatsessionid, count);
}

void ChatMessageRecordSessionWidget::sendQuery(const QString& userjid)
{
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMessageSession(userjid);
}

void ChatMessageRecordSessionWidget::showRecordsOf(const QString& sessionid)
{
    browser()->showRecordsBySession(userJid(), sessionid);
}

void ChatMessageRecordSessionWidget::sendRecordsRequest(const QString& sessionid, const QString& fromIndex)
{
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMessageRecordSession(userJid(), sessionid, fromIndex);
}

void ChatMessageRecordSessionWidget::sendCountRequest(const QString& sessionid)
{
    // The server is asked with the agent count request, the session in the agent's place.
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMessageCount(userJid(), sessionid);
}
