// The forwarders that do more than add the workgroup JID, and when a forwarded request goes out:
// at once while the workgroup JID is known; held while a connection is being set up and the
// identity reply has not yet named the workgroup (never sent without an addressee); dropped,
// and reported so to the caller, when no connection is up.
#include "hub/SingleApplication.h"

#include "hub/AgentSession.h"
#include "hub/ConnectionHold.h"
#include "hub/GlooxClient.h"
#include "hub/HubLogging.h"
#include "hub/StoredBurst.h"
#include "storage/Jid.h"
#include "storage/Settings.h"

bool SingleApplication::forwardRequest(const char* what, Request request)
{
    if (!m_identity.workgroupJid.trimmed().isEmpty()) {
        // Whether it goes out is whether the stream is up: the connection drops it otherwise.
        const bool goesOut = m_glooxClient->isStreamUp();
        request(*m_glooxClient, m_identity.workgroupJid);
        return goesOut;
    }
    // Goes out with the identity reply, or is dropped with the connection.
    return m_hold->holdRequest(what, [this, request = std::move(request)] {
        request(*m_glooxClient, m_identity.workgroupJid);
        return m_glooxClient->isStreamUp();
    });
}

int SingleApplication::heldRequestCount() const
{
    return static_cast<int>(m_hold->heldRequestCount());
}

// The one way to a visitor: the visitor's messages received so far are acknowledged first (the
// hold commits them and sends their acknowledgements before each answer), and nothing answers a
// visitor while the agent is not known on the connection.
bool SingleApplication::answerVisitor(const char* what, std::function<bool()> answer)
{
    return m_hold->answerNow(what, answer, velmora::ConnectionHold::Needs::Identity);
}

bool SingleApplication::answerAfterAcknowledgements(const char* what, const std::function<bool()>& answer)
{
    m_storedBurst->flush();
    if (m_storedBurst->waitingCount() == 0)
        return answer();
    // Acknowledgements wait for their rows to reach the disk: the answer goes right after
    // them, and goes out if its session is still open and the stream still up then. The
    // acknowledgements go whatever became of the session; an answer of an ended session never.
    const bool goesOut = m_glooxClient->isStreamUp();
    m_storedBurst->afterAcknowledgements([this, what, answer, session = m_agentSession->number()] {
        if (!m_agentSession->isCurrent(session))
            qCWarning(hubConnection) << "answer to a visitor not sent, its session ended:" << what;
        else if (!answer())
            qCWarning(hubConnection) << "answer to a visitor not sent, its connection ended:" << what;
    });
    return goesOut;
}

int SingleApplication::heldAnswerCount() const
{
    return static_cast<int>(m_hold->heldAnswerCount());
}

void SingleApplication::setOwnEntryWait(int milliseconds)
{
    m_hold->setOwnEntryWaitMs(milliseconds);
}

void SingleApplication::sendWorkgroupUserTag(const QString& username)
{
    m_glooxClient->sendWorkgroupUserTag(username);
}

bool SingleApplication::sendWorkgroupChangeAvatar(const QString& avatar)
{
    if (!forwardRequest("sendWorkgroupChangeAvatar",
                        withCallerKey([avatar](WorkgroupRequests& client, const QString& to) {
                            client.sendWorkgroupChangeAvatar(to, avatar);
                        })))
        return false;
    // Later requests (accepting a chat) carry the new address at once.
    m_avatarUrl = avatar;
    return true;
}

void SingleApplication::sendWorkgroupPingWeb(const QString& fulljid)
{
    forwardRequest("sendWorkgroupPingWeb", [bare = jidBare(fulljid)](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupPingWeb(to, bare);
    });
}

void SingleApplication::sendWorkgroupMsgPreKnow(const QString& fulljid)
{
    forwardRequest("sendWorkgroupMsgPreKnow", [bare = jidBare(fulljid)](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupMsgPreKnow(to, bare);
    });
}

void SingleApplication::sendWorkgroupMessageForOwnAgent(const QString& userjid, const QString& fromindex)
{
    const QString agent = username() + atGlooxDomain();
    forwardRequest("sendWorkgroupMessage", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupMessage(to, userjid, agent, fromindex);
    });
}

void SingleApplication::sendWorkgroupMessageCountForOwnAgent(const QString& userjid)
{
    const QString agent = username() + atGlooxDomain();
    forwardRequest("sendWorkgroupMessageCount", [=](WorkgroupRequests& client, const QString& to) {
        client.sendWorkgroupMessageCount(to, userjid, agent);
    });
}
