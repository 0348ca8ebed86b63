#include "hub/PendingGuiWork.h"

#include "hub/ThreadHandOver.h"

#include <QMetaObject>
#include <QObject>

namespace velmora {

PendingGuiWork::PendingGuiWork(QObject* receiver) : m_receiver(receiver) { }

void PendingGuiWork::post(std::function<void()> work)
{
    {
        QMutexLocker locker(&m_lock);
        m_work.push_back(std::move(work));
    }
    HUB_HAND_OVER(this);
    // One queued call per task: each takes the oldest task, so the tasks keep their place
    // among the signals queued around them.
    QMetaObject::invokeMethod(
        m_receiver,
        [this] {
            HUB_TAKE_OVER(this);
            runNext();
        },
        Qt::QueuedConnection);
}

bool PendingGuiWork::runNext()
{
    std::function<void()> work;
    {
        QMutexLocker locker(&m_lock);
        if (m_work.empty())
            return false; // run already by runAll
        work = std::move(m_work.front());
        m_work.pop_front();
    }
    work();
    return true;
}

void PendingGuiWork::runAll()
{
    HUB_TAKE_OVER(this);
    while (runNext()) { }
}

std::size_t PendingGuiWork::pending() const
{
    QMutexLocker locker(&m_lock);
    return m_work.size();
}

} // namespace velmora
