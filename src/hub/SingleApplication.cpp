// The application object: construction, owned objects, getters, windows and tray balloons.
#include "hub/SingleApplication.h"

#include "hub/ConnectionFactory.h"
#include "hub/GlooxClient.h"
#include "hub/HubLogging.h"
#include "hub/RawFromExtension.h"
#include "hub/ThreadHandOver.h"
#include "storage/DatabaseManager.h"

#include <QFile>
#include <QFont>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWebSettings>

#include <gloox/mucroom.h>

#include <csignal>

namespace {
constexpr int kPingIntervalMs = 30000;
constexpr int kBalloonMs = 1000;
constexpr int kShutdownWaitMs = 3000;
} // namespace

SingleApplication* appInstance()
{
    return static_cast<SingleApplication*>(QCoreApplication::instance());
}

SingleApplication::SingleApplication(int& argc, char** argv, std::unique_ptr<ApplicationParts> parts,
                                     std::unique_ptr<ConnectionFactory> connections)
    : QApplication(argc, argv)
    , gloox::MUCInvitationHandler(nullptr)
    , // each client is prepared for invitations when it is built
    m_parts(parts ? std::move(parts) : std::make_unique<ApplicationParts>())
{
    // Text codecs: the library's strings are UTF-8 both ways (QString::toStdString and
    // fromStdString); the locale's codec stays the system's.
    setupApplication(std::move(connections));
    loadStyleSheet();
}

SingleApplication::~SingleApplication()
{
    shutdownConnection();
    if (m_glooxClient && !m_glooxClient->isRunning())
        delete m_glooxClient;
    // A thread still inside a blocking connect is left to end with the process: destroying
    // a running thread would abort it.
    m_glooxClient = nullptr;
    m_parts.reset(); // the windows, the tray icon and the dialogs
}

void SingleApplication::setupApplication(std::unique_ptr<ConnectionFactory> connections)
{
    // The library writes to its socket without asking the system not to signal: a write to a
    // connection the server has just closed must fail with an error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (organizationName().isEmpty())
        setOrganizationName(QStringLiteral("velmora"));
    if (applicationName().isEmpty())
        setApplicationName(QStringLiteral("velmora"));
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral(":/qm/velmora_zh")))
        installTranslator(translator); // stays installed for the life of the application
    initObjects();
    m_glooxClient->setConnectionFactory(std::move(connections));
    setupConnections();
    connect(this, &QCoreApplication::aboutToQuit, this, &SingleApplication::shutdownConnection);
}

void SingleApplication::initObjects()
{
    m_glooxClient = new GlooxClient;
    m_glooxClient->setApplication(this, [this](wg::Client& client) {
        client.logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaAll, this);
        client.registerMessageSessionHandler(this, 0);
        client.registerHandlers(this);
        client.registerStanzaExtension(new gloox::MUCRoom::MUCUser); // what invitations carry
        client.registerStanzaExtension(new RawFromExtension); // senders with their letter case
        client.registerMUCInvitationHandler(this);
        m_connectionWorkgroupJid.clear();
        m_currentMessageSession = nullptr;
    });
    m_glooxClient->setPingHandler(this);

    m_parts->createLoginDialog(*this);
    m_parts->createMainWindow(*this);
    m_parts->createNewsWindow(*this);
    m_pingTimer = new QTimer(this);
    m_pingTimer->setInterval(kPingIntervalMs);
    m_parts->createSystemTray(*this);
    setWindowIcon(QIcon(QStringLiteral(":/logo/logo32")));
    m_texts = SystemTexts::translated();
    m_parts->createDownloader(*this);
    m_parts->createVoicePlayer(*this);
    m_parts->createUnEvaluatedDialog(*this);
    m_parts->createSettingsDialog(*this);
    m_parts->createQuickTimePlayer(*this);
    m_databaseManager = new DatabaseManager([this] { return username(); }, this);

    m_identity = WorkgroupIdentity();
    m_waitingCount = 0;
    m_unevaluatedCount = 0;
    applyWebSettings();
}

void SingleApplication::applyWebSettings()
{
    QWebSettings* web = QWebSettings::globalSettings();
    QSettings settings;
    settings.beginGroup(QStringLiteral("websettings"));
    const QFont standard(web->fontFamily(QWebSettings::StandardFont), web->fontSize(QWebSettings::DefaultFontSize));
    const QFont fixed(web->fontFamily(QWebSettings::FixedFont), web->fontSize(QWebSettings::DefaultFixedFontSize));
    const QFont standardFont = settings.value(QStringLiteral("standardFont"), standard).value<QFont>();
    const QFont fixedFont = settings.value(QStringLiteral("fixedFont"), fixed).value<QFont>();
    web->setFontFamily(QWebSettings::StandardFont, standardFont.family());
    web->setFontSize(QWebSettings::DefaultFontSize, standardFont.pointSize());
    web->setFontFamily(QWebSettings::FixedFont, fixedFont.family());
    web->setFontSize(QWebSettings::DefaultFixedFontSize, fixedFont.pointSize());
    web->setAttribute(QWebSettings::JavascriptEnabled,
                      settings.value(QStringLiteral("enableJavascript"), true).toBool());
    // Plug-ins run native code from remote pages: off whatever the settings say.
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setUserStyleSheetUrl(settings.value(QStringLiteral("userStyleSheet")).toUrl());
    web->setAttribute(QWebSettings::DnsPrefetchEnabled, true);
    settings.endGroup();
}

// The parts connected themselves when they were made (ApplicationParts).
void SingleApplication::setupConnections()
{
    connect(this, &SingleApplication::signalConnected, this, &SingleApplication::slotConnected);
    connect(this, &SingleApplication::signalDisconnected, this, &SingleApplication::slotDisconnected);
    connect(m_pingTimer, &QTimer::timeout, this, &SingleApplication::slotOnPingTimeOut);
}

void SingleApplication::loadStyleSheet()
{
    QFile file(QStringLiteral(":/qss/velmora"));
    if (file.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(file.readAll()));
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
    HUB_HAND_OVER(this);
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)] {
            HUB_TAKE_OVER(this);
            work();
        },
        Qt::QueuedConnection);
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
