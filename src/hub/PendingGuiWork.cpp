#include "hub/PendingGuiWork.h"

#include "hub/HubLogging.h"
#include "hub/ThreadHandOver.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <limits>

namespace velmora {

PendingGuiWork::PendingGuiWork(QObject* receiver) : m_context(std::make_unique<QObject>())
{
    if (receiver)
        m_context->moveToThread(receiver->thread());
}

// A queued call not yet run goes with its addressee: none runs on a destroyed object.
PendingGuiWork::~PendingGuiWork() = default;

void PendingGuiWork::post(quint64 login, std::function<void()> work)
{
    QMutexLocker locker(&m_lock);
    HUB_HAND_OVER(this);
    m_tasks.push_back({login, std::move(work)});
    m_posted.fetch_add(1, std::memory_order_acq_rel);
    if (!m_held)
        callLocked();
}

void PendingGuiWork::hold()
{
    QMutexLocker locker(&m_lock);
    m_held = true;
}

void PendingGuiWork::release()
{
    QMutexLocker locker(&m_lock);
    m_held = false;
    if (m_tasks.size() > m_claimed) // not only those a running call takes
        callLocked();
}

void PendingGuiWork::callLocked()
{
    if (m_called)
        return; // the queued call takes this task too
    m_called = true;
    m_calls.fetch_add(1, std::memory_order_relaxed);
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            std::size_t found;
            {
                QMutexLocker locker(&m_lock);
                m_called = false; // what is posted from now on needs a call of its own
                found = m_tasks.size();
                m_claimed = found;
            }
            // The tasks found, not those posted meanwhile: a flood that posts while its tasks run
            // must not keep the event loop from everything else queued (the store's reports).
            runQueued(found);
            bool called;
            {
                QMutexLocker locker(&m_lock);
                called = m_called;
            }
            // Held tasks wait for their release, not for this thread. A call whose tasks were run
            // before it (runAll) drains too.
            if (!called)
                emit drained();
        },
        Qt::QueuedConnection);
}

std::size_t PendingGuiWork::runQueued(std::size_t most)
{
    std::size_t ran = 0;
    while (ran < most) {
        Task task;
        {
            QMutexLocker locker(&m_lock);
            if (m_tasks.empty())
                break;
            HUB_TAKE_OVER(this);
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
            if (m_claimed > 0)
                --m_claimed;
        }
        ++ran;
        // One at a time: a task that runs runAll (the session ends) runs the next ones in order.
        if (m_admitted != task.login) {
            ++m_dropped;
            qCDebug(hubConnection) << "work of ended login" << task.login << "dropped";
        } else {
            task.work();
        }
    }
    return ran;
}

bool PendingGuiWork::holding() const
{
    QMutexLocker locker(&m_lock);
    return m_held && !m_called && m_tasks.size() > m_claimed;
}

bool PendingGuiWork::isEmpty() const
{
    QMutexLocker locker(&m_lock);
    return m_tasks.empty();
}

void PendingGuiWork::admit(quint64 login)
{
    m_admitted = login;
}

void PendingGuiWork::endLogin()
{
    m_admitted.reset();
}

void PendingGuiWork::runAll()
{
    // Also what is posted while it runs.
    runQueued(std::numeric_limits<std::size_t>::max());
    emit drained();
}

} // namespace velmora
