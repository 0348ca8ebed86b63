#include "BalloonWindow.h"

#include "basics/FramelessTitleBar.h"
#include "basics/ToolbarPushButton.h"
#include "shell/PopUpLayout.h"
#include "shell/PopUpShaker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BalloonWindow::BalloonWindow(QWidget* parent)
    : QWidget(parent)
    , m_messageLabel(new QLabel(this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_shaker(new PopUpShaker(this))
{
    setFixedSize(250, 150);
    setWindowTitle(tr(" Velmora"));
    makePopUpWindow(this);

    auto* layout = new QVBoxLayout(this);
    m_titleBar = std::make_unique<FramelessTitleBar>(this, 0, tr("  Velmora"), tr("min"), tr("close"));
    layOutPopUp(layout, *m_titleBar, m_messageLabel, 1, {m_okButton});
    m_okButton->setObjectName(QStringLiteral("okButton"));

    connect(m_okButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_titleBar->minButton(), &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_titleBar->closeButton(), &QPushButton::clicked, this, &QWidget::hide);
}

BalloonWindow::~BalloonWindow() = default;

void BalloonWindow::showBalloon(const QString& title, const QString& text, const QPoint& place)
{
    m_messageLabel->setText(title.isEmpty() ? text : title + QLatin1Char('\n') + text);
    if (!isVisible())
        move(place);
    showPopUp(this);
}

QString BalloonWindow::messageText() const
{
    return m_messageLabel->text();
}

void BalloonWindow::mousePressEvent(QMouseEvent* event)
{
    m_shaker->mousePress(event);
    QWidget::mousePressEvent(event);
}

void BalloonWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_shaker->mouseMove(event);
    QWidget::mouseMoveEvent(event);
}

void BalloonWindow::paintEvent(QPaintEvent*)
{
    FramelessTitleBar::paintBand(this, PopUpShaker::whiteFrom);
}
