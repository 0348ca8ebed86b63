#pragma once

#include "basics/BaseDialogWidget.h"

#include <QModelIndex>
#include <QPointer>

class AccountComboBoxDelegate;
class AccountsCache;
class LoadingWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class ShellHub;

// The first window the agent sees: remembered accounts in an editable list,
// the password, the server and login-status choices. "login" hands account and
// password to the hub and shows a waiting page whose button cancels. Once
// connected it remembers the account if asked, hides, gives back its native window and
// backing store (made again when it is next shown) and shows the main window.
// After a failed or lost connection it reports why and logs in again every
// 10 seconds until connected, except after a wrong password, a login elsewhere
// or the agent's own logout. The re-login belongs to the session that was lost:
// when that session ends (the agent changed the account) the dialog stops it, and
// logs in again only after the next login starts or connects.
class LoginDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    // `accounts` is the remembered-accounts store the dialog takes over; none
    // means the desktop keyring's store.
    explicit LoginDialog(ShellHub& hub, AccountsCache* accounts = nullptr, QWidget* parent = nullptr);
    ~LoginDialog() override;

    bool isRememberPasswordChecked() const;
    // The password changed on the server: the field (and with it the next login) takes it.
    void setPassword(const QString& password);
    bool isLoggingIn() const { return m_loggingIn; }
    // The status line under the form: what the tray's balloon would say when the desktop
    // has no tray host (why a login failed). Cleared by the next login and by a connection.
    void showNotice(const QString& text);
    QString notice() const;
    bool isReloginTimerActive() const;
    // The windows of a session could not be loaded: the login does not start, the dialog
    // says so in its status line and stays ready.
    void reportSessionNotLoaded();

    static constexpr int reloginIntervalMs = 10000;

signals:
    void signalLogin(const QString& account, const QString& password);
    void signalLogout();

public slots:
    // Connected to the hub's signalConnected, signalDisconnected(int) and signalAgentSessionEnded.
    void slotConnected();
    void slotDisconnected(int error);
    void slotAgentSessionEnded();

private slots:
    void slotLoginButtonClicked();
    void slotTimerLogin();
    void slotNormalServerActionTriggered();
    void slotIPServerActionTriggered();
    void slotLogButtonClicked();
    void slotOnlineStatusActionTriggerd();
    void slotInvisibleStatusActionTriggerd();
    void slotUsernameChanged(const QString& newname);
    void slotClearAccountCacheButtonClicked();
    void slotAutoRunCheckBoxStateChanged(int value);
    void slotDeleteAccountItem(const QModelIndex& index);
    void slotAccountComboBoxCurrentIndexChanged(const QString& account);

private:
    static QString normalServerText();
    static QString ipServerText();
    void buildLayout(); // LoginDialogLayout.cpp
    void loadInitialState();
    void setupConnections();
    void showReadyState();
    void applyDemoCredentials();
    void setCompleter(const QStringList& accounts);
    void fillRememberedPassword(const QString& account, bool checkRemember);

    ShellHub& m_hub;
    AccountsCache* m_accounts;
    AccountComboBoxDelegate* m_delegate = nullptr;

    QLabel* m_logoLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_addressLabel = nullptr;
    QStackedWidget* m_pages = nullptr;
    LoadingWidget* m_loadingWidget = nullptr;
    QLabel* m_usernameLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QComboBox* m_accountBox = nullptr;
    QPointer<QCompleter> m_completer;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_autoLoginBox = nullptr;
    QCheckBox* m_autoRunBox = nullptr;
    QCheckBox* m_rememberBox = nullptr;
    QPushButton* m_clearButton = nullptr; // never placed in a layout
    QPushButton* m_logButton = nullptr;
    QToolButton* m_serverButton = nullptr;
    QToolButton* m_statusButton = nullptr;
    QPushButton* m_loginButton = nullptr;
    QLabel* m_noticeLabel = nullptr;
    QAction* m_normalServerAction = nullptr;
    QAction* m_ipServerAction = nullptr;
    QAction* m_onlineAction = nullptr;
    QAction* m_invisibleAction = nullptr;
    QTimer* m_reloginTimer = nullptr;
    bool m_loggingIn = false;
    // Whether a failed or lost connection is logged in again: not after the agent cancelled or the
    // session ended, until the next login starts (the button) or connects.
    bool m_reloginWanted = true;
    int m_passwordRequest = 0; // the latest remembered-password request

    struct Texts {
        QString promotion, wrongPassword, networkLostRetrying, networkLostCannotLogin, streamClosed, workgroupRefused,
            loginInAnotherClient, login, cancel, deleteAccount, autoRun, noKeyring, sessionNotLoaded;
    } m_texts;
};
