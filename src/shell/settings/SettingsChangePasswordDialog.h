#pragma once

#include "basics/BaseDialogWidget.h"

class AccountChangeRequest;
class AccountsCache;
class QLineEdit;
class QPushButton;
class ShellHub;

// Changes the agent's login password on the server. "ok" checks the three fields (the
// current password, the new one twice, the password rule), sends the change and waits for
// the server. Only a confirmed change takes effect: the next login uses the new password,
// and when "remember password" is checked the keyring keeps it. A refused change (or a
// lost connection) is reported, changes nothing, and leaves the dialog ready to try again,
// also in its first-login form, which the agent cannot dismiss.
class SettingsChangePasswordDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    // `accounts` is the remembered-accounts store the dialog takes over; none means the
    // desktop keyring's store.
    explicit SettingsChangePasswordDialog(ShellHub& hub, AccountsCache* accounts = nullptr, QWidget* parent = nullptr);

    // With cancel and the title bar's buttons (the profile page).
    void showDialog();
    // Without them, and not closed until a change is confirmed (the main window, at a
    // first login).
    void showForFirstLogin();
    bool isFirstLoginForm() const { return m_firstLogin; }
    bool isWaitingForResult() const;

    // The message of the first check that the fields fail, in the order the dialog checks
    // them; empty when they pass. `currentPassword` is the password of the current login.
    static QString passwordProblem(const QString& oldPassword, const QString& newPassword, const QString& confirmation,
                                   const QString& currentPassword);

public slots:
    void slotOkButtonClicked();
    void slotCancelButtonClicked();
    void slotChangePasswordResult(const QString& oldpassword, const QString& newpassword, const QString& result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showInForm(bool firstLogin);
    void adopt(QString newPassword);
    void refuse(const QString& reason);
    void slotSessionEnded();
    // The answer to this dialog's request: the reply kept by slotChangePasswordResult.
    void applyReply();

    ShellHub& m_hub;
    AccountsCache* m_accounts;
    AccountChangeRequest* m_request;
    QLineEdit* m_oldEdit = nullptr;
    QLineEdit* m_newEdit = nullptr;
    QLineEdit* m_confirmEdit = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_firstLogin = false;
    QString m_sentNewPassword; // while a change is awaited
    QString m_replyResult; // the last reply's

    struct Texts {
        QString promptTitle, notChanged, noKeyring;
    } m_texts;
};
