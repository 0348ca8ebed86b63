// Start-up time and memory of the workstation beside Psi (Debian's "psi", a Qt 5 XMPP client),
// alternating the two, several runs, medians. Both run under the same virtual display against the
// rig's Prosody, each in its own state folder that earlier runs have already warmed (the first run
// of each is a warm-up and is not counted):
// - start: from the fork to the first window mapped on the display (the workstation's login
//   dialog, Psi's main window), seen from outside through the display's map events;
// - memory at that window (3 s after it appeared) and after login (3 s after the login completed:
//   the workstation's status word at the workgroup stand-in, Psi's authentication in Prosody's log),
//   resident (Rss) and proportional (Pss) from /proc/PID/smaps_rollup.
//   tools/rig/with-env.sh --xvfb --keyring -- nice build/bench/footprint/velmora_footprint_run [RUNS]
#include "PsiProfile.h"
#include "WindowWatch.h"
#include "WorkstationRun.h"

#include <QCoreApplication>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace footprint;
using reliability::elapsedMs;
using reliability::median;

namespace {

constexpr int kSettleMs = 3000;

struct Samples {
    std::vector<double> startMs, rssKb, pssKb, loginRssKb, loginPssKb;
};

int countInFile(const std::string& path, const std::string& text)
{
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    int count = 0;
    for (std::size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1))
        ++count;
    return count;
}

void record(Samples& samples, std::vector<double> Samples::*rss, std::vector<double> Samples::*pss, pid_t pid)
{
    const Memory memory = memoryOf(pid);
    (samples.*rss).push_back(double(memory.rssKb));
    (samples.*pss).push_back(double(memory.pssKb));
}

// The workstation: start to the login dialog and its memory there.
bool velmoraStart(reliability::WorkstationRun& run, Samples& samples, bool count)
{
    WindowWatch watch;
    const long long t0 = elapsedMs();
    if (!watch.isOpen() || !run.startProgram(false))
        return false;
    bool found = false;
    watch.waitForWindow(run.programPid(), "", 30000, found);
    const long long shown = elapsedMs();
    if (!found)
        return false;
    QThread::msleep(kSettleMs);
    if (count) {
        samples.startMs.push_back(double(shown - t0));
        record(samples, &Samples::rssKb, &Samples::pssKb, run.programPid());
    }
    run.stopProgram();
    return true;
}

// The workstation logging in by itself: memory once the login has completed.
bool velmoraLogin(reliability::WorkstationRun& run, Samples& samples, bool count)
{
    const int before = run.completedLogins();
    if (!run.startProgram(true) || !run.waitForLogins(before + 1, 60000))
        return false;
    QThread::msleep(kSettleMs);
    if (count)
        record(samples, &Samples::loginRssKb, &Samples::loginPssKb, run.programPid());
    run.stopProgram();
    return true;
}

bool psiRun(PsiProfile& psi, reliability::WorkstationRun& run, Samples& samples, bool login, bool count)
{
    psi.prepare(login);
    WindowWatch watch;
    rig::RigProcess process;
    const std::string log = run.rig().server().logFile();
    const int logins = countInFile(log, "Authenticated as " + psi.jid());
    const long long t0 = elapsedMs();
    if (!watch.isOpen() || !process.start({"psi"}, {}, psi.logFile()))
        return false;
    bool found = false;
    watch.waitForWindow(process.pid(), "Psi", 30000, found);
    const long long shown = elapsedMs();
    if (!found) {
        process.stop(SIGTERM, 5000);
        return false;
    }
    if (login) {
        const long long until = elapsedMs() + 60000;
        while (countInFile(log, "Authenticated as " + psi.jid()) <= logins) {
            if (elapsedMs() > until) {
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
        record(samples, &Samples::rssKb, &Samples::pssKb, process.pid());
    }
    process.stop(SIGTERM, 5000);
    return true;
}

void printRow(const char* what, const std::vector<double>& velmora, const std::vector<double>& psi, double scale,
              const char* unit)
{
    const double v = median(velmora) / scale, p = median(psi) / scale;
    std::printf("%-34s %10.1f %s %10.1f %s   %5.2fx   (%zu and %zu runs)\n", what, v, unit, p, unit,
                p > 0 ? v / p : 0.0, velmora.size(), psi.size());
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
    Samples velmora, other;
    bool psiLogin = true;
    for (int r = 0; r <= runs; ++r) {
        const bool count = r > 0; // run 0 warms both up
        const bool velmoraFirst = r % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == velmoraFirst) {
                if (!velmoraStart(run, velmora, count) || !velmoraLogin(run, velmora, count)) {
                    std::fprintf(stderr, "run %d: the workstation did not come up\n%s\n", r, run.programLog().c_str());
                    return 1;
                }
            } else {
                if (!psiRun(psi, run, other, false, count)) {
                    std::fprintf(stderr, "run %d: Psi did not show its main window\n", r);
                    return 1;
                }
                if (psiLogin && !psiRun(psi, run, other, true, count)) {
                    std::fprintf(stderr, "run %d: Psi did not log in; its memory after login is left out\n", r);
                    psiLogin = false;
                }
            }
        }
        std::fprintf(stderr, "run %d of %d done\n", r, runs);
    }
    std::printf("%d runs each, alternating, medians       Velmora           Psi   Velmora/Psi\n", runs);
    printRow("start to first window", velmora.startMs, other.startMs, 1, "ms");
    printRow("resident at first window", velmora.rssKb, other.rssKb, 1024, "MB");
    printRow("proportional at first window", velmora.pssKb, other.pssKb, 1024, "MB");
    printRow("resident after login", velmora.loginRssKb, other.loginRssKb, 1024, "MB");
    printRow("proportional after login", velmora.loginPssKb, other.loginPssKb, 1024, "MB");
    return 0;
}
