/*
 * Turns a termination signal into a callback run from the Qt event loop: the handler writes one
 * byte to a socket pair, the notifier sees the read end become readable, and slotSignalled drains
 * it and calls back. The descriptors and previous handlers are globals, so an object that finds
 * the write end already set installs nothing, and its destructor leaves them alone.
 */
#include "hub/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmora {

namespace {

    constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

    // The write end of the pair while a TerminationSignals exists: the handler only writes the
    // signal's number there (async-signal-safe), the GUI thread reads it.
    int g_writeEnd = -1;
    int g_readEnd = -1;
    struct sigaction g_previous[kSignals.size()];

    void onSignal(int number)
    {
        // write may change errno under the interrupted code, which could be about to read it.
        const int saved = errno;
        const unsigned char byte = static_cast<unsigned char>(number);
        if (g_writeEnd >= 0)
            (void)::write(g_writeEnd, &byte, 1);
        // A second one ends the program at once, should the quit hang.
        struct sigaction fallback { };
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(number, &fallback, nullptr);
        errno = saved;
    }

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent)
    , m_onSignal(std::move(onSignal))
{
    int pair[2];
    // On this return m_notifier stays null, which tells the destructor that there is nothing to
    // undo.
    if (g_writeEnd >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0)
        return;
    g_writeEnd = pair[0];
    g_readEnd = pair[1];
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::slotSignalled);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action { };
        action.sa_handler = velmora::onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The handlers go back before the descriptors close, so a later signal does not reach onSignal
    // with a closed descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    ::close(g_writeEnd);
    ::close(g_readEnd);
    g_writeEnd = -1;
    g_readEnd = -1;
}

void TerminationSignals::slotSignalled()
{
    unsigned char byte = 0;
    bool any = false;
    // The socket does not block, so read fails once it is drained. SIGTERM and SIGINT close
    // together may leave two bytes but give one call.
    while (::read(g_readEnd, &byte, 1) == 1)
        any = true;
    if (any && m_onSignal)
        m_onSignal();
}

} // namespace velmora
