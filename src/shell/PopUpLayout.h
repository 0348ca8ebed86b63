#pragma once

#include <initializer_list>

class FramelessTitleBar;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The layout the pop-up windows share (the message pop-up and the balloon window): the title
// row (logo and caption 20 px high, a stretch, minimise and close, named "closeButton"), the
// message (plain text, wrapped, named "messageLabel", with the given stretch) and the buttons
// centred below it.
void layOutPopUp(QVBoxLayout* layout, FramelessTitleBar& titleBar, QLabel* message, int messageStretch,
                 std::initializer_list<QPushButton*> buttons);
