#pragma once
// The rig of the runs that hold the whole program in their own process (its own windows): a
// throw-away Prosody with the workgroup stand-in, the agent tools' and core stand-ins, the demo
// back office, and a fresh working folder whose "user.ini" points at them all; and the program's
// start on it with the agent logged in. Used by the compressed shift and the visitors served one
// after another.

#include "AgentToolsDemo.h"
#include "AgentToolsStandIn.h"
#include "BackOfficeStandIn.h"
#include "CoreStandIn.h"
#include "DemoBackOffice.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "WindowWatch.h"
#include "hub/SingleApplication.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "shell/SoftwareDrawing.h"
#include "storage/ConfigFile.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace footprint {

struct ProgramRig {
    testsupport::RigFixture rig;
    std::unique_ptr<standin::CoreStandIn> core;
    std::unique_ptr<standin::AgentToolsStandIn> tools;
    backoffice::BackOfficeStandIn office;
    QTemporaryDir folder;

    // Starts everything with the workgroup's chat limit maxChats; false (with a line on stderr)
    // when something did not start.
    bool prepare(const std::string& maxChats)
    {
        rig.scenario().maxChats = maxChats;
        if (!rig.start()) {
            std::fprintf(stderr, "rig: %s\n", rig.error().c_str());
            return false;
        }
        // The stand-in runs in this process: its record of every stanza (a parsed copy each,
        // several kB) would grow with the run and count as the program's memory. The simulated
        // visitors and colleague read only what came since their last look, so the latest
        // thousand stanzas are plenty.
        rig.standIn().setRecordLimit(1000);
        core = std::make_unique<standin::CoreStandIn>(rig.standIn());
        core->install();
        tools = std::make_unique<standin::AgentToolsStandIn>(
            rig.standIn(), standin::demoAgentToolsState(rig.domain(), {{"agent1", "Demo agent"}, {"agent2", "Lily"}}));
        tools->install();
        if (!office.start())
            return false;
        const auto addresses = backoffice::installDemoBackOffice(office);
        rig.writeUserIni(folder.path().toStdString());
        QDir::setCurrent(folder.path());
        for (const auto& [key, url] : addresses)
            if (!writeConfigValue(userIniPath(), QString::fromStdString(key), QString::fromStdString(url)))
                return false;
        return true;
    }

    // Runs the program in this process on the prepared rig, drawing as the program does: once its
    // event loop runs, "agent1" logs in through the login dialog, the main window takes an agent's
    // screen size and `work` runs with the windows' parts; the program then quits and the back
    // office stops. False (with a line on stderr) when the agent could not log in.
    template <class Work>
    bool runLoggedIn(int argc, char* argv[], Work work)
    {
        useSoftwareDrawing();
        auto parts = std::make_unique<ShellParts>();
        ShellParts* shell = parts.get();
        SingleApplication app(argc, argv, std::move(parts));
        bool loggedIn = false;
        QTimer::singleShot(0, [&] {
            loggedIn = testsupport::logInThroughTheDialog(*shell, rig, "agent1");
            if (loggedIn) {
                shell->mainWindow()->resize(1280, 800);
                work(shell);
            } else {
                std::fprintf(stderr, "the agent could not log in\n");
            }
            app.quit();
        });
        app.exec();
        office.stop();
        return loggedIn;
    }
};

// This process's resident and proportional memory, on one line.
inline void printOwnMemory(const char* when)
{
    const Memory m = memoryOf(getpid());
    std::printf("%-28s resident %7.1f MB   proportional %7.1f MB\n", when, m.rssKb / 1024.0, m.pssKb / 1024.0);
    std::fflush(stdout);
}

} // namespace footprint
