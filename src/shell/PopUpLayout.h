#pragma once

#include <initializer_list>

class FramelessTitleBar;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pop-ups' window (the message pop-ups and the balloon window): frameless and above other
// windows, and it never takes the keyboard: it shows while the agent types, and the agent
// answers it with the mouse.
void makePopUpWindow(QWidget* window);
// Shows the pop-up, above the windows it may have gone under since it was last shown, without
// activating it.
void showPopUp(QWidget* window);

// The layout the pop-up windows share (the message pop-up and the balloon window): the title
// row (logo and caption 20 px high, a stretch, minimise and close, named "closeButton"), the
// message (plain text, wrapped, named "messageLabel", with the given stretch) and the buttons
// centred below it.
void layOutPopUp(QVBoxLayout* layout, FramelessTitleBar& titleBar, QLabel* message, int messageStretch,
                 std::initializer_list<QPushButton*> buttons);
