#pragma once

#include "shell/ShellHub.h"

#include <QStringList>

#include <deque>

// Records what the shell's windows ask of the application object and answers
// message-box questions from a script.
class FakeShellHub : public ShellHub {
public:
    QString username() const override { return m_username; }
    void showMainWindow() override { ++mainWindowShown; }
    void showTrayMessage(const QString& title, const QString& text) override
    {
        balloons << QStringLiteral("information|%1|%2").arg(title, text);
    }
    void showTrayCritical(const QString& title, const QString& text) override
    {
        balloons << QStringLiteral("critical|%1|%2").arg(title, text);
    }
    bool isReplacedByNewConnection() const override { return replaced; }
    QString streamErrorText() const override { return streamError; }
    void showLogWindow() override { ++logWindowShown; }
    void showSettingsDialog() override { ++settingsShown; }
    void showInformation(QWidget*, const QString& title, const QString& text) override
    {
        boxes << QStringLiteral("%1|%2").arg(title, text);
    }
    bool askQuestion(QWidget*, const QString& title, const QString& text, bool yesIsDefault) override
    {
        questions << QStringLiteral("%1|%2|%3").arg(title, text, yesIsDefault ? "yes" : "no");
        if (answers.empty())
            return yesIsDefault;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QString m_username = QStringLiteral("agent1");
    bool replaced = false;
    QString streamError = QStringLiteral("conflict");
    int mainWindowShown = 0;
    int logWindowShown = 0;
    int settingsShown = 0;
    QStringList balloons;
    QStringList boxes;
    QStringList questions;
    std::deque<bool> answers;
};
