#pragma once

#include "composer/BackOfficeTabView.h"

// One CRM tab: the place of one `ChatCRMWebView`, made on the tab's first load.
class ChatCRMTabView : public BackOfficeTabView {
    Q_OBJECT

public:
    explicit ChatCRMTabView(const QString& pageName, QWidget* parent = nullptr);

protected:
    QWebView* createWebView() override;
};
