#include "chat/UnreadMessageEvaluateDialog.h"

#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QComboBox* editableChoice(const QStringList& items)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->addItems(items);
    return box;
}

} // namespace

UnreadMessageEvaluateDialog::UnreadMessageEvaluateDialog(QWidget* parent) : ChatDialogWidget(parent)
{
    setupUi();
    connect(m_evaluate, &QPushButton::clicked, this, &UnreadMessageEvaluateDialog::slotEvaluateButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &UnreadMessageEvaluateDialog::slotCancelButtonClicked);
    connect(m_next, &QPushButton::clicked, this, &UnreadMessageEvaluateDialog::slotNextButtonClicked);
}

void UnreadMessageEvaluateDialog::setupUi()
{
    setDialogTitle(tr("evaluate chatsession"));
    m_subject = editableChoice({tr("consult"), tr("suggest"), tr("complain"), tr("other")});
    m_evaluation = editableChoice({tr("undetermined"), tr("useless"), tr("valuable"), tr("very valuable")});
    m_subject->setObjectName(QStringLiteral("subjectChoice"));
    m_evaluation->setObjectName(QStringLiteral("evaluationChoice"));
    m_remark = new QTextEdit;
    m_remark->setAcceptRichText(false);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(tr("subject")), 0, 0);
    choices->addWidget(m_subject, 0, 1);
    choices->addWidget(new QLabel(tr("evaluate")), 0, 2);
    choices->addWidget(m_evaluation, 0, 3);
    leftLayout->addLayout(choices);
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new QLabel(tr("remark:")));
    remarkRow->addWidget(m_remark);
    leftLayout->addLayout(remarkRow);
    auto* showAllRow = new QHBoxLayout;
    showAllRow->addStretch();
    showAllRow->addWidget(new QCheckBox(tr("show all msg")));
    leftLayout->addLayout(showAllRow);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(new QLabel(tr("msg:")));
    auto* messages = new QTextEdit;
    messages->setAcceptRichText(false);
    messageRow->addWidget(messages);
    leftLayout->addLayout(messageRow);

    m_nicknameField = new QLineEdit;
    auto* right = new QWidget;
    auto* grid = new QGridLayout(right);
    grid->addWidget(new QLabel(tr("name:")), 0, 0);
    grid->addWidget(new QLineEdit, 0, 1);
    grid->addWidget(new QLabel(tr("nickname:")), 0, 2);
    grid->addWidget(new QLineEdit, 0, 3);
    grid->addWidget(new QLabel(tr("nickname:")), 1, 0);
    grid->addWidget(m_nicknameField, 1, 1);
    grid->addWidget(new QLabel(tr("type:")), 1, 2);
    grid->addWidget(editableChoice({tr("common user"), tr("harass user"), tr("complain user"), tr("other")}), 1, 3);
    const QStringList rest = {tr("mobile:"), tr("email:"), tr("location:"), tr("birthday:"), tr("job:")};
    for (int index = 0; index < rest.size(); ++index) {
        grid->addWidget(new QLabel(rest.at(index)), 2 + index / 2, (index % 2) * 2);
        grid->addWidget(new QLineEdit, 2 + index / 2, (index % 2) * 2 + 1);
    }
    grid->setRowStretch(5, 1);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(right);

    m_next = new QPushButton(tr("next"));
    m_evaluate = new QPushButton(tr("evaluate"));
    m_cancel = new QPushButton(tr("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_next, m_evaluate, m_cancel})
        buttons->addWidget(button);
    buttons->addStretch();
    dialogLayout()->addWidget(splitter, 1);
    dialogLayout()->addLayout(buttons);
}

void UnreadMessageEvaluateDialog::openForVisitor(const QString&, const QString& fulljid, const QString& nickname)
{
    m_fulljid = fulljid;
    m_username = jidUserPart(fulljid);
    m_nickname = nickname;
    m_nicknameField->setText(nickname);
    showAndActivate();
}

void UnreadMessageEvaluateDialog::slotEvaluateButtonClicked()
{
    appInstance()->sendWorkgroupEvaluateChat(m_username, m_nicknameField->text(), m_subject->currentText(),
                                             m_evaluation->currentText(), m_remark->toPlainText());
}

void UnreadMessageEvaluateDialog::slotCancelButtonClicked()
{
    close();
}

void UnreadMessageEvaluateDialog::slotNextButtonClicked() { }
