#pragma once

#include "quality/ChatStatsGroupTabWidget.h"

// The six group tab widgets of the statistics page: the customer-location (CRM),
// chat-session and agent groups of the administrators' and the agents' sets.

class ChatStatsAdminCRMTabWidget : public ChatStatsGroupTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAdminCRMTabWidget(QWidget* parent = nullptr);
    // Loads the customer-location page again (`loadPage(0)`).
    void refreshWebPages();
};

class ChatStatsAdminChatSessionTabWidget : public ChatStatsGroupTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAdminChatSessionTabWidget(QWidget* parent = nullptr);
};

class ChatStatsAdminAgentTabWidget : public ChatStatsGroupTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAdminAgentTabWidget(QWidget* parent = nullptr);
};

class ChatStatsAgentCRMTabWidget : public ChatStatsGroupTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAgentCRMTabWidget(QWidget* parent = nullptr);
    // Loads the customer-location page again (`loadPage(0)`).
    void refreshWebPages();
};

class ChatStatsAgentChatSessionTabWidget : public ChatStatsGroupTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAgentChatSessionTabWidget(QWidget* parent = nullptr);
};

class ChatStatsAgentAgentTabWidget : public ChatStatsGroupTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAgentAgentTabWidget(QWidget* parent = nullptr);
};
