/*
 * Shows four statistics labels in two group boxes and keeps them in one array whose order is
 * shared by the constructor, slotMonitorStats and values(). A request leaves through
 * slotRefreshStatsButtonClicked, called by the button or by the first showing, and the answer
 * comes back separately as signalMonitorStats. The flag m_askedThisSession links showEvent, which
 * tests it, with the end of the session, which resets it.
 */
#include "collab/ChatInternalMonitorLeftWidget.h"

#include "hub/SingleApplication.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChatInternalMonitorLeftWidget::ChatInternalMonitorLeftWidget(QWidget* parent)
    : QWidget(parent)
    , m_refreshStatsButton(new QPushButton(tr("refresh stats"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_refreshStatsButton);
    const QString titles[2] = {tr("visitor monitor"), tr("agent monitor")};
    const QString names[4] = {tr("queuing visitor:"), tr("chatting visitor:"), tr("online agents:"),
                              tr("offline agents:")};
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(titles[group], this);
        auto* grid = new QGridLayout(box);
        for (int row = 0; row < 2; ++row) {
            // Numbers the rows across both boxes: group 1, row 0 gives 1 * 2 + 0 = 2, the "online
            // agents:" row. names and the texts in slotMonitorStats must keep this same order.
            const int index = group * 2 + row;
            m_values[index] = new QLabel(box);
            // The values arrive as strings from outside this widget, so markup in them is shown
            // literally.
            m_values[index]->setTextFormat(Qt::PlainText);
            grid->addWidget(new QLabel(names[index], box), row, 0);
            grid->addWidget(m_values[index], row, 1);
        }
        layout->addWidget(box);
    }
    layout->addStretch();
    connect(m_refreshStatsButton, &QPushButton::clicked, this,
            &ChatInternalMonitorLeftWidget::slotRefreshStatsButtonClicked);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalMonitorStats, this, &ChatInternalMonitorLeftWidget::slotMonitorStats);
        connect(app, &SingleApplication::signalAgentSessionEnded, this,
                &ChatInternalMonitorLeftWidget::slotAgentSessionEnded);
    }
}

void ChatInternalMonitorLeftWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events also come when the widget is hidden and shown again; the flag keeps those from
    // sending another request.
    if (!m_askedThisSession)
        slotRefreshStatsButtonClicked();
}

void ChatInternalMonitorLeftWidget::slotAgentSessionEnded()
{
    m_askedThisSession = false;
    for (QLabel* label : m_values)
        label->clear();
}

QStringList ChatInternalMonitorLeftWidget::values() const
{
    QStringList texts;
    for (QLabel* label : m_values)
        texts << label->text();
    return texts;
}

void ChatInternalMonitorLeftWidget::slotMonitorStats(const QString& queuing, const QString& chatting,
                                                     const QString& online, const QString& offline)
{
    const QString texts[4] = {queuing, chatting, online, offline};
    for (int i = 0; i < 4; ++i)
        m_values[i]->setText(texts[i]);
}

void ChatInternalMonitorLeftWidget::slotRefreshStatsButtonClicked()
{
    m_askedThisSession = true;
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupMonitorStats();
}
