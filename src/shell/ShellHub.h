#pragma once

#include <QString>

class QWidget;

// What the shell's windows use from outside themselves: the application
// object's operations (through `appInstance` in the program, a recording fake
// in tests) and the desktop's message boxes.
class ShellHub {
public:
    virtual ~ShellHub() = default;

    // The login user name.
    virtual QString username() const = 0;
    // Shows and activates the main window, restoring its status buttons.
    virtual void showMainWindow() = 0;
    // Tray balloons of 1000 ms.
    virtual void showTrayMessage(const QString& title, const QString& text) = 0;
    virtual void showTrayCritical(const QString& title, const QString& text) = 0;
    // Why the last stream ended: replaced by a login elsewhere, or the server's text.
    virtual bool isReplacedByNewConnection() const = 0;
    virtual QString streamErrorText() const = 0;
    // The debug log window and the settings dialog.
    virtual void showLogWindow() = 0;
    virtual void showSettingsDialog() = 0;

    // An information box with one OK button.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;
    // A Yes/No question; true on Yes.
    virtual bool askQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault) = 0;
};
