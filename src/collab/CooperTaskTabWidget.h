#pragma once

#include "composer/BackOfficeTabWidget.h"

#include <memory>

class ChatCooperationTaskAnswerDialog;

// One side of the cooperation-task page: its undone-task page (tab 0, "undone task") and its
// done-task page (tab 1, "done task"), and the side's answer dialog (made on the first call).
// The pages' script ("queryAgentWidget", `CooperationTaskBridge`) opens a task in the dialog:
// an undone task for answering, a done one for reading. An answer sent reloads this side's
// undone page.
class CooperTaskTabWidget : public BackOfficeTabWidget {
    Q_OBJECT
public:
    enum Tab { UndoneTab = 0, DoneTab = 1 };

    CooperTaskTabWidget(const QString& undonePage, const QString& donePage, QWidget* parent = nullptr);
    ~CooperTaskTabWidget() override;

    void loadUndonePage();
    void loadDonePage();

    ChatCooperationTaskAnswerDialog* madeAnswerDialog() const { return m_answerDialog.get(); }

public slots:
    void slotCallUndoneCooperFromJavascript(const QString& id, const QString& usernumber, const QString& problemtype,
                                            const QString& cooperator, const QString& emergency,
                                            const QString& endtimestamp, const QString& description,
                                            const QString& reply);
    void slotCallDoneCooperFromJavascript(const QString& id, const QString& usernumber, const QString& problemtype,
                                          const QString& cooperator, const QString& emergency,
                                          const QString& endtimestamp, const QString& description,
                                          const QString& reply);
    void slotRefreshCoopAnswer();
    // A new document in the undone or done page's main frame: the tab's bridge gives it the
    // script object "queryAgentWidget" (when it comes from the back office).
    void slotPopulateUndoneCooperJavaScriptWindowObject();
    void slotPopulateDoneCooperJavaScriptWindowObject();

protected:
    BackOfficeBridge* createBridge(int index, QWebView* view) override;
    void bindBridge(int index, BackOfficeBridge* bridge, QWebFrame* frame) override;

private:
    ChatCooperationTaskAnswerDialog* answerDialog();

    std::unique_ptr<ChatCooperationTaskAnswerDialog> m_answerDialog;
};
