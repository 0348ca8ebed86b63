/*
 * A floating bar of capture tools that reports clicks as signals and draws nothing on the capture
 * itself. The four tool buttons are checkable and share `toolClicked`, which keeps at most one of
 * them checked; cancel and ok emit their signal and close the bar. The checked state outlasts
 * closing, so `resetTools` has to run before the bar is used afresh.
 */
#include "composer/CapscreenToolsWidget.h"

#include "basics/NamedLook.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

CapscreenToolsWidget::CapscreenToolsWidget(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setupUi();
}

void CapscreenToolsWidget::setupUi()
{
    auto* row = new QHBoxLayout(this);
    const auto makeButton = [this, row](const char* name, QSize size, bool checkable) {
        auto* button = new QPushButton(this);
        setNamedLook(button, QLatin1String(name));
        button->setFixedSize(size);
        button->setFlat(true);
        button->setCheckable(checkable);
        // Without a focus policy, clicking a tool does not move the keyboard focus to the button.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        return button;
    };
    m_rectButton = makeButton("captureRectButton", QSize(15, 15), true);
    m_arrowButton = makeButton("captureArrowButton", QSize(12, 15), true);
    m_textButton = makeButton("captureTextButton", QSize(15, 15), true);
    m_lineButton = makeButton("captureLineButton", QSize(15, 15), true);
    m_cancelButton = makeButton("captureCancelButton", QSize(15, 15), false);
    m_okButton = makeButton("captureOkButton", QSize(15, 15), false);
    // The button still exists and stays wired, so the loops over the tools need no special case;
    // the row layout leaves no room for a hidden widget.
    m_textButton->hide(); // the text tool is not offered

    connect(m_rectButton, &QPushButton::clicked, this, &CapscreenToolsWidget::slotRectButtonClicked);
    connect(m_arrowButton, &QPushButton::clicked, this, &CapscreenToolsWidget::slotArrowButtonClicked);
    connect(m_textButton, &QPushButton::clicked, this, &CapscreenToolsWidget::slotTextButtonClicked);
    connect(m_lineButton, &QPushButton::clicked, this, &CapscreenToolsWidget::slotLineButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &CapscreenToolsWidget::slotCancelButtonClicked);
    connect(m_okButton, &QPushButton::clicked, this, &CapscreenToolsWidget::slotOkButtonClicked);
}

void CapscreenToolsWidget::resetTools()
{
    // `setChecked` does not emit `clicked`, the signal the slots listen to, so a reset sends no
    // unchecked signals.
    for (QPushButton* tool : {m_rectButton, m_arrowButton, m_textButton, m_lineButton})
        tool->setChecked(false);
    hide();
}

// Turns a click into one signal, passed in as a member pointer. `clicked` arrives after the button
// has toggled, so `isChecked` is already the new state. With the rectangle tool checked, a click
// on the arrow clears the rectangle and emits only signalArrowButtonChecked; a second click on the
// arrow emits signalArrowButtonUnChecked and leaves no tool checked.
void CapscreenToolsWidget::toolClicked(QPushButton* tool, void (CapscreenToolsWidget::*checked)(),
                                       void (CapscreenToolsWidget::*unChecked)())
{
    if (!tool->isChecked()) {
        emit(this->*unChecked)();
        return;
    }
    // The other tools are cleared without an unchecked signal, so a receiver has to take a checked
    // signal as the end of the previous tool.
    for (QPushButton* other : {m_rectButton, m_arrowButton, m_textButton, m_lineButton})
        if (other != tool)
            other->setChecked(false);
    emit(this->*checked)();
}

void CapscreenToolsWidget::slotRectButtonClicked()
{
    toolClicked(m_rectButton, &CapscreenToolsWidget::signalRectButtonChecked,
                &CapscreenToolsWidget::signalRectButtonUnChecked);
}

void CapscreenToolsWidget::slotArrowButtonClicked()
{
    toolClicked(m_arrowButton, &CapscreenToolsWidget::signalArrowButtonChecked,
                &CapscreenToolsWidget::signalArrowButtonUnChecked);
}

void CapscreenToolsWidget::slotTextButtonClicked()
{
    toolClicked(m_textButton, &CapscreenToolsWidget::signalTextButtonChecked,
                &CapscreenToolsWidget::signalTextButtonUnChecked);
}

void CapscreenToolsWidget::slotLineButtonClicked()
{
    toolClicked(m_lineButton, &CapscreenToolsWidget::signalLineButtonChecked,
                &CapscreenToolsWidget::signalLineButtonUnChecked);
}

void CapscreenToolsWidget::slotCancelButtonClicked()
{
    // Emitted before `close`, so directly connected receivers run while the bar is still open.
    emit signalCancelButtonChecked();
    close();
}

void CapscreenToolsWidget::slotOkButtonClicked()
{
    // Same order as for cancel: receivers connected directly finish before the bar closes.
    emit signalOkButtonChecked();
    close();
}

void CapscreenToolsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole bar; the buttons are child widgets and paint themselves on top afterwards.
    painter.fillRect(rect(), QColor(22, 140, 204));
}
