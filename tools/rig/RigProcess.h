#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace rig {

// A server process of the rig. It is started with a parent-death signal, so it
// never outlives the test program that started it, even when that program
// crashes. Start and stop it from one long-lived thread (the parent-death
// signal follows the thread that forked).
class RigProcess {
public:
    RigProcess() = default;
    RigProcess(const RigProcess&) = delete;
    RigProcess& operator=(const RigProcess&) = delete;
    ~RigProcess();

    // Starts argv[0] (searched in PATH) with the extra environment, output appended to logFile
    // (an empty logFile keeps this process's input and output).
    bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::string& logFile);
    // Sends sig, waits up to timeoutMs, then kills. Returns the exit status (-1 when killed by a
    // signal); for a process that has already ended, its exit status.
    int stop(int sig, int timeoutMs);
    bool running();
    pid_t pid() const { return m_pid; }
    // How the process last started here ended, once running() or stop() has seen it end:
    // "exit status N" or "signal N" ("" while it runs or before it started).
    const std::string& howItEnded() const { return m_ended; }

    // Runs a command to completion; returns its exit code, or -1 when it could not run.
    static int run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                   const std::string& logFile);

private:
    pid_t m_pid = -1;
    int m_exitStatus = -1;
    std::string m_ended;
};

} // namespace rig
