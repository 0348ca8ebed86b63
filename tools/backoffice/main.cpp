// velmora-backoffice: the back-office stand-in with the demo's pages and endpoints.
//   velmora-backoffice [--port N]
// Prints the "user.ini" web-address lines that point at it; stops on SIGINT or SIGTERM.
#include "BackOfficeStandIn.h"
#include "DemoBackOffice.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int)
{
    g_stop = 1;
}
} // namespace

int main(int argc, char* argv[])
{
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::stoi(argv[++i]);
        } else {
            std::cerr << "usage: velmora-backoffice [--port N]\n";
            return 2;
        }
    }
    backoffice::BackOfficeStandIn office;
    if (!office.start(port)) {
        std::cerr << "velmora-backoffice: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    for (const auto& [key, url] : backoffice::installDemoBackOffice(office))
        std::cout << key << "=" << url << "\n";
    std::cout.flush();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    office.stop();
    return 0;
}
