#pragma once

#include "quality/QualitySideWidget.h"

class ChatQualityCheckerTabWidget;

// The quality checker's side of the quality page: "quality chatsession", "query leavemsg"
// and "query qualitycheck" over the checker's pages.
class ChatQualityCheckerWidget : public QualitySideWidget {
    Q_OBJECT

public:
    explicit ChatQualityCheckerWidget(QWidget* parent = nullptr);

    void refreshWebPages();
    ChatQualityCheckerTabWidget* tabWidget() const { return m_tabWidget; }

private slots:
    void slotChatSessionButtonClicked();
    void slotLeaveMsgButtonClicked();
    void slotCheckRecordsButtonClicked();

private:
    ChatQualityCheckerWidget(ChatQualityCheckerTabWidget* tabWidget, QWidget* parent);

    ChatQualityCheckerTabWidget* m_tabWidget = nullptr;
};
