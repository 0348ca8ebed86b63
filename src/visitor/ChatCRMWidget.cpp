/*
 * Stacks a row of three flat buttons above the tab widget and ties each button to one page. A
 * click runs the matching slot, which has the tab widget load that page and then bring its tab
 * forward, so clicking the button of the page already shown loads it again.
 */
#include "ChatCRMWidget.h"

#include "visitor/ChatCRMTabWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ChatCRMWidget::ChatCRMWidget(QWidget* parent)
    : QWidget(parent)
    , m_chatEvaluateButton(new QPushButton(tr("chatEvaluate")))
    , m_searchCRMButton(new QPushButton(tr("searchCRM")))
    , m_blockedButton(new QPushButton(tr("Blocked")))
    , m_tabWidget(new ChatCRMTabWidget)
{
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_chatEvaluateButton, m_searchCRMButton, m_blockedButton}) {
        button->setFlat(true);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    // This layout belongs to the widget, so whatever is added to it, nested row included, becomes
    // the widget's child; the buttons and tabs were created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_tabWidget);

    connect(m_chatEvaluateButton, &QPushButton::clicked, this, &ChatCRMWidget::slotChatEvaluateButtonClicked);
    connect(m_searchCRMButton, &QPushButton::clicked, this, &ChatCRMWidget::slotSearchCRMButtonClicked);
    connect(m_blockedButton, &QPushButton::clicked, this, &ChatCRMWidget::slotBlockedButtonClicked);
}

void ChatCRMWidget::slotChatEvaluateButtonClicked()
{
    m_tabWidget->loadChatEvaluatePage();
}

void ChatCRMWidget::slotSearchCRMButtonClicked()
{
    m_tabWidget->loadSearchCRMPage();
}

void ChatCRMWidget::slotBlockedButtonClicked()
{
    m_tabWidget->loadBlockedPage();
}
