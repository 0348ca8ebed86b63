#include "MainWindow.h"

#include "collab/ChatCooperTaskWidget.h"
#include "collab/ChatInternalWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "hub/PictureIcon.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityCheckWidget.h"
#include "quality/ChatStatsWidgets.h"
#include "shell/ChatWinWidget.h"
#include "visitor/ChatCRMWidget.h"
#include "visitor/ChatKnowledgeBaseWidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

// The main window's pages and page row, driven by one table.

// The seven pages in page order: the page button's name and slot, how the page is
// made (the CRM page has the window as parent, the others none until the stack
// takes them), and what switching to it does before the switch (the button's text
// reset) and after it (the page's refresh).
const std::array<MainWindow::PageRow, MainWindowPageCount> MainWindow::s_pageRows = {{
    {"chatWindowPageButton", &MainWindow::slotSwitchChatWindowButtonClicked,
     [](MainWindow& w) -> QWidget* { return w.m_chatWinWidget = new ChatWinWidget; },
     [](MainWindow& w) { w.m_pageButtons[ChatWindowPage]->setText(w.m_texts.chatWindowReset); }, nullptr},
    {"internalPageButton", &MainWindow::slotSwitchInternalChatButtonClicked,
     [](MainWindow& w) -> QWidget* { return w.m_chatInternalWidget = new ChatInternalWidget; },
     [](MainWindow& w) {
         w.m_internalUnreadCount = 0;
         w.m_pageButtons[InternalCollaborationPage]->setText(w.m_texts.pages[InternalCollaborationPage]);
     },
     nullptr},
    {"crmPageButton", &MainWindow::slotSwitchCRMButtonClicked,
     [](MainWindow& w) -> QWidget* { return w.m_chatCRMWidget = new ChatCRMWidget(&w); }, nullptr,
     [](MainWindow& w) { w.m_chatCRMWidget->slotChatEvaluateButtonClicked(); }},
    {"qualityCheckPageButton", &MainWindow::slotSwitchQualityCheckButtonClicked,
     [](MainWindow& w) -> QWidget* { return w.m_chatQualityCheckWidget = new ChatQualityCheckWidget; }, nullptr,
     [](MainWindow& w) { w.m_chatQualityCheckWidget->refreshWebPages(); }},
    {"cooperTaskPageButton", &MainWindow::slotSwitchCooperTaskButtonClicked,
     [](MainWindow& w) -> QWidget* { return w.m_chatCooperTaskWidget = new ChatCooperTaskWidget; }, nullptr,
     [](MainWindow& w) { w.m_chatCooperTaskWidget->refreshWebPages(); }},
    {"statsPageButton", &MainWindow::slotSwitchStatButtonClicked,
     [](MainWindow& w) -> QWidget* { return w.m_chatStatsWidgets = new ChatStatsWidgets; }, nullptr,
     [](MainWindow& w) { w.m_chatStatsWidgets->refreshWebPages(); }},
    {"knowledgeBasePageButton", &MainWindow::slotSwitchKnowledgebaseButtonClicked,
     [](MainWindow& w) -> QWidget* { return w.m_chatKnowledgeBaseWidget = new ChatKnowledgeBaseWidget; }, nullptr,
     nullptr},
}};

// The page row: the seven page buttons in page order, a stretch, the settings and
// quick-entrance buttons.
QHBoxLayout* MainWindow::buildPageRow()
{
    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(0);
    pageRow->setContentsMargins(0, 0, 0, 0);
    for (int page = 0; page < MainWindowPageCount; ++page) {
        m_pageButtons[page] = new QPushButton(m_texts.pages[page], this);
        m_pageButtons[page]->setProperty("pageButtonName", QString::fromLatin1(s_pageRows[page].buttonName));
        pageRow->addWidget(m_pageButtons[page]);
    }
    pageRow->addStretch();
    m_systemSettingsButton = new QPushButton(m_texts.systemSettings, this);
    m_quickEntranceButton = new QPushButton(m_texts.quickEntrance, this);
    pageRow->addWidget(m_systemSettingsButton);
    pageRow->addWidget(m_quickEntranceButton);
    auto* quickMenu = new QMenu(m_quickEntranceButton);
    quickMenu->setObjectName(QStringLiteral("menu"));
    m_quickHelpAction = quickMenu->addAction(pictureIcon(QStringLiteral(":/tools/help")), m_texts.help);
    m_quickEntranceButton->setMenu(quickMenu);
    m_feedbackAction = new QAction(pictureIcon(QStringLiteral(":/chat/face")), m_texts.feedbackChat, quickMenu);
    return pageRow;
}

// The stack holds an empty stand-in for each page until the page is made.
void MainWindow::buildPages()
{
    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("pageStack"));
    for (int page = 0; page < MainWindowPageCount; ++page)
        m_stackedWidget->addWidget(new QWidget);
    makePage(ChatWindowPage);
    m_stackedWidget->setCurrentIndex(ChatWindowPage);
}

// A page made after the login first hears what the hub told the pages meanwhile (the
// colleagues, the groups, who wrote, the role, the knowledge base), so it holds what it
// would hold had it been made with the window. Once every page is made, nothing more is kept.
void MainWindow::makePage(int page)
{
    if (m_pages[page])
        return;
    SingleApplication* app = appInstance();
    SessionBacklog* backlog = app ? app->backlog() : nullptr;
    {
        SessionBacklog::CatchUp catchUp(backlog && backlog->isKeeping() ? backlog : nullptr);
        m_pages[page] = s_pageRows[page].create(*this);
    }
    QWidget* standIn = m_stackedWidget->widget(page);
    const bool current = m_stackedWidget->currentIndex() == page;
    m_stackedWidget->insertWidget(page, m_pages[page]);
    m_stackedWidget->removeWidget(standIn);
    delete standIn;
    if (current)
        m_stackedWidget->setCurrentIndex(page);
    stopKeepingOnceAllMade();
}

// Nothing more is kept once every page the agent can open is made (a page whose button is
// hidden is never opened). Should the backlog fill first, the pages left are made now.
void MainWindow::stopKeepingOnceAllMade()
{
    SingleApplication* app = appInstance();
    SessionBacklog* backlog = app ? app->backlog() : nullptr;
    if (!backlog || !backlog->isKeeping())
        return;
    for (int page = 0; page < MainWindowPageCount; ++page)
        if (!m_pages[page] && !m_pageButtons[page]->isHidden())
            return;
    backlog->stopKeeping();
}

void MainWindow::makeRemainingPages()
{
    for (int page = 0; page < MainWindowPageCount; ++page)
        if (!m_pageButtons[page]->isHidden())
            makePage(page);
}

// A change of account: the pages made for the agent who left go, and are made again for the
// next agent when first opened, from what the hub tells the next session (the chat page
// empties itself). The title bar names nobody until the next agent connects. The window comes
// back on the chat page, its buttons unmarked (the windows the agent who left had open, the
// notice among them, close by themselves: AgentSessionWindow).
void MainWindow::slotAgentSessionEnded()
{
    for (int page = 0; page < MainWindowPageCount; ++page) {
        if (page == ChatWindowPage || !m_pages[page])
            continue;
        m_stackedWidget->insertWidget(page, new QWidget);
        m_stackedWidget->removeWidget(m_pages[page]);
        m_pages[page]->deleteLater();
        m_pages[page] = nullptr;
    }
    m_chatInternalWidget = nullptr;
    m_chatCRMWidget = nullptr;
    m_chatQualityCheckWidget = nullptr;
    m_chatCooperTaskWidget = nullptr;
    m_chatStatsWidgets = nullptr;
    m_chatKnowledgeBaseWidget = nullptr;
    m_internalUnreadCount = 0;
    m_pageButtons[InternalCollaborationPage]->setText(m_texts.pages[InternalCollaborationPage]);
    // The agent who left is no longer named in the title bar, nor its role in the status bar.
    m_titleAgent.clear();
    m_nameLabel->clear();
    m_roleLabel->clear();
    switchToPage(ChatWindowPage);
    if (SingleApplication* app = appInstance())
        app->backlog()->keepAgain();
}

QWidget* MainWindow::page(int page)
{
    makePage(page);
    return m_pages[page];
}

ChatInternalWidget* MainWindow::chatInternalWidget()
{
    makePage(InternalCollaborationPage);
    return m_chatInternalWidget;
}

int MainWindow::currentPage() const
{
    return m_stackedWidget->currentIndex();
}

void MainWindow::switchToPage(int page)
{
    makePage(page);
    const PageRow& row = s_pageRows[page];
    if (row.beforeSwitch)
        row.beforeSwitch(*this);
    for (int other = 0; other < MainWindowPageCount; ++other)
        m_pageButtons[other]->setChecked(other == page);
    m_stackedWidget->setCurrentIndex(page);
    if (row.afterSwitch)
        row.afterSwitch(*this);
}

// The page buttons' slots, entries of the page table.
void MainWindow::slotSwitchChatWindowButtonClicked()
{
    switchToPage(ChatWindowPage);
}
void MainWindow::slotSwitchInternalChatButtonClicked()
{
    switchToPage(InternalCollaborationPage);
}
void MainWindow::slotSwitchCRMButtonClicked()
{
    switchToPage(CrmPage);
}
void MainWindow::slotSwitchQualityCheckButtonClicked()
{
    switchToPage(QualityCheckPage);
}
void MainWindow::slotSwitchCooperTaskButtonClicked()
{
    switchToPage(CooperTaskPage);
}
void MainWindow::slotSwitchStatButtonClicked()
{
    switchToPage(StatsPage);
}
void MainWindow::slotSwitchKnowledgebaseButtonClicked()
{
    switchToPage(KnowledgeBasePage);
}
