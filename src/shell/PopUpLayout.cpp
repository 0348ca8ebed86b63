/*
 * Sets a pop-up's window flags, shows it and fills its layout. The flags belong before the first
 * show, because setWindowFlags hides a widget that is already visible.
 */
#include "shell/PopUpLayout.h"

#include "basics/FramelessTitleBar.h"
#include "basics/ToolbarPushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void makePopUpWindow(QWidget* window)
{
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
}

void showPopUp(QWidget* window)
{
    window->show();
    // For a pop-up already on the screen show() changes nothing, so raise() is what brings it back
    // above the others.
    window->raise();
}

void layOutPopUp(QVBoxLayout* layout, FramelessTitleBar& titleBar, QLabel* message, int messageStretch,
                 std::initializer_list<QPushButton*> buttons)
{
    titleBar.logoLabel()->setFixedHeight(20);
    titleBar.captionLabel()->setFixedHeight(20);
    titleBar.closeButton()->setObjectName(QStringLiteral("closeButton"));
    layout->addLayout(FramelessTitleBar::makeRow(
        {titleBar.logoLabel(), titleBar.captionLabel(), nullptr, titleBar.minButton(), titleBar.closeButton()}));
    message->setObjectName(QStringLiteral("messageLabel"));
    // QLabel's default format guesses, and would render a message that looks like markup as rich
    // text.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message, messageStretch);
    auto* row = new QHBoxLayout;
    row->addStretch();
    FramelessTitleBar::makeClickOnly(buttons);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    // With a stretch on both sides, the buttons left visible stay centred when others are hidden.
    row->addStretch();
    layout->addLayout(row);
}
