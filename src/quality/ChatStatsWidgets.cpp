/*
 * Puts the administrators' and the agents' statistics into one stack with a button for each. The
 * side that shows is changed by a button click or by a role signal, and both work on the stack's
 * current index. A refresh goes to both sets, the hidden one too.
 */
#include "ChatStatsWidgets.h"

#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "quality/ChatStatsSetWidgets.h"
#include "quality/PageRoleRule.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

ChatStatsWidgets::ChatStatsWidgets(QWidget* parent)
    : QWidget(parent)
    , m_adminStatsButton(new QPushButton(tr("admin stats")))
    , m_agentStatsButton(new QPushButton(tr("agent stats")))
    , m_stack(new QStackedWidget)
    , m_adminWidget(new ChatStatsAdminWidget)
    , m_agentWidget(new ChatStatsAgentWidget)
{
    m_adminStatsButton->setObjectName(QStringLiteral("adminStatsButton"));
    m_agentStatsButton->setObjectName(QStringLiteral("agentStatsButton"));
    // The order fixes the indexes that the button slots and the role rule use: administrators 0,
    // agents 1. The first widget added also becomes the current one, so index 0 shows until
    // something changes it.
    m_stack->addWidget(m_adminWidget);
    m_stack->addWidget(m_agentWidget);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_adminStatsButton);
    buttons->addWidget(m_agentStatsButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_stack);

    connect(m_adminStatsButton, &QPushButton::clicked, this, &ChatStatsWidgets::slotAdminStatsPushButtonClicked);
    connect(m_agentStatsButton, &QPushButton::clicked, this, &ChatStatsWidgets::slotAgentStatsPushButtonClicked);
    // Without an application object no role arrives, and both buttons stay visible.
    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatStatsWidgets::slotRoleType);
}

int ChatStatsWidgets::currentSet() const
{
    return m_stack->currentIndex();
}

void ChatStatsWidgets::refreshWebPages()
{
    m_adminWidget->refreshWebPages();
    m_agentWidget->refreshWebPages();
}

void ChatStatsWidgets::slotAdminStatsPushButtonClicked()
{
    m_stack->setCurrentIndex(0);
}

void ChatStatsWidgets::slotAgentStatsPushButtonClicked()
{
    m_stack->setCurrentIndex(1);
}

void ChatStatsWidgets::slotRoleType(const QString& roleType)
{
    applyPageRoleRule(roleType, m_stack, {m_adminStatsButton, m_agentStatsButton});
}
