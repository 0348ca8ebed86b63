/*
 * Starts child programs with fork and exec, and collects how they end. An object looks after one
 * child at a time: start() sets m_pid, and running() or stop() clears it once the child is reaped,
 * keeping the result in m_exitStatus and m_ended. run() needs no object and simply waits for its
 * command. Both ways go through prepare(), which builds everything the child needs before the
 * fork, and spawn().
 */
#include "RigProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace rig {
namespace {

    std::string describeEnd(int status)
    {
        if (WIFSIGNALED(status))
            return "signal " + std::to_string(WTERMSIG(status));
        return "exit status " + std::to_string(WEXITSTATUS(status));
    }

    // argv and envp point into the two string vectors, so those must stay unchanged for as long as
    // the pointers are used.
    struct PreparedExec {
        std::vector<std::string> strings;
        std::vector<char*> argv;
        std::vector<std::string> envStrings;
        std::vector<char*> envp;
    };

    PreparedExec prepare(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env)
    {
        PreparedExec p;
        p.strings = argv;
        for (auto& s : p.strings)
            p.argv.push_back(s.data());
        p.argv.push_back(nullptr);
        // Inherited variables that env also names are left out here and added below, so env wins
        // and no name appears twice.
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            const auto name = entry.substr(0, entry.find('='));
            if (!env.count(name))
                p.envStrings.push_back(entry);
        }
        for (const auto& [name, value] : env)
            p.envStrings.push_back(name + "=" + value);
        // Pointers are taken only now that the vector is complete; growing it could move the
        // strings.
        for (auto& s : p.envStrings)
            p.envp.push_back(s.data());
        p.envp.push_back(nullptr);
        return p;
    }

    // Returns -1 when the fork fails. A program that cannot be executed still yields a pid, and
    // its child ends with status 127. The child gets its own process group, so that stop() can
    // reach its descendants and a terminal's Ctrl+C does not reach it.
    pid_t spawn(PreparedExec& p, const std::string& logFile, bool dieWithParent)
    {
        // Appending lets several commands share one log. Without a log file the child keeps the
        // caller's input and output.
        const int logFd =
            logFile.empty() ? -1 : ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only async-signal-safe calls from here on.
            if (dieWithParent) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                // Had the parent died before the prctl call, no death signal would ever come; the
                // changed parent pid reveals that case.
                if (::getppid() != parent)
                    ::_exit(127);
            }
            ::setpgid(0, 0);
            const int devNull = ::open("/dev/null", O_RDONLY);
            if (devNull >= 0 && !logFile.empty())
                ::dup2(devNull, 0);
            if (logFd >= 0) {
                ::dup2(logFd, 1);
                ::dup2(logFd, 2);
            }
            // The server gets none of the test program's other descriptors: a listening socket
            // of the test would otherwise stay open in it, and seem to be the server's own.
            if (::close_range(3, ~0U, 0) != 0)
                for (int fd = 3; fd < 65536; ++fd)
                    ::close(fd);
            ::execvpe(p.argv[0], p.argv.data(), p.envp.data());
            ::_exit(127);
        }
        if (logFd >= 0)
            ::close(logFd);
        return pid;
    }

} // namespace

RigProcess::~RigProcess()
{
    if (m_pid > 0)
        stop(SIGTERM, 3000);
}

bool RigProcess::start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                       const std::string& logFile)
{
    // A child that has ended still counts until running() or stop() has reaped it.
    if (m_pid > 0 || argv.empty())
        return false;
    m_exitStatus = -1;
    m_ended.clear();
    auto prepared = prepare(argv, env);
    m_pid = spawn(prepared, logFile, true);
    return m_pid > 0;
}

bool RigProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, so its status is unknown. m_pid is
    // cleared either way, since the system may reuse the number.
    if (r == m_pid || (r < 0 && errno == ECHILD)) {
        m_exitStatus = r == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_ended = r == m_pid ? describeEnd(status) : "ended unseen";
        m_pid = -1;
        return false;
    }
    return true;
}

// Returns the exit status, or -1 when a signal ended the child: one killed by SIGTERM gives -1 and
// "signal 15". With no child it returns the last result.
int RigProcess::stop(int sig, int timeoutMs)
{
    if (m_pid <= 0)
        return m_exitStatus;
    ::kill(m_pid, sig);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    bool seen = true;
    for (;;) {
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid)
            break;
        if (r < 0 && errno == ECHILD) {
            seen = false;
            break;
        }
        // Past the deadline the whole process group is killed, not just the child; SIGKILL cannot
        // be caught, so the blocking wait can follow.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-m_pid, SIGKILL);
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_pid = -1;
    m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_ended = seen ? describeEnd(status) : "ended unseen";
    return m_exitStatus;
}

// Waits without a time limit. Gives -1 for an empty command, a failed fork or an end by signal,
// and 127 when the program could not be executed.
int RigProcess::run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                    const std::string& logFile)
{
    if (argv.empty())
        return -1;
    auto prepared = prepare(argv, env);
    const pid_t pid = spawn(prepared, logFile, true);
    if (pid <= 0)
        return -1;
    int status = 0;
    // A signal handled by the caller may interrupt the wait, which is then resumed.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace rig
