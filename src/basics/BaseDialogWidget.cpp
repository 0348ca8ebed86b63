/*
 * Builds a frameless QDialog around a FramelessTitleBar, which supplies the labels and buttons and
 * is handed the mouse events before QDialog sees them. Minimising and coming back form a pair: the
 * minimise slot cuts the link to the window above and sets m_minimisedAlone, and changeEvent
 * restores the link. Placement happens in showEvent, around QDialog's own handling.
 */
#include "BaseDialogWidget.h"

#include "ToolbarPushButton.h"
#include "basics/DialogPlacement.h"
#include "basics/TransientLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

BaseDialogWidget::BaseDialogWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_titleBar(this, dragZoneBottom, tr("  Velmora"), tr("min"), tr("close"))
{
    setWindowTitle(tr(" Velmora"));
    m_titleBar.logoLabel()->setFixedHeight(20);
    m_titleBar.captionLabel()->setFixedHeight(20);
    m_titleBar.minButton()->setObjectName(QStringLiteral("dialogMinButton"));
    m_titleBar.closeButton()->setObjectName(QStringLiteral("dialogCloseButton"));

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addLayout(FramelessTitleBar::makeRow({m_titleBar.logoLabel(), m_titleBar.captionLabel(), nullptr,
                                                      m_titleBar.minButton(), m_titleBar.closeButton()}));

    connect(m_titleBar.minButton(), &QPushButton::clicked, this, &BaseDialogWidget::slotMiniButtonClicked);
    connect(m_titleBar.closeButton(), &QPushButton::clicked, this, &QWidget::close);
}

void BaseDialogWidget::setDialogTitle(const QString& title)
{
    // The caption and the window title are set together so that they stay the same; dialogTitle
    // reads the caption back.
    m_titleBar.captionLabel()->setText(title);
    setWindowTitle(title);
}

QString BaseDialogWidget::dialogTitle() const
{
    return m_titleBar.captionLabel()->text();
}

void BaseDialogWidget::showAndActivate()
{
    show();
    activateWindow();
}

QVBoxLayout* BaseDialogWidget::dialogLayout() const
{
    // The cast relies on the constructor having installed a QVBoxLayout, so a subclass must add to
    // that layout and not replace it.
    return static_cast<QVBoxLayout*>(layout());
}

// The link is cut before the dialog is minimised. Once set, the flag stays set until changeEvent
// clears it, even if a second call finds nothing to cut.
void BaseDialogWidget::slotMiniButtonClicked()
{
    // A window manager minimises a dialog together with the window it stays above (the main
    // window, say): the dialog goes alone, and stays above its window again once it is back.
    m_minimisedAlone = TransientLink::cut(windowHandle()) || m_minimisedAlone;
    showMinimized();
}

void BaseDialogWidget::changeEvent(QEvent* event)
{
    // Minimising sends a state change too, so the isMinimized test keeps the link cut until the
    // dialog is really back. The flag is cleared before the restore, so a further state change
    // does not repeat it.
    if (event->type() == QEvent::WindowStateChange && m_minimisedAlone && !isMinimized()) {
        m_minimisedAlone = false;
        TransientLink::restore(windowHandle());
    }
    QDialog::changeEvent(event);
}

void BaseDialogWidget::showEvent(QShowEvent* event)
{
    // Asked before QDialog::showEvent, which does its own placing; centring comes after it so that
    // this position is the one that holds.
    const bool placed = DialogPlacement::hasPlaceOfItsOwn(this, event);
    QDialog::showEvent(event);
    if (!placed)
        DialogPlacement::centreOnItsWindow(this);
}

void BaseDialogWidget::mousePressEvent(QMouseEvent* event)
{
    m_titleBar.mousePress(event);
    QDialog::mousePressEvent(event);
}

void BaseDialogWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_titleBar.mouseMove(event);
    QDialog::mouseMoveEvent(event);
}

void BaseDialogWidget::paintEvent(QPaintEvent*)
{
    // QDialog's painting is not called; a subclass that overrides this paints its own band, for
    // instance through paintTitleStrip.
    FramelessTitleBar::paintBand(this, headerHeight);
}

void BaseDialogWidget::paintTitleStrip()
{
    FramelessTitleBar::paintBand(this, dragZoneBottom);
}
