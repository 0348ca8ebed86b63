/*
 * Places three buttons above a tab widget, each switching to a fixed page: 0 for unevaluated
 * chats, 1 for unread messages and 2 for all messages. The indexes must match the page order of
 * UnreadMessageTabWidget, so a page moved or inserted there means changing the slots here too.
 */
#include "chat/UnreadMessageDialog.h"

#include "chat/UnreadMessageTabWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

UnreadMessageDialog::UnreadMessageDialog(QWidget* parent) : ChatDialogWidget(parent)
{
    setDialogTitle(tr("message dialog"));
    resize(600, 700);
    m_unevaluatedButton = new QPushButton(tr("unevaluated chat"));
    m_unreadButton = new QPushButton(tr("unread message"));
    m_allButton = new QPushButton(tr("all message"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_unevaluatedButton, m_unreadButton, m_allButton})
        buttons->addWidget(button);
    buttons->addStretch();
    m_tabs = new UnreadMessageTabWidget;
    dialogLayout()->addLayout(buttons);
    // The stretch factor of 1 gives the tabs the spare height, while the button row keeps its own.
    dialogLayout()->addWidget(m_tabs, 1);
    connect(m_unevaluatedButton, &QPushButton::clicked, this, &UnreadMessageDialog::slotUnevaluatedButtonClicked);
    connect(m_unreadButton, &QPushButton::clicked, this, &UnreadMessageDialog::slotUnreadMessageButtonClicked);
    connect(m_allButton, &QPushButton::clicked, this, &UnreadMessageDialog::slotAllMessageButtonClicked);
}

void UnreadMessageDialog::slotUnevaluatedButtonClicked()
{
    m_tabs->setCurrentIndex(0);
}

void UnreadMessageDialog::slotUnreadMessageButtonClicked()
{
    m_tabs->setCurrentIndex(1);
}

void UnreadMessageDialog::slotAllMessageButtonClicked()
{
    m_tabs->setCurrentIndex(2);
}
