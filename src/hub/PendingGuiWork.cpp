#include "hub/PendingGuiWork.h"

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

void PendingGuiWork::post(std::function<void()> work)
{
    HUB_HAND_OVER(this);
    // One queued call per task, carrying it: the tasks keep their place among the signals
    // queued around them.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, work = std::move(work)] {
            HUB_TAKE_OVER(this);
            ++m_ran;
            work();
        },
        Qt::QueuedConnection);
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
}

} // namespace velmora
