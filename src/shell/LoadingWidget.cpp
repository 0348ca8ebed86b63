/*
 * Shows a login animation: while the timer runs, each tick moves m_frame on and loads that
 * picture; start() and stop() touch only the timer.
 */
#include "LoadingWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

LoadingWidget::LoadingWidget(QWidget* parent)
    : QWidget(parent)
    , m_pictureLabel(new QLabel(this))
    , m_textLabel(new QLabel(tr("logining"), this))
    , m_timer(new QTimer(this))
{
    m_pictureLabel->setObjectName(QStringLiteral("loadingPicture"));
    m_pictureLabel->setPixmap(QPixmap(QStringLiteral(":/login/1")));
    auto* row = new QHBoxLayout(this);
    row->addStretch();
    row->addWidget(m_pictureLabel);
    row->addWidget(m_textLabel);
    row->addStretch();
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &LoadingWidget::slotUpdateLoadingLabelPixmap);
}

void LoadingWidget::start()
{
    m_timer->start();
}
void LoadingWidget::stop()
{
    m_timer->stop();
}
bool LoadingWidget::isRunning() const
{
    return m_timer->isActive();
}

void LoadingWidget::slotUpdateLoadingLabelPixmap()
{
    // Keeps m_frame within 1 to 8, the numbers used in the picture names: 1 gives 2, 7 gives 8,
    // and 8 wraps to 1.
    m_frame = m_frame % 8 + 1;
    m_pictureLabel->setPixmap(QPixmap(QStringLiteral(":/login/%1").arg(m_frame)));
}
