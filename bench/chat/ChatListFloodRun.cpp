// The current chats and the hidden unevaluated-chats dialog under a flood of visitor messages as
// the hub hands them on (`SingleApplication::signalMessageWithIdReceived`): 20 web visitors
// listed, the list on screen with every row in sight, the dialog hidden, and the visitors'
// messages at a fixed rate (1,000 per second: 16 every 16 ms, each batch followed by the event
// loop until the next is due, so that the list paints a frame per batch). The hub itself (the
// parse, the store) is not part of it: only what the list, its intake, its painting and the
// dialog do with each message.
//
// Prints the GUI thread's processor time over the flood, per message and as a share of a core.
// Under callgrind (`--instr-atstart=no`), only the flood is counted: the instructions per
// message are repeatable on a loaded machine, where processor time is not.
//
//   tools/rig/with-env.sh --xvfb -- nice $PWD/build/bench/chat/velmora_chat_list_flood_run [MESSAGES=10000]
//   tools/rig/with-env.sh --xvfb -- valgrind --tool=callgrind --instr-atstart=no \
//       --callgrind-out-file=/tmp/list.cg $PWD/build/bench/chat/velmora_chat_list_flood_run 2000
#include "FakeHub.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "ThreadCpu.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QElapsedTimer>
#include <QTest>

#include <valgrind/callgrind.h>

#include <cstdio>

namespace {

constexpr int kVisitors = 20;
constexpr int kBatch = 16; // messages per 16 ms: 1,000 per second
constexpr int kBatchMs = 16;

QString visitor(int n)
{
    return QStringLiteral("flood%1@xmpp.test/web").arg(n);
}

void deliver(int n, const QString& body, velmora::MessageKind kind)
{
    emit appInstance()->signalMessageWithIdReceived(visitor(n), QStringLiteral("S-flood-%1").arg(n),
                                                    QStringLiteral("Visitor %1").arg(n), body, kind);
}

int run(int messages)
{
    ChatCurrentListViewWidget list;
    list.resize(300, 40 + kVisitors * 56);
    list.show();
    ChatUnEvaluatedDialog dialog; // hidden, as it is for most of a shift
    QObject::connect(appInstance(), &SingleApplication::signalMessageWithIdReceived, &dialog,
                     &ChatUnEvaluatedDialog::slotMessageWithIdReceived);
    if (!QTest::qWaitForWindowExposed(&list))
        std::fprintf(stderr, "the list is not on screen\n");
    for (int n = 0; n < kVisitors; ++n) {
        deliver(n, QStringLiteral("system:visitor come"), velmora::MessageKind::Join);
        deliver(n, QStringLiteral("hello"), velmora::MessageKind::Ordinary);
    }
    QTest::qWait(200);
    if (list.currentChatCount() != kVisitors)
        std::fprintf(stderr, "%d chats listed of %d\n", list.currentChatCount(), kVisitors);

    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = hubbench::threadCpuSeconds();
    CALLGRIND_START_INSTRUMENTATION;
    int sent = 0;
    for (int batch = 0; sent < messages; ++batch) {
        for (int i = 0; i < kBatch && sent < messages; ++i, ++sent)
            deliver(sent % kVisitors,
                    QStringLiteral("Message %1: when will my order arrive? Is it insured as well?").arg(sent),
                    velmora::MessageKind::Ordinary);
        // The event loop until the next batch is due (at least a turn).
        const qint64 due = qint64(batch + 1) * kBatchMs;
        QTest::qWait(int(qMax<qint64>(1, due - wall.elapsed())));
    }
    QTest::qWait(2 * kBatchMs); // the last frame
    CALLGRIND_STOP_INSTRUMENTATION;
    const double cpu = hubbench::threadCpuSeconds() - cpuBefore;
    const double seconds = wall.elapsed() / 1000.0;
    std::printf("messages: %d from %d visitors in %.2f s (%.0f/s)\n", messages, kVisitors, seconds,
                messages / seconds);
    std::printf("GUI thread: %.3f s, %.1f us per message, %.3f core\n", cpu, cpu * 1e6 / messages, cpu / seconds);
    std::printf("unevaluated rows: %d\n", dialog.rowCount());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int messages = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return testkit::runFakeHub(1, argv, std::make_unique<RecordingParts>(), [&] {
        writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("0"));
        if (!testkit::logInAllowing(kVisitors)) {
            std::fprintf(stderr, "no login over the fake connection\n");
            return 1;
        }
        const int result = run(messages);
        testkit::logOut();
        return result;
    });
}
