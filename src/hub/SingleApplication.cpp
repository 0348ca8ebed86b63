// The application object: construction, owned objects, getters, windows and tray balloons.
#include "hub/SingleApplication.h"

#include "hub/AppStyle.h"
#include "hub/PictureIcon.h"
#include "hub/SessionBacklog.h"

#include "hub/AgentSession.h"

#include "hub/ConnectionFactory.h"
#include "hub/ConnectionHold.h"
#include "hub/GlooxClient.h"
#include "hub/HubCallbacks.h"
#include "hub/HubLogging.h"
#include "hub/StoredBurst.h"
#include "hub/TerminationSignals.h"
#include "storage/DatabaseManager.h"
#include "storage/FileNames.h"

#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <csignal>

namespace {
constexpr int kPingIntervalMs = 30000;
constexpr int kBalloonMs = 1000;
constexpr int kShutdownWaitMs = 3000;
constexpr int kIdentityReplyMs = 30000;
} // namespace

SingleApplication* appInstance()
{
    return qobject_cast<SingleApplication*>(QCoreApplication::instance());
}

SingleApplication::SingleApplication(int& argc, char** argv, std::unique_ptr<ApplicationParts> parts,
                                     std::unique_ptr<velmora::ConnectionFactory> connections)
    : QApplication(argc, argv)
    , m_parts(parts ? std::move(parts) : std::make_unique<ApplicationParts>())
{
    // Text codecs: the library's strings are UTF-8 both ways (QString::toStdString and
    // fromStdString); the locale's codec stays the system's.
    setupApplication(std::move(connections));
    setStyle(new AppStyle); // the application owns it
}

SingleApplication::~SingleApplication()
{
    shutdownConnection();
    // What the connection thread handed over and the event loop did not run (the program ended
    // without quitting, say): a received message is stored before the windows go.
    if (m_callbacks)
        m_callbacks->guiWork().runAll();
    if (m_glooxClient && m_glooxClient->isFinished()) {
        delete m_glooxClient;
        m_glooxClient = nullptr;
    }
    if (m_glooxClient) {
        // A thread still inside a blocking connect is left to end with the process: destroying a
        // running thread would abort it, and it may still call the library's callbacks.
        (void)m_callbacks.release();
        m_glooxClient = nullptr;
    }
    m_parts.reset(); // the windows, the tray icon and the dialogs
}

void SingleApplication::setupApplication(std::unique_ptr<velmora::ConnectionFactory> connections)
{
    // The library writes to its socket without asking the system not to signal: a write to a
    // connection the server has just closed must fail with an error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    velmora::registerMessageKindType();
    if (organizationName().isEmpty())
        setOrganizationName(QStringLiteral("velmora"));
    if (applicationName().isEmpty())
        setApplicationName(QStringLiteral("velmora"));
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral(":/qm/velmora_zh")))
        installTranslator(translator); // stays installed for the life of the application
    // The per-user data folder (remembered accounts, voice clips, recordings, captures) is the
    // user's alone: made 0700, or narrowed to it.
    if (privateUserDataDir().isEmpty())
        qCWarning(hubConnection) << "the data folder cannot be made private:" << userDataDir();
    initObjects();
    m_glooxClient->setConnectionFactory(std::move(connections));
    setupConnections();
    // After the application's own slots, where the pages' connections were.
    m_backlog = new SessionBacklog(*this);
    connect(this, &QCoreApplication::aboutToQuit, this, [this] {
        shutdownConnection();
        // Messages received before the connection ended and not yet handled are stored now:
        // the event queue is not run again.
        m_callbacks->guiWork().runAll();
    });
    // Ended by the system (SIGTERM at shutdown, SIGINT, SIGHUP): as an allowed quit, without the
    // quit guard, which cannot hold a shutdown back.
    new velmora::TerminationSignals(
        [this] {
            qCInfo(hubConnection) << "ended by a signal: quitting";
            endSession();
            QCoreApplication::quit();
        },
        this);
}

void SingleApplication::initObjects()
{
    // Before the parts: their objects learn the session's start and end from it.
    m_agentSession = new AgentSession(this);
    connect(m_agentSession, &AgentSession::signalEnded, this, [this] { agentSessionEnded(); });
    // The sessions to evaluate are the agent's own: another agent's quit is not held back by them.
    connect(m_agentSession, &AgentSession::signalAgentChanged, this, [this] { m_unevaluatedCount = 0; });
    m_callbacks = std::make_unique<velmora::HubCallbacks>(*this);
    m_glooxClient = new GlooxClient;
    m_glooxClient->setApplication(
        &m_callbacks->connection(),
        [callbacks = m_callbacks.get()](velmora::Client& client, quint64 login) { callbacks->attach(client, login); },
        &m_callbacks->guiWork());
    m_glooxClient->setPingHandler(&m_callbacks->connection());
    // The connection thread's reports, emitted again here in the GUI thread: whatever connects to
    // these signals hears them in the GUI thread, after the login's own work (slotLogin) is done.
    // A login that starts ends every older one: from now on only its own events reach the hub.
    connect(m_glooxClient, &GlooxClient::loginStarted, this, &SingleApplication::startLogin);
    connect(m_glooxClient, &GlooxClient::tlsConnected, this, &SingleApplication::signalTLSConnected);
    connect(m_glooxClient, &GlooxClient::connected, this, &SingleApplication::signalConnected);
    connect(m_glooxClient, &GlooxClient::disconnected, this,
            [this](int error) { emit signalDisconnected(m_callbacks->connection().reportedError(error)); });

    m_parts->createLoginDialog(*this);
    m_parts->createMainWindow(*this);
    m_parts->createNewsWindow(*this);
    m_pingTimer = new QTimer(this);
    m_pingTimer->setInterval(kPingIntervalMs);
    m_identityTimer = new QTimer(this);
    m_identityTimer->setSingleShot(true);
    m_identityTimer->setInterval(kIdentityReplyMs);
    m_parts->createSystemTray(*this);
    setWindowIcon(pictureIcon(QStringLiteral(":/logo/logo32")));
    m_texts = SystemTexts::translated();
    m_parts->createDownloader(*this);
    m_parts->createVoicePlayer(*this);
    m_parts->createUnEvaluatedDialog(*this);
    m_parts->createSettingsDialog(*this);
    m_parts->createQuickTimePlayer(*this);
    m_databaseManager = new DatabaseManager([this] { return username(); }, this);
    // A burst's rows are committed, and then acknowledged, as soon as the queue has drained.
    m_storedBurst = std::make_unique<velmora::StoredBurst>(m_databaseManager, m_callbacks->guiWork());
    // The acknowledgements of what is on the disk go to the connection thread in one queued call.
    m_storedBurst->handOverWith([this](const std::function<void()>& sends) {
        if (!m_glooxClient) {
            sends();
            return;
        }
        GlooxClient::AcknowledgementBatch batch(*m_glooxClient);
        sends();
    });
    // Nothing answers a visitor before what was received is acknowledged.
    m_hold = std::make_unique<velmora::ConnectionHold>(
        [this](const char* what, const velmora::ConnectionHold::Send& answer) {
            return answerAfterAcknowledgements(what, answer);
        });

    m_identity = WorkgroupIdentity();
    m_waitingCount = 0;
    m_unevaluatedCount = 0;
    m_parts->applyWebSettings();
}

void SingleApplication::setupConnections()
{
    // The parts connected themselves when they were made (ApplicationParts); the application's
    // own connections come after theirs.
    connect(this, &SingleApplication::signalConnected, this, &SingleApplication::slotConnected);
    connect(this, &SingleApplication::signalDisconnected, this, &SingleApplication::slotDisconnected);
    connect(m_pingTimer, &QTimer::timeout, this, &SingleApplication::slotOnPingTimeOut);
    connect(m_identityTimer, &QTimer::timeout, this, &SingleApplication::failLogin);
}

void SingleApplication::shutdownConnection()
{
    if (m_pingTimer)
        m_pingTimer->stop();
    if (m_glooxClient && !m_glooxClient->stop(kShutdownWaitMs))
        qCWarning(hubConnection) << "the connection thread did not end in time";
}

void SingleApplication::inGuiThread(std::function<void()> work)
{
    m_callbacks->handOver(std::move(work));
}

// --- Getters ------------------------------------------------------------------------------------

QString SingleApplication::username() const
{
    return m_glooxClient ? m_glooxClient->username() : QString();
}

QString SingleApplication::password() const
{
    return m_glooxClient ? m_glooxClient->password() : QString();
}

void SingleApplication::setPassword(const QString& password)
{
    m_glooxClient->setPassword(password);
    m_parts->setLoginPassword(password);
}

int SingleApplication::maxChats() const
{
    bool ok = false;
    const int value = m_identity.maxChats.toInt(&ok);
    return ok ? value : 0;
}

bool SingleApplication::isRememberPasswordChecked() const
{
    return m_parts->isRememberPasswordChecked();
}

bool SingleApplication::isReplacedByNewConnection() const
{
    return m_glooxClient && m_glooxClient->isReplacedByNewConnection();
}

QString SingleApplication::streamErrorText() const
{
    return m_glooxClient ? m_glooxClient->streamErrorText() : QString();
}

// --- Windows and balloons ------------------------------------------------------------------------

void SingleApplication::showLoginDialog()
{
    m_parts->showLoginDialog();
}

void SingleApplication::showMainWindow()
{
    m_parts->showMainWindow();
}

void SingleApplication::showNewsWindow()
{
    m_parts->showNewsWindow();
}

void SingleApplication::showTrayMessage(const QString& title, const QString& text)
{
    showTrayBalloon(title, text, QSystemTrayIcon::Information);
}

void SingleApplication::showTrayWarning(const QString& title, const QString& text)
{
    showTrayBalloon(title, text, QSystemTrayIcon::Warning);
}

void SingleApplication::showTrayCritical(const QString& title, const QString& text)
{
    showTrayBalloon(title, text, QSystemTrayIcon::Critical);
}

void SingleApplication::showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon)
{
    if (QThread::currentThread() != thread()) {
        inGuiThread([this, title, text, icon] { showTrayBalloon(title, text, icon); });
        return;
    }
    m_parts->showTrayBalloon(title, text, icon, kBalloonMs);
}
