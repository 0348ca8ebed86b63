#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the shell's windows use from outside themselves: the application
// object's operations (through `appInstance` in the program, a recording fake
// in tests) and the desktop's message boxes.
class ShellHub {
public:
    virtual ~ShellHub() = default;

    // The login user name.
    virtual QString username() const = 0;
    // The nickname that the workgroup roster gives the colleague of this JID; empty when it
    // gives none.
    virtual QString colleagueNickname(const QString& jid) const = 0;
    // Shows and activates the main window, restoring its status buttons.
    virtual void showMainWindow() = 0;
    // Tray balloons of 1000 ms.
    virtual void showTrayMessage(const QString& title, const QString& text) = 0;
    virtual void showTrayCritical(const QString& title, const QString& text) = 0;
    // Why the last stream ended: replaced by a login elsewhere, or the server's text.
    virtual bool isReplacedByNewConnection() const = 0;
    virtual QString streamErrorText() const = 0;
    // The debug log window, the settings dialog (on the page shown last, or on its
    // welcome-message page or the page for the transfer choice), the news window, and the
    // check for a new version (the settings dialog's update page).
    virtual void showLogWindow() = 0;
    virtual void showSettingsDialog() = 0;
    virtual void showSettingsWelcomeMessagePage() = 0;
    virtual void showSettingsTransferPage() = 0;
    virtual void showNewsWindow() = 0;
    virtual void showCheckNewVersionPage() = 0;

    // The agent's presence (available or away) and workgroup status word.
    virtual void setOnline() = 0;
    virtual void setAway() = 0;
    virtual void sendWorkgroupChangeStatus(const QString& status) = 0;
    // Accepting or rejecting a chat that a colleague transfers: false when the answer cannot go
    // out (no connection), and then nothing changed.
    virtual bool acceptTransferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                                    const QString& chatsessionid, const QString& comment) = 0;
    virtual bool rejectTransferChat(const QString& userjid, const QString& agentjid, const QString& comment) = 0;
    // The automatic reply to a visitor's message: whether it went out (stored as sent only then).
    virtual bool sendAutoAnswer(const QString& fulljid, const QString& text) = 0;

    // An information box with one OK button. It does not wait for the agent.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;
    // An information box with OK and Cancel, Cancel the default; `onOk` runs when the
    // agent chooses OK, and nothing when Cancel. It does not wait for the agent.
    virtual void confirm(QWidget* parent, const QString& title, const QString& text, std::function<void()> onOk) = 0;
    // A Yes/No question; true on Yes.
    virtual bool askQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault) = 0;
};
