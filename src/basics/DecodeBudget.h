#pragma once
// The memory the decodes of a pool of worker threads may take at once, in bytes. A decode
// takes its share before it starts and gives it back when it ends (`Share`); a share that
// does not fit waits, in the worker thread, until enough has been given back. A share larger
// than the whole budget waits until nothing else is taken, then runs alone. Thread-safe; never
// used on the GUI thread (it may wait).

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

class DecodeBudget {
public:
    explicit DecodeBudget(qint64 bytes);
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    class Share {
    public:
        Share(DecodeBudget& budget, qint64 bytes);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        DecodeBudget& m_budget;
        qint64 m_bytes;
    };

    qint64 bytes() const { return m_bytes; }
    // The most taken at once since this budget was made (tests, the benchmark's figures).
    qint64 peakTaken() const;

private:
    void take(qint64 bytes);
    void giveBack(qint64 bytes);

    const qint64 m_bytes;
    mutable std::mutex m_lock;
    std::condition_variable m_givenBack;
    qint64 m_taken = 0;
    qint64 m_peak = 0;
};
