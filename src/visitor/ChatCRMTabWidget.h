#pragma once

#include "composer/BackOfficeTabWidget.h"

// The CRM page's tabs: tab 0 "chatEvaluate" ("crmchatevaluation"), tab 1 "searchCRM"
// ("crmcrm"), tab 2 "blocked" ("crmblocked"), each a `ChatCRMTabView`, under a
// `ChatCRMTabBar`. A loader builds its page's address now, loads it (every call loads
// again) and then shows its tab; nothing loads while the workgroup identity is unknown. A tab
// chosen by hand whose page was never loaded loads it; a loaded page is not loaded again.
class ChatCRMTabWidget : public BackOfficeTabWidget {
    Q_OBJECT

public:
    explicit ChatCRMTabWidget(QWidget* parent = nullptr);

    void loadChatEvaluatePage();
    void loadSearchCRMPage();
    void loadBlockedPage();

private:
    void loadAndShow(int index);
    void showChosenTab(int index);
};
