#pragma once

#include "quality/QualitySideWidget.h"

class ChatQualityAgentTabWidget;

// The agent's side of the quality page: "query chatsession", "query leavemsg" and
// "query qualitycheck" over the agent's pages.
class ChatQualityAgentWidget : public QualitySideWidget {
    Q_OBJECT

public:
    explicit ChatQualityAgentWidget(QWidget* parent = nullptr);

    void refreshWebPages();
    ChatQualityAgentTabWidget* tabWidget() const { return m_tabWidget; }

private slots:
    void slotChatSessionButtonClicked();
    void slotLeaveMsgButtonClicked();
    void slotQualityCheckRecordButtonClicked();

private:
    ChatQualityAgentWidget(ChatQualityAgentTabWidget* tabWidget, QWidget* parent);

    ChatQualityAgentTabWidget* m_tabWidget = nullptr;
};
