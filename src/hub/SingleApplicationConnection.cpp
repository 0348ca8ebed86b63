// The application object's side of a connection's life: login and logout, connect and
// disconnect, the ping, the library's log lines and the TLS decision.
#include "hub/SingleApplication.h"

#include "hub/AgentStatus.h"
#include "hub/GlooxClient.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "workgroup/tools/LogSecretMask.h"

#include <QTimer>

#include <gloox/event.h>

// --- Slots (GUI thread) -----------------------------------------------------------------------

void SingleApplication::slotLogin(const QString& username, const QString& password)
{
    // A login while one is connecting or connected keeps that connection and its credentials.
    if (m_glooxClient->isConnectionActive())
        return;
    m_glooxClient->setUsername(username);
    m_glooxClient->setPassword(password);
    m_glooxClient->startLogin();
}

void SingleApplication::slotLogout()
{
    m_glooxClient->disconnectFromServer();
}

void SingleApplication::slotConnected()
{
    m_connected = true;
    m_nickname = QStringLiteral("nickname"); // placeholders until the agent's own roster item arrives
    m_avatarUrl = QStringLiteral("avatarurl");
    m_outstandingPings = 0;
    m_pingTimer->start();
    m_parts->setTrayIconVisible(true);
    m_parts->setTrayIcon(QStringLiteral(":/logo/logo16"));
    m_glooxClient->queryItems();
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
    m_connected = false;
    m_pingTimer->stop(); // nothing to ping until the next login
    m_outstandingPings = 0;
    m_statusAfterIdentity.clear();
    m_heldRequests.clear(); // not sent on a later connection
    m_parts->setTrayIcon(QStringLiteral(":/logo/logo128gray"));
}

void SingleApplication::slotOnPingTimeOut()
{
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

// --- Library callbacks (connection thread) ------------------------------------------------------

void SingleApplication::onConnect()
{
    emit signalConnected();
}

void SingleApplication::onDisconnect(gloox::ConnectionError error)
{
    // The client and its sessions go away with the connection.
    m_currentMessageSession = nullptr;
    m_connectionWorkgroupJid.clear();
    emit signalDisconnected(static_cast<int>(error));
}

bool SingleApplication::onTLSConnect(const gloox::CertInfo& info)
{
    // Only a certificate that the library verified (chain, name, dates) is accepted; any
    // other ends the attempt with ConnTlsFailed.
    if (info.status != gloox::CertOk)
        return false;
    emit signalTLSConnected();
    return true;
}

void SingleApplication::handleLog(gloox::LogLevel level, gloox::LogArea area, const std::string& message)
{
    Q_UNUSED(level)
    Q_UNUSED(area)
    // Passwords, the SASL exchange and the web token never leave the library's log unmasked.
    emit signalLogMsg(QString::fromStdString(wg::maskLogSecrets(message)));
}

void SingleApplication::handleEvent(const gloox::Event& event)
{
    if (event.eventType() != gloox::Event::PingPong)
        return;
    inGuiThread([this] {
        if (m_outstandingPings > 0)
            --m_outstandingPings;
    });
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
