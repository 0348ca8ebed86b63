#include "hub/GuiWorkPace.h"

#include "hub/PendingGuiWork.h"

namespace velmora {

GuiWorkPace::GuiWorkPace(PendingGuiWork& work, int paceMs, QObject* parent)
    : QObject(parent), m_work(work), m_timer(this), m_seen(work.postedCount())
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(paceMs);
    connect(&m_timer, &QTimer::timeout, this, &GuiWorkPace::paceEnded);
}

void GuiWorkPace::afterRead()
{
    if (m_timer.isActive())
        return; // held until the pace ends
    paceIfPosted();
}

void GuiWorkPace::handOver()
{
    m_timer.stop();
    m_work.release();
    m_seen = m_work.postedCount();
}

void GuiWorkPace::paceEnded()
{
    m_work.release();
    paceIfPosted(); // another pace after a busy one; a quiet one ends the pacing
}

void GuiWorkPace::paceIfPosted()
{
    const quint64 posted = m_work.postedCount();
    if (posted == m_seen)
        return;
    m_seen = posted;
    m_work.hold();
    m_timer.start();
}

} // namespace velmora
