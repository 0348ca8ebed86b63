/*
 * Stacks the checker's and the agent's widgets and switches between them with two buttons. A click
 * goes to a slot that sets both the visible page and the checked state of the two buttons, while a
 * reported role type is passed with the same stack and buttons to applyPageRoleRule.
 */
#include "ChatQualityCheckWidget.h"

#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityAgentWidget.h"
#include "quality/ChatQualityCheckerWidget.h"
#include "quality/PageRoleRule.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

ChatQualityCheckWidget::ChatQualityCheckWidget(QWidget* parent)
    : QWidget(parent)
    , m_checkerButton(new QPushButton(tr("checker")))
    , m_agentButton(new QPushButton(tr("agent")))
    , m_stack(new QStackedWidget)
    , m_agentWidget(new ChatQualityAgentWidget)
    , m_checkerWidget(new ChatQualityCheckerWidget)
{
    m_checkerButton->setObjectName(QStringLiteral("checkerButton"));
    m_agentButton->setObjectName(QStringLiteral("agentButton"));
    m_checkerButton->setCheckable(true);
    m_agentButton->setCheckable(true);
    // The order fixes the indexes used below: 0 is the checker's side and 1 the agent's, whatever
    // order the members are made in.
    m_stack->addWidget(m_checkerWidget);
    m_stack->addWidget(m_agentWidget);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_checkerButton);
    buttons->addWidget(m_agentButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_stack);

    connect(m_checkerButton, &QPushButton::clicked, this, &ChatQualityCheckWidget::slotCheckerButtonClicked);
    connect(m_agentButton, &QPushButton::clicked, this, &ChatQualityCheckWidget::slotAgentButtonClicked);
    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatQualityCheckWidget::slotRoleType);
}

int ChatQualityCheckWidget::currentSide() const
{
    return m_stack->currentIndex();
}

void ChatQualityCheckWidget::refreshWebPages()
{
    m_checkerWidget->refreshWebPages();
    m_agentWidget->refreshWebPages();
}

void ChatQualityCheckWidget::slotCheckerButtonClicked()
{
    m_stack->setCurrentIndex(0);
    // A click toggles a checkable button, so clicking the side already shown would uncheck it;
    // setting both states restores the pair. setChecked does not emit clicked, so the slots do not
    // call each other.
    m_checkerButton->setChecked(true);
    m_agentButton->setChecked(false);
}

void ChatQualityCheckWidget::slotAgentButtonClicked()
{
    m_stack->setCurrentIndex(1);
    m_checkerButton->setChecked(false);
    m_agentButton->setChecked(true);
}

void ChatQualityCheckWidget::slotRoleType(const QString& roleType)
{
    // The buttons are listed in the order of the stack's pages, checker first.
    applyPageRoleRule(roleType, m_stack, {m_checkerButton, m_agentButton});
}
