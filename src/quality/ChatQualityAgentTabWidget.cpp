/*
 * Turns calls from the back office's scripts into windows of the workstation. Each web view gets a
 * bridge whose four signals lead to slots here; a slot has the visitor accepted first and then
 * opens the matching dialog, made on first use and kept for later calls. The reply dialog reports
 * back through a signal, which reloads the leave-message page so that its list reflects the
 * answer.
 */
#include "ChatQualityAgentTabWidget.h"

#include "quality/ChatQualityAgentCheckRecordDialog.h"
#include "quality/ChatQualityAgentLeaveMessageReplyDialog.h"
#include "quality/ChatQualityAgentTabBar.h"
#include "quality/ChatQualityAgentViewSessionDetailDialog.h"
#include "quality/QualityAgentBridge.h"

namespace {
// The order must match the tab texts in the constructor below: "agentqueryleavemsg" is second, as
// is "query leavemsg".
const QString kPages[3] = {QStringLiteral("agentquerychatsessions"), QStringLiteral("agentqueryleavemsg"),
                           QStringLiteral("agentqueryqualitychecker")};
}

ChatQualityAgentTabWidget::ChatQualityAgentTabWidget(QWidget* parent)
    : QualityPagesTabWidget(new ChatQualityAgentTabBar, kPages,
                            {tr("query chatsession"), tr("query leavemsg"), tr("query qualitycheck")}, parent)
{
}

// Defined here, where the dialog classes are complete, as deleting them through unique_ptr
// requires. The dialogs go before the base class destructor deletes child widgets, and each leaves
// its parent's list, so none is deleted twice.
ChatQualityAgentTabWidget::~ChatQualityAgentTabWidget() = default;

// Creates the dialog on the first call and returns the same one afterwards, so a second session
// replaces the first in the same window.
ChatQualityAgentViewSessionDetailDialog* ChatQualityAgentTabWidget::sessionDetailDialog()
{
    if (!m_sessionDetailDialog)
        m_sessionDetailDialog = std::make_unique<ChatQualityAgentViewSessionDetailDialog>(this);
    return m_sessionDetailDialog.get();
}

ChatQualityAgentLeaveMessageReplyDialog* ChatQualityAgentTabWidget::leaveMessageReplyDialog()
{
    if (!m_leaveMessageReplyDialog) {
        m_leaveMessageReplyDialog = std::make_unique<ChatQualityAgentLeaveMessageReplyDialog>(this);
        // Connected inside the creation branch so that it happens once; repeated on each call, one
        // reply would reload the page several times.
        connect(m_leaveMessageReplyDialog.get(), &ChatQualityAgentLeaveMessageReplyDialog::signalRefreshLeaveMessage,
                this, &ChatQualityAgentTabWidget::slotRefreshLeaveMessage);
    }
    return m_leaveMessageReplyDialog.get();
}

ChatQualityAgentCheckRecordDialog* ChatQualityAgentTabWidget::checkRecordDialog()
{
    if (!m_checkRecordDialog)
        m_checkRecordDialog = std::make_unique<ChatQualityAgentCheckRecordDialog>(this);
    return m_checkRecordDialog.get();
}

// Ignores the index and the view, so the pages of each tab get the same set of calls. The bridge
// is returned without a parent; attachBridge in the base class gives it to the view.
BackOfficeBridge* ChatQualityAgentTabWidget::createBridge(int, QWebView*)
{
    using W = ChatQualityAgentTabWidget;
    auto* bridge = new QualityAgentBridge;
    connect(bridge, &QualityAgentBridge::signalCallChatSessionFromJavascript, this,
            &W::slotCallChatSessionFromJavascript);
    connect(bridge, &QualityAgentBridge::signalCallLeaveMesssageFromJavascript, this,
            &W::slotCallLeaveMesssageFromJavascript);
    connect(bridge, &QualityAgentBridge::signalCallLeaveMessageViewFromJavascript, this,
            &W::slotCallLeaveMessageViewFromJavascript);
    connect(bridge, &QualityAgentBridge::signalCallQualityCheckFromJavascript, this,
            &W::slotCallQualityCheckFromJavascript);
    return bridge;
}

void ChatQualityAgentTabWidget::slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                                                  const QString& chatsessionid)
{
    // An empty JID means the call was not accepted. It is dropped before the dialog is asked for,
    // so a refused call does not even create the window. The other three script slots follow the
    // same pattern, with their own text as the first argument.
    const QString jid = acceptedVisitor("session detail", username, fromclient, chatsessionid);
    if (!jid.isEmpty())
        sessionDetailDialog()->openForSession(jid, chatsessionid);
}

void ChatQualityAgentTabWidget::slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                                                    const QString& sessionid, const QString& timestamp,
                                                                    const QString& mobile, const QString& content,
                                                                    const QString& reply, const QString& agentname)
{
    const QString jid = acceptedVisitor("leave-message reply", username, fromclient, sessionid);
    // Shares one dialog with the view slot below, so opening a message for viewing replaces one
    // being answered, along with its draft.
    if (!jid.isEmpty())
        leaveMessageReplyDialog()->openForReply(jid, sessionid, timestamp, mobile, content, reply, agentname);
}

void ChatQualityAgentTabWidget::slotCallLeaveMessageViewFromJavascript(
    const QString& username, const QString& fromclient, const QString& sessionid, const QString& timestamp,
    const QString& mobile, const QString& content, const QString& reply, const QString& replycontent,
    const QString& agentname)
{
    const QString jid = acceptedVisitor("leave-message view", username, fromclient, sessionid);
    if (!jid.isEmpty())
        leaveMessageReplyDialog()->openForView(jid, sessionid, timestamp, mobile, content, reply, replycontent,
                                               agentname);
}

void ChatQualityAgentTabWidget::slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                                   const QString& chatsessionid)
{
    const QString jid = acceptedVisitor("check record", username, fromclient, chatsessionid);
    if (!jid.isEmpty())
        checkRecordDialog()->openForSession(jid, chatsessionid);
}

// Runs after a reply has been submitted. The page is loaded again in its own tab, and the tab the
// agent is on stays in front.
void ChatQualityAgentTabWidget::slotRefreshLeaveMessage()
{
    loadPageTab(LeaveMessageTab);
}
