/*
 * Counts bytes in use under one mutex; a Share takes its bytes when constructed and returns them
 * when destroyed, also when an exception ends the decode.
 */
#include "basics/DecodeBudget.h"

#include <algorithm>

DecodeBudget::DecodeBudget(qint64 bytes) : m_bytes(bytes) { }

qint64 DecodeBudget::peakTaken() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_peak;
}

void DecodeBudget::take(qint64 bytes)
{
    std::unique_lock<std::mutex> locker(m_lock);
    // With a budget of 100 and 60 taken, 40 passes and 50 waits; 150 passes only when nothing is
    // taken.
    m_givenBack.wait(locker, [&] { return m_taken == 0 || m_taken + bytes <= m_bytes; });
    m_taken += bytes;
    m_peak = std::max(m_peak, m_taken);
}

void DecodeBudget::giveBack(qint64 bytes)
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_taken -= bytes;
    }
    // Wakes all waiters, since their sizes differ and a single one woken might still not fit.
    m_givenBack.notify_all();
}

DecodeBudget::Share::Share(DecodeBudget& budget, qint64 bytes) : m_budget(budget), m_bytes(std::max<qint64>(bytes, 0))
{
    m_budget.take(m_bytes);
}

DecodeBudget::Share::~Share()
{
    m_budget.giveBack(m_bytes);
}
