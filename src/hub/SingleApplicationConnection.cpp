// The application object's side of a connection's life: login and logout, connect and
// disconnect, the ping, and a login that fails for want of the workgroup identity.
#include "hub/SingleApplication.h"

#include "hub/AgentSession.h"
#include "hub/AgentStatus.h"
#include "hub/ConnectionHold.h"
#include "hub/GlooxClient.h"
#include "hub/HubCallbacks.h"
#include "hub/HubLogging.h"
#include "hub/StoredBurst.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QTimer>

namespace {
// A server that leaves this many pings unanswered when the next one is due (a minute and more
// of silence on a stream that is still open: a frozen server, a network that went away without
// a word) is taken as lost, so that the login dialog logs in again.
constexpr int kMaxUnansweredPings = 2;
} // namespace

// --- Slots (GUI thread) -----------------------------------------------------------------------

void SingleApplication::slotLogin(const QString& username, const QString& password)
{
    // A login while a connection is starting or up replaces the credentials of the next login;
    // after the agent's cancel it starts as soon as the cancelled connection has ended.
    m_glooxClient->login(username, password);
    // The windows made on first need are made while the connection thread does TCP, TLS and
    // authentication. Its results reach this thread as queued events, handled once this slot
    // has returned: every page made here hears signalConnected.
    m_parts->prepareSession();
}

void SingleApplication::slotLogout()
{
    m_glooxClient->disconnectFromServer();
}

void SingleApplication::slotConnected()
{
    m_connected = true;
    m_identityReceived = false;
    m_nickname.clear(); // until the agent's own roster item arrives on this connection
    m_avatarUrl.clear();
    m_outstandingPings = 0;
    m_pingTimer->start();
    m_parts->setTrayIconVisible(true);
    m_parts->setTrayIcon(QStringLiteral(":/logo/logo16"));
    m_glooxClient->queryItems();
    m_identityTimer->start(); // the login fails without the identity reply
    m_glooxClient->queryRoster();

    QString stored = QStringLiteral("online");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::LoginStatus), stored);
    const LoginStatusChoice choice = loginStatusChoice(stored);
    if (choice.away)
        m_glooxClient->setAway();
    else
        m_glooxClient->setOnline();
    // The status word needs the workgroup's JID, which the identity reply brings.
    m_statusAfterIdentity = choice.word;
}

void SingleApplication::slotDisconnected(int error)
{
    Q_UNUSED(error)
    // What this connection stored goes to the disk, and its acknowledgements are owed to the
    // next stream of the agent (the worker keeps them): posted now, while the worker still knows
    // this login's agent (a wait for the disk at the connection's end, not per message).
    m_storedBurst->settle();
    m_connected = false;
    m_identityTimer->stop();
    m_pingTimer->stop(); // nothing to ping until the next login
    m_outstandingPings = 0;
    m_statusAfterIdentity.clear();
    m_parts->setTrayIcon(QStringLiteral(":/logo/logo128gray"));
    // What this connection held is dropped, and whoever started it is told. A login made after
    // the agent cancelled this connection (or changed the account while it closed) starts now:
    // what its pages asked for meanwhile waits for its identity.
    m_hold->connectionEnded(m_glooxClient->isLoginQueuedToStart());
    m_glooxClient->startQueuedLogin();
}

void SingleApplication::startLogin(quint64 login)
{
    m_callbacks->connection().resetLogin();
    m_storedBurst->settle(); // the earlier login's burst and its acknowledgements end before anything of this one
    // A login of another agent than the session's (after a lost connection, with other
    // credentials) ends that session here, before anything of this login reaches the hub; the
    // same agent's login continues it.
    m_agentSession->beginLogin(username());
    m_callbacks->guiWork().admit(login);
    // This login's visitors are answered once the agent is known on it (identity, own roster entry).
    m_hold->loginStarted();
}

void SingleApplication::endAgentSession()
{
    m_agentSession->end();
}

void SingleApplication::agentSessionEnded()
{
    // What the session's logins stored goes to the disk first; its acknowledgements stay owed to
    // the agent's own next stream (the connection thread keeps them per agent).
    m_storedBurst->settle();
    // The agent's chats are over and the workgroup was that agent's: the next login starts with
    // an empty workspace, and requests that need a workgroup wait for its identity reply.
    forgetIdentity();
    m_visitorSessions.clear();
    m_colleagueNicknames.clear();
    m_waitingCount = 0;
    emit signalAgentSessionEnded();
}

void SingleApplication::forgetIdentity()
{
    m_identity = WorkgroupIdentity();
    m_identityReceived = false;
    m_currentRoomJid.clear();
    m_statusAfterIdentity.clear();
    // Nothing answers the visitors of the agent who left; what waits goes with its connection.
    m_hold->agentSessionEnded();
}

void SingleApplication::failLogin()
{
    if (!m_connected || m_identityReceived)
        return; // the connection has ended, or the identity has come
    qCWarning(hubConnection) << "no workgroup identity: the login failed";
    m_identityTimer->stop();
    m_statusAfterIdentity.clear();
    m_callbacks->connection().markLoginFailed(); // what waits ends with the connection
    m_glooxClient->disconnectFromServer();
}

void SingleApplication::setIdentityReplyTimeout(int milliseconds)
{
    m_identityTimer->setInterval(milliseconds);
}

void SingleApplication::setLoginTimeout(int milliseconds)
{
    m_glooxClient->setLoginTimeout(milliseconds);
}

void SingleApplication::pongReceived()
{
    if (m_outstandingPings > 0)
        --m_outstandingPings;
}

void SingleApplication::slotOnPingTimeOut()
{
    if (m_outstandingPings >= kMaxUnansweredPings) {
        qCWarning(hubConnection) << m_outstandingPings << "pings unanswered: the connection is taken as lost";
        m_pingTimer->stop();
        m_callbacks->connection().markConnectionLost();
        m_glooxClient->disconnectFromServer();
        return;
    }
    ++m_outstandingPings;
    m_glooxClient->ping();
}

void SingleApplication::slotUnevaluatedCount(const QString& count)
{
    bool ok = false;
    const int value = count.toInt(&ok);
    m_unevaluatedCount = ok ? value : 0;
    emit signalUnevaluatedCount(count);
}

// --- On the live connection (GUI thread) -------------------------------------------------------

void SingleApplication::setOnline()
{
    m_glooxClient->setOnline();
}

void SingleApplication::setAway()
{
    m_glooxClient->setAway();
}

void SingleApplication::queryRoster()
{
    m_glooxClient->queryRoster();
}

void SingleApplication::fetchVCard(const QString& jid)
{
    m_glooxClient->fetchVCard(jid, &m_callbacks->visitorData());
}
