// velmora-standin: runs the workgroup-service stand-in against a running test server.
//   velmora-standin --env FILE [--agent USER] [--demo]
// FILE holds KEY=VALUE lines as the rig writes them (rig.env in the server's folder):
// XMPP_DOMAIN, XMPP_HOST, XMPP_COMPONENT_PORT and one COMPONENT_<domain>=<secret> per
// component domain. Stops on SIGINT or SIGTERM.
#include "DemoWorkgroup.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

namespace {
// A signal handler may portably write only a few kinds of object; volatile sig_atomic_t is one of
// them.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int)
{
    g_stop = 1;
}

// Splits at the first '=', so a value may contain more: "A=b=c" gives "b=c" for "A". Lines without
// '=' are skipped, and the last of repeated keys wins. An unreadable file gives an empty map.
std::map<std::string, std::string> readEnv(const std::string& path)
{
    std::map<std::string, std::string> env;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            env[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return env;
}
} // namespace

int main(int argc, char* argv[])
{
    std::string envFile, agent = "agent1";
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option without its value fails the i + 1 test and ends at the usage text.
        if (arg == "--env" && i + 1 < argc)
            envFile = argv[++i];
        else if (arg == "--agent" && i + 1 < argc)
            agent = argv[++i];
        else if (arg == "--demo")
            demo = true;
        else {
            std::cerr << "usage: velmora-standin --env FILE [--agent USER] [--demo]\n";
            return 2;
        }
    }
    const auto env = readEnv(envFile);
    // Also catches a missing --env or an unreadable file, since both leave env empty.
    if (env.count("XMPP_COMPONENT_PORT") == 0) {
        std::cerr << "velmora-standin: no XMPP_COMPONENT_PORT in " << envFile << "\n";
        return 2;
    }
    standin::WorkgroupStandIn::Config config;
    config.host = env.count("XMPP_HOST") ? env.at("XMPP_HOST") : "127.0.0.1";
    config.port = std::stoi(env.at("XMPP_COMPONENT_PORT"));
    // XMPP_DOMAIN is required as well: at() throws without it.
    config.xmppDomain = env.at("XMPP_DOMAIN");
    config.workgroupDomain = "workgroup." + config.xmppDomain;
    // The prefix must stand at the start, so XMPP_COMPONENT_PORT is not taken for a component.
    // COMPONENT_workgroup.velmora.test=abc gives the domain "workgroup.velmora.test" the secret
    // "abc".
    for (const auto& [key, value] : env)
        if (key.rfind("COMPONENT_", 0) == 0)
            config.components[key.substr(std::strlen("COMPONENT_"))] = value;

    standin::DemoWorkgroup workgroup(config, agent, "demo-token");
    if (!workgroup.start(demo)) {
        std::cerr << "velmora-standin: the components could not connect\n";
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "velmora-standin: serving " << config.workgroupDomain << std::endl;
    // The handler only sets the flag; this loop notices it within about 100 ms, so the shutdown
    // runs as ordinary code on the main thread.
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    workgroup.stop();
    return 0;
}
