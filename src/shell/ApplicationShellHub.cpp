#include "ApplicationShellHub.h"

#include "hub/SingleApplication.h"

#include <QMessageBox>

ApplicationShellHub::ApplicationShellHub(SingleApplication& app) : m_app(app) { }

QString ApplicationShellHub::username() const
{
    return m_app.username();
}
void ApplicationShellHub::showMainWindow()
{
    m_app.showMainWindow();
}

void ApplicationShellHub::showTrayMessage(const QString& title, const QString& text)
{
    m_app.showTrayMessage(title, text);
}

void ApplicationShellHub::showTrayCritical(const QString& title, const QString& text)
{
    m_app.showTrayCritical(title, text);
}

bool ApplicationShellHub::isReplacedByNewConnection() const
{
    return m_app.isReplacedByNewConnection();
}
QString ApplicationShellHub::streamErrorText() const
{
    return m_app.streamErrorText();
}

// The debug log window and the settings dialog belong to parts not built yet.
void ApplicationShellHub::showLogWindow() { }
void ApplicationShellHub::showSettingsDialog() { }

void ApplicationShellHub::showInformation(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool ApplicationShellHub::askQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 yesIsDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}
