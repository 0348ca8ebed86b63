/*
 * Declares view classes that differ in their group, the tab widget they make and the slots they
 * connect, while the buttons, the layout and the loading sit in the base class. `Q_OBJECT` serves
 * more than the slots here: the class name it records is the translation context of the button
 * texts, so renaming a class separates it from its translations.
 */
#pragma once

#include "quality/ChatStatsTabView.h"

// The six tab views of the statistics page (one per group and set). Each button's slot
// loads the page of its index in the group tab widget.

class ChatStatsAdminCRMTabView : public ChatStatsTabView {
    Q_OBJECT
public:
    explicit ChatStatsAdminCRMTabView(QWidget* parent = nullptr);
    // Loads the customer-location page again.
    void refreshWebPages();
private slots:
    void slotLocationPushButtonClicked();
};

class ChatStatsAdminChatSessionTabView : public ChatStatsTabView {
    Q_OBJECT
public:
    explicit ChatStatsAdminChatSessionTabView(QWidget* parent = nullptr);
private slots:
    // The slots stand in button order: subject 0, timestamp 1, evaluation 2.
    void slotSubjectPushButtonClicked();
    void slotTimestampPushButtonClicked();
    void slotEvaluatePushButtonClicked();
};

class ChatStatsAdminAgentTabView : public ChatStatsTabView {
    Q_OBJECT
public:
    explicit ChatStatsAdminAgentTabView(QWidget* parent = nullptr);
private slots:
    // The slots stand in button order, from the quality check at 0 to the agent rate at 4.
    void slotQualityCheckPushButtonClicked();
    void slotChatSessionCountPushButtonClicked();
    void slotChatSessionTimestampPushButtonClicked();
    void slotAgentCheckOnPushButtonClicked();
    void slotAgentRateButtonClicked();
};

// Has the same group and button as the administrators' view but its own tab widget class, to which
// `refreshWebPages` casts.
class ChatStatsAgentCRMTabView : public ChatStatsTabView {
    Q_OBJECT
public:
    explicit ChatStatsAgentCRMTabView(QWidget* parent = nullptr);
    // Loads the customer-location page again.
    void refreshWebPages();
private slots:
    void slotLocationPushButtonClicked();
};

class ChatStatsAgentChatSessionTabView : public ChatStatsTabView {
    Q_OBJECT
public:
    explicit ChatStatsAgentChatSessionTabView(QWidget* parent = nullptr);
private slots:
    void slotSubjectPushButtonClicked();
    void slotTimestampPushButtonClicked();
    void slotEvaluatePushButtonClicked();
};

class ChatStatsAgentAgentTabView : public ChatStatsTabView {
    Q_OBJECT
public:
    explicit ChatStatsAgentAgentTabView(QWidget* parent = nullptr);
private slots:
    void slotQualityCheckPushButtonClicked();
    void slotChatSessionCountPushButtonClicked();
    void slotChatSessionTimestampPushButtonClicked();
    void slotAgentCheckOnPushButtonClicked();
    void slotAgentRatePushButtonClicked();
};
