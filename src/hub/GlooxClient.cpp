#include "hub/GlooxClient.h"

#include "hub/ConnectionFactory.h"
#include "hub/ConnectionSession.h"
#include "hub/ConnectionWorker.h"
#include "hub/HubLogging.h"
#include "hub/ThreadHandOver.h"
#include "storage/Settings.h"

#include <QCoreApplication>
#include <QThread>

#include <gloox/presence.h>

GlooxClient::GlooxClient(QObject* parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_worker(new velmora::ConnectionWorker)
{
    m_thread->setObjectName(QStringLiteral("GlooxClient")); // the thread's name in the system
    m_worker->moveToThread(m_thread);
    // The worker's reports, queued to this object in the GUI thread.
    using Worker = velmora::ConnectionWorker;
    connect(m_worker, &Worker::tlsConnected, this, &GlooxClient::workerTlsConnected, Qt::QueuedConnection);
    connect(m_worker, &Worker::connected, this, &GlooxClient::workerConnected, Qt::QueuedConnection);
    connect(m_worker, &Worker::disconnected, this, &GlooxClient::workerDisconnected, Qt::QueuedConnection);
    connect(m_worker, &Worker::loginFinished, this, &GlooxClient::workerLoginFinished, Qt::QueuedConnection);
    connect(m_worker, &Worker::clientsCounted, this, &GlooxClient::workerClientsCounted, Qt::QueuedConnection);
}

GlooxClient::~GlooxClient()
{
    if (!stop(3000)) {
        // Still inside a blocking connect: destroying a running thread would abort the process,
        // and the worker may still call the library's callbacks. Both end with the process.
        qCWarning(hubConnection) << "the connection thread is left running";
        return;
    }
    delete m_worker; // its thread has ended
    delete m_thread;
}

void GlooxClient::postToWorker(std::function<void(velmora::ConnectionWorker&)> call)
{
    // post() may come from the connection thread's callbacks: the held acknowledgements are the
    // GUI thread's, and go before whatever the GUI thread posts after them.
    if (QThread::currentThread() == thread() && !m_heldAcknowledgements.empty())
        postHeldAcknowledgements();
    queueToWorker(std::move(call));
}

GlooxClient::AcknowledgementBatch::AcknowledgementBatch(GlooxClient& client) : m_client(client)
{
    ++m_client.m_acknowledgementBatches;
}

GlooxClient::AcknowledgementBatch::~AcknowledgementBatch()
{
    if (--m_client.m_acknowledgementBatches == 0)
        m_client.postHeldAcknowledgements();
}

void GlooxClient::postHeldAcknowledgements()
{
    if (m_heldAcknowledgements.empty())
        return;
    queueToWorker([held = std::move(m_heldAcknowledgements)](velmora::ConnectionWorker& w) {
        for (const auto& acknowledge : held)
            acknowledge(w);
    });
    m_heldAcknowledgements.clear();
}

void GlooxClient::queueToWorker(std::function<void(velmora::ConnectionWorker&)> call)
{
    m_handOvers.fetch_add(1, std::memory_order_relaxed);
    velmora::ConnectionWorker* worker = m_worker;
    HUB_HAND_OVER(worker);
    QMetaObject::invokeMethod(
        worker,
        [worker, call = std::move(call)] {
            HUB_TAKE_OVER(worker);
            call(*worker);
        },
        Qt::QueuedConnection);
}

void GlooxClient::setUsername(const QString& username)
{
    m_username = username;
}

void GlooxClient::setPassword(const QString& password)
{
    m_password = password;
}

QString GlooxClient::username() const
{
    return m_username;
}

QString GlooxClient::password() const
{
    return m_password;
}

void GlooxClient::setApplication(gloox::ConnectionListener* listener,
                                 std::function<void(velmora::Client&, quint64)> attach,
                                 velmora::PendingGuiWork* guiWork)
{
    postToWorker([listener, attach = std::move(attach), guiWork](velmora::ConnectionWorker& w) {
        w.setApplication(listener, attach, guiWork);
    });
}

void GlooxClient::setPingHandler(gloox::EventHandler* handler)
{
    m_pingHandler = handler;
}

void GlooxClient::setConnectionFactory(std::unique_ptr<velmora::ConnectionFactory> factory)
{
    if (!factory)
        return;
    // The worker owns it from here on (held in a shared box: the queued call must be copyable).
    auto box = std::make_shared<std::unique_ptr<velmora::ConnectionFactory>>(std::move(factory));
    postToWorker([box](velmora::ConnectionWorker& w) { w.setConnectionFactory(std::move(*box)); });
}

bool GlooxClient::startLogin()
{
    if (m_active)
        return false;
    m_active = true;
    m_running = true;
    m_endRequested = false;
    m_loginQueued = false;
    m_startQueued = false;
    m_streamUp = false;
    m_streamErrorText.clear();
    const quint64 login = ++m_login;
    velmora::ConnectionParameters parameters =
        velmora::ConnectionParameters::fromSettings(m_username.toStdString(), m_password.toStdString());
    parameters.loginTimeoutMs = m_loginTimeoutMs;
    if (!m_thread->isRunning())
        m_thread->start(QThread::InheritPriority);
    postToWorker(
        [login, parameters = std::move(parameters)](velmora::ConnectionWorker& w) { w.startLogin(login, parameters); });
    emit loginStarted(login);
    return true;
}

bool GlooxClient::login(const QString& username, const QString& password)
{
    if (m_active) {
        m_queuedUsername = username;
        m_queuedPassword = password;
        m_loginQueued = true;
        m_startQueued = m_endRequested; // the agent cancelled first: it is the next login
        return false;
    }
    m_username = username;
    m_password = password;
    return startLogin();
}

bool GlooxClient::startQueuedLogin()
{
    if (!m_startQueued || m_active)
        return false;
    m_startQueued = false;
    // The queued agent's login starts: its credentials are the stored ones from now on.
    m_username = m_queuedUsername;
    m_password = m_queuedPassword;
    m_queuedUsername.clear();
    m_queuedPassword.clear();
    return startLogin();
}

bool GlooxClient::isConnectionActive() const
{
    return m_active;
}

bool GlooxClient::isRunning() const
{
    return m_running;
}

bool GlooxClient::isFinished() const
{
    return !m_thread->isRunning();
}

bool GlooxClient::stop(int timeoutMs)
{
    if (!m_thread->isRunning()) {
        HUB_TAKE_OVER(m_worker); // what the ended thread did is done
        m_stopOutlived = false;
        return true;
    }
    if (m_stopOutlived)
        return false; // asked and waited for once already (inside a blocking connect): not again
    if (m_active)
        m_endRequested = true;
    postToWorker([](velmora::ConnectionWorker& w) { w.shutdown(); });
    ++m_stopWaits;
    if (!m_thread->wait(static_cast<unsigned long>(timeoutMs))) {
        m_stopOutlived = true;
        return false;
    }
    HUB_TAKE_OVER(m_worker);
    // The worker destroyed its session before its thread ended. Its last reports (the end of the
    // login as a logout, say) are applied and emitted now: the event loop may not run again.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_active = false;
    m_streamUp = false;
    m_running = false;
    m_clientsAlive = 0;
    return true;
}

// --- The worker's reports (GUI thread) ------------------------------------------------------------

void GlooxClient::workerTlsConnected(quint64 login)
{
    HUB_TAKE_OVER(m_worker);
    if (login == m_login)
        emit tlsConnected();
}

void GlooxClient::workerConnected(quint64 login)
{
    HUB_TAKE_OVER(m_worker);
    if (login == m_login && m_active) {
        m_streamUp = true;
        emit connected();
    }
}

void GlooxClient::workerDisconnected(quint64 login, int error, const QString& streamErrorText)
{
    HUB_TAKE_OVER(m_worker);
    if (login != m_login)
        return; // a login that stop() ended: a newer one runs
    m_streamErrorText = streamErrorText;
    m_active = false;
    m_streamUp = false;
    // A login made while it ran: startQueuedLogin starts it when it came after the agent had
    // asked the connection to end; otherwise it is dropped (the login dialog's next login brings
    // its own credentials). Either way the stored credentials stay the running session's agent's
    // until a login starts.
    if (m_loginQueued && !m_startQueued) {
        m_queuedUsername.clear();
        m_queuedPassword.clear();
    }
    m_loginQueued = false;
    m_endRequested = false;
    emit disconnected(error);
}

void GlooxClient::workerLoginFinished(quint64 login)
{
    HUB_TAKE_OVER(m_worker);
    if (login != m_login)
        return;
    m_running = false;
    emit loginFinished();
}

void GlooxClient::workerClientsCounted(int built, int alive)
{
    HUB_TAKE_OVER(m_worker);
    m_clientsBuilt = built;
    m_clientsAlive = alive;
}

// --- Work for the connection thread ---------------------------------------------------------------

bool GlooxClient::postToSession(std::function<void(velmora::ConnectionSession&)> work, const char* what)
{
    // A stream that is not up (down, or a login still under way) would drop it in the connection
    // thread: the caller hears so now.
    if (!m_streamUp) {
        qCDebug(hubConnection) << "no connection; dropped:" << what;
        return false;
    }
    postToWorker([work = std::move(work), what](velmora::ConnectionWorker& w) { w.execute(work, what); });
    return true;
}

bool GlooxClient::post(std::function<void(velmora::Client&)> work, const char* what)
{
    return postToSession([work = std::move(work), what](velmora::ConnectionSession& s) { s.execute(work, what); },
                         what);
}

bool GlooxClient::postRequest(const QString& to, std::function<void(velmora::Client&)> work, const char* what)
{
    if (to.trimmed().isEmpty()) {
        qCDebug(hubConnection) << "no workgroup JID yet; dropped:" << what;
        return false;
    }
    return post(std::move(work), what);
}

void GlooxClient::postAcknowledgement(const QString& to,
                                      std::function<void(velmora::Client&, const std::string& to)> work,
                                      const char* what)
{
    if (!m_thread->isRunning()) {
        qCWarning(hubConnection) << "no connection thread; dropped:" << what;
        return;
    }
    // Past the GUI thread's view of the connection (a login that has ended or is not yet ready):
    // the worker sends it on a ready stream or keeps it for the next one.
    auto acknowledge = [to = to.trimmed().toStdString(), work = std::move(work), what](velmora::ConnectionWorker& w) {
        w.acknowledge(to, work, what);
    };
    if (m_acknowledgementBatches > 0)
        m_heldAcknowledgements.push_back(std::move(acknowledge));
    else
        postToWorker(std::move(acknowledge));
}

void GlooxClient::workgroupKnown(const QString& workgroupJid)
{
    if (!m_thread->isRunning() || workgroupJid.trimmed().isEmpty())
        return;
    postToWorker([workgroup = workgroupJid.trimmed().toStdString()](velmora::ConnectionWorker& w) {
        w.workgroupKnown(workgroup);
    });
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
    const std::string domain = glooxDomain().toStdString();
    post([domain, handler = m_pingHandler](velmora::Client& c) { c.xmppPing(gloox::JID(domain), handler); }, "ping");
}

void GlooxClient::disconnectFromServer()
{
    if (!m_active)
        return;
    m_endRequested = true;
    // A login whose client is not built yet ends before it is; a live one closes its stream.
    postToWorker([](velmora::ConnectionWorker& w) { w.disconnectFromServer(); });
}

void GlooxClient::disposeMessageSession(gloox::MessageSession* session)
{
    if (!session)
        return;
    if (QThread::currentThread() == m_thread) {
        m_worker->disposeMessageSession(session); // from a callback, in the worker's own thread
        return;
    }
    postToWorker([session](velmora::ConnectionWorker& w) { w.disposeMessageSession(session); });
}

void GlooxClient::fetchVCard(const QString& jid, gloox::VCardHandler* handler)
{
    postToSession([peer = jid.toStdString(), handler](velmora::ConnectionSession& s) { s.fetchVCard(peer, handler); },
                  "vCard request");
}

bool GlooxClient::joinRoom(const QString& roomWithNick, gloox::MUCRoomHandler* handler,
                           gloox::MUCRoomConfigHandler* configHandler)
{
    const std::string room = roomWithNick.toStdString();
    return postToSession(
        [room, handler, configHandler](velmora::ConnectionSession& s) { s.joinRoom(room, handler, configHandler); },
        "room join");
}

void GlooxClient::leaveRoom(const QString& roomJid)
{
    postToSession([room = roomJid.toStdString()](velmora::ConnectionSession& s) { s.leaveRoom(room); }, "room leave");
}

bool GlooxClient::isReplacedByNewConnection() const
{
    return isReplacedByNewConnectionText(streamErrorText());
}

bool isReplacedByNewConnectionText(const QString& streamErrorText)
{
    return streamErrorText.trimmed().startsWith(QLatin1String("Replaced by new connection"), Qt::CaseSensitive);
}
