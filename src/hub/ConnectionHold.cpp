/*
 * Keeps two queues, requests and answers, and empties them as the flags of the current login turn
 * true. loginStarted has to come first, because identityKnown and ownEntryKnown do nothing without
 * it. identityKnown sends the requests and, together with ownEntryKnown in either order, releases
 * the answers through m_goOut. A queue is swapped into a local vector before its callbacks run, so
 * that a callback may add an entry without upsetting the loop.
 */
#include "hub/ConnectionHold.h"

#include "hub/HubLogging.h"

namespace velmora {

ConnectionHold::ConnectionHold(GoOut goOut) : m_goOut(std::move(goOut))
{
    m_ownEntryTimer.setSingleShot(true);
    m_ownEntryTimer.setInterval(defaultOwnEntryWaitMs);
    QObject::connect(&m_ownEntryTimer, &QTimer::timeout, [this] {
        if (!m_loginActive || m_agentKnown)
            return;
        qCWarning(hubConnection) << "the workgroup roster did not name the agent; visitors are answered all the same";
        knowAgent();
    });
}

ConnectionHold::~ConnectionHold() = default;

void ConnectionHold::loginStarted()
{
    m_ownEntryTimer.stop();
    m_loginActive = true;
    m_identity = false;
    m_ownEntry = false;
    m_agentKnown = false;
}

void ConnectionHold::connectionEnded(bool nextLoginQueued)
{
    m_ownEntryTimer.stop();
    // Cleared before the outcomes are told: a callback that tries to hold something new is then
    // refused by hasRoom, not queued on a connection that is gone.
    m_loginActive = false;
    m_identity = false;
    m_ownEntry = false;
    m_agentKnown = false;
    std::vector<Held> answers;
    answers.swap(m_answers);
    std::vector<Held> requests;
    // Requests left in place survive loginStarted, which does not touch the queues, and go out at
    // the next identityKnown.
    if (!nextLoginQueued)
        requests.swap(m_requests);
    if (!answers.empty() || !requests.empty())
        qCDebug(hubConnection) << "the connection ended; not sent: answers to visitors" << answers.size()
                               << "requests" << requests.size();
    drop(answers);
    drop(requests);
}

void ConnectionHold::drop(std::vector<Held>& held)
{
    for (const Held& entry : held) {
        if (entry.outcome)
            entry.outcome(false);
    }
    held.clear();
}

void ConnectionHold::identityKnown()
{
    if (!m_loginActive)
        return;
    m_identity = true;
    std::vector<Held> requests;
    requests.swap(m_requests);
    for (const Held& entry : requests) {
        const bool sent = entry.send();
        if (entry.outcome)
            entry.outcome(sent);
    }
    // The roster may have come first; then there is nothing to wait for, and knowAgentIfReady
    // finishes below.
    if (!m_ownEntry)
        m_ownEntryTimer.start();
    knowAgentIfReady();
}

void ConnectionHold::ownEntryKnown()
{
    if (!m_loginActive)
        return;
    m_ownEntry = true;
    knowAgentIfReady();
}

void ConnectionHold::rosterRefused()
{
    ownEntryKnown(); // none is coming
}

void ConnectionHold::agentSessionEnded()
{
    // m_loginActive stays true, so later answers are still held, and connectionEnded tells their
    // starters false.
    m_ownEntryTimer.stop();
    m_identity = false;
    m_ownEntry = false;
    m_agentKnown = false;
}

// Both queues share one limit: with 300 requests and 199 answers held, one more fits and the next
// is refused. A refusal tells the outcome here, so callers just return.
bool ConnectionHold::hasRoom(const char* what, const Outcome& outcome) const
{
    if (!m_loginActive) {
        qCDebug(hubConnection) << "no connection; not sent:" << what;
    } else if (m_requests.size() + m_answers.size() >= maxHeld) {
        qCWarning(hubConnection) << "too many wait for the agent to be known; not sent:" << what;
    } else {
        return true;
    }
    if (outcome)
        outcome(false);
    return false;
}

bool ConnectionHold::holdRequest(const char* what, Send request, Outcome outcome)
{
    if (!hasRoom(what, outcome))
        return false;
    m_requests.push_back({what, std::move(request), std::move(outcome)});
    return true;
}

bool ConnectionHold::answerNow(const char* what, const Send& answer, Needs needs)
{
    // Nothing passes an answer that waits for the agent, and without the identity of this
    // connection (a re-login) nothing goes at all.
    const bool known = needs == Needs::OwnEntry ? m_agentKnown : m_identity;
    if (!m_loginActive || !known || !m_answers.empty()) {
        qCDebug(hubConnection) << "the agent is not known on a connection; not sent:" << what;
        return false;
    }
    return m_goOut(what, answer);
}

void ConnectionHold::answerWhenKnown(const char* what, Send answer, Outcome outcome)
{
    if (m_agentKnown) {
        const bool sent = answerNow(what, answer, Needs::OwnEntry);
        if (outcome)
            outcome(sent);
        return;
    }
    if (!hasRoom(what, outcome))
        return;
    m_answers.push_back({what, std::move(answer), std::move(outcome)});
}

void ConnectionHold::knowAgentIfReady()
{
    if (m_identity && m_ownEntry)
        knowAgent();
}

void ConnectionHold::knowAgent()
{
    m_ownEntryTimer.stop();
    // The flag is set and the queue emptied before the first send, since answerNow refuses while
    // either is still to be done.
    m_agentKnown = true;
    std::vector<Held> answers;
    answers.swap(m_answers);
    if (answers.empty())
        return;
    // An answer's outcome may answer again (the welcome after an accept): the agent is known, it
    // goes at once.
    for (const Held& entry : answers) {
        const bool sent = m_goOut(entry.what, entry.send);
        if (entry.outcome)
            entry.outcome(sent);
    }
}

} // namespace velmora
