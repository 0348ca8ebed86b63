/*
 * Shows a captured picture and waits for the user to send or clear it. `showCapturedImage` stores
 * the path and brings the window forward; "send" emits that stored path, "clear" emits nothing,
 * and both empty the label and close the window.
 */
#include "composer/CapImageViewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

CapImageViewer::CapImageViewer(QWidget* parent) : QMainWindow(parent)
{
    setupUi();
}

void CapImageViewer::setupUi()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    m_imageLabel = new QLabel(central);
    m_imageLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_imageLabel);
    auto* row = new QHBoxLayout;
    m_sendButton = new QPushButton(tr("send"), central);
    m_clearButton = new QPushButton(tr("clear"), central);
    row->addStretch();
    row->addWidget(m_sendButton);
    row->addWidget(m_clearButton);
    row->addStretch();
    column->addLayout(row);
    setCentralWidget(central);
    connect(m_sendButton, &QPushButton::clicked, this, &CapImageViewer::slotSendButtonClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &CapImageViewer::slotClearButtonClicked);
}

void CapImageViewer::showCapturedImage(const QString& path)
{
    m_path = path;
    // A file that cannot be read gives a null pixmap: the window still opens, without a picture,
    // and "send" still emits the path.
    m_imageLabel->setPixmap(QPixmap(path));
    adjustSize();
    show();
    raise();
    activateWindow();
}

void CapImageViewer::slotSendButtonClicked()
{
    emit signalDoSendPixmap(m_path);
    m_imageLabel->clear();
    close();
}

void CapImageViewer::slotClearButtonClicked()
{
    // Only the picture goes; `imagePath` keeps returning the old path until the next capture is
    // shown.
    m_imageLabel->clear();
    close();
}
