#include "hub/GlooxClient.h"

#include "hub/ConnectionSession.h"
#include "hub/HubLogging.h"
#include "hub/TcpConnectionFactory.h"
#include "hub/ThreadHandOver.h"
#include "storage/Settings.h"

#include <gloox/presence.h>

GlooxClient::GlooxClient(QObject* parent)
    : QThread(parent)
    , m_factory(std::make_unique<velmora::TcpConnectionFactory>())
{
}

GlooxClient::~GlooxClient()
{
    stop(3000);
}

void GlooxClient::setUsername(const QString& username)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_username = username;
}

void GlooxClient::setPassword(const QString& password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_password = password;
}

QString GlooxClient::username() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_username;
}

QString GlooxClient::password() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_password;
}

void GlooxClient::setApplication(gloox::ConnectionListener* listener, std::function<void(velmora::Client&)> attach)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = listener;
    m_attach = std::move(attach);
}

void GlooxClient::setPingHandler(gloox::EventHandler* handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pingHandler = handler;
}

void GlooxClient::setConnectionFactory(std::unique_ptr<velmora::ConnectionFactory> factory)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (factory)
        m_factory = std::move(factory);
}

bool GlooxClient::startLogin()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_phase == Phase::Starting || m_phase == Phase::Live)
            return false;
    }
    wait(); // the thread of the last connection is only tidying up
    HUB_TAKE_OVER(this);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_phase = Phase::Starting;
        m_cancelStart = false;
        m_endRequested = false;
        m_loginQueued = false;
        m_startQueued = false;
    }
    HUB_HAND_OVER(this);
    start(QThread::InheritPriority);
    return true;
}

bool GlooxClient::login(const QString& username, const QString& password)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_phase == Phase::Starting || m_phase == Phase::Live) {
            m_queuedUsername = username;
            m_queuedPassword = password;
            m_loginQueued = true;
            m_startQueued = m_endRequested; // the agent cancelled first: it is the next login
            return false;
        }
        m_username = username;
        m_password = password;
    }
    return startLogin();
}

bool GlooxClient::startQueuedLogin()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_startQueued || m_phase == Phase::Starting || m_phase == Phase::Live)
            return false;
        m_startQueued = false;
    }
    return startLogin();
}

bool GlooxClient::isConnectionActive() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_phase == Phase::Starting || m_phase == Phase::Live;
}

bool GlooxClient::stop(int timeoutMs)
{
    if (!isRunning()) {
        HUB_TAKE_OVER(this); // what the ended thread did is done
        return true;
    }
    disconnectFromServer();
    const bool ended = wait(static_cast<unsigned long>(timeoutMs));
    if (ended)
        HUB_TAKE_OVER(this);
    return ended;
}

int GlooxClient::clientsBuilt() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clientsBuilt;
}

int GlooxClient::clientsAlive() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clientsAlive;
}

void GlooxClient::run()
{
    HUB_TAKE_OVER(this);
    velmora::ConnectionSession::Hooks hooks;
    velmora::ConnectionParameters parameters;
    velmora::ConnectionFactory* factory = nullptr;
    gloox::ConnectionListener* listener = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        parameters = velmora::ConnectionParameters::fromSettings(m_username.toStdString(), m_password.toStdString());
        factory = m_factory.get();
        listener = m_listener;
        hooks.application = m_listener;
        hooks.attach = m_attach;
    }
    hooks.ended = [this](const std::string& streamErrorText) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_streamErrorText = QString::fromStdString(streamErrorText);
            m_phase = Phase::Ending;
            connectionEnded();
        }
        exit(0); // leaves the event loop once the current callback has returned
    };

    {
        velmora::ConnectionSession session(std::move(parameters), m_domains, *factory, std::move(hooks));
        bool cancelled = false;
        {
            // A logout reaches the session from here on; one that came before cancels the login
            // (disconnectFromServer looks at both under this lock, so none is missed).
            std::lock_guard<std::mutex> lock(m_mutex);
            cancelled = m_cancelStart;
            m_cancelStart = false;
            m_streamErrorText = QString();
            if (cancelled) {
                m_phase = Phase::Idle;
                connectionEnded();
            } else {
                m_session = &session;
                m_phase = Phase::Live;
                ++m_clientsBuilt;
                ++m_clientsAlive;
            }
        }
        if (cancelled) {
            // Logged out before the connection got going: the login ends as a logout does.
            if (listener)
                listener->onDisconnect(gloox::ConnUserDisconnected);
            HUB_HAND_OVER(this);
            return;
        }
        if (session.start() && !session.hasEnded())
            exec();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_session = nullptr; // nothing can be posted to the session from here on
        m_cancelStart = false;
    } // the session, its rooms and its client are destroyed here, in this thread

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_clientsAlive;
        m_phase = Phase::Idle;
    }
    HUB_HAND_OVER(this);
}

void GlooxClient::connectionEnded()
{
    // The connection has ended (m_mutex held): a login made while it ran takes its credentials'
    // place; startQueuedLogin starts it when it came after the agent had asked the connection to
    // end.
    if (m_loginQueued) {
        m_username = m_queuedUsername;
        m_password = m_queuedPassword;
        m_queuedPassword.clear();
        m_loginQueued = false;
    }
    m_endRequested = false;
}

void GlooxClient::postToSession(std::function<void(velmora::ConnectionSession&)> work, const char* what)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session) {
        qCDebug(hubConnection) << "no connection; dropped:" << what;
        return;
    }
    velmora::ConnectionSession* session = m_session;
    // Posted to the session object: the events go away with it, so none runs on a dead session.
    HUB_HAND_OVER(session);
    QMetaObject::invokeMethod(
        session,
        [session, work = std::move(work)] {
            HUB_TAKE_OVER(session);
            work(*session);
        },
        Qt::QueuedConnection);
}

void GlooxClient::post(std::function<void(velmora::Client&)> work, const char* what)
{
    postToSession([work = std::move(work), what](velmora::ConnectionSession& s) { s.execute(work, what); }, what);
}

void GlooxClient::postRequest(const QString& to, std::function<void(velmora::Client&)> work, const char* what)
{
    if (to.trimmed().isEmpty()) {
        qCDebug(hubConnection) << "no workgroup JID yet; dropped:" << what;
        return;
    }
    post(std::move(work), what);
}

void GlooxClient::setOnline()
{
    post([](velmora::Client& c) { c.setPresence(gloox::Presence::Available, 0); }, "available presence");
}

void GlooxClient::setAway()
{
    post([](velmora::Client& c) { c.setPresence(gloox::Presence::Away, 0); }, "away presence");
}

void GlooxClient::queryItems()
{
    post([](velmora::Client& c) { c.sendWorkgroupQueryItems(); }, "query-workgroup");
}

void GlooxClient::queryRoster()
{
    post([](velmora::Client& c) { c.sendWorkgroupRosterItems(); }, "query-roster2");
}

void GlooxClient::ping()
{
    gloox::EventHandler* handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handler = m_pingHandler;
    }
    const std::string domain = glooxDomain().toStdString();
    post([domain, handler](velmora::Client& c) { c.xmppPing(gloox::JID(domain), handler); }, "ping");
}

void GlooxClient::disconnectFromServer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_phase == Phase::Starting || m_phase == Phase::Live)
            m_endRequested = true;
        if (!m_session) {
            // A login whose thread has not built its session yet must not go on.
            if (m_phase == Phase::Starting)
                m_cancelStart = true;
            return;
        }
    }
    postToSession([](velmora::ConnectionSession& s) { s.disconnectFromServer(); }, "disconnect");
}

void GlooxClient::disposeMessageSession(gloox::MessageSession* session)
{
    if (!session)
        return;
    if (QThread::currentThread() == this) {
        velmora::ConnectionSession* live;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            live = m_session;
        }
        if (live && live->client())
            live->client()->disposeMessageSession(session);
        return;
    }
    post([session](velmora::Client& c) { c.disposeMessageSession(session); }, "dispose message session");
}

void GlooxClient::fetchVCard(const QString& jid, gloox::VCardHandler* handler)
{
    postToSession([peer = jid.toStdString(), handler](velmora::ConnectionSession& s) { s.fetchVCard(peer, handler); },
                  "vCard request");
}

void GlooxClient::joinRoom(const QString& roomWithNick, gloox::MUCRoomHandler* handler,
                           gloox::MUCRoomConfigHandler* configHandler)
{
    const std::string room = roomWithNick.toStdString();
    postToSession(
        [room, handler, configHandler](velmora::ConnectionSession& s) { s.joinRoom(room, handler, configHandler); },
        "room join");
}

void GlooxClient::leaveRoom(const QString& roomJid)
{
    postToSession([room = roomJid.toStdString()](velmora::ConnectionSession& s) { s.leaveRoom(room); }, "room leave");
}

QString GlooxClient::streamErrorText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_streamErrorText;
}

bool GlooxClient::isReplacedByNewConnection() const
{
    return isReplacedByNewConnectionText(streamErrorText());
}

bool isReplacedByNewConnectionText(const QString& streamErrorText)
{
    return streamErrorText.trimmed().startsWith(QLatin1String("Replaced by new connection"), Qt::CaseSensitive);
}
