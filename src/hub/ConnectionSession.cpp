#include "hub/ConnectionSession.h"

#include "hub/ConnectionFactory.h"
#include "hub/HubLogging.h"
#include "workgroup/core/VCard.h"

#include <QSocketNotifier>
#include <QTimer>

#include <gloox/delayeddelivery.h>
#include <gloox/event.h>
#include <gloox/mucroom.h>
#include <gloox/presence.h>
#include <gloox/vcardmanager.h>

namespace velmora {

ConnectionSession::ConnectionSession(ConnectionParameters parameters, const velmora::WorkgroupDomains& domains,
                                     ConnectionFactory& factory, Hooks hooks)
    : m_parameters(std::move(parameters))
    , m_domains(domains)
    , m_factory(factory)
    , m_hooks(std::move(hooks))
{
}

ConnectionSession::~ConnectionSession()
{
    delete m_notifier;
    m_notifier = nullptr;
    m_reach.reset();
    m_rooms.clear(); // the rooms and the vCard manager unregister from the client, so they go first
    m_vcards.reset();
    m_client.reset();
}

bool ConnectionSession::start()
{
    m_client = std::make_unique<velmora::Client>(gloox::JID(m_parameters.jid), m_parameters.password, m_domains,
                                                 m_parameters.port);
    m_client->registerConnectionListener(this); // tells the application in turn, once per event
    // The library's vCard manager, with the extended card in place of the library's.
    m_vcards = std::make_unique<gloox::VCardManager>(m_client.get());
    m_client->registerIndexed(new velmora::VCard());
    if (m_hooks.attach)
        m_hooks.attach(*m_client);
    m_client->disableRoster();

    // The bound covers the whole attempt; it fires at the earliest once the connect has returned.
    m_loginTimer = new QTimer(this);
    m_loginTimer->setSingleShot(true);
    connect(m_loginTimer, &QTimer::timeout, this, &ConnectionSession::abandonLogin);
    m_loginTimer->start(m_parameters.loginTimeoutMs);

    if (!gloox::JID(m_parameters.jid) || !m_factory.prepare(*m_client, m_parameters)) {
        // Nothing to connect to: the client never starts, so tell the listeners here.
        qCWarning(hubConnection) << "no usable server or account settings; the login ends at once";
        onDisconnect(gloox::ConnDnsError);
        return false;
    }
    m_reaching = true;
    std::unique_ptr<QObject> reach =
        m_factory.reach(*m_client, m_parameters, [this](int error) { reached(static_cast<gloox::ConnectionError>(error)); });
    if (m_reaching)
        m_reach = std::move(reach);
    return !m_ended;
}

void ConnectionSession::reached(gloox::ConnectionError error)
{
    m_reaching = false;
    if (m_reach)
        m_reach.release()->deleteLater(); // this runs inside it
    if (m_ended)
        return;
    if (error != gloox::ConnNoError) {
        onDisconnect(error);
        return;
    }
    if (!m_client->connect(false) || m_ended) {
        // The client has told every listener why (connection refused, host not found).
        if (!m_ended)
            onDisconnect(gloox::ConnConnectionRefused);
        return;
    }
    const int descriptor = m_factory.readableDescriptor(*m_client);
    if (descriptor < 0) {
        m_client->disconnect();
        return;
    }
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ConnectionSession::receive);
}

void ConnectionSession::receive()
{
    if (m_client && !m_ended) {
        m_client->recv(0);
        if (m_hooks.read)
            m_hooks.read();
        if (m_notifier && !m_ended) {
            m_factory.afterRead(static_cast<int>(m_notifier->socket()));
            // The server has not taken what was sent (the acknowledgements of what was read
            // before): the next read waits until it has. Not while the stream closes: its last
            // answer must be read.
            if (!m_closeTimer && m_factory.pauseReading(*m_client, [this] { readAgain(); }))
                m_notifier->setEnabled(false);
        }
    }
}

void ConnectionSession::readAgain()
{
    if (m_notifier && !m_ended)
        m_notifier->setEnabled(true);
}

void ConnectionSession::execute(const std::function<void(velmora::Client&)>& work, const char* what)
{
    if (!m_ready || m_ended || !m_client) {
        qCDebug(hubConnection) << "not connected; dropped:" << what;
        return;
    }
    work(*m_client);
}

void ConnectionSession::disconnectFromServer()
{
    if (!m_client || m_ended || m_closeTimer)
        return;
    if (!m_ready) {
        closeNow();
        return;
    }
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &ConnectionSession::closeNow);
    m_closeTimer->start(closeWaitMs);
    readAgain(); // the closing ping's answer is read, whatever the server has taken
    m_client->xmppPing(gloox::JID(gloox::JID(m_parameters.jid).server()), this);
}

void ConnectionSession::handleEvent(const gloox::Event& event)
{
    Q_UNUSED(event) // a pong or an error: either way the server has read what came before
    if (m_closeTimer)
        QTimer::singleShot(0, this, &ConnectionSession::closeNow); // not from inside the library's dispatch
}

void ConnectionSession::closeNow()
{
    if (m_ended)
        return;
    if (m_reaching) {
        // Not connected yet: the connect is given up, and the end told here.
        m_reaching = false;
        m_reach.reset();
        onDisconnect(gloox::ConnUserDisconnected);
        return;
    }
    if (m_client)
        m_client->disconnect(); // tells every listener (ConnUserDisconnected)
}

void ConnectionSession::abandonLogin()
{
    if (m_ready || m_ended || !m_client)
        return;
    qCWarning(hubConnection) << "the login did not finish within" << m_parameters.loginTimeoutMs
                             << "ms: abandoned";
    m_loginAbandoned = true;
    closeNow();
}

void ConnectionSession::fetchVCard(const std::string& jid, gloox::VCardHandler* handler)
{
    const gloox::JID peer(jid);
    if (!m_ready || m_ended || !m_vcards || !peer) {
        qCDebug(hubConnection) << "not connected; no vCard asked for:" << jid.c_str();
        return;
    }
    m_vcards->fetchVCard(peer, handler);
}

void ConnectionSession::joinRoom(const std::string& roomWithNick, gloox::MUCRoomHandler* handler,
                                 gloox::MUCRoomConfigHandler* configHandler)
{
    if (!m_ready || m_ended || !m_client) {
        qCDebug(hubConnection) << "not connected; room not joined:" << roomWithNick.c_str();
        return;
    }
    const gloox::JID jid(roomWithNick);
    if (!jid || jid.resource().empty() || m_rooms.count(jid.bare()))
        return;
    auto room = std::make_unique<gloox::MUCRoom>(m_client.get(), jid, handler, configHandler);
    // The room registers its prototypes anew with the library; those the connection's index
    // can stand for go back into it.
    m_client->registerIndexed(new gloox::MUCRoom::MUCUser);
    m_client->registerIndexed(new gloox::MUCRoom::MUC);
    m_client->registerIndexed(new gloox::DelayedDelivery);
    // Those it cannot (their classes are the room's own) would cost every stanza their filters:
    // the owner's and the administrator's queries answer requests for a room's configuration
    // and member lists, which this program never makes.
    m_client->removeStanzaExtension(gloox::ExtMUCOwner);
    m_client->removeStanzaExtension(gloox::ExtMUCAdmin);
    // The conversation's history is the local store's: the room replays none.
    room->setRequestHistory(0, gloox::MUCRoom::HistoryMaxStanzas);
    room->join(gloox::Presence::Available, gloox::EmptyString, 0);
    m_rooms.emplace(jid.bare(), std::move(room));
}

void ConnectionSession::leaveRoom(const std::string& roomJid)
{
    const auto room = m_rooms.find(gloox::JID(roomJid).bare());
    if (room == m_rooms.end())
        return;
    if (!m_ready || m_ended) {
        qCDebug(hubConnection) << "not connected; room not left:" << roomJid.c_str();
        return;
    }
    m_rooms.erase(room); // the room object sends the unavailable presence as it goes
}

void ConnectionSession::onConnect()
{
    m_ready = true;
    m_client->dropBindingPrototype();
    if (m_loginTimer)
        m_loginTimer->stop();
    if (m_hooks.application)
        m_hooks.application->onConnect();
}

void ConnectionSession::onDisconnect(gloox::ConnectionError error)
{
    // The library may report one end twice: a stream error whose closing write fails is told
    // as an I/O error from inside the write, then as the stream error. The application hears
    // of it once, as the stream error when the server sent one.
    if (m_ended)
        return;
    if (m_client && m_client->streamError() != gloox::StreamErrorUndefined && error != gloox::ConnUserDisconnected)
        error = gloox::ConnStreamError;
    if (m_loginAbandoned)
        error = gloox::ConnIoError; // the server went silent: as a lost network, not the agent's logout
    end(error);
    if (m_hooks.application)
        m_hooks.application->onDisconnect(error);
}

bool ConnectionSession::onTLSConnect(const gloox::CertInfo& info)
{
    if (info.status != gloox::CertOk)
        return false;
    return !m_hooks.application || m_hooks.application->onTLSConnect(info);
}

void ConnectionSession::end(gloox::ConnectionError error)
{
    if (m_ended)
        return;
    m_ended = true;
    m_ready = false;
    if (m_loginTimer)
        m_loginTimer->stop();
    if (m_notifier)
        m_notifier->setEnabled(false); // the client has closed the socket
    qCDebug(hubConnection) << "connection ended, error" << error;
    if (m_hooks.ended)
        m_hooks.ended(m_client ? m_client->streamErrorText() : std::string());
}

} // namespace velmora
