/*
 * Passes the shell windows' requests on to the application object or, for the settings pages, to
 * the shell parts, where the calls differ only in the SettingsView they name. Message boxes are
 * built here in two ways. showInformation and confirm return at once and their boxes delete
 * themselves when closed, while askQuestion holds its caller until the user has answered.
 */
#include "ApplicationShellHub.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "basics/XmppLogger.h"
#include "hub/SingleApplication.h"
#include "shell/ShellParts.h"

#include <QMessageBox>

ApplicationShellHub::ApplicationShellHub(SingleApplication& app, ShellParts& parts) : m_app(app), m_parts(parts) { }

QString ApplicationShellHub::username() const
{
    return m_app.username();
}
QString ApplicationShellHub::colleagueNickname(const QString& jid) const
{
    return m_app.colleagueNickname(jid);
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

void ApplicationShellHub::showLogWindow()
{
    // The logger window may already be open behind others, so it is activated after show() as
    // well.
    XmppLogger* logger = xmppLoggerInstance(nullptr);
    logger->show();
    logger->activateWindow();
}

void ApplicationShellHub::showSettingsDialog()
{
    m_parts.showSettings(SettingsView::Last);
}

void ApplicationShellHub::showSettingsWelcomeMessagePage()
{
    m_parts.showSettings(SettingsView::WelcomeMessage);
}

void ApplicationShellHub::showSettingsTransferPage()
{
    m_parts.showSettings(SettingsView::Transfer);
}

void ApplicationShellHub::showNewsWindow()
{
    m_app.showNewsWindow();
}

void ApplicationShellHub::showCheckNewVersionPage()
{
    m_parts.showSettings(SettingsView::CheckNewVersion);
}

void ApplicationShellHub::setOnline()
{
    m_app.setOnline();
}
void ApplicationShellHub::setAway()
{
    m_app.setAway();
}
void ApplicationShellHub::sendWorkgroupChangeStatus(const QString& status)
{
    m_app.sendWorkgroupChangeStatus(status);
}

bool ApplicationShellHub::acceptTransferChat(const QString& userjid, const QString& usernickname,
                                             const QString& agentjid, const QString& chatsessionid,
                                             const QString& comment)
{
    return m_app.acceptTransferChat(userjid, usernickname, agentjid, chatsessionid, comment);
}

bool ApplicationShellHub::rejectTransferChat(const QString& userjid, const QString& agentjid, const QString& comment)
{
    return m_app.rejectTransferChat(userjid, agentjid, comment);
}

// The automatic answer has no sending path of its own here: it goes to slotSendMessage, and that
// call's result is returned unchanged.
bool ApplicationShellHub::sendAutoAnswer(const QString& fulljid, const QString& text)
{
    return m_app.slotSendMessage(fulljid, text);
}

void ApplicationShellHub::showInformation(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Plain text stops Qt from guessing at rich text: a message such as <b>hi</b> is shown with
    // its tags.
    box->setTextFormat(Qt::PlainText);
    // open() does not wait, so the box must live on the heap and delete itself once it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->open();
}

void ApplicationShellHub::confirm(QWidget* parent, const QString& title, const QString& text,
                                  std::function<void()> onOk)
{
    auto* box =
        new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    // With Cancel as the default, pressing Enter straight away does not run the action.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The result is the pressed standard button's value, so anything but OK runs nothing, and an
    // empty onOk is skipped. The callback is moved into the connection and runs after confirm has
    // returned; whatever it captures must still be alive then.
    QObject::connect(box, &QMessageBox::finished, box, [onOk = std::move(onOk)](int result) {
        if (result == QMessageBox::Ok && onOk)
            onOk();
    });
    fitMessageBoxToTitle(box);
    box->open();
}

bool ApplicationShellHub::askQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault)
{
    // exec() runs a nested event loop, so other events are handled while the caller waits and
    // state read before the call may have changed after it. Dismissing the box with Escape counts
    // as no.
    CentredMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
