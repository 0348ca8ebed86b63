/*
 * Turns calls from scripts in the back-office pages into check windows. createBridge connects a
 * page's script object to the slots here; a slot has the visitor's values turned into a JID and,
 * if that is not empty, opens the matching window. Both windows are made on demand and reused, so
 * a new call replaces what its window showed. A confirmed check comes back through the application
 * object and loads two of the pages again.
 */
#include "ChatQualityCheckerTabWidget.h"

#include "hub/SingleApplication.h"
#include "quality/ChatQualityCheckerCheckLeavemsgWindow.h"
#include "quality/ChatQualityCheckerCheckSessionDialog.h"
#include "quality/ChatQualityCheckerTabBar.h"
#include "quality/QualityCheckerBridge.h"

namespace {
// Names and tab titles are matched by position with the list in the constructor, so both must be
// reordered together.
const QString kPages[3] = {QStringLiteral("checkerquerychatsessions"), QStringLiteral("checkerqueryleavemsg"),
                           QStringLiteral("checkerqueryqualitychecker")};
}

ChatQualityCheckerTabWidget::ChatQualityCheckerTabWidget(QWidget* parent)
    : QualityPagesTabWidget(new ChatQualityCheckerTabBar, kPages,
                            {tr("query chatsession"), tr("query leavemsg"), tr("query qualitycheck")}, parent)
{
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalQualityCheckSubmitResults, this,
                &ChatQualityCheckerTabWidget::slotQualityCheckSubmitResults);
}

// Defined here because the unique_ptr members need the complete window types to delete them, and
// the header only declares those types.
ChatQualityCheckerTabWidget::~ChatQualityCheckerTabWidget() = default;

ChatQualityCheckerCheckSessionDialog* ChatQualityCheckerTabWidget::checkSessionDialog()
{
    // The window has two owners, the unique_ptr and its Qt parent. That does not delete it twice:
    // members are destroyed before the QWidget base, and a deleted child removes itself from its
    // parent's list.
    if (!m_checkSessionDialog)
        m_checkSessionDialog = std::make_unique<ChatQualityCheckerCheckSessionDialog>(this);
    return m_checkSessionDialog.get();
}

ChatQualityCheckerCheckLeavemsgWindow* ChatQualityCheckerTabWidget::checkLeavemsgWindow()
{
    if (!m_checkLeavemsgWindow)
        m_checkLeavemsgWindow = std::make_unique<ChatQualityCheckerCheckLeavemsgWindow>(this);
    return m_checkLeavemsgWindow.get();
}

// The index and the view are ignored, since the pages all get the same kind of bridge. Each call
// makes a new one without a parent, so its lifetime is up to the caller.
BackOfficeBridge* ChatQualityCheckerTabWidget::createBridge(int, QWebView*)
{
    using W = ChatQualityCheckerTabWidget;
    auto* bridge = new QualityCheckerBridge;
    connect(bridge, &QualityCheckerBridge::signalCallChatSessionFromJavascript, this,
            &W::slotCallChatSessionFromJavascript);
    connect(bridge, &QualityCheckerBridge::signalCallQualityCheckFromJavascript, this,
            &W::slotCallQualityCheckFromJavascript);
    connect(bridge, &QualityCheckerBridge::signalCallViewQualityCheckFromJavascript, this,
            &W::slotCallViewQualityCheckFromJavascript);
    connect(bridge, &QualityCheckerBridge::signalCallLeaveMesssageFromJavascript, this,
            &W::slotCallLeaveMesssageFromJavascript);
    return bridge;
}

void ChatQualityCheckerTabWidget::slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                                                    const QString& chatsessionid)
{
    // An empty JID means the call was refused. It is tested before checkSessionDialog() is called,
    // so a refused call does not even create the window.
    const QString jid = acceptedVisitor("check of a session", username, fromclient, chatsessionid);
    if (!jid.isEmpty())
        checkSessionDialog()->openForSession(jid, chatsessionid);
}

void ChatQualityCheckerTabWidget::slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                                     const QString& chatsessionid)
{
    // Both calls open the same form with "submit" usable; only the view call below opens it for
    // reading.
    slotCallChatSessionFromJavascript(username, fromclient, chatsessionid);
}

void ChatQualityCheckerTabWidget::slotCallViewQualityCheckFromJavascript(const QString& username,
                                                                         const QString& fromclient,
                                                                         const QString& chatsessionid)
{
    // Viewing shares the dialog with checking, so it replaces the session the dialog held, along
    // with any remark not yet submitted.
    const QString jid = acceptedVisitor("view of a check", username, fromclient, chatsessionid);
    if (!jid.isEmpty())
        checkSessionDialog()->openForView(jid, chatsessionid);
}

void ChatQualityCheckerTabWidget::slotCallLeaveMesssageFromJavascript(const QString& username,
                                                                      const QString& fromclient,
                                                                      const QString& chatsessionid,
                                                                      const QString& content,
                                                                      const QString& createtimestamp)
{
    // The session id does double duty: it is checked here together with the visitor and later
    // selects the replies the window asks for. The content and time are passed on as the page gave
    // them.
    const QString jid = acceptedVisitor("check of a leave-message", username, fromclient, chatsessionid);
    if (!jid.isEmpty())
        checkLeavemsgWindow()->openForLeaveMessage(jid, chatsessionid, content, createtimestamp);
}

void ChatQualityCheckerTabWidget::slotQualityCheckSubmitResults(const QString& sessionId)
{
    // Whole pages are loaded again, so it makes no difference which session was confirmed.
    Q_UNUSED(sessionId)
    loadPageTab(ChatSessionTab);
    loadPageTab(LeaveMessageTab);
}
