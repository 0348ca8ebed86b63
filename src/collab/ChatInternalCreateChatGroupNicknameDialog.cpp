/*
 * Reads one line of text and emits it if it is not blank. Ok is the path that tests and emits;
 * cancel closes without a signal, so the listener hears nothing.
 */
#include "collab/ChatInternalCreateChatGroupNicknameDialog.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

ChatInternalCreateChatGroupNicknameDialog::ChatInternalCreateChatGroupNicknameDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_nicknameEdit(new QLineEdit(this))
    , m_okButton(new QPushButton(tr("ok"), this))
    , m_cancelButton(new QPushButton(tr("cancel"), this))
{
    setDialogTitle(tr("Input group nickname"));
    dialogLayout()->addWidget(m_nicknameEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    dialogLayout()->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &ChatInternalCreateChatGroupNicknameDialog::slotOKButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &ChatInternalCreateChatGroupNicknameDialog::slotCancelButtonClicked);
}

void ChatInternalCreateChatGroupNicknameDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

void ChatInternalCreateChatGroupNicknameDialog::slotOKButtonClicked()
{
    const QString text = m_nicknameEdit->text();
    // Trimming serves the test alone: three spaces count as blank, while " team " is emitted with
    // its spaces.
    if (text.trimmed().isEmpty()) {
        // Shown without waiting for it.
        auto* box = new CentredMessageBox(QMessageBox::Information, tr("promotion"),
                                          tr("groupnickname should not be null"), QMessageBox::Ok, this);
        // open() returns at once, so the box has to outlive this method; it is made with new and
        // frees itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        fitMessageBoxToTitle(box);
        box->open();
        return;
    }
    // The group dialog's slot runs to its end inside this emit, so its message about a failed join
    // appears while this dialog is still open.
    emit signalInputGroupNickname(text);
    close();
}

void ChatInternalCreateChatGroupNicknameDialog::slotCancelButtonClicked()
{
    close();
}
