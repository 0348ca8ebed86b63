/*
 * Puts three buttons in a row above the notice lists and turns each click into one call on the tab
 * widget, which does the loading and composing. What this widget decides for itself is whether the
 * send button shows, and that follows the role type the application announces.
 */
#include "collab/ChatNotificationWidget.h"

#include "collab/ChatNotificationTabWidget.h"
#include "hub/SessionBacklog.h"
#include "hub/SingleApplication.h"
#include "storage/Settings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ChatNotificationWidget::ChatNotificationWidget(QWidget* parent)
    : QWidget(parent)
    , m_sendNotifButton(new QPushButton(tr("send notif"), this))
    , m_sendByMeButton(new QPushButton(tr("刷新我发送的通知"), this))
    , m_receivedNotifButton(new QPushButton(tr("刷新我接收的通知"), this))
    , m_tabWidget(new ChatNotificationTabWidget(this))
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_sendNotifButton);
    buttons->addWidget(m_sendByMeButton);
    buttons->addWidget(m_receivedNotifButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_tabWidget);

    connect(m_sendNotifButton, &QPushButton::clicked, this, &ChatNotificationWidget::slotSendNotifButtonClicked);
    connect(m_sendByMeButton, &QPushButton::clicked, this, &ChatNotificationWidget::slotSendByMeButtonClicked);
    connect(m_receivedNotifButton, &QPushButton::clicked, this,
            &ChatNotificationWidget::slotReceivedNotifButtonClicked);
    // Without an application instance no role is followed, and the send button stays as it was
    // built.
    if (SingleApplication* app = appInstance())
        app->backlog()->hear(&SingleApplication::signalRoleType, this, &ChatNotificationWidget::slotRoleType);
}

void ChatNotificationWidget::slotSendNotifButtonClicked()
{
    m_tabWidget->newNotice();
}

void ChatNotificationWidget::slotSendByMeButtonClicked()
{
    m_tabWidget->loadSendByMePage();
}

void ChatNotificationWidget::slotReceivedNotifButtonClicked()
{
    m_tabWidget->loadReceivedPage();
}

void ChatNotificationWidget::slotRoleType(const QString& roleType)
{
    // Returns before either branch, so a button hidden by an earlier role stays hidden.
    if (isDebug())
        return;
    static const QStringList hiding = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("4")};
    // A role in neither group leaves the button as the last known role set it: after "2" hides it,
    // "6" keeps it hidden and "1" brings it back.
    if (hiding.contains(roleType))
        m_sendNotifButton->hide();
    else if (roleType == QLatin1String("1") || roleType == QLatin1String("5"))
        m_sendNotifButton->show();
}
