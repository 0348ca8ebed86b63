/*
 * Declares the ShellHub that connects windows written against that interface to the running
 * application. It keeps two references and no state of its own, so its answers come from the
 * objects behind it at the time of each call.
 */
#pragma once

#include "shell/ShellHub.h"

// Forward declarations are enough because only references are held here; the source file includes
// the full types.
class ShellParts;
class SingleApplication;

// The shell's windows reach the running application object through this, and
// ask questions through the desktop's message boxes.
class ApplicationShellHub : public ShellHub {
public:
    ApplicationShellHub(SingleApplication& app, ShellParts& parts);

    QString username() const override;
    QString colleagueNickname(const QString& jid) const override;
    void showMainWindow() override;
    void showTrayMessage(const QString& title, const QString& text) override;
    void showTrayCritical(const QString& title, const QString& text) override;
    bool isReplacedByNewConnection() const override;
    QString streamErrorText() const override;
    void showLogWindow() override;
    void showSettingsDialog() override;
    void showSettingsWelcomeMessagePage() override;
    void showSettingsTransferPage() override;
    void showNewsWindow() override;
    void showCheckNewVersionPage() override;
    void setOnline() override;
    void setAway() override;
    void sendWorkgroupChangeStatus(const QString& status) override;
    bool acceptTransferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                            const QString& chatsessionid, const QString& comment) override;
    bool rejectTransferChat(const QString& userjid, const QString& agentjid, const QString& comment) override;
    bool sendAutoAnswer(const QString& fulljid, const QString& text) override;
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;
    // Returns before the user has answered; onOk runs later, and only if OK is pressed.
    void confirm(QWidget* parent, const QString& title, const QString& text, std::function<void()> onOk) override;
    // Unlike confirm, this blocks until the box is closed; yesIsDefault picks the button that
    // Enter presses.
    bool askQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault) override;

private:
    // Neither object is owned, and both must outlive the hub, since a reference cannot be checked
    // or reset.
    SingleApplication& m_app;
    ShellParts& m_parts;
};
