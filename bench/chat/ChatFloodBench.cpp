// A flood of visitor messages through the whole pipeline into an open chat: the chat window
// (waiting queue, current chats, chat area, visitor pane) is shown, a web visitor joins, the
// agent opens the chat with a click on its row, and then the visitor's messages come over the
// hub's fake connection (parsed in the connection thread as if read from a socket), all at
// once; the hub acknowledges and stores each and emits it, the current list counts it, and the
// open transcript shows it.
//
// Reports msgs_per_s from the first stanza fed to the last message in the transcript (painted),
// the rate of the first and of the last 1,000 messages (and prints every window of 1,000), and
// how many were stored and shown. Target: >= 1,000 messages/s over 10,000, the last window as
// fast as the first.
// Run (on screen): tools/rig/with-env.sh --xvfb -- $PWD/build/bench/chat/velmora_chat_flood_bench
#include "BenchmarkOutput.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "shell/ChatWinWidget.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/DatabaseManager.h"

#include <QAbstractItemView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using Clock = std::chrono::steady_clock;

namespace {

ChatWinWidget* g_window = nullptr;

constexpr int kWindow = 1000;

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The body of the i-th message: plain text with markup characters, faces, a link now and then.
std::string body(int i)
{
    QString text;
    if (i % 10 == 1)
        text = QStringLiteral("好的[微笑]，谢谢 message %1 [撇嘴]").arg(i);
    else if (i % 33 == 5)
        text = QStringLiteral("see http://help.velmora.test/page%1.html").arg(i);
    else
        text = QStringLiteral("Message %1: when will my order <%1> arrive? & is it insured?").arg(i);
    return text.toHtmlEscaped().toStdString();
}

std::string visitorMessage(const std::string& from, const std::string& sessionId, const std::string& text)
{
    return "<message from='" + from + "' to='agent1@xmpp.test/pc' type='chat' id='" + sessionId +
        "'><subject>Flood</subject><body>" + text + "</body></message>";
}

// A web visitor joins; the agent opens the chat from the current list. The open transcript.
ChatMessageRecordsWidget* openChat(const std::string& jid, const std::string& sessionId)
{
    QSignalSpy joined(appInstance(), &SingleApplication::signalMessageWithIdReceived);
    testkit::server().send(visitorMessage(jid, sessionId, "system_info:visitor_join_chat_session"));
    testkit::server().send(visitorMessage(jid, sessionId, "hello"));
    for (int waited = 0; joined.count() < 2 && waited < 100; ++waited)
        QTest::qWait(50);
    QAbstractItemView* list = g_window->leftPane()->currentList()->view();
    const QString fulljid = QString::fromStdString(jid);
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QTest::qWait(20);
        ChatMessageRecordsWidget* transcript = g_window->chatArea()->records();
        if (transcript->currentChatJid() == fulljid)
            return transcript;
    }
    return nullptr;
}

void BM_FloodIntoOpenChat(benchmark::State& state)
{
    const int messages = static_cast<int>(state.range(0));
    static int round = 0;
    for (auto _ : state) {
        ++round;
        const std::string user = "flood" + std::to_string(round);
        const std::string jid = user + "@xmpp.test/web";
        ChatMessageRecordsWidget* transcript = openChat(jid, "S-" + user);
        if (!transcript) {
            state.SkipWithError("the chat did not open");
            break;
        }
        QTest::qWait(100);
        const int before = transcript->messageCount();
        std::vector<std::string> stanzas;
        stanzas.reserve(messages);
        for (int i = 0; i < messages; ++i)
            stanzas.push_back(visitorMessage(jid, "S-" + user, body(i)));

        // When the transcript held k * kWindow of them: taken right after the transcript has put
        // each message into its page (the transcript takes the hub's signal first).
        std::vector<Clock::time_point> reached;
        int shown = 0;
        const QMetaObject::Connection counting =
            QObject::connect(appInstance(), &SingleApplication::signalMessageReceived, transcript, [&](const QString&) {
                shown = transcript->messageCount() - before;
                if (shown % kWindow == 0 && int(reached.size()) < shown / kWindow)
                    reached.push_back(Clock::now());
            });
        const Clock::time_point first = Clock::now();
        for (const std::string& stanza : stanzas)
            testkit::server().send(stanza);
        while (shown < messages) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (Clock::now() - first > std::chrono::seconds(600)) {
                state.SkipWithError("messages missing after 600 s");
                break;
            }
        }
        QObject::disconnect(counting);
        QCoreApplication::processEvents(); // the scroll to the newest
        transcript->repaint(); // the last one painted
        const Clock::time_point last = Clock::now();
        if (reached.empty())
            reached.push_back(last);
        const double seconds = secondsBetween(first, last);
        state.SetIterationTime(seconds);

        std::printf("window  messages   msgs/s\n");
        Clock::time_point from = first;
        for (std::size_t w = 0; w < reached.size(); ++w) {
            std::printf("%6zu  %5zu-%-5zu %7.0f\n", w + 1, w * kWindow + 1, (w + 1) * kWindow,
                        kWindow / secondsBetween(from, reached[w]));
            from = reached[w];
        }
        std::fflush(stdout);
        state.counters["msgs_per_s"] = shown / seconds;
        state.counters["first_1000_msgs_per_s"] = kWindow / secondsBetween(first, reached.front());
        state.counters["last_1000_msgs_per_s"] =
            kWindow / secondsBetween(reached.size() > 1 ? reached[reached.size() - 2] : first, reached.back());
        state.counters["shown"] = shown;
        state.counters["in_page"] = transcript->shownMessageCount();
        state.counters["stored"] = appInstance()->databaseManager()->chatHistory(QString::fromStdString(user)).size();
    }
}
BENCHMARK(BM_FloodIntoOpenChat)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    keepBenchmarkOutputInPlace(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return testkit::runFakeHub(argc, argv, std::make_unique<RecordingParts>(), [&] {
        writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("0"));
        if (!testkit::logInAllowing(10)) {
            std::fprintf(stderr, "no login over the fake connection\n");
            return 1;
        }
        ChatWinWidget window;
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "the chat window is not on screen\n");
        g_window = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        g_window = nullptr;
        testkit::logOut();
        return 0;
    });
}
