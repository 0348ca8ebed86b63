/*
 * Checks a password change locally, sends it to the server and, once accepted, makes it the
 * application's password and, if the agent wants it remembered, stores it in the accounts cache.
 * The result text is kept first; the request object's answer then starts applyReply, which goes on
 * to adopt or refuse. The same window also serves as a first-login form that cannot be dismissed:
 * one flag hides its buttons and blocks closing until a change is accepted. The end of the session
 * clears the fields and what was kept of a pending change.
 */
#include "SettingsChangePasswordDialog.h"

#include "basics/ToolbarPushButton.h"
#include "hub/SingleApplication.h"
#include "shell/ShellHub.h"
#include "shell/settings/AccountChangeRequest.h"
#include "storage/AccountsCache.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <utility>

// The dialog's own texts are Chinese and shown as they stand, without translation.
namespace {

const char kTitle[] = "修改密码";
const char kPromptTitle[] = "提示";
const char kWrongOldPassword[] = "旧密码错误";
const char kMismatch[] = "两次输入密码不一致";
const char kTooShort[] = "密码太短";
const char kSameAsOld[] = "新密码不能跟旧密码相同";
const char kLettersAndDigits[] = "必须同时包含数字和字母";
const char kRule[] = "密码长度最短为8,且必须同时包含数字和字母";

// 8 to 100 characters, at least one a letter a-z or A-Z and at least one a digit.
const QRegularExpression& passwordRule()
{
    // The first lookahead rejects text without a letter, such as "12345678"; the second rejects
    // text without a digit, such as "abcdefgh". "abcd1234" passes both and has the 8 characters
    // needed. The object is static, so the pattern is built once.
    static const QRegularExpression rule(QStringLiteral("^(?![^a-zA-Z]+$)(?!\\D+$).{8,100}$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return rule;
}

} // namespace

SettingsChangePasswordDialog::SettingsChangePasswordDialog(ShellHub& hub, AccountsCache* accounts, QWidget* parent)
    : BaseDialogWidget(parent)
    , m_hub(hub)
    , m_accounts(accounts ? accounts : new AccountsCache)
    , m_request(new AccountChangeRequest(QStringLiteral("change-password"), this))
{
    // The dialog becomes the cache's parent and deletes it, whether it was passed in or created
    // here; a caller hands over ownership.
    m_accounts->setParent(this);
    m_texts.promptTitle = QString::fromUtf8(kPromptTitle);
    m_texts.notChanged = tr("the password was not changed: %1");
    m_texts.noKeyring = tr("the desktop keyring is not available, the password was not remembered");

    // Without a window frame, the title bar's own buttons are the visible window controls, which
    // is why showInForm can take them away.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(400, 400);
    setDialogTitle(QString::fromUtf8(kTitle));

    auto* fields = new QGridLayout;
    const char* const labels[] = {"旧密码:", "新密码:", "确认密码:"};
    // The three arrays are read by the same row number, so their order must agree. Pointers to the
    // members let the loop store each new field in its own member.
    QLineEdit** const edits[] = {&m_oldEdit, &m_newEdit, &m_confirmEdit};
    const char* const names[] = {"oldPasswordEdit", "newPasswordEdit", "confirmPasswordEdit"};
    for (int row = 0; row < 3; ++row) {
        auto* edit = new QLineEdit(this);
        edit->setEchoMode(QLineEdit::Password);
        edit->setObjectName(QLatin1String(names[row]));
        *edits[row] = edit;
        fields->addWidget(new QLabel(QString::fromUtf8(labels[row]), this), row, 0);
        fields->addWidget(edit, row, 1);
    }
    auto* rule = new QLabel(QString::fromUtf8(kRule), this);
    rule->setWordWrap(true);
    m_okButton = new QPushButton(QString::fromUtf8("确定"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(QString::fromUtf8("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(m_cancelButton);

    dialogLayout()->addStretch();
    dialogLayout()->addLayout(fields);
    dialogLayout()->addWidget(rule);
    dialogLayout()->addStretch();
    dialogLayout()->addLayout(buttonRow);

    connect(m_okButton, &QPushButton::clicked, this, &SettingsChangePasswordDialog::slotOkButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &SettingsChangePasswordDialog::slotCancelButtonClicked);
    connect(m_request, &AccountChangeRequest::signalRefused, this, &SettingsChangePasswordDialog::refuse);
    connect(m_request, &AccountChangeRequest::signalAnswered, this, &SettingsChangePasswordDialog::applyReply);
    connect(m_request, &AccountChangeRequest::signalSessionEnded, this,
            &SettingsChangePasswordDialog::slotSessionEnded);
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalChangePasswordResult, this,
                &SettingsChangePasswordDialog::slotChangePasswordResult);
}

void SettingsChangePasswordDialog::showDialog()
{
    showInForm(false);
}

void SettingsChangePasswordDialog::showForFirstLogin()
{
    showInForm(true);
}

// Each opening sets the flag and all three buttons, so an ordinary opening after a first login
// gets them back. Hiding the buttons is only half of the lock: closeEvent and reject test the flag
// for the other ways to close.
void SettingsChangePasswordDialog::showInForm(bool firstLogin)
{
    m_firstLogin = firstLogin;
    titleBar().minButton()->setVisible(!firstLogin);
    titleBar().closeButton()->setVisible(!firstLogin);
    m_cancelButton->setVisible(!firstLogin);
    showAndActivate();
}

bool SettingsChangePasswordDialog::isWaitingForResult() const
{
    return m_request->isWaiting();
}

// Returns the text for the first check that fails, or an empty string when the change may be sent.
// The order matters: a wrong old password is reported before anything about the new one.
QString SettingsChangePasswordDialog::passwordProblem(const QString& oldPassword, const QString& newPassword,
                                                      const QString& confirmation, const QString& currentPassword)
{
    if (oldPassword != currentPassword)
        return QString::fromUtf8(kWrongOldPassword);
    if (newPassword != confirmation)
        return QString::fromUtf8(kMismatch);
    // Blanks at the ends do not count towards the length: "  abc123  " has 10 characters but
    // measures 6 and is too short.
    if (newPassword.trimmed().size() < 8)
        return QString::fromUtf8(kTooShort);
    // Adding blanks to the old password does not make a new one: "abcd1234 " is refused when the
    // current password is "abcd1234".
    if (newPassword.trimmed() == currentPassword)
        return QString::fromUtf8(kSameAsOld);
    // The pattern sees the untrimmed text, so outer blanks count towards its limit of 100.
    if (!passwordRule().match(newPassword).hasMatch())
        return QString::fromUtf8(kLettersAndDigits);
    return QString();
}

// The fields go as typed; the checks' trimming only measures.
void SettingsChangePasswordDialog::slotOkButtonClicked()
{
    SingleApplication* app = appInstance();
    const QString problem =
        passwordProblem(m_oldEdit->text(), m_newEdit->text(), m_confirmEdit->text(), app ? app->password() : QString());
    // A failed check ends here without a request; the fields keep their text and "ok" stays
    // enabled.
    if (!problem.isEmpty()) {
        m_hub.showInformation(this, m_texts.promptTitle, problem);
        return;
    }
    const QString oldPassword = m_oldEdit->text();
    const QString newPassword = m_newEdit->text();
    if (!m_request->send([&] { return app->sendWorkgroupChangePassword(oldPassword, newPassword); })) {
        refuse(AccountChangeRequest::notConnectedText());
        return;
    }
    // Remembered apart from the fields, which can still be edited during the wait: what is adopted
    // later must be what the server was sent.
    m_sentNewPassword = newPassword;
    m_okButton->setEnabled(false);
}

// A change already sent is still awaited: its outcome applies when it comes, and "ok"
// stays disabled until then, so that no second change is taken for the first.
void SettingsChangePasswordDialog::slotCancelButtonClicked()
{
    m_okButton->setEnabled(!m_request->isWaiting());
    close();
}

// Every reply comes here; the request's own answer, right after it, says whether it is this
// dialog's. The reply's other fields are not needed: the change is the one the dialog sent.
void SettingsChangePasswordDialog::slotChangePasswordResult(const QString&, const QString&, const QString& result)
{
    m_replyResult = result;
}

void SettingsChangePasswordDialog::applyReply()
{
    // Taking the result out leaves an empty string, so the next answer cannot be judged by an old
    // result.
    const QString result = std::exchange(m_replyResult, QString());
    if (!AccountChangeRequest::isAccepted(result)) {
        refuse(result);
        return;
    }
    adopt(m_sentNewPassword);
}

// The parameter must be a copy: applyReply passes m_sentNewPassword, which the first statement
// clears, so a reference would be empty by the time setPassword uses it.
void SettingsChangePasswordDialog::adopt(QString newPassword)
{
    m_sentNewPassword.clear();
    m_okButton->setEnabled(true);
    SingleApplication* app = appInstance();
    // passwordProblem compares with this value, so the next change has to name the new password as
    // the old one.
    app->setPassword(newPassword);
    if (app->isRememberPasswordChecked()) {
        m_accounts->load();
        // The outcome comes through a callback and is reported in the tray, so it does not need
        // the dialog to be open. A failure to store concerns only remembering: the application
        // already has the new password.
        m_accounts->addAccount(app->username(), newPassword, [this](AccountsCache::Result result) {
            if (result == AccountsCache::Result::SavedWithoutPassword)
                m_hub.showTrayMessage(m_texts.promptTitle, m_texts.noKeyring);
            else if (result == AccountsCache::Result::NotSaved)
                m_hub.showTrayMessage(m_texts.promptTitle, m_accounts->errorString());
        });
    }
    // The fields are emptied only on success; after a refusal they stay filled so that the agent
    // can correct them.
    for (QLineEdit* edit : {m_oldEdit, m_newEdit, m_confirmEdit})
        edit->clear();
    // Must come before close, because closeEvent ignores the request while the flag is set and the
    // first-login form would stay open.
    m_firstLogin = false;
    close();
}

void SettingsChangePasswordDialog::refuse(const QString& reason)
{
    // No change is pending after a refusal, so the password kept for it is dropped before the box
    // appears.
    m_sentNewPassword.clear();
    m_okButton->setEnabled(true);
    m_hub.showInformation(this, m_texts.promptTitle, m_texts.notChanged.arg(reason));
}

// Nothing the agent typed stays for the next one, and a change that was awaited is dropped.
void SettingsChangePasswordDialog::slotSessionEnded()
{
    m_sentNewPassword.clear();
    m_replyResult.clear();
    for (QLineEdit* edit : {m_oldEdit, m_newEdit, m_confirmEdit})
        edit->clear();
    m_okButton->setEnabled(true);
}

void SettingsChangePasswordDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

// The first-login form stays until a change is confirmed.
void SettingsChangePasswordDialog::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open, including when the close comes from the
    // window system and not from a button.
    if (m_firstLogin) {
        event->ignore();
        return;
    }
    BaseDialogWidget::closeEvent(event);
}

// Escape in a dialog leads to reject and not straight to closeEvent, so the first-login lock needs
// its own test here.
void SettingsChangePasswordDialog::reject()
{
    if (!m_firstLogin)
        BaseDialogWidget::reject();
}
