#pragma once

#include "shell/ShellHub.h"

class SingleApplication;

// The shell's windows reach the running application object through this, and
// ask questions through the desktop's message boxes.
class ApplicationShellHub : public ShellHub {
public:
    explicit ApplicationShellHub(SingleApplication& app);

    QString username() const override;
    void showMainWindow() override;
    void showTrayMessage(const QString& title, const QString& text) override;
    void showTrayCritical(const QString& title, const QString& text) override;
    bool isReplacedByNewConnection() const override;
    QString streamErrorText() const override;
    void showLogWindow() override;
    void showSettingsDialog() override;
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;
    bool askQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault) override;

private:
    SingleApplication& m_app;
};
