/*
 * Sets up three page tabs and ties each tab index to its page, its loader and its script-object
 * slot. The Tab values serve as indexes throughout, so the constructor's arrays, kPopulate and the
 * enum must agree in order. acceptedVisitor() stands apart: it turns the visitor a page names into
 * a full JID, or into an empty string when the call must be refused.
 */
#include "QualityPagesTabWidget.h"

#include "composer/BackOfficeBridge.h"
#include "composer/BackOfficeLogging.h"
#include "composer/BridgeArgument.h"
#include "quality/ChatQualityCheckTabView.h"
#include "storage/Settings.h"

#include <QTabBar>
#include <QWebFrame>

QualityPagesTabWidget::QualityPagesTabWidget(QTabBar* tabBar, const QString (&pageNames)[3], const QString (&texts)[3],
                                             QWidget* parent)
    : BackOfficeTabWidget(parent)
{
    // Must come before the first tab is added; QTabWidget does not support replacing the bar
    // afterwards.
    setTabBar(tabBar);
    for (int tab = 0; tab < 3; ++tab)
        addPageTab(new ChatQualityCheckTabView(pageNames[tab]), texts[tab]);
}

void QualityPagesTabWidget::loadChatSessionPage()
{
    loadAndShow(ChatSessionTab);
}

void QualityPagesTabWidget::loadLeaveMessagePage()
{
    loadAndShow(LeaveMessageTab);
}

void QualityPagesTabWidget::loadQualityCheckPage()
{
    loadAndShow(QualityCheckTab);
}

void QualityPagesTabWidget::refreshWebPages()
{
    // Calls loadPageTab() directly rather than loadAndShow(), so the tab the user is looking at
    // stays in front.
    for (int tab = ChatSessionTab; tab <= QualityCheckTab; ++tab)
        loadPageTab(tab);
}

void QualityPagesTabWidget::bindBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame)
{
    using Populate = void (QualityPagesTabWidget::*)();
    // The slots take no argument, so each tab needs its own to tell populateBridge() which index
    // is meant.
    static constexpr Populate kPopulate[3] = {&QualityPagesTabWidget::slotPopulateChatSessionJavaScriptWindowObject,
                                              &QualityPagesTabWidget::slotPopulateLeaveMessageJavaScriptWindowObject,
                                              &QualityPagesTabWidget::slotPopulateQualityCheckJavaScriptWindowObject};
    // Tabs beyond the three pages take the base class's way; without this check their index would
    // read past the end of kPopulate.
    if (index < ChatSessionTab || index > QualityCheckTab) {
        BackOfficeTabWidget::bindBridge(index, bridge, frame);
        return;
    }
    bindBridgeThrough(index, bridge, frame, kPopulate[index]);
}

void QualityPagesTabWidget::slotPopulateChatSessionJavaScriptWindowObject()
{
    populateBridge(ChatSessionTab);
}

void QualityPagesTabWidget::slotPopulateLeaveMessageJavaScriptWindowObject()
{
    populateBridge(LeaveMessageTab);
}

void QualityPagesTabWidget::slotPopulateQualityCheckJavaScriptWindowObject()
{
    populateBridge(QualityCheckTab);
}

void QualityPagesTabWidget::loadAndShow(int index)
{
    loadPageTab(index);
    setCurrentIndex(index);
}

QString QualityPagesTabWidget::acceptedVisitor(const char* what, const QString& username, const QString& fromclient,
                                               const QString& sessionid)
{
    // The domain text has to bring its own "@", as none is added below. A text shorter than two
    // characters, such as a lone "@", counts as no domain and refuses the call.
    const QString atDomain = atGlooxDomain();
    if (!BridgeArgument{BridgeValue::VisitorName, username}.isValid() ||
        !BridgeArgument{BridgeValue::ClientName, fromclient}.isValid() ||
        !BridgeArgument{BridgeValue::Id, sessionid}.isValid() || atDomain.size() < 2) {
        // Logs the name of the call only, not the values the page passed.
        qCDebug(backOffice) << what << "refused: no valid visitor or session";
        return QString();
    }
    return username + atDomain + QLatin1Char('/') + fromclient;
}
