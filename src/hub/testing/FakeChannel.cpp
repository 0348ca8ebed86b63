/*
 * Queues the fake server's data under a mutex and uses an eventfd to wake the client's thread.
 * push and drop queue first and signal afterwards, so a woken reader finds what it was woken for.
 */
#include "FakeChannel.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace hubtesting {

FakeChannel::FakeChannel() : m_descriptor(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) { }

FakeChannel::~FakeChannel()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void FakeChannel::signal()
{
    const std::uint64_t one = 1;
    if (::write(m_descriptor, &one, sizeof one) < 0) {
        // the counter is full: the descriptor is readable anyway
    }
}

void FakeChannel::push(const std::string& data)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(data);
    }
    signal();
}

void FakeChannel::drop(const std::string& last)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!last.empty())
            m_pending.push_back(last);
        // Set under the same lock as the last data, so one take returns both. It is not reset
        // afterwards.
        m_dropped = true;
    }
    signal();
}

std::vector<std::string> FakeChannel::take(bool& dropped)
{
    std::uint64_t count = 0;
    // Resets the counter before the queue is emptied. A push in between leaves the descriptor
    // readable and costs at most one empty take; in the reverse order its wake-up could be lost
    // with data still queued.
    if (::read(m_descriptor, &count, sizeof count) < 0) {
        // nothing was signalled since the last read
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> data(std::make_move_iterator(m_pending.begin()), std::make_move_iterator(m_pending.end()));
    m_pending.clear();
    dropped = m_dropped;
    return data;
}

} // namespace hubtesting
