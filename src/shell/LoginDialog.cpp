#include "LoginDialog.h"

#include "shell/AccountComboBoxDelegate.h"
#include "shell/AutoStartEntry.h"
#include "shell/LoadingWidget.h"
#include "shell/ShellHub.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"
#include "storage/Settings.h"

#include <gloox/gloox.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString normalServerText = QString::fromUtf8("普通服务器");
const QString ipServerText = QString::fromUtf8("IP服务器");

void makeTextWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

QString readSetting(const QString& key)
{
    QString value;
    readConfigValue(userIniPath(), key, value);
    return value;
}

} // namespace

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
    m_texts.loginInAnotherClient = tr("loginInAnotherClient");
    m_texts.login = tr("login");
    m_texts.cancel = tr("cancel");
    m_texts.deleteAccount = tr("are you sure to delete account %1 ?");
    m_texts.autoRun =
        tr("auto run will add Velmora to the programs that start with your desktop session, do you agree?");
    m_texts.noKeyring = tr("the desktop keyring is not available, the password was not remembered");

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(370, 375);
    setWindowTitle(tr("login"));

    m_reloginTimer = new QTimer(this);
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

void LoginDialog::buildLayout()
{
    // Header: the logo and, beside it, the product name over the platform's address.
    m_logoLabel = new QLabel(this);
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/logo/logo106")));
    m_logoLabel->setFixedSize(106, 106);
    m_nameLabel = new QLabel(tr("Velmora"), this);
    QFont nameFont = m_nameLabel->font();
    nameFont.setPointSize(12);
    m_nameLabel->setFont(nameFont);
    m_addressLabel = new QLabel(QUrl(adminBaseUrl()).host(), this);
    m_addressLabel->setTextFormat(Qt::PlainText);
    makeTextWhite(m_nameLabel);
    makeTextWhite(m_addressLabel);
    auto* captions = new QVBoxLayout;
    captions->addStretch();
    captions->addWidget(m_nameLabel);
    captions->addWidget(m_addressLabel);
    captions->addStretch();
    auto* header = new QHBoxLayout;
    header->addStretch();
    header->addWidget(m_logoLabel);
    header->addLayout(captions);
    header->addStretch();

    // The form page.
    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(20, 0, 20, 0);
    m_usernameLabel = new QLabel(tr("Username"), form);
    m_passwordLabel = new QLabel(tr("Password"), form);
    for (QLabel* label : {m_usernameLabel, m_passwordLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_accountBox = new QComboBox(form);
    m_accountBox->setObjectName(QStringLiteral("accountBox"));
    m_accountBox->setEditable(true);
    m_accountBox->setFixedHeight(25);
    m_accountBox->view()->setMouseTracking(true);
    m_delegate = new AccountComboBoxDelegate(m_accountBox->view());
    m_accountBox->setItemDelegate(m_delegate);
    m_passwordEdit = new QLineEdit(form);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setFixedHeight(25);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_autoLoginBox = new QCheckBox(tr("auto login"), form);
    m_autoRunBox = new QCheckBox(tr("auto run"), form);
    m_autoRunBox->setObjectName(QStringLiteral("autoRunBox"));
    m_rememberBox = new QCheckBox(tr("remember password"), form);
    m_rememberBox->setObjectName(QStringLiteral("rememberBox"));
    m_autoLoginBox->hide();
    m_autoRunBox->hide();
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_autoLoginBox);
    checks->addStretch();
    checks->addWidget(m_autoRunBox);
    checks->addWidget(m_rememberBox);
    grid->addWidget(m_usernameLabel, 0, 0, Qt::AlignVCenter);
    grid->addWidget(m_accountBox, 0, 1);
    grid->addWidget(m_passwordLabel, 1, 0, Qt::AlignVCenter);
    grid->addWidget(m_passwordEdit, 1, 1);
    grid->addLayout(checks, 2, 1);

    m_loadingWidget = new LoadingWidget(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("loginPages"));
    m_pages->addWidget(form);
    m_pages->addWidget(m_loadingWidget);

    // Reachable only through its signal: never shown.
    m_clearButton = new QPushButton(tr("clear passwords"));
    m_clearButton->setFlat(true);

    // Bottom row.
    m_logButton = new QPushButton(QStringLiteral("log"), this);
    m_logButton->hide();
    m_serverButton = new QToolButton(this);
    m_serverButton->setObjectName(QStringLiteral("serverButton"));
    m_serverButton->setPopupMode(QToolButton::InstantPopup);
    auto* serverMenu = new QMenu(m_serverButton);
    m_normalServerAction = serverMenu->addAction(normalServerText);
    m_ipServerAction = serverMenu->addAction(ipServerText);
    m_serverButton->setMenu(serverMenu);
    m_statusButton = new QToolButton(this);
    m_statusButton->setObjectName(QStringLiteral("loginStatusButton"));
    m_statusButton->setPopupMode(QToolButton::InstantPopup);
    auto* statusMenu = new QMenu(m_statusButton);
    m_onlineAction = statusMenu->addAction(QIcon(QStringLiteral(":/status/online")), tr("online"));
    m_invisibleAction = statusMenu->addAction(QIcon(QStringLiteral(":/status/invisible")), tr("invisible"));
    m_statusButton->setMenu(statusMenu);
    m_loginButton = new QPushButton(m_texts.login, this);
    m_loginButton->setObjectName(QStringLiteral("loginGreenButton"));
    m_loginButton->setFixedSize(80, 25);
    m_loginButton->setCursor(Qt::PointingHandCursor);
    m_loginButton->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 20, 20);
    bottom->addStretch();
    bottom->addWidget(m_logButton);
    bottom->addWidget(m_serverButton);
    bottom->addWidget(m_statusButton);
    bottom->addWidget(m_loginButton);

    dialogLayout()->addLayout(header);
    dialogLayout()->addWidget(m_pages);
    dialogLayout()->addLayout(bottom);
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

    m_serverButton->setText(isIpServerEnabled() ? ipServerText : normalServerText);
    const bool invisible = storedLoginStatus().compare(QLatin1String("invisible"), Qt::CaseInsensitive) == 0;
    m_statusButton->setIcon(
        QIcon(invisible ? QStringLiteral(":/status/invisible") : QStringLiteral(":/status/online")));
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
// the dialog fills them in and logs in once the event loop runs.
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
    QTimer::singleShot(0, this, &LoginDialog::slotLoginButtonClicked);
}

bool LoginDialog::isRememberPasswordChecked() const
{
    return m_rememberBox->isChecked();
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
        // A cancelled login stays cancelled: no re-login behind the agent's back.
        m_reloginTimer->stop();
        emit signalLogout();
    } else {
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
    hide();
    m_hub.showMainWindow();
    m_reloginTimer->stop();
}

void LoginDialog::slotDisconnected(int error)
{
    enum class Shown { Nothing, CriticalBalloon, StreamError, AuthenticationFailure };
    enum class Timer { Start, Stop, Keep };
    struct Row {
        gloox::ConnectionError error;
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
    };
    Row row{gloox::ConnNoError, Shown::Nothing, nullptr, nullptr, Timer::Start}; // any other value
    for (const Row& candidate : rows) {
        if (int(candidate.error) == error)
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
            m_hub.showTrayMessage(m_texts.promotion, m_hub.streamErrorText());
        }
        break;
    case Shown::AuthenticationFailure:
        m_reloginTimer->stop();
        m_hub.showInformation(this, m_texts.promotion, m_texts.wrongPassword);
        showReadyState();
        break;
    }
    if (row.timer == Timer::Start)
        m_reloginTimer->start();
    else if (row.timer == Timer::Stop)
        m_reloginTimer->stop();
}

void LoginDialog::slotTimerLogin()
{
    emit signalLogin(m_accountBox->currentText(), m_passwordEdit->text());
}

void LoginDialog::slotNormalServerActionTriggered()
{
    setIpServerEnabled(false);
    m_serverButton->setText(normalServerText);
}

void LoginDialog::slotIPServerActionTriggered()
{
    setIpServerEnabled(true);
    m_serverButton->setText(ipServerText);
}

void LoginDialog::slotLogButtonClicked()
{
    m_hub.showLogWindow();
}

void LoginDialog::slotOnlineStatusActionTriggerd()
{
    if (writeConfigValue(userIniPath(), QStringLiteral("loginStatus"), QStringLiteral("online")))
        m_statusButton->setIcon(QIcon(QStringLiteral(":/status/online")));
}

void LoginDialog::slotInvisibleStatusActionTriggerd()
{
    if (writeConfigValue(userIniPath(), QStringLiteral("loginStatus"), QStringLiteral("invisible")))
        m_statusButton->setIcon(QIcon(QStringLiteral(":/status/invisible")));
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
