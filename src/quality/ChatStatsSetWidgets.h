#pragma once

#include <QTabWidget>
#include <QWidget>

class ChatStatsAdminCRMTabView;
class ChatStatsAgentCRMTabView;

// The two sets of the statistics page: each set widget holds its set tab widget, whose
// tabs 0 to 2 are the set's customer-location, chat-session and agent tab views.

class ChatStatsAdminTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAdminTabWidget(QWidget* parent = nullptr);
    // Reloads the customer-location page, whichever tab is showing; the tab stays.
    void refreshWebPages();

private:
    ChatStatsAdminCRMTabView* m_crmTabView = nullptr;
};

class ChatStatsAgentTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit ChatStatsAgentTabWidget(QWidget* parent = nullptr);
    // Reloads the customer-location page, whichever tab is showing; the tab stays.
    void refreshWebPages();

private:
    ChatStatsAgentCRMTabView* m_crmTabView = nullptr;
};

class ChatStatsAdminWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatStatsAdminWidget(QWidget* parent = nullptr);
    void refreshWebPages();
    ChatStatsAdminTabWidget* tabWidget() const { return m_tabWidget; }

private:
    ChatStatsAdminTabWidget* m_tabWidget = nullptr;
};

class ChatStatsAgentWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatStatsAgentWidget(QWidget* parent = nullptr);
    void refreshWebPages();
    ChatStatsAgentTabWidget* tabWidget() const { return m_tabWidget; }

private:
    ChatStatsAgentTabWidget* m_tabWidget = nullptr;
};
