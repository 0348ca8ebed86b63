#include "hub/PendingGuiWork.h"

#include "hub/HubLogging.h"
#include "hub/ThreadHandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

namespace velmora {

PendingGuiWork::PendingGuiWork(QObject* receiver) : m_context(std::make_unique<QObject>())
{
    if (receiver)
        m_context->moveToThread(receiver->thread());
}

// Tasks not yet run go with their addressee: none runs on a destroyed object.
PendingGuiWork::~PendingGuiWork() = default;

void PendingGuiWork::post(quint64 login, std::function<void()> work)
{
    HUB_HAND_OVER(this);
    // Counted before it is queued: a task that sees every posted task taken has none behind it.
    m_posted.fetch_add(1, std::memory_order_acq_rel);
    // One queued call per task, carrying it: the tasks keep their place among each other.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, login, work = std::move(work)] {
            HUB_TAKE_OVER(this);
            ++m_ran;
            if (m_admitted != login) {
                ++m_dropped;
                qCDebug(hubConnection) << "work of ended login" << login << "dropped";
            } else {
                work();
            }
            if (m_posted.load(std::memory_order_acquire) == m_ran)
                emit drained();
        },
        Qt::QueuedConnection);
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
    HUB_TAKE_OVER(this);
    // Each pass delivers the calls queued before it began; a task that ran may have been
    // followed by more (posted meanwhile), which the next pass runs.
    unsigned long before;
    do {
        before = m_ran;
        QCoreApplication::sendPostedEvents(m_context.get(), QEvent::MetaCall);
    } while (m_ran != before);
    emit drained();
}

} // namespace velmora
