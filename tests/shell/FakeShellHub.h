/*
 * Stands in for the application object in tests: a window under test is handed this hub, calls it
 * as it would the real one, and the test then reads what was asked from counters and string lists.
 * Calls that carry text are kept as one string with bars between the parts, so a test compares a
 * whole call at once. Both kinds of message-box question draw on the same queue of scripted
 * answers, first in, first out, so a test must queue them in the order the window asks.
 */
#pragma once

#include "shell/ShellHub.h"

#include <QHash>
#include <QStringList>

#include <deque>

// Records what the shell's windows ask of the application object and answers
// message-box questions from a script.
class FakeShellHub : public ShellHub {
public:
    QString username() const override { return m_username; }
    QString colleagueNickname(const QString& jid) const override
    {
        return colleagueNicknames.value(jid.section(QLatin1Char('/'), 0, 0));
    }
    void showMainWindow() override { ++mainWindowShown; }
    void showTrayMessage(const QString& title, const QString& text) override
    {
        // Both texts are given to one arg() call, which fills the places in a single pass; a "%1"
        // inside the title is therefore kept as text and not filled again.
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
    void showSettingsWelcomeMessagePage() override { settingsPages << QStringLiteral("welcome message"); }
    void showSettingsTransferPage() override { settingsPages << QStringLiteral("transfer"); }
    void showNewsWindow() override { calls << QStringLiteral("showNewsWindow"); }
    void showCheckNewVersionPage() override { calls << QStringLiteral("showCheckNewVersionPage"); }
    void setOnline() override { calls << QStringLiteral("setOnline"); }
    void setAway() override { calls << QStringLiteral("setAway"); }
    void sendWorkgroupChangeStatus(const QString& status) override
    {
        calls << QStringLiteral("sendWorkgroupChangeStatus|") + status;
    }
    bool acceptTransferChat(const QString& userjid, const QString& usernickname, const QString& agentjid,
                            const QString& chatsessionid, const QString& comment) override
    {
        calls << QStringList{"acceptTransferChat", userjid, usernickname, agentjid, chatsessionid, comment}.join('|');
        return answersGoOut;
    }
    bool rejectTransferChat(const QString& userjid, const QString& agentjid, const QString& comment) override
    {
        calls << QStringList{"rejectTransferChat", userjid, agentjid, comment}.join('|');
        return answersGoOut;
    }
    bool sendAutoAnswer(const QString& fulljid, const QString& text) override
    {
        calls << QStringList{"sendAutoAnswer", fulljid, text}.join('|');
        return answersGoOut;
    }
    void showInformation(QWidget*, const QString& title, const QString& text) override
    {
        boxes << QStringLiteral("%1|%2").arg(title, text);
    }
    void confirm(QWidget*, const QString& title, const QString& text, std::function<void()> onOk) override
    {
        confirmations << QStringLiteral("%1|%2").arg(title, text);
        // The answer is taken off the queue before onOk runs, so a question asked from inside onOk
        // gets the next answer and not this one again.
        const bool ok = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (ok)
            onOk();
    }
    bool askQuestion(QWidget*, const QString& title, const QString& text, bool yesIsDefault) override
    {
        questions << QStringLiteral("%1|%2|%3").arg(title, text, yesIsDefault ? "yes" : "no");
        // Unlike confirm(), an empty script here gives the button that is the default, so the
        // result without answers depends on the caller's yesIsDefault.
        if (answers.empty())
            return yesIsDefault;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QString m_username = QStringLiteral("agent1");
    bool replaced = false;
    QString streamError = QStringLiteral("conflict");
    QHash<QString, QString> colleagueNicknames; // bare JID -> the roster's nickname
    int mainWindowShown = 0;
    int logWindowShown = 0;
    int settingsShown = 0;
    QStringList settingsPages;
    QStringList balloons;
    QStringList boxes;
    QStringList confirmations; // answered from `answers`: true is OK; none left is Cancel
    QStringList questions;
    QStringList calls; // the other operations, "name|argument|..."
    bool answersGoOut = true; // what accepting or rejecting a transfer returns

    // With {false, true} the first question is refused and the second accepted; a test that
    // assigns a new list drops whatever was left over.
    std::deque<bool> answers;
};
