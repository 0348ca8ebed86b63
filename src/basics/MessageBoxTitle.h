#pragma once

class QMessageBox;

// Room the window manager's title bar takes besides the title: its icon and its buttons.
constexpr int kTitleBarRoom = 160;

// Makes the message box at least as wide as its title needs (the title's text and the title
// bar's room): a box sized to a short text would have its title cut by the window manager
// ("未…"). Call it once the title is set.
void fitMessageBoxToTitle(QMessageBox* box);
