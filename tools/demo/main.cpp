// velmora-demo: the local demo of the workstation, for a machine without the platform.
//   velmora-demo --workstation PROGRAM --seed DATA_FOLDER --folder DEMO_FOLDER [--pace N] [-- ARGS...]
// Starts a throw-away Prosody on 127.0.0.1, the workgroup stand-in playing a few
// visitors and the back-office stand-in; writes DEMO_FOLDER/user.ini for them and
// runs the workstation there (seeded from DATA_FOLDER). The shift begins with the agent's
// first login, N times faster than the demo's own with --pace. Everything stops when the
// workstation quits or on Ctrl+C.
#include "BackOfficeStandIn.h"
#include "DemoAdminPages.h"
#include "DemoAutomaticTexts.h"
#include "DemoBackOffice.h"
#include "DemoFaces.h"
#include "DemoShiftRecord.h"
#include "DemoWorkgroup.h"
#include "ProsodyServer.h"
#include "RigProcess.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int)
{
    g_stop = 1;
}

struct Arguments {
    std::string workstation, seed, folder;
    int pace = 1;
    std::vector<std::string> passOn;
};

bool parse(int argc, char* argv[], Arguments& a)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            a.passOn.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 >= argc)
            return false;
        if (arg == "--workstation")
            a.workstation = argv[++i];
        else if (arg == "--seed")
            a.seed = argv[++i];
        else if (arg == "--folder")
            a.folder = argv[++i];
        else if (arg == "--pace")
            a.pace = std::max(1, std::atoi(argv[++i]));
        else
            return false;
    }
    return !a.workstation.empty() && !a.folder.empty();
}

void seedFolder(const QString& seed, const QString& folder)
{
    QDir().mkpath(folder);
    for (const char* name : {"emotion.ini", "type.wav"}) {
        const QString target = folder + '/' + name;
        if (!seed.isEmpty() && !QFile::exists(target))
            QFile::copy(seed + '/' + name, target);
    }
}

void writeSettings(const QString& file, const rig::ProsodyServer& server,
                   const std::vector<std::pair<std::string, std::string>>& webAddresses)
{
    QSettings ini(file, QSettings::IniFormat);
    ini.setIniCodec("GB18030");
    ini.beginGroup(QStringLiteral("config"));
    auto set = [&ini](const std::string& key, const std::string& value) {
        ini.setValue(QString::fromStdString(key), QString::fromStdString(value));
    };
    const std::string d = server.domain();
    set("glooxdomain", d);
    set("atglooxdomain", "@" + d);
    set("workgroupdomain", server.componentDomain("workgroup"));
    set("conferencedomain", server.conferenceDomain());
    set("atconferencedomain", "@" + server.conferenceDomain());
    set("tagdomain", server.componentDomain("tag"));
    set("weixindomain", server.componentDomain("weixin"));
    set("weixinopendomain", server.componentDomain("weixinopen"));
    set("ipserverenabled", "false");
    set("xmppserver", server.host());
    set("xmppport", std::to_string(server.clientPort()));
    set("cafile", server.certificates().caFile);
    set("recentLoginAccount", "agent1"); // the demo agent's
    // Each demo begins with the agent taking visitors, however the last one ended (its quit
    // leaves the status the agent chose to stop them).
    set("loginStatus", "online");
    for (const auto& [key, url] : webAddresses)
        set(key, url);
    ini.endGroup();
    ini.sync();
}

} // namespace

int main(int argc, char* argv[])
{
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::cerr << "usage: velmora-demo --workstation PROGRAM --seed DATA_FOLDER --folder DEMO_FOLDER [--pace N] "
                     "[-- ARGS...]\n";
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    const std::string agent = "agent1";
    const std::vector<standin::DemoLedger::Member> team = standin::DemoLedger::team(agent);
    rig::ProsodyServer::Options options;
    options.domain = "velmora.demo";
    for (const standin::DemoLedger::Member& member : team)
        options.users.push_back(member.user);
    const standin::DemoLedger::Member supervisor = standin::DemoLedger::supervisor();
    options.users.push_back(supervisor.user);
    rig::ProsodyServer server(options);
    if (!server.start()) {
        std::cerr << "velmora-demo: the demo server did not start: " << server.error() << "\n";
        return 1;
    }
    standin::WorkgroupStandIn::Config config;
    config.port = server.componentPort();
    config.xmppDomain = server.domain();
    config.workgroupDomain = server.componentDomain("workgroup");
    config.components = server.componentSecrets();
    // Two colleagues log in to the server: they open a chat group with the agent and raise tasks.
    standin::DemoWorkgroup::Colleagues colleagues;
    colleagues.conferenceDomain = server.conferenceDomain();
    for (std::size_t i = 1; i < team.size(); ++i) {
        const std::string& user = team[i].user;
        standin::DemoColleague::Login login;
        login.host = server.host();
        login.port = server.clientPort();
        login.domain = server.domain();
        login.user = user;
        login.password = server.password(user);
        login.caFile = server.certificates().caFile;
        colleagues.logins.push_back(login);
    }
    standin::DemoWorkgroup workgroup(config, agent, rig::randomToken(8), std::move(colleagues), args.pace);
    // Only the agent's own words answer a visitor, not what the workstation sends by itself.
    workgroup.setAutomaticTexts(
        demoAutomaticTexts(QDir(QString::fromStdString(args.folder)).absoluteFilePath(QStringLiteral("user.ini"))));
    if (!workgroup.start(true)) {
        std::cerr << "velmora-demo: the workgroup stand-in could not connect\n";
        return 1;
    }
    backoffice::BackOfficeStandIn office;
    if (!office.start()) {
        std::cerr << "velmora-demo: the back-office stand-in could not listen\n";
        return 1;
    }
    const auto webAddresses = backoffice::installDemoBackOffice(office);
    installDemoLibraryFiles(office);
    installDemoFaces(office);
    workgroup.setFileAddress(office.baseUrl() + "/files/");
    // The task pages list the tasks raised before the shift and those of the shift.
    backoffice::installDemoTaskPages(office, agent, demoTaskRows(workgroup.tools().state().coopTasks));
    workgroup.setTaskListener([&office, agent](const std::vector<standin::CoopTask>& tasks) {
        backoffice::installDemoTaskPages(office, agent, demoTaskRows(tasks));
    });
    installDemoWeixinInfo(office);
    // The CRM, quality, notice and statistics pages list the shift as it goes.
    workgroup.setShiftListener([&office, agent](const standin::DemoLedger::Snapshot& shift) {
        backoffice::installDemoShiftPages(office, agent, demoShiftRecord(shift));
    });
    // The shift writes to the back office: it stops before the back office goes, whatever the way out.
    struct StopShiftFirst {
        standin::DemoWorkgroup& workgroup;
        ~StopShiftFirst() { workgroup.stop(); }
    } stopShiftFirst{workgroup};

    const QString folder = QString::fromStdString(args.folder);
    seedFolder(QString::fromStdString(args.seed), folder);
    writeSettings(folder + "/user.ini", server, webAddresses);
    std::cout << "velmora-demo: server " << server.domain() << " on 127.0.0.1:" << server.clientPort()
              << ", demo agent \"agent1\" (the login dialog is filled in), folder " << args.folder << std::endl;
    // The supervisor's account, to log in with in place of the demo agent: its password is this
    // run's, shown only here.
    std::cout << "velmora-demo: supervisor \"" << supervisor.user << "\", password " << server.password(supervisor.user)
              << " (monitors the shift's chats)" << std::endl;

    // The workstation runs in the demo folder; the demo account reaches its login dialog
    // through the environment, never through a file.
    if (::chdir(args.folder.c_str()) != 0) {
        std::cerr << "velmora-demo: cannot enter " << args.folder << "\n";
        return 1;
    }
    std::vector<std::string> command{args.workstation};
    command.insert(command.end(), args.passOn.begin(), args.passOn.end());
    rig::RigProcess workstation;
    if (!workstation.start(command,
                           {{"VELMORA_DEMO_ACCOUNT", agent}, {"VELMORA_DEMO_PASSWORD", server.password(agent)}}, {})) {
        std::cerr << "velmora-demo: cannot start " << args.workstation << "\n";
        return 1;
    }
    while (!g_stop && workstation.running())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int status = workstation.stop(SIGTERM, 5000);
    workgroup.stop();
    office.stop();
    server.stop();
    std::cout << "velmora-demo: demo servers stopped" << std::endl;
    return g_stop ? 0 : (status < 0 ? 1 : status);
}
