#include "ShellParts.h"

#include "composer/Downloader.h"
#include "composer/MyQuickTimePlayer.h"
#include "composer/VoicePlayer.h"
#include "hub/SingleApplication.h"
#include "shell/ApplicationShellHub.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"

ShellParts::ShellParts() = default;

ShellParts::~ShellParts()
{
    delete m_loginDialog;
    delete m_mainWindow; // and its children
}

void ShellParts::createLoginDialog(SingleApplication& app)
{
    if (!m_hub)
        m_hub = std::make_unique<ApplicationShellHub>(app);
    m_loginDialog = new LoginDialog(*m_hub);
    QObject::connect(&app, &SingleApplication::signalConnected, m_loginDialog, &LoginDialog::slotConnected);
    QObject::connect(&app, &SingleApplication::signalDisconnected, m_loginDialog, &LoginDialog::slotDisconnected);
    QObject::connect(m_loginDialog, &LoginDialog::signalLogin, &app, &SingleApplication::slotLogin);
    QObject::connect(m_loginDialog, &LoginDialog::signalLogout, &app, &SingleApplication::slotLogout);
}

void ShellParts::createMainWindow(SingleApplication& app)
{
    if (!m_hub)
        m_hub = std::make_unique<ApplicationShellHub>(app);
    m_mainWindow = new MainWindow(*m_hub);
    QObject::connect(&app, &SingleApplication::signalConnected, m_mainWindow, &MainWindow::slotConnected);
    QObject::connect(&app, &SingleApplication::signalRoleType, m_mainWindow, &MainWindow::slotRoleType);
    QObject::connect(m_mainWindow, &MainWindow::signalSendMessage, &app, &SingleApplication::slotSendMessage);
    QObject::connect(m_mainWindow, &MainWindow::signalSendImageMessage, &app, &SingleApplication::slotSendImageMessage);
    QObject::connect(m_mainWindow, &MainWindow::signalSendInternalMessage, &app,
                     &SingleApplication::slotSendInternalMessage);
    QObject::connect(m_mainWindow, &MainWindow::signalSendInitialWelcomeMessage, &app,
                     &SingleApplication::slotSendInitialWelcomeMessage);
}

// The hub's media objects, made without parent and kept for the whole process.
void ShellParts::createDownloader(SingleApplication&)
{
    m_downloader = std::make_unique<Downloader>();
}

void ShellParts::createVoicePlayer(SingleApplication&)
{
    m_voicePlayer = std::make_unique<VoicePlayer>();
}

void ShellParts::createQuickTimePlayer(SingleApplication&)
{
    m_quickTimePlayer = std::make_unique<MyQuickTimePlayer>();
}

void ShellParts::showLoginDialog()
{
    if (m_loginDialog)
        m_loginDialog->show();
}

void ShellParts::showMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->showAndRestoreStatus();
}

void ShellParts::hideMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->hide();
}

void ShellParts::setDisplayName(const QString& name)
{
    if (m_mainWindow)
        m_mainWindow->setDisplayName(name);
}

bool ShellParts::isRememberPasswordChecked() const
{
    return m_loginDialog && m_loginDialog->isRememberPasswordChecked();
}
