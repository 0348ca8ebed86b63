#include "collab/ChatCooperationTaskAnswerDialog.h"

#include "collab/CooperationTaskButtons.h"
#include "hub/SingleApplication.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ChatCooperationTaskAnswerDialog::ChatCooperationTaskAnswerDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_body(new QVBoxLayout)
    , m_form(this, m_body)
{
    m_body->setContentsMargins(10, 5, 10, 10);
    m_replyEdit = new QTextEdit(this);
    m_replyEdit->setAcceptRichText(false);
    m_body->addWidget(new QLabel(tr("回复:"), this));
    m_body->addWidget(m_replyEdit);
    m_submitButton = addCooperationTaskButtons(this, m_body, &m_cancelButton);
    dialogLayout()->addLayout(m_body);
    connect(m_submitButton, &QPushButton::clicked, this, &ChatCooperationTaskAnswerDialog::slotSubmitButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatCooperationTaskAnswerDialog::slotCancelButtonClicked);
}

void ChatCooperationTaskAnswerDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}

void ChatCooperationTaskAnswerDialog::showTask(bool undone, const QStringList& fields)
{
    // id, usernumber, problemtype, cooperator, emergency, endtimestamp, description, reply
    m_submitAllowed = undone;
    m_form.clearAll();
    m_replyEdit->clear();
    m_taskId = fields[0];
    m_form.userNumberEdit->setText(fields[1]);
    m_form.problemTypeComboBox->setEditText(fields[2]);
    m_form.partnerComboBox->setEditText(fields[3]);
    m_form.emergencyComboBox->setEditText(fields[4]);
    const QDateTime deadline = CooperationTaskForm::parseDeadline(fields[5]);
    if (deadline.isValid())
        m_form.endTimeEdit->setDateTime(deadline);
    m_form.descriptionEdit->setPlainText(fields[6]);
    m_replyEdit->setPlainText(fields[7]);
    showAndActivate();
    m_submitButton->setText(undone ? tr("提交") : tr("关闭"));
}

void ChatCooperationTaskAnswerDialog::showUndoneTask(const QString& id, const QString& usernumber,
                                                     const QString& problemtype, const QString& cooperator,
                                                     const QString& emergency, const QString& endtimestamp,
                                                     const QString& description, const QString& reply)
{
    showTask(true, {id, usernumber, problemtype, cooperator, emergency, endtimestamp, description, reply});
}

void ChatCooperationTaskAnswerDialog::showDoneTask(const QString& id, const QString& usernumber,
                                                   const QString& problemtype, const QString& cooperator,
                                                   const QString& emergency, const QString& endtimestamp,
                                                   const QString& description, const QString& reply)
{
    showTask(false, {id, usernumber, problemtype, cooperator, emergency, endtimestamp, description, reply});
}

void ChatCooperationTaskAnswerDialog::slotSubmitButtonClicked()
{
    if (m_submitAllowed) {
        if (SingleApplication* app = appInstance())
            app->sendWorkgroupCoopTaskAnswer(m_taskId, m_replyEdit->toPlainText());
        emit signalRefreshCoopAnswer();
    }
    close();
}

void ChatCooperationTaskAnswerDialog::slotCancelButtonClicked()
{
    close();
}
