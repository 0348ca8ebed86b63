#include "LoginDialog.h"

#include "hub/ConnectionErrors.h"
#include "hub/PictureIcon.h"
#include "shell/AccountComboBoxDelegate.h"
#include "shell/AutoStartEntry.h"
#include "shell/LoadingWidget.h"
#include "shell/ShellHub.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"
#include "storage/Settings.h"

#include <gloox/gloox.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {

QString readSetting(const QString& key)
{
    QString value;
    readConfigValue(userIniPath(), key, value);
    return value;
}

} // namespace

// The server choices are Chinese source texts without translation.
QString LoginDialog::normalServerText()
{
    return QString::fromUtf8("普通服务器");
}

QString LoginDialog::ipServerText()
{
    return QString::fromUtf8("IP服务器");
}

LoginDialog::LoginDialog(ShellHub& hub, AccountsCache* accounts, QWidget* parent)
    : BaseDialogWidget(parent)
    , m_hub(hub)
    , m_accounts(accounts ? accounts : new AccountsCache)
{
    m_accounts->setParent(this);
    m_texts.promotion = tr("promotion");
    m_texts.wrongPassword = tr("username or password is wrong");
    m_texts.networkLostRetrying = tr("network lost, trying to login again");
    m_texts.networkLostCannotLogin = tr("network lost, can not login");
    m_texts.streamClosed = tr("ConnStreamClosed, trying to login again");
    m_texts.workgroupRefused = tr("the workgroup service did not accept the login, trying to login again");
    m_texts.loginInAnotherClient = tr("loginInAnotherClient");
    m_texts.login = tr("login");
    m_texts.cancel = tr("cancel");
    m_texts.deleteAccount = tr("are you sure to delete account %1 ?");
    m_texts.autoRun =
        tr("auto run will add Velmora to the programs that start with your desktop session, do you agree?");
    m_texts.noKeyring = tr("the desktop keyring is not available, the password was not remembered");
    m_texts.sessionNotLoaded = tr("main window missing: reinstall");

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(370, 375);
    setWindowTitle(tr("login"));

    m_reloginTimer = new QTimer(this);
    m_reloginTimer->setObjectName(QStringLiteral("reloginTimer"));
    m_reloginTimer->setInterval(reloginIntervalMs);

    buildLayout();
    loadInitialState();
    setupConnections();
    applyDemoCredentials();
}

LoginDialog::~LoginDialog()
{
    delete m_clearButton; // it has no parent
}

void LoginDialog::setCompleter(const QStringList& accounts)
{
    auto* completer = new QCompleter(accounts, m_accountBox);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_accountBox->setCompleter(completer);
    delete m_completer; // the one made last time, if any
    m_completer = completer;
}

void LoginDialog::loadInitialState()
{
    m_accounts->load();
    const QStringList accounts = m_accounts->accounts();
    m_accountBox->addItems(accounts);
    setCompleter(accounts);

    const QString recent = readSetting(QStringLiteral("recentLoginAccount"));
    if (!recent.trimmed().isEmpty()) {
        for (int row = 0; row < m_accountBox->count(); ++row) {
            if (m_accountBox->itemText(row).compare(recent, Qt::CaseInsensitive) == 0) {
                m_accountBox->setCurrentIndex(row);
                break;
            }
        }
        fillRememberedPassword(recent, true);
    }

    m_serverButton->setText(isIpServerEnabled() ? ipServerText() : normalServerText());
    const bool invisible = storedLoginStatus().compare(QLatin1String("invisible"), Qt::CaseInsensitive) == 0;
    m_statusButton->setIcon(
        pictureIcon(invisible ? QStringLiteral(":/status/invisible") : QStringLiteral(":/status/online")));
    m_autoRunBox->setChecked(readSetting(QStringLiteral("autoRun")) == QLatin1String("1"));

    m_pages->setCurrentIndex(0);
    m_loggingIn = false;
    m_loginButton->setFocus();
}

void LoginDialog::setupConnections()
{
    connect(m_loginButton, &QPushButton::clicked, this, &LoginDialog::slotLoginButtonClicked);
    connect(m_reloginTimer, &QTimer::timeout, this, &LoginDialog::slotTimerLogin);
    connect(m_normalServerAction, &QAction::triggered, this, &LoginDialog::slotNormalServerActionTriggered);
    connect(m_ipServerAction, &QAction::triggered, this, &LoginDialog::slotIPServerActionTriggered);
    connect(m_logButton, &QPushButton::clicked, this, &LoginDialog::slotLogButtonClicked);
    connect(m_onlineAction, &QAction::triggered, this, &LoginDialog::slotOnlineStatusActionTriggerd);
    connect(m_invisibleAction, &QAction::triggered, this, &LoginDialog::slotInvisibleStatusActionTriggerd);
    connect(m_clearButton, &QPushButton::clicked, this, &LoginDialog::slotClearAccountCacheButtonClicked);
    connect(m_autoRunBox, &QCheckBox::stateChanged, this, &LoginDialog::slotAutoRunCheckBoxStateChanged);
    connect(m_delegate, &AccountComboBoxDelegate::signalDeleteAccountItem, this, &LoginDialog::slotDeleteAccountItem);
    connect(m_accountBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int row) { slotAccountComboBoxCurrentIndexChanged(m_accountBox->itemText(row)); });
    // What the agent types wins over a remembered password still on its way.
    connect(m_passwordEdit, &QLineEdit::textEdited, this, [this] { ++m_passwordRequest; });
    connect(m_accountBox->lineEdit(), &QLineEdit::textEdited, this, [this] { ++m_passwordRequest; });
}

// The local demo passes its agent's account and password in the environment;
// the dialog fills them in and waits for the agent: Return (or the login button) logs in.
// Scripted runs (the benchmarks) add VELMORA_DEMO_AUTOLOGIN=1 to log in at once.
void LoginDialog::applyDemoCredentials()
{
    const QString account = qEnvironmentVariable("VELMORA_DEMO_ACCOUNT");
    const QString password = qEnvironmentVariable("VELMORA_DEMO_PASSWORD");
    qunsetenv("VELMORA_DEMO_PASSWORD");
    if (account.trimmed().isEmpty() || password.isEmpty())
        return;
    m_accountBox->setEditText(account);
    m_passwordEdit->setText(password);
    ++m_passwordRequest; // a remembered password on its way does not replace it
    m_loginButton->setFocus();
    if (qEnvironmentVariable("VELMORA_DEMO_AUTOLOGIN") == QLatin1String("1"))
        QTimer::singleShot(0, this, &LoginDialog::slotLoginButtonClicked);
}

bool LoginDialog::isRememberPasswordChecked() const
{
    return m_rememberBox->isChecked();
}

void LoginDialog::setPassword(const QString& password)
{
    ++m_passwordRequest; // a remembered password still on its way does not replace it
    m_passwordEdit->setText(password);
}

bool LoginDialog::isReloginTimerActive() const
{
    return m_reloginTimer->isActive();
}

void LoginDialog::showReadyState()
{
    m_pages->setCurrentIndex(0);
    m_loadingWidget->stop();
    m_loginButton->setText(m_texts.login);
    m_loggingIn = false;
}

void LoginDialog::slotLoginButtonClicked()
{
    const QString account = m_accountBox->currentText();
    const QString password = m_passwordEdit->text();
    if (account.trimmed().isEmpty() || password.trimmed().isEmpty())
        return;
    if (m_loggingIn) {
        showReadyState();
        // A cancelled login stays cancelled: no re-login behind the agent's back, also not
        // when the attempt reports its failure after the cancel.
        m_reloginTimer->stop();
        m_reloginWanted = false;
        emit signalLogout();
    } else {
        showNotice(QString());
        m_reloginWanted = true;
        m_pages->setCurrentIndex(1);
        m_loadingWidget->start();
        m_loginButton->setText(m_texts.cancel);
        m_loggingIn = true;
        emit signalLogin(account, password);
    }
    if (isDebug())
        m_hub.showLogWindow();
}

void LoginDialog::slotConnected()
{
    if (m_rememberBox->isChecked()) {
        // The keyring answers later; only the outcome's balloon waits for it.
        const QString account = m_accountBox->currentText();
        m_accounts->addAccount(account, m_passwordEdit->text(), [this](AccountsCache::Result result) {
            if (result == AccountsCache::Result::SavedWithoutPassword)
                m_hub.showTrayMessage(m_texts.promotion, m_texts.noKeyring);
            else if (result == AccountsCache::Result::NotSaved)
                m_hub.showTrayMessage(m_texts.promotion, m_accounts->errorString());
        });
        writeConfigValue(userIniPath(), QStringLiteral("recentLoginAccount"), account);
    }
    showReadyState();
    showNotice(QString());
    hide();
    // Hidden for the whole session: its window on the display and the pixels behind it go until
    // it is shown again (show() makes them anew).
    destroy();
    m_hub.showMainWindow();
    m_reloginTimer->stop();
    m_reloginWanted = true; // a loss of this connection is logged in again
}

// The agent changed the account: the session that a re-login would bring back is over. Whatever
// the dialog still holds (the agent who left, the password), it logs nobody in by itself, also
// not when an attempt of the old session reports its failure later. Its status line no longer
// speaks of that session's connection.
void LoginDialog::slotAgentSessionEnded()
{
    m_reloginTimer->stop();
    m_reloginWanted = false;
    showReadyState();
    showNotice(QString());
}

void LoginDialog::slotDisconnected(int error)
{
    enum class Shown { Nothing, CriticalBalloon, StreamError, AuthenticationFailure };
    enum class Timer { Start, Stop, Keep };
    struct Row {
        int error; // a gloox::ConnectionError, or the hub's own (ConnectionErrors.h)
        Shown shown;
        const char* name; // the enumeration name, shown when no text is given
        QString Texts::*text; // the dialog's own text for it
        Timer timer;
    };
    // What each connection error shows and whether the dialog logs in again.
    static const Row rows[] = {
        {gloox::ConnNoError, Shown::CriticalBalloon, "ConnNoError", nullptr, Timer::Start},
        {gloox::ConnStreamError, Shown::StreamError, nullptr, nullptr, Timer::Start},
        {gloox::ConnStreamVersionError, Shown::CriticalBalloon, "ConnStreamVersionError", nullptr, Timer::Start},
        {gloox::ConnStreamClosed, Shown::CriticalBalloon, nullptr, &Texts::streamClosed, Timer::Start},
        {gloox::ConnProxyAuthRequired, Shown::CriticalBalloon, "ConnProxyAuthRequired", nullptr, Timer::Start},
        {gloox::ConnProxyAuthFailed, Shown::CriticalBalloon, "ConnProxyAuthFailed", nullptr, Timer::Start},
        {gloox::ConnProxyNoSupportedAuth, Shown::CriticalBalloon, "ConnProxyNoSupportedAuth", nullptr, Timer::Start},
        {gloox::ConnIoError, Shown::CriticalBalloon, nullptr, &Texts::networkLostRetrying, Timer::Start},
        {gloox::ConnParseError, Shown::CriticalBalloon, "ConnParseError", nullptr, Timer::Start},
        {gloox::ConnConnectionRefused, Shown::CriticalBalloon, nullptr, &Texts::networkLostCannotLogin, Timer::Start},
        {gloox::ConnDnsError, Shown::CriticalBalloon, "ConnDnsError", nullptr, Timer::Start},
        {gloox::ConnOutOfMemory, Shown::CriticalBalloon, "ConnOutOfMemory", nullptr, Timer::Start},
        {gloox::ConnNoSupportedAuth, Shown::CriticalBalloon, "ConnNoSupportedAuth", nullptr, Timer::Start},
        {gloox::ConnTlsFailed, Shown::CriticalBalloon, "ConnTlsFailed", nullptr, Timer::Start},
        {gloox::ConnTlsNotAvailable, Shown::CriticalBalloon, "ConnTlsNotAvailable", nullptr, Timer::Start},
        {gloox::ConnCompressionFailed, Shown::CriticalBalloon, "ConnCompressionFailed", nullptr, Timer::Start},
        {gloox::ConnAuthenticationFailed, Shown::AuthenticationFailure, nullptr, nullptr, Timer::Stop},
        {gloox::ConnUserDisconnected, Shown::Nothing, nullptr, nullptr, Timer::Keep},
        {gloox::ConnNotConnected, Shown::CriticalBalloon, "ConnNotConnected", nullptr, Timer::Start},
        {ConnWorkgroupIdentityFailed, Shown::CriticalBalloon, nullptr, &Texts::workgroupRefused, Timer::Start},
    };
    Row row{gloox::ConnNoError, Shown::Nothing, nullptr, nullptr, Timer::Start}; // any other value
    for (const Row& candidate : rows) {
        if (candidate.error == error)
            row = candidate;
    }

    switch (row.shown) {
    case Shown::Nothing:
        break;
    case Shown::CriticalBalloon:
        // Enumeration names pass through the translation unchanged.
        m_hub.showTrayCritical(m_texts.promotion, row.text ? m_texts.*row.text : tr(row.name));
        break;
    case Shown::StreamError:
        if (m_hub.isReplacedByNewConnection()) {
            row.timer = Timer::Keep;
            m_reloginTimer->stop();
            m_hub.showInformation(this, m_texts.promotion, m_texts.loginInAnotherClient);
        } else {
            // The server's own words: shaped as every outside text is where it is shown.
            m_hub.showTrayMessage(m_texts.promotion, outsideText(m_hub.streamErrorText()));
        }
        break;
    case Shown::AuthenticationFailure:
        m_reloginTimer->stop();
        m_hub.showInformation(this, m_texts.promotion, m_texts.wrongPassword);
        showReadyState();
        break;
    }
    if (row.timer == Timer::Start && m_reloginWanted)
        m_reloginTimer->start();
    else if (row.timer == Timer::Stop)
        m_reloginTimer->stop();
}

void LoginDialog::reportSessionNotLoaded()
{
    m_reloginTimer->stop();
    showReadyState();
    showNotice(m_texts.sessionNotLoaded);
}

void LoginDialog::showNotice(const QString& text)
{
    m_noticeLabel->setText(text);
    m_noticeLabel->setVisible(!text.isEmpty());
}

QString LoginDialog::notice() const
{
    return m_noticeLabel->text();
}

void LoginDialog::slotTimerLogin()
{
    emit signalLogin(m_accountBox->currentText(), m_passwordEdit->text());
}

void LoginDialog::slotNormalServerActionTriggered()
{
    setIpServerEnabled(false);
    m_serverButton->setText(normalServerText());
}

void LoginDialog::slotIPServerActionTriggered()
{
    setIpServerEnabled(true);
    m_serverButton->setText(ipServerText());
}

void LoginDialog::slotLogButtonClicked()
{
    m_hub.showLogWindow();
}

void LoginDialog::slotOnlineStatusActionTriggerd()
{
    if (writeConfigValue(userIniPath(), QStringLiteral("loginStatus"), QStringLiteral("online")))
        m_statusButton->setIcon(pictureIcon(QStringLiteral(":/status/online")));
}

void LoginDialog::slotInvisibleStatusActionTriggerd()
{
    if (writeConfigValue(userIniPath(), QStringLiteral("loginStatus"), QStringLiteral("invisible")))
        m_statusButton->setIcon(pictureIcon(QStringLiteral(":/status/invisible")));
}

void LoginDialog::slotUsernameChanged(const QString& newname)
{
    slotAccountComboBoxCurrentIndexChanged(newname);
}

void LoginDialog::slotAccountComboBoxCurrentIndexChanged(const QString& account)
{
    fillRememberedPassword(account, false);
}

// The keyring answers later. By then the agent may have chosen another account
// or typed a password: only the answer to the latest request is used, and none
// after the agent's own typing.
void LoginDialog::fillRememberedPassword(const QString& account, bool checkRemember)
{
    const int request = ++m_passwordRequest;
    m_accounts->password(account, [this, request, checkRemember](const QString& password) {
        if (request != m_passwordRequest)
            return;
        m_passwordEdit->setText(password);
        if (checkRemember && !password.isEmpty())
            m_rememberBox->setChecked(true);
    });
}

void LoginDialog::slotClearAccountCacheButtonClicked()
{
    m_accounts->clear();
    m_accounts->load();
    const QStringList accounts = m_accounts->accounts();
    setCompleter(accounts);
    if (!accounts.isEmpty())
        fillRememberedPassword(accounts.last(), true);
}

void LoginDialog::slotDeleteAccountItem(const QModelIndex& index)
{
    const QString account = index.data(Qt::DisplayRole).toString();
    // Forgetting an account is confirmed actively: No is the default.
    if (!m_hub.askQuestion(this, m_texts.promotion, m_texts.deleteAccount.arg(account), false))
        return;
    m_accountBox->removeItem(index.row());
    m_accounts->removeAccount(account);
}

void LoginDialog::slotAutoRunCheckBoxStateChanged(int value)
{
    const AutoStartEntry entry(autoRunRegistryKey());
    if (value != 0) {
        if (!m_hub.askQuestion(this, m_texts.promotion, m_texts.autoRun, true)) {
            m_autoRunBox->setChecked(false); // runs this slot again with 0
            return;
        }
        if (!entry.write(QCoreApplication::applicationFilePath(), QDir::currentPath())) {
            m_autoRunBox->setChecked(false);
            return;
        }
        writeConfigValue(userIniPath(), QStringLiteral("autoRun"), QStringLiteral("1"));
    } else {
        entry.remove();
        writeConfigValue(userIniPath(), QStringLiteral("autoRun"), QStringLiteral("0"));
    }
}
