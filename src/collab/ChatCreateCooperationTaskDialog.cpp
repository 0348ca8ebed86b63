/*
 * Collects a new cooperation task in a form and passes it to the application object for sending.
 * Opening the dialog stores the visitor's JID and the chat session id, and submitting joins these
 * stored values with what the form holds at that moment. A submit therefore belongs to the latest
 * showForUser() call, which has to come first.
 */
#include "collab/ChatCreateCooperationTaskDialog.h"

#include "collab/CooperationTaskButtons.h"
#include "hub/SingleApplication.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ChatCreateCooperationTaskDialog::ChatCreateCooperationTaskDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_body(new QVBoxLayout)
    , m_form(this, m_body)
{
    m_body->setContentsMargins(10, 5, 10, 10);
    // The form was given this layout during member initialisation, so the buttons are added after
    // its fields. The cancel button comes back through the pointer argument.
    m_submitButton = addCooperationTaskButtons(this, m_body, &m_cancelButton);
    dialogLayout()->addLayout(m_body);
    connect(m_submitButton, &QPushButton::clicked, this, &ChatCreateCooperationTaskDialog::slotSubmitButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatCreateCooperationTaskDialog::slotCancelButtonClicked);
}

void ChatCreateCooperationTaskDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

void ChatCreateCooperationTaskDialog::showForUser(const QString& fulljid, const QString& nickname,
                                                  const QString& chatsessionid)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    showAndActivate();
    // The nickname is only the starting text: submitting reads the edit box, not m_nickname.
    m_form.userNumberEdit->setText(nickname);
    m_form.descriptionEdit->clear();
}

void ChatCreateCooperationTaskDialog::slotSubmitButtonClicked()
{
    // No field is tested: what the dialog holds goes out, empty texts included (also the
    // chat session id and the visitor of a card that had none); the service decides.
    if (SingleApplication* app = appInstance())
        app->sendWorkgroupCoopTaskAdd(m_chatsessionid, m_fulljid, m_form.userNumberEdit->text(),
                                      m_form.problemTypeComboBox->currentText(), m_form.partnerComboBox->currentText(),
                                      m_form.emergencyComboBox->currentText(),
                                      m_form.endTimeEdit->dateTime().toString(CooperationTaskForm::deadlineFormat()),
                                      m_form.descriptionEdit->toPlainText());
    // Reached without an application object too, in which case nothing was sent.
    close();
}

void ChatCreateCooperationTaskDialog::slotCancelButtonClicked()
{
    close();
}
