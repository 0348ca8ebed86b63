#include "hub/ConnectionWorker.h"

#include "hub/ConnectionFactory.h"
#include "hub/ConnectionSession.h"
#include "hub/GuiWorkPace.h"
#include "hub/HubLogging.h"
#include "hub/TcpConnectionFactory.h"
#include "hub/ThreadHandOver.h"

#include <QThread>

#include <gloox/jid.h>

namespace velmora {

ConnectionWorker::ConnectionWorker() : m_factory(std::make_unique<velmora::TcpConnectionFactory>()) { }

ConnectionWorker::~ConnectionWorker()
{
    m_session.reset(); // its rooms and its client with it
}

void ConnectionWorker::setApplication(gloox::ConnectionListener* listener,
                                      std::function<void(velmora::Client&, quint64)> attach, PendingGuiWork* guiWork)
{
    m_listener = listener;
    m_attach = std::move(attach);
    m_pace.reset(guiWork ? new GuiWorkPace(*guiWork) : nullptr);
}

void ConnectionWorker::beforeReport()
{
    if (m_pace)
        m_pace->handOver();
    HUB_HAND_OVER(this);
}

void ConnectionWorker::setConnectionFactory(std::unique_ptr<velmora::ConnectionFactory> factory)
{
    if (factory)
        m_factory = std::move(factory);
}

void ConnectionWorker::startLogin(quint64 login, velmora::ConnectionParameters parameters)
{
    if (m_session && m_session->hasEnded())
        tearDown(); // the last login's session goes first (its own step may still wait)
    if (m_phase != Phase::Idle || m_session) {
        qCWarning(hubConnection) << "a login came while another runs; ignored";
        return;
    }
    m_quitting = false;
    m_login = login;
    m_parameters = std::move(parameters);
    m_phase = Phase::Starting;
    // Behind whatever the GUI thread posted right after the login (a logout cancels it).
    QMetaObject::invokeMethod(this, &ConnectionWorker::connectNow, Qt::QueuedConnection);
}

void ConnectionWorker::connectNow()
{
    if (m_phase != Phase::Starting)
        return; // ended before it got going
    velmora::ConnectionSession::Hooks hooks;
    hooks.application = this; // which tells the application's listener first
    if (m_attach)
        hooks.attach = [attach = m_attach, login = m_login](velmora::Client& client) { attach(client, login); };
    hooks.read = [this] {
        if (m_pace)
            m_pace->afterRead();
    };
    hooks.ended = [this](const std::string& streamErrorText) { m_streamErrorText = streamErrorText; };
    m_streamErrorText.clear();
    m_agent = gloox::JID(m_parameters.jid).bare();
    m_workgroup.clear(); // this login's identity reply names it
    m_session =
        std::make_unique<velmora::ConnectionSession>(std::move(m_parameters), m_domains, *m_factory, std::move(hooks));
    m_parameters = velmora::ConnectionParameters();
    m_phase = Phase::Live;
    ++m_clientsBuilt;
    ++m_clientsAlive;
    beforeReport();
    emit clientsCounted(m_clientsBuilt, m_clientsAlive);
    // TCP here; TLS, authentication and binding follow in this thread's event loop.
    if (!m_session->start() && !m_session->hasEnded())
        m_session->onDisconnect(gloox::ConnConnectionRefused); // ends the login, told once
}

void ConnectionWorker::cancelStart()
{
    // Logged out before the connection got going: the login ends as a logout does.
    m_phase = Phase::Idle;
    m_parameters = velmora::ConnectionParameters();
    if (m_listener)
        m_listener->onDisconnect(gloox::ConnUserDisconnected);
    beforeReport();
    emit disconnected(m_login, gloox::ConnUserDisconnected, QString());
    emit loginFinished(m_login);
}

void ConnectionWorker::disconnectFromServer()
{
    if (m_phase == Phase::Starting)
        cancelStart();
    else if (m_session && !m_session->hasEnded())
        m_session->disconnectFromServer();
}

void ConnectionWorker::shutdown()
{
    m_quitting = true;
    disconnectFromServer();
    if (!m_session) {
        beforeReport(); // GlooxClient::stop takes the worker over once the thread has ended
        QThread::currentThread()->quit();
    }
    // Otherwise tearDown ends the loop once the session is gone.
}

void ConnectionWorker::execute(const std::function<void(velmora::ConnectionSession&)>& work, const char* what)
{
    if (!m_session || m_session->hasEnded()) {
        qCDebug(hubConnection) << "no connection; dropped:" << what;
        return;
    }
    work(*m_session);
}

void ConnectionWorker::acknowledge(const std::string& to, const Acknowledgement& work, const char* what)
{
    const std::string& addressee = to.empty() ? m_workgroup : to;
    if (!addressee.empty() && m_session && m_session->isReady()) {
        m_session->execute([work, addressee](velmora::Client& client) { work(client, addressee); }, what);
        return;
    }
    if (m_agent.empty()) {
        qCWarning(hubConnection) << "no login to owe it to; dropped:" << what;
        return;
    }
    qCDebug(hubConnection) << "no ready stream or workgroup; kept for the next one:" << what;
    m_owed.push_back({m_agent, addressee, work, what});
}

void ConnectionWorker::workgroupKnown(const std::string& workgroup)
{
    m_workgroup = workgroup;
    for (OwedWork& item : m_owed) {
        if (item.agent == m_agent && item.to.empty())
            item.to = workgroup;
    }
    if (m_session && m_session->isReady())
        sendOwed();
}

void ConnectionWorker::sendOwed()
{
    std::vector<OwedWork> owed;
    owed.swap(m_owed);
    for (OwedWork& item : owed) {
        if (item.agent == m_agent && !item.to.empty())
            m_session->execute([work = item.work, to = item.to](velmora::Client& client) { work(client, to); },
                               item.what);
        else
            m_owed.push_back(std::move(item)); // from its own account, to its workgroup, once known
    }
}

void ConnectionWorker::disposeMessageSession(gloox::MessageSession* session)
{
    if (session && m_session && m_session->client())
        m_session->client()->disposeMessageSession(session);
}

void ConnectionWorker::tearDown()
{
    if (!m_session || !m_session->hasEnded())
        return; // gone already, or a newer session
    m_session.reset(); // the session, its rooms and its client, in this thread
    --m_clientsAlive;
    m_phase = Phase::Idle;
    beforeReport();
    emit clientsCounted(m_clientsBuilt, m_clientsAlive);
    emit loginFinished(m_login);
    if (m_quitting) {
        beforeReport();
        QThread::currentThread()->quit();
    }
}

void ConnectionWorker::onConnect()
{
    sendOwed(); // the oldest work of the stream, before anything the ready stream brings
    if (m_listener)
        m_listener->onConnect();
    beforeReport();
    emit connected(m_login);
}

void ConnectionWorker::onDisconnect(gloox::ConnectionError error)
{
    if (m_listener)
        m_listener->onDisconnect(error);
    // Not from inside the library's dispatch; posted before the report, so that a login the GUI
    // thread starts on hearing it comes after the teardown.
    QMetaObject::invokeMethod(this, &ConnectionWorker::tearDown, Qt::QueuedConnection);
    beforeReport();
    emit disconnected(m_login, static_cast<int>(error), QString::fromStdString(m_streamErrorText));
}

bool ConnectionWorker::onTLSConnect(const gloox::CertInfo& info)
{
    if (m_listener && !m_listener->onTLSConnect(info))
        return false;
    beforeReport();
    emit tlsConnected(m_login);
    return true;
}

} // namespace velmora
