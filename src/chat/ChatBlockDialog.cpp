/*
 * Collects the reason for blocking one visitor and hands it, with the visitor's JID and nickname,
 * to the application object. showForUser has to come first, since it stores the visitor that the
 * block button later acts on. The dialog announces the block and closes only once the request has
 * been accepted for sending; otherwise it stays open for another try.
 */
#include "chat/ChatBlockDialog.h"

#include "chat/ChatInformationBox.h"
#include "hub/SingleApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ChatBlockDialog::ChatBlockDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_noteLabel(new QLabel(tr("note: blocking this user will make any agent in the same workgroup not receive any "
                                "message from this user"),
                             this))
    , m_reasonEdit(new QTextEdit(this))
    , m_blockButton(new QPushButton(tr("block"), this))
    , m_cancelButton(new QPushButton(tr("cancel"), this))
{
    setDialogTitle(tr(" block user"));
    resize(400, 260);
    m_noteLabel->setWordWrap(true);
    m_reasonEdit->setAcceptRichText(false);
    m_reasonEdit->setPlaceholderText(tr("block reason"));
    m_blockButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Matches the empty reason at the start; from here on the text's changes decide.
    m_blockButton->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_blockButton);
    buttons->addWidget(m_cancelButton);
    dialogLayout()->addWidget(m_noteLabel);
    dialogLayout()->addWidget(m_reasonEdit);
    dialogLayout()->addLayout(buttons);

    connect(m_blockButton, &QPushButton::clicked, this, &ChatBlockDialog::slotDoBlockButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatBlockDialog::slotCancelBlockButtonClicked);
    connect(m_reasonEdit, &QTextEdit::textChanged, this, &ChatBlockDialog::slotBlockReasonTextChanged);
}

// The dialog is reused, so the former visitor's reason is cleared before it shows; the change of
// text also disables the button again.
void ChatBlockDialog::showForUser(const QString& fulljid, const QString& nickname)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_reasonEdit->clear();
    showAndActivate();
}

void ChatBlockDialog::slotBlockReasonTextChanged()
{
    // Tests the text untrimmed: a few spaces enable the button, and the click handler then turns
    // them down.
    m_blockButton->setEnabled(!m_reasonEdit->toPlainText().isEmpty());
}

void ChatBlockDialog::slotDoBlockButtonClicked()
{
    // The trimmed text is what is sent, so " spam " goes out as "spam".
    const QString reason = m_reasonEdit->toPlainText().trimmed();
    if (reason.isEmpty()) {
        showChatInformation(this, tr("promotion"), tr("block reason should not be null"));
        return;
    }
    if (!appInstance()->sendWorkgroupBlock(m_fulljid, m_nickname, reason)) {
        showNotDone(this); // the dialog stays open with the reason
        return;
    }
    // The signal carries no visitor; fulljid() and nickname() still name the blocked one while
    // receivers run.
    emit signalUserBlocked();
    close();
}

void ChatBlockDialog::slotCancelBlockButtonClicked()
{
    close();
}

void ChatBlockDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
