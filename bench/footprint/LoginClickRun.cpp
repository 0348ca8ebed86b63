// From the login click to the main window on the display, the program itself (build/src/shell/
// velmora, which loads its session module at the first login) against the rig, seen from outside
// as a person sees it: the login dialog comes up with the agent's account and password typed in,
// the run clicks its login button through the display's test extension and waits for the main
// window's map event. Each run is a fresh start of the program in the folder of the run before
// (one uncounted warm-up run first); median, smallest and largest.
//   tools/rig/with-env.sh --xvfb --keyring -- nice $PWD/build/bench/footprint/velmora_login_click_run [RUNS]
// VELMORA_FOOTPRINT_SHOTS=<folder> saves the login dialog as clicked.
#include "WindowWatch.h"
#include "WorkstationRun.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace footprint;
using reliability::elapsedMs;
using reliability::median;

namespace {

// The login button, from the login dialog's top-left corner (the dialog is of fixed size).
constexpr int kLoginButtonX = 298;
constexpr int kLoginButtonY = 330;

// One start and login; the time from the click to the main window mapped, or -1 with `why`
// saying which step failed and why.
long long clickToMainWindow(reliability::WorkstationRun& run, std::string& why)
{
    WindowWatch watch;
    if (!watch.isOpen()) {
        why = "before the start: " + watch.error();
        return -1;
    }
    if (!run.launchProgramFilledIn()) {
        why = "the start: " + run.error();
        return -1;
    }
    bool found = false;
    watch.waitForWindow(run.programPid(), "", 30000, found);
    if (!found) {
        why = "the login dialog: " + watch.error() + "; " + run.programState();
        run.stopProgram();
        return -1;
    }
    QThread::msleep(1500); // the dialog settled, its account read
    const unsigned long dialog = watch.findWindow(run.programPid(), "");
    saveShot(watch, dialog, "login-dialog");
    WindowWatch mainWatch; // map events from here on only
    if (!dialog || !mainWatch.isOpen()) {
        why = "the click: " + (dialog ? mainWatch.error() : "the login dialog is no longer mapped; " + run.programState());
        run.stopProgram();
        return -1;
    }
    // The button acts on its release, the click's last event: the time counts from there.
    if (!mainWatch.click(dialog, kLoginButtonX, kLoginButtonY)) {
        why = "the click: the display has no test extension, or the login dialog is gone";
        run.stopProgram();
        return -1;
    }
    const long long clicked = elapsedMs();
    mainWatch.waitForWindow(run.programPid(), "", 20000, found);
    const long long shown = elapsedMs();
    if (!found)
        why = "after the click: " + mainWatch.error() + "; " + run.programState();
    run.stopProgram();
    return found ? shown - clicked : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    reliability::WorkstationRun run({VELMORA_PROGRAM, 1});
    if (!run.startRig() || !run.prepareProgram()) {
        std::fprintf(stderr, "%s\n", run.error().c_str());
        return 1;
    }
    std::vector<double> times;
    std::string why;
    for (int r = 0; r <= runs; ++r) {
        const long long ms = clickToMainWindow(run, why);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: %s\nthe program's output:\n%s\n", r, why.c_str(), run.programLog().c_str());
            return 1;
        }
        std::printf("run %d: %lld ms%s\n", r, ms, r == 0 ? " (warm-up, not counted)" : "");
        std::fflush(stdout);
        if (r > 0)
            times.push_back(double(ms));
    }
    std::sort(times.begin(), times.end());
    std::printf("click to main window mapped: median %.0f ms [%.0f-%.0f], %d runs\n", median(times), times.front(),
                times.back(), runs);
    return 0;
}
