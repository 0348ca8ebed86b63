// Start-up time and memory of the workstation beside Psi (Debian's "psi", a Qt 5 XMPP client),
// alternating the two, several runs, medians. Both run under the same virtual display against the
// rig's Prosody, each in its own state folder that earlier runs have already warmed (the first run
// of each is a warm-up and is not counted):
// - start: from the fork to the first window mapped on the display (the workstation's login
//   dialog, Psi's main window), seen from outside through the display's map events;
// - memory at that window (3 s after it appeared) and after login (3 s after the login completed:
//   the workstation's status word at the workgroup stand-in, Psi's authentication in Prosody's log),
//   resident (Rss) and proportional (Pss) from /proc/PID/smaps_rollup;
// - memory of the workstation with its first chat open: logged in, a web visitor joins (the
//   chat is listed and accepted) and the run opens the chat with a click on its row (the
//   display's test extension), 3 s after the chat area asked the workgroup for the visitor's
//   remark. Psi has no such reading yet. Then, with the message sound turned on, the visitor
//   writes once: the memory again 3 s after the program acknowledged it (the message sound loads
//   the sound module).
// The floor, started the same way: an empty Qt widget window (velmora_empty_window), its start
// and its memory as it maps. And the floor of the first chat (velmora_transcript_floor): a window
// of the main window's size with one QtWebKit view showing a static transcript, its resident
// memory as it reports the page painted and 3 s later, beside the workstation's with its first
// chat open. Where Psi is not installed, the workstation is measured alone.
//   tools/rig/with-env.sh --xvfb --keyring -- nice build/bench/footprint/velmora_footprint_run [RUNS]
#include "PsiProfile.h"
#include "WindowWatch.h"
#include "WorkstationRun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace footprint;
using reliability::elapsedMs;
using reliability::median;

namespace {

constexpr int kSettleMs = 3000;
constexpr int kLoginDialogWidth = 370;

struct Samples {
    std::vector<double> startMs, shownRssKb, shownPssKb, rssKb, pssKb, loginRssKb, loginPssKb, chatRssKb, chatPssKb;
    std::vector<double> soundRssKb, soundPssKb; // the first chat after the visitor's first message and its sound
    std::vector<double> paintedRssKb; // the transcript floor's own VmRSS once its page is painted
};

// Where the first row of the current chats is in the main window (the chat page on view), from
// the window's top-left corner: below the counters, the two list buttons and the search box.
// Should the layout move it, VELMORA_FOOTPRINT_SHOTS=<folder> saves the window before and after
// the click.
constexpr int kFirstChatRowX = 150;
constexpr int kFirstChatRowY = 245;

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

int countInFile(const std::string& path, const std::string& text)
{
    const std::string s = readFile(path);
    int count = 0;
    for (std::size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1))
        ++count;
    return count;
}

// VELMORA_FOOTPRINT_SMAPS=<folder> keeps the memory map of each reading (smaps, by pid and reading).
void keepSmaps(pid_t pid, const char* reading)
{
    const QByteArray folder = qgetenv("VELMORA_FOOTPRINT_SMAPS");
    if (folder.isEmpty())
        return;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream out(folder.toStdString() + "/" + std::to_string(pid) + "-" + reading + ".smaps");
    out << in.rdbuf();
}

void record(Samples& samples, std::vector<double> Samples::*rss, std::vector<double> Samples::*pss, pid_t pid)
{
    keepSmaps(pid, rss == &Samples::loginRssKb ? "login"
                   : rss == &Samples::soundRssKb ? "sound"
                   : rss == &Samples::chatRssKb ? (samples.paintedRssKb.empty() ? "chat" : "floor")
                                                : "window");
    const Memory memory = memoryOf(pid);
    (samples.*rss).push_back(double(memory.rssKb));
    (samples.*pss).push_back(double(memory.pssKb));
}

// Each step below returns false with `why` saying what failed: the step, then the reason.

// The workstation: start to the login dialog and its memory there.
bool velmoraStart(reliability::WorkstationRun& run, Samples& samples, bool count, std::string& why)
{
    why = "the workstation's start to its login dialog: ";
    // In the folder of the run before (warmed, as Psi's state folders are): only the program's
    // own start is timed.
    WindowWatch watch;
    if (!watch.isOpen()) {
        why += watch.error();
        return false;
    }
    const long long t0 = elapsedMs();
    if (!run.launchProgram(false)) {
        why += run.error();
        return false;
    }
    bool found = false;
    watch.waitForWindow(run.programPid(), "", 30000, found);
    const long long shown = elapsedMs();
    if (!found) {
        why += watch.error() + "; " + run.programState();
        run.stopProgram();
        return false;
    }
    const Memory atShow = memoryOf(run.programPid());
    QThread::msleep(kSettleMs);
    if (count) {
        samples.startMs.push_back(double(shown - t0));
        samples.shownRssKb.push_back(double(atShow.rssKb));
        samples.shownPssKb.push_back(double(atShow.pssKb));
        record(samples, &Samples::rssKb, &Samples::pssKb, run.programPid());
    }
    run.stopProgram();
    return true;
}

// The workstation logging in by itself: memory once the login has completed.
bool velmoraLogin(reliability::WorkstationRun& run, Samples& samples, bool count, std::string& why)
{
    why = "the workstation's own login: ";
    const int before = run.completedLogins();
    if (!run.startProgram(true) || !run.waitForLogins(before + 1, 60000)) {
        why += run.error();
        run.stopProgram();
        return false;
    }
    QThread::msleep(kSettleMs);
    if (count)
        record(samples, &Samples::loginRssKb, &Samples::loginPssKb, run.programPid());
    run.stopProgram();
    return true;
}

// The workstation with its first chat open (see the top of the file).
bool velmoraChat(reliability::WorkstationRun& run, Samples& samples, bool count, std::string& why)
{
    why = "the workstation's first chat: ";
    WindowWatch watch;
    if (!watch.isOpen()) {
        why += watch.error();
        return false;
    }
    const int before = run.completedLogins();
    if (!run.startProgram(true) || !run.waitForLogins(before + 1, 60000)) {
        why += run.error();
        run.stopProgram();
        return false;
    }
    // Once logged in the program maps its main window (titles vary with the language; the login
    // dialog, 370 pixels wide, is hidden and its window gone): the process's largest window on
    // the display, wider than the dialog.
    const long long mainUntil = elapsedMs() + 30000;
    for (;;) {
        int width = 0, height = 0;
        const unsigned long main = watch.findWindow(run.programPid(), "");
        if (main && watch.windowSize(main, width, height) && width > kLoginDialogWidth)
            break;
        if (elapsedMs() > mainUntil || !run.programRunning()) {
            why += "the main window was not mapped within 30 s of the login; " + run.programState();
            run.stopProgram();
            return false;
        }
        QThread::msleep(20);
    }
    // The chat is listed once the program has taken the visitor's join in (it acknowledges it).
    const std::string session = "session-0";
    const int joinsAcknowledged = run.acknowledgements()[session];
    run.joinVisitors();
    const long long joinUntil = elapsedMs() + 30000;
    while (run.acknowledgements()[session] <= joinsAcknowledged) {
        if (elapsedMs() > joinUntil || !run.programRunning()) {
            why += "the visitor's join was not acknowledged within 30 s; " + run.programState();
            run.stopProgram();
            return false;
        }
        QThread::msleep(20);
    }
    QThread::msleep(500); // the row painted
    const unsigned long window = watch.findWindow(run.programPid(), "");
    const std::string agent = run.rig().agentFullJid("agent1");
    const auto asked = [&] {
        return run.rig()
            .standIn()
            .received([&](const standin::Stanza& s) {
                return s.kind == "iq" && s.from == agent && s.xml.find("remark") != std::string::npos;
            })
            .size();
    };
    const std::size_t askedBefore = asked();
    saveShot(watch, window, "before-click");
    if (!window) {
        why += "its main window is no longer mapped; " + run.programState();
        run.stopProgram();
        return false;
    }
    // A click the loaded program has not yet taken in is given again, up to three times.
    for (int click = 1; asked() <= askedBefore; ++click) {
        if (click > 3 || !run.programRunning()) {
            saveShot(watch, window, "after-click");
            why += "the chat did not open on three clicks on its row, 10 s apart; " + run.programState();
            run.stopProgram();
            return false;
        }
        if (!watch.click(window, kFirstChatRowX, kFirstChatRowY)) {
            why += "no click possible: the display has no test extension, or the main window is gone";
            run.stopProgram();
            return false;
        }
        const long long until = elapsedMs() + 10000;
        while (asked() <= askedBefore && elapsedMs() < until)
            QThread::msleep(20);
    }
    QThread::msleep(kSettleMs);
    saveShot(watch, window, "chat-open");
    if (count)
        record(samples, &Samples::chatRssKb, &Samples::chatPssKb, run.programPid());
    // Then the visitor writes, with the message sound on as the program's defaults have it (the
    // rig's agents play none; the program reads the setting at each message): the sound loads
    // the sound module.
    const QString ini = QFileInfo(run.storeFile()).absoluteDir().filePath(QStringLiteral("user.ini"));
    QFile file(ini);
    QByteArray settings = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    if (!settings.contains("doPlayMessageVoice=0") || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(settings.replace("doPlayMessageVoice=0", "doPlayMessageVoice=1")) != settings.size()) {
        why += "cannot turn the message sound on in " + ini.toStdString();
        run.stopProgram();
        return false;
    }
    file.close();
    const std::vector<std::string> ids = run.sendBurst("sound", 1, 0, false);
    if (!run.waitForAcknowledgements({ids.front()}, 30000)) {
        why += "the visitor's message was not acknowledged within 30 s; " + run.programState();
        run.stopProgram();
        return false;
    }
    QThread::msleep(kSettleMs);
    if (count)
        record(samples, &Samples::soundRssKb, &Samples::soundPssKb, run.programPid());
    run.stopProgram();
    return true;
}

bool psiRun(PsiProfile& psi, reliability::WorkstationRun& run, Samples& samples, bool login, bool count,
            std::string& why)
{
    why = login ? "Psi's login: " : "Psi's start to its main window: ";
    psi.prepare(login);
    WindowWatch watch;
    rig::RigProcess process;
    const std::string log = run.rig().server().logFile();
    const int logins = countInFile(log, "Authenticated as " + psi.jid());
    if (!watch.isOpen()) {
        why += watch.error();
        return false;
    }
    const long long t0 = elapsedMs();
    if (!process.start({"psi"}, {}, psi.logFile())) {
        why += std::string("cannot start psi: ") + std::strerror(errno);
        return false;
    }
    bool found = false;
    watch.waitForWindow(process.pid(), "Psi", 30000, found);
    const long long shown = elapsedMs();
    if (!found) {
        why += watch.error() + " (its output: " + psi.logFile() + ")";
        process.stop(SIGTERM, 5000);
        return false;
    }
    const Memory atShow = memoryOf(process.pid());
    if (login) {
        const long long until = elapsedMs() + 60000;
        while (countInFile(log, "Authenticated as " + psi.jid()) <= logins) {
            if (elapsedMs() > until || !process.running()) {
                why += "no authentication in Prosody's log within 60 s (" +
                       (process.running() ? std::string("Psi is running") : "Psi ended, " + process.howItEnded()) +
                       "; its output: " + psi.logFile() + ")";
                process.stop(SIGTERM, 5000);
                return false;
            }
            QThread::msleep(20);
        }
    }
    QThread::msleep(kSettleMs);
    if (count && login) {
        record(samples, &Samples::loginRssKb, &Samples::loginPssKb, process.pid());
    } else if (count) {
        samples.startMs.push_back(double(shown - t0));
        samples.shownRssKb.push_back(double(atShow.rssKb));
        samples.shownPssKb.push_back(double(atShow.pssKb));
        record(samples, &Samples::rssKb, &Samples::pssKb, process.pid());
    }
    process.stop(SIGTERM, 5000);
    return true;
}

// The floor: an empty Qt widget window, from the fork to its map event, and its memory then.
bool emptyWindowRun(Samples& samples, bool count, const std::string& output, std::string& why)
{
    why = "the empty window's start: ";
    WindowWatch watch;
    rig::RigProcess process;
    if (!watch.isOpen()) {
        why += watch.error();
        return false;
    }
    const long long t0 = elapsedMs();
    if (!process.start({VELMORA_EMPTY_WINDOW}, {}, output)) {
        why += std::string("cannot start " VELMORA_EMPTY_WINDOW ": ") + std::strerror(errno);
        return false;
    }
    bool found = false;
    watch.waitForWindow(process.pid(), "empty", 30000, found);
    const long long shown = elapsedMs();
    const Memory atShow = memoryOf(process.pid());
    if (!found) {
        const bool running = process.running();
        why += watch.error() + "; " + (running ? "it is running" : "it ended, " + process.howItEnded()) +
               "; its output: " + output;
    }
    process.stop(SIGTERM, 5000);
    if (found && count) {
        samples.startMs.push_back(double(shown - t0));
        samples.shownRssKb.push_back(double(atShow.rssKb));
        samples.shownPssKb.push_back(double(atShow.pssKb));
    }
    return found;
}

// The floor of the first chat: started, its window mapped, its page loaded and painted (its own
// report of VmRSS), then its memory 3 s later, read as the workstation's is.
bool transcriptFloorRun(Samples& samples, bool count, const std::string& output, std::string& why)
{
    why = "the transcript floor: ";
    WindowWatch watch;
    rig::RigProcess process;
    if (!watch.isOpen()) {
        why += watch.error();
        return false;
    }
    if (!process.start({VELMORA_TRANSCRIPT_FLOOR}, {}, output)) {
        why += std::string("cannot start " VELMORA_TRANSCRIPT_FLOOR ": ") + std::strerror(errno);
        return false;
    }
    bool found = false;
    watch.waitForWindow(process.pid(), "transcript floor", 30000, found);
    const std::string painted = "transcript floor painted: VmRSS ";
    const long long until = elapsedMs() + 30000;
    std::string text;
    while (found && (text = readFile(output)).find(painted) == std::string::npos) {
        if (elapsedMs() > until || !process.running()) {
            found = false;
            why += "no painted page within 30 s; ";
        }
        QThread::msleep(20);
    }
    if (!found) {
        const bool running = process.running();
        why += watch.error() + "; " + (running ? "it is running" : "it ended, " + process.howItEnded()) +
               "; its output: " + output;
        process.stop(SIGTERM, 5000);
        return false;
    }
    QThread::msleep(kSettleMs);
    saveShot(watch, watch.findWindow(process.pid(), "transcript floor"), "transcript-floor");
    if (count) {
        samples.paintedRssKb.push_back(std::atof(text.c_str() + text.find(painted) + painted.size()));
        record(samples, &Samples::chatRssKb, &Samples::chatPssKb, process.pid());
    }
    process.stop(SIGTERM, 5000);
    return true;
}

// The median and, in brackets, the smallest and the largest of the runs.
std::string spread(const std::vector<double>& values, double scale)
{
    if (values.empty())
        return "-";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.1f [%.1f-%.1f]", median(values) / scale, *low / scale, *high / scale);
    return text;
}

void printRow(const char* what, const std::vector<double>& velmora, const std::vector<double>& psi, double scale,
              const char* unit, const std::vector<double>& floor = {})
{
    const double v = median(velmora) / scale, p = psi.empty() ? 0.0 : median(psi) / scale;
    std::printf("%-32s %3s %-22s %-22s %6s   %-22s (%zu, %zu and %zu runs)\n", what, unit,
                spread(velmora, scale).c_str(), spread(psi, scale).c_str(),
                p > 0 ? QByteArray::number(v / p, 'f', 2).append('x').constData() : "-", spread(floor, scale).c_str(),
                velmora.size(), psi.size(), floor.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    reliability::WorkstationRun run({VELMORA_PROGRAM, 1});
    if (!run.startRig()) {
        std::fprintf(stderr, "%s\n", run.error().c_str());
        return 1;
    }
    PsiProfile psi(run.rig());
    Samples velmora, other, empty, floor;
    const bool withPsi = !QStandardPaths::findExecutable(QStringLiteral("psi")).isEmpty();
    if (!withPsi)
        std::fprintf(stderr, "Psi is not installed: the workstation is measured alone\n");
    bool psiLogin = true;
    // The empty window's output, kept for the message should it not show.
    const std::string emptyOutput = QDir::temp().filePath(QStringLiteral("velmora-empty-window.log")).toStdString();
    const std::string floorOutput =
        QDir::temp().filePath(QStringLiteral("velmora-transcript-floor.log")).toStdString();
    std::string why;
    for (int r = 0; r <= runs; ++r) {
        const bool count = r > 0; // run 0 warms both up
        const bool velmoraFirst = r % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == velmoraFirst) {
                if (!velmoraStart(run, velmora, count, why) || !velmoraLogin(run, velmora, count, why) ||
                    !velmoraChat(run, velmora, count, why)) {
                    std::fprintf(stderr, "run %d: %s\nthe workstation's output:\n%s\n", r, why.c_str(),
                                 run.programLog().c_str());
                    return 1;
                }
            } else if (withPsi) {
                if (!psiRun(psi, run, other, false, count, why)) {
                    std::fprintf(stderr, "run %d: %s\n", r, why.c_str());
                    return 1;
                }
                if (psiLogin && !psiRun(psi, run, other, true, count, why)) {
                    std::fprintf(stderr, "run %d: %s; Psi's memory after login is left out\n", r, why.c_str());
                    psiLogin = false;
                }
            }
        }
        if (!emptyWindowRun(empty, count, emptyOutput, why) || !transcriptFloorRun(floor, count, floorOutput, why)) {
            std::fprintf(stderr, "run %d: %s\n", r, why.c_str());
            return 1;
        }
        std::fprintf(stderr, "run %d of %d done\n", r, runs);
    }
    const QByteArray gl = qgetenv("QT_XCB_GL_INTEGRATION");
    std::printf("QT_XCB_GL_INTEGRATION %s for both; %d runs each, alternating; median [smallest-largest]\n",
                gl.isEmpty() ? "unset (the workstation sets none, Psi loads GL)" : gl.constData(), runs);
    std::printf("%-32s %3s %-22s %-22s %6s   %-22s\n", "", "", "Velmora", "Psi", "ratio", "empty Qt window");
    printRow("start to first window", velmora.startMs, other.startMs, 1, "ms", empty.startMs);
    printRow("resident as the window mapped", velmora.shownRssKb, other.shownRssKb, 1024, "MB", empty.shownRssKb);
    printRow("proportional as it mapped", velmora.shownPssKb, other.shownPssKb, 1024, "MB", empty.shownPssKb);
    printRow("resident 3 s after the window", velmora.rssKb, other.rssKb, 1024, "MB");
    printRow("proportional 3 s after it", velmora.pssKb, other.pssKb, 1024, "MB");
    printRow("resident after login", velmora.loginRssKb, other.loginRssKb, 1024, "MB");
    printRow("proportional after login", velmora.loginPssKb, other.loginPssKb, 1024, "MB");
    printRow("resident, first chat open", velmora.chatRssKb, other.chatRssKb, 1024, "MB");
    printRow("proportional, first chat open", velmora.chatPssKb, other.chatPssKb, 1024, "MB");
    printRow("resident, after a message sound", velmora.soundRssKb, other.soundRssKb, 1024, "MB");
    printRow("proportional, after the sound", velmora.soundPssKb, other.soundPssKb, 1024, "MB");
    std::printf("\nthe floor of the first chat (velmora_transcript_floor: one QtWebKit view, a static transcript)\n");
    std::printf("%-32s %3s %-22s\n", "floor resident as painted", "MB", spread(floor.paintedRssKb, 1024).c_str());
    std::printf("%-32s %3s %-22s\n", "floor resident 3 s later", "MB", spread(floor.chatRssKb, 1024).c_str());
    std::printf("%-32s %3s %-22s\n", "floor proportional 3 s later", "MB", spread(floor.chatPssKb, 1024).c_str());
    std::printf("%-32s %3s %-22s\n", "Velmora, first chat open", "MB", spread(velmora.chatRssKb, 1024).c_str());
    if (!floor.chatRssKb.empty() && !velmora.chatRssKb.empty())
        std::printf("%-32s %3s %.1f (medians)\n", "Velmora over the floor", "MB",
                    (median(velmora.chatRssKb) - median(floor.chatRssKb)) / 1024);
    return 0;
}
