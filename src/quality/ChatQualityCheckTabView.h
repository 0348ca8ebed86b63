#pragma once

#include "composer/BackOfficeTabView.h"

// One quality-check tab: the place of one `ChatQualityCheckWebView`, made on the tab's
// first load.
class ChatQualityCheckTabView : public BackOfficeTabView {
    Q_OBJECT

public:
    explicit ChatQualityCheckTabView(const QString& pageName, QWidget* parent = nullptr);

protected:
    QWebView* createWebView() override;
};
