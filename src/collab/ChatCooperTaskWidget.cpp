#include "collab/ChatCooperTaskWidget.h"

#include "collab/ChatCooperatorTaskWidget.h"
#include "collab/ChatMyCooperationTaskWidget.h"
#include "hub/PictureIcon.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

ChatCooperTaskWidget::ChatCooperTaskWidget(QWidget* parent)
    : QWidget(parent)
    , m_cooperatorButton(new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")), tr("cooperator"), this))
    , m_agentButton(new QPushButton(pictureIcon(QStringLiteral(":/tools/transfer")), tr("agent"), this))
    , m_stack(new QStackedWidget(this))
    , m_cooperatorWidget(new ChatCooperatorTaskWidget)
    , m_myCooperationWidget(new ChatMyCooperationTaskWidget)
{
    m_stack->addWidget(m_cooperatorWidget);
    m_stack->addWidget(m_myCooperationWidget);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cooperatorButton);
    buttons->addWidget(m_agentButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_stack);
    connect(m_cooperatorButton, &QPushButton::clicked, this, &ChatCooperTaskWidget::slotCooperatorButtonClicked);
    connect(m_agentButton, &QPushButton::clicked, this, &ChatCooperTaskWidget::slotMyCooperPushButtonClicked);
    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatCooperTaskWidget::slotRoleType);
}

void ChatCooperTaskWidget::refreshWebPages()
{
    m_cooperatorWidget->slotUndoneButtonClicked();
    m_myCooperationWidget->slotUndoneButtonClicked();
}

int ChatCooperTaskWidget::currentSide() const
{
    return m_stack->currentIndex();
}

void ChatCooperTaskWidget::slotCooperatorButtonClicked()
{
    m_stack->setCurrentIndex(0);
}

void ChatCooperTaskWidget::slotMyCooperPushButtonClicked()
{
    m_stack->setCurrentIndex(1);
}

void ChatCooperTaskWidget::slotRoleType(const QString& roleType)
{
    if (isDebug())
        return;
    m_cooperatorButton->hide();
    m_agentButton->hide();
    if (roleType == QLatin1String("0") || roleType == QLatin1String("1")) {
        m_stack->setCurrentIndex(1);
    } else if (roleType == QLatin1String("2") || roleType == QLatin1String("3") || roleType == QLatin1String("4")) {
        m_stack->setCurrentIndex(0);
    } else if (roleType == QLatin1String("5")) {
        m_cooperatorButton->show();
        m_agentButton->show();
    }
}
