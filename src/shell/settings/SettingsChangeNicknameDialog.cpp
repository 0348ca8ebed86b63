/*
 * Sends a new nickname to the server and adopts it once the server accepts. The reply's data and
 * the verdict that it belongs to this dialog come by two signals: slotChangeNicknameResult stores
 * the data, then the request object's answer makes applyReply use it. "ok" is disabled from a
 * successful send until an answer, a refusal or the end of the session. The failure paths meet in
 * refuse, which enables "ok" again and gives the reason.
 */
#include "SettingsChangeNicknameDialog.h"

#include "hub/SingleApplication.h"
#include "shell/ShellHub.h"
#include "shell/settings/AccountChangeRequest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

SettingsChangeNicknameDialog::SettingsChangeNicknameDialog(ShellHub& hub, QWidget* parent)
    : BaseDialogWidget(parent)
    , m_hub(hub)
    , m_request(new AccountChangeRequest(QStringLiteral("change-nickname"), this))
{
    m_promptTitle = tr("promotion");
    // The placeholder stays open here; refuse fills in the reason.
    m_notChangedText = tr("the nickname was not changed: %1");
    resize(400, 400);
    setDialogTitle(tr("change nickname"));

    m_nicknameEdit = new QLineEdit(this);
    m_nicknameEdit->setObjectName(QStringLiteral("nicknameEdit"));
    m_okButton = new QPushButton(tr("ok"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    auto* cancelButton = new QPushButton(tr("cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* nicknameRow = new QHBoxLayout;
    nicknameRow->addWidget(new QLabel(tr("nickname:"), this));
    nicknameRow->addWidget(m_nicknameEdit);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(cancelButton);
    dialogLayout()->addStretch();
    dialogLayout()->addLayout(nicknameRow);
    dialogLayout()->addStretch();
    dialogLayout()->addLayout(buttonRow);

    connect(m_okButton, &QPushButton::clicked, this, &SettingsChangeNicknameDialog::slotOkPushButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &SettingsChangeNicknameDialog::slotCancelPushButtonClicked);
    // The request object reports in three ways: a refusal with its reason, an answer whose result
    // still has to be judged, and the end of the session.
    connect(m_request, &AccountChangeRequest::signalRefused, this, &SettingsChangeNicknameDialog::refuse);
    connect(m_request, &AccountChangeRequest::signalAnswered, this, &SettingsChangeNicknameDialog::applyReply);
    connect(m_request, &AccountChangeRequest::signalSessionEnded, this,
            &SettingsChangeNicknameDialog::slotSessionEnded);
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalChangeNicknameResult, this,
                &SettingsChangeNicknameDialog::slotChangeNicknameResult);
}

void SettingsChangeNicknameDialog::showDialog()
{
    // The field is filled at each opening, so text left from a cancelled edit is replaced by the
    // nickname in force.
    if (SingleApplication* app = appInstance())
        m_nicknameEdit->setText(app->nickname());
    showAndActivate();
}

bool SettingsChangeNicknameDialog::isWaitingForResult() const
{
    return m_request->isWaiting();
}

// A nickname of blanks only sends nothing; any other goes as typed, blanks included.
void SettingsChangeNicknameDialog::slotOkPushButtonClicked()
{
    const QString nickname = m_nicknameEdit->text();
    if (nickname.trimmed().isEmpty())
        return;
    // A false return means that the change was not sent, so there is no answer to wait for and
    // "ok" must stay usable.
    if (!m_request->send([&] { return appInstance()->sendWorkgroupChangeNickname(nickname); })) {
        refuse(AccountChangeRequest::notConnectedText());
        return;
    }
    // Kept for applyReply, because the field can still be edited during the wait and the reply may
    // carry no nickname.
    m_sentNickname = nickname;
    m_okButton->setEnabled(false);
}

// A change already sent is still awaited: its outcome applies when it comes, and "ok"
// stays disabled until then, so that no second change is taken for the first.
void SettingsChangeNicknameDialog::slotCancelPushButtonClicked()
{
    m_okButton->setEnabled(!m_request->isWaiting());
    close();
}

// Every reply comes here; the request's own answer, right after it, says whether it is this
// dialog's.
void SettingsChangeNicknameDialog::slotChangeNicknameResult(const QString& nickname, const QString& result)
{
    m_replyNickname = nickname;
    m_replyResult = result;
}

void SettingsChangeNicknameDialog::applyReply()
{
    // Both values are taken out and emptied in one step, so a later answer cannot be judged by
    // this reply's leftovers.
    const QString nickname = std::exchange(m_replyNickname, QString());
    const QString result = std::exchange(m_replyResult, QString());
    if (!AccountChangeRequest::isAccepted(result)) {
        refuse(result);
        return;
    }
    m_okButton->setEnabled(true);
    // The server's form of the nickname wins. If "Anna" was sent and the reply says "Anna B",
    // "Anna B" is adopted; with an empty nickname in the reply it is "Anna".
    const QString adopted = nickname.isEmpty() ? m_sentNickname : nickname;
    // The application gets the nickname before the signal goes out, so a receiver that asks the
    // application already sees the new one.
    appInstance()->setNickname(adopted);
    emit signalChanageNickname(adopted);
    close();
}

// A change that was awaited is dropped with the agent's session; the next agent's opening
// fills in its own nickname.
void SettingsChangeNicknameDialog::slotSessionEnded()
{
    // The kept reply is cleared with the sent nickname, so nothing of this session can enter a
    // later applyReply.
    m_sentNickname.clear();
    m_replyNickname.clear();
    m_replyResult.clear();
    m_nicknameEdit->clear();
    m_okButton->setEnabled(true);
}

// Reached from a failed send, from the request's own refusal and from a result that is not
// accepted. The typed nickname stays in the field for another try.
void SettingsChangeNicknameDialog::refuse(const QString& reason)
{
    m_okButton->setEnabled(true);
    m_hub.showInformation(this, m_promptTitle, m_notChangedText.arg(reason));
}

void SettingsChangeNicknameDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
