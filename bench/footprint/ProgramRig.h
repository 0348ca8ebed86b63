#pragma once
// The rig of the runs that hold the whole program in their own process (its own windows): a
// throw-away Prosody with the workgroup stand-in, the agent tools' and core stand-ins, the demo
// back office, and a fresh working folder whose "user.ini" points at them all. Used by the
// compressed shift and the visitors served one after another.

#include "AgentToolsDemo.h"
#include "AgentToolsStandIn.h"
#include "BackOfficeStandIn.h"
#include "CoreStandIn.h"
#include "DemoBackOffice.h"
#include "RigFixture.h"
#include "WindowWatch.h"
#include "storage/ConfigFile.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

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
};

// This process's resident and proportional memory, on one line.
inline void printOwnMemory(const char* when)
{
    const Memory m = memoryOf(getpid());
    std::printf("%-28s resident %7.1f MB   proportional %7.1f MB\n", when, m.rssKb / 1024.0, m.pssKb / 1024.0);
    std::fflush(stdout);
}

} // namespace footprint
