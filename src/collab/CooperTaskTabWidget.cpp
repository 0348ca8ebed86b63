/*
 * Joins two task pages with one answer dialog. A call from a page's script reaches the tab's
 * bridge, which emits a signal; the slot connected in createBridge then fills the dialog. When the
 * dialog reports a sent answer, the undone page is loaded again. The tab indexes tie the pages,
 * the load calls and the bridge binding together.
 */
#include "collab/CooperTaskTabWidget.h"

#include "collab/ChatCooperationTaskAnswerDialog.h"
#include "collab/CooperationTaskBridge.h"
#include "composer/BackOfficeTabView.h"

CooperTaskTabWidget::CooperTaskTabWidget(const QString& undonePage, const QString& donePage, QWidget* parent)
    : BackOfficeTabWidget(parent)
{
    // The order of these two calls gives the pages the indexes that UndoneTab (0) and DoneTab (1)
    // name; swapping them would make every load and binding address the wrong page.
    addPageTab(new BackOfficeTabView(undonePage), tr("undone task"));
    addPageTab(new BackOfficeTabView(donePage), tr("done task"));
}

// Defined here, where the dialog's full type is included, because the unique_ptr member cannot
// delete a type that is only declared forward.
CooperTaskTabWidget::~CooperTaskTabWidget() = default;

// Both tabs get the same kind of bridge with both signals connected, so the script's choice of
// method, not the tab it runs in, decides how a task opens.
BackOfficeBridge* CooperTaskTabWidget::createBridge(int, QWebView*)
{
    using W = CooperTaskTabWidget;
    auto* bridge = new CooperationTaskBridge;
    connect(bridge, &CooperationTaskBridge::signalCallUndoneCooperFromJavascript, this,
            &W::slotCallUndoneCooperFromJavascript);
    connect(bridge, &CooperationTaskBridge::signalCallDoneCooperFromJavascript, this,
            &W::slotCallDoneCooperFromJavascript);
    return bridge;
}

// Connecting only on creation keeps it to one reload for each refresh signal. The unique_ptr
// member is destroyed before the QWidget base deletes its children, so having this widget as
// parent as well does not delete the dialog twice.
ChatCooperationTaskAnswerDialog* CooperTaskTabWidget::answerDialog()
{
    if (!m_answerDialog) {
        m_answerDialog = std::make_unique<ChatCooperationTaskAnswerDialog>(this);
        connect(m_answerDialog.get(), &ChatCooperationTaskAnswerDialog::signalRefreshCoopAnswer, this,
                &CooperTaskTabWidget::slotRefreshCoopAnswer);
    }
    return m_answerDialog.get();
}

void CooperTaskTabWidget::loadUndonePage()
{
    loadPageTab(UndoneTab);
    setCurrentIndex(UndoneTab);
}

void CooperTaskTabWidget::loadDonePage()
{
    loadPageTab(DoneTab);
    setCurrentIndex(DoneTab);
}

void CooperTaskTabWidget::slotCallUndoneCooperFromJavascript(const QString& id, const QString& usernumber,
                                                             const QString& problemtype, const QString& cooperator,
                                                             const QString& emergency, const QString& endtimestamp,
                                                             const QString& description, const QString& reply)
{
    answerDialog()->showUndoneTask(id, usernumber, problemtype, cooperator, emergency, endtimestamp, description,
                                   reply);
}

void CooperTaskTabWidget::slotCallDoneCooperFromJavascript(const QString& id, const QString& usernumber,
                                                           const QString& problemtype, const QString& cooperator,
                                                           const QString& emergency, const QString& endtimestamp,
                                                           const QString& description, const QString& reply)
{
    answerDialog()->showDoneTask(id, usernumber, problemtype, cooperator, emergency, endtimestamp, description, reply);
}

void CooperTaskTabWidget::bindBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame)
{
    // The populate slots take no argument, so each tab needs its own slot to name its index; any
    // other index falls back to the base class.
    if (index == UndoneTab)
        bindBridgeThrough(index, bridge, frame, &CooperTaskTabWidget::slotPopulateUndoneCooperJavaScriptWindowObject);
    else if (index == DoneTab)
        bindBridgeThrough(index, bridge, frame, &CooperTaskTabWidget::slotPopulateDoneCooperJavaScriptWindowObject);
    else
        BackOfficeTabWidget::bindBridge(index, bridge, frame);
}

void CooperTaskTabWidget::slotPopulateUndoneCooperJavaScriptWindowObject()
{
    populateBridge(UndoneTab);
}

void CooperTaskTabWidget::slotPopulateDoneCooperJavaScriptWindowObject()
{
    populateBridge(DoneTab);
}

void CooperTaskTabWidget::slotRefreshCoopAnswer()
{
    // Leaves the current tab as it is, unlike loadUndonePage, and the done page keeps its content
    // until it is loaded again.
    loadPageTab(UndoneTab);
}
