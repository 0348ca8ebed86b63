#pragma once
// The entry of a shell test program whose windows talk to the real application object on the
// test kit's fake hub (no server): the application object is built with the shell's parts, whose
// balloons and pop-ups a RecordingNotifier records and whose message sound is recorded too. The
// test asserts the literal XML the workstation sends (`server()`).

#include "FakeHub.h"
#include "LogIn.h"
#include "RecordingNotifier.h"
#include "shell/ShellParts.h"

#include <QSignalSpy>

namespace shelltest {

using namespace testkit;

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

template <class TestObject>
int runShellTest(int argc, char** argv)
{
    auto recording = std::make_unique<RecordingNotifier>();
    g_notifier = recording.get();
    auto parts = std::make_unique<TestShellParts>(std::move(recording));
    g_shell = parts.get();
    return testkit::runFakeHubTest<TestObject>(argc, argv, std::move(parts));
}

} // namespace shelltest

#define VELMORA_SHELL_FAKE_SERVER_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return shelltest::runShellTest<TestObject>(argc, argv);                                                        \
    }
