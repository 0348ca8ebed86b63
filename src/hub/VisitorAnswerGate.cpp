/*
 * Runs or holds callbacks according to m_holding. connectionUp sets it and clears the two
 * conditions; the identity and roster reports set those, and openIfReady opens the gate when both
 * are there, unless the timer did so first. Once open, the gate stays open until the next
 * connectionUp.
 */
#include "hub/VisitorAnswerGate.h"

#include "hub/HubLogging.h"

namespace velmora {

VisitorAnswerGate::VisitorAnswerGate(std::function<void()> beforeAnswer) : m_beforeAnswer(std::move(beforeAnswer))
{
    m_ownEntryTimer.setSingleShot(true);
    m_ownEntryTimer.setInterval(defaultOwnEntryWaitMs);
    QObject::connect(&m_ownEntryTimer, &QTimer::timeout, [this] {
        if (!m_holding)
            return;
        qCWarning(hubConnection) << "the workgroup roster did not name the agent; visitors are answered all the same";
        open();
    });
}

VisitorAnswerGate::~VisitorAnswerGate() = default;

void VisitorAnswerGate::connectionUp()
{
    m_held.clear();
    m_ownEntryTimer.stop();
    m_holding = true;
    m_identity = false;
    m_ownEntry = false;
}

void VisitorAnswerGate::connectionDown()
{
    if (!m_held.empty())
        qCDebug(hubConnection) << "the connection ended; answers to visitors not sent:" << m_held.size();
    m_held.clear();
    m_ownEntryTimer.stop();
    m_holding = false;
}

void VisitorAnswerGate::identityKnown()
{
    // A report that comes after the gate has opened or the connection has ended changes nothing.
    if (!m_holding)
        return;
    m_identity = true;
    // A repeated identity reply while the entry is missing starts the wait afresh.
    if (!m_ownEntry)
        m_ownEntryTimer.start();
    openIfReady();
}

void VisitorAnswerGate::ownEntryKnown()
{
    if (!m_holding)
        return;
    m_ownEntry = true;
    openIfReady();
}

void VisitorAnswerGate::rosterRefused()
{
    if (!m_holding)
        return;
    m_ownEntry = true; // none is coming
    openIfReady();
}

bool VisitorAnswerGate::pass(const char* what, Answer answer)
{
    if (!m_holding) {
        m_beforeAnswer();
        return answer();
    }
    // With 500 answers held, the next one is refused and the caller gets false.
    if (m_held.size() >= maxHeld) {
        qCWarning(hubConnection) << "too many answers to visitors wait for the agent's identity; dropped:" << what;
        return false;
    }
    m_held.push_back(std::move(answer));
    return true;
}

void VisitorAnswerGate::openIfReady()
{
    if (m_identity && m_ownEntry)
        open();
}

void VisitorAnswerGate::open()
{
    m_ownEntryTimer.stop();
    m_holding = false;
    std::vector<Answer> held;
    // The list is emptied before the answers run, so one that calls back into the gate cannot
    // change the vector being walked.
    held.swap(m_held);
    if (held.empty())
        return;
    // Runs once for the whole batch, whereas pass runs it for the single answer.
    m_beforeAnswer();
    // An answer may pass another (a welcome after an accept): the gate is open, it goes at once.
    for (const Answer& answer : held)
        answer();
}

} // namespace velmora
