#pragma once
// The entry of a shell test program whose windows talk to the real application object over
// the hub's fake connection (no server), on the hub's fake-server entry: the application
// object is built with the shell's parts, whose balloons and pop-ups a RecordingNotifier
// records and whose message sound is recorded too. The test asserts the literal XML the
// workstation sends (`server()`).

#include "RecordingNotifier.h"
#include "shell/ShellParts.h"
#include "support/FakeHubTestMain.h"

#include <QSignalSpy>

namespace shelltest {

using hubtest::app;
using hubtest::server;

// The shell's parts with the message sound recorded instead of played.
class TestShellParts : public ShellParts {
public:
    using ShellParts::ShellParts;
    void playSound(const QString& file) override { sounds << file; }
    QStringList sounds;
};

inline TestShellParts* g_shell = nullptr;
inline RecordingNotifier* g_notifier = nullptr;

inline TestShellParts& shell()
{
    return *g_shell;
}
inline RecordingNotifier& notifier()
{
    return *g_notifier;
}

// The application object installs the Chinese translation, so the windows show their
// texts translated: a main-window text as the window shows it.
inline QString mw(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Logs agent1 in and waits until the workgroup identity has arrived.
inline bool login()
{
    QSignalSpy role(&app(), &SingleApplication::signalRoleType);
    QMetaObject::invokeMethod(&app(), "slotLogin", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("agent1")),
                              Q_ARG(QString, QStringLiteral("secret")));
    return role.count() > 0 || role.wait(10000);
}

// The stanzas sent from position `from` on that contain `text`.
inline std::vector<std::string> sentSince(std::size_t from, const std::string& text)
{
    std::vector<std::string> matching;
    const std::vector<std::string> all = server().sent();
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i].find(text) != std::string::npos)
            matching.push_back(all[i]);
    return matching;
}

template <class TestObject>
int runShellTest(int argc, char** argv)
{
    auto recording = std::make_unique<RecordingNotifier>();
    g_notifier = recording.get();
    auto parts = std::make_unique<TestShellParts>(std::move(recording));
    g_shell = parts.get();
    return hubtest::runFakeHubTestWith<TestObject>(argc, argv, std::move(parts));
}

} // namespace shelltest

#define VELMORA_SHELL_FAKE_SERVER_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return shelltest::runShellTest<TestObject>(argc, argv);                                                        \
    }
