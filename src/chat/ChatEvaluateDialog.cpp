/*
 * Builds the per-visitor evaluation form and sends what it holds when the agent saves. setVisitor
 * comes first: it stores the user part that a save is sent under and asks the server for the
 * top-level subjects, whose replies arrive one by one through an application signal. The add
 * window reports new subjects and values by signal, and they join the two boxes. The id stored
 * with a subject entry tells the server's subjects from the built-in and the agent's own ones.
 */
#include "chat/ChatEvaluateDialog.h"

#include "basics/AgentSessionWindow.h"
#include "chat/ChatEvaluateSubjectAddDialog.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The id of a subject the server reported; empty on the built-in and the agent's own entries.
constexpr int kSubjectIdRole = Qt::UserRole;

// The box is made without a parent; the layout it is added to in setupUi gives it one.
QComboBox* editableChoice(const QStringList& items)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->addItems(items);
    return box;
}

} // namespace

ChatEvaluateDialog::ChatEvaluateDialog(QWidget* parent)
    : ChatDialogWidget(parent)
    , m_addDialog(new ChatEvaluateSubjectAddDialog(this))
{
    AgentSessionWindow::tie(m_addDialog);
    // setupConnections needs the widgets made by setupUi and the add window made in the
    // initializer list, so it runs last.
    setupUi();
    setupConnections();
}

ChatEvaluateDialog::~ChatEvaluateDialog()
{
    // A deleted QObject takes itself out of its parent's list of children, so the base destructor
    // does not delete the add window a second time.
    delete m_addDialog;
}

void ChatEvaluateDialog::setupUi()
{
    setDialogTitle(tr("evaluate chat session"));
    m_nicknameField = new QLineEdit;
    m_subject = editableChoice({tr("consult"), tr("suggest"), tr("complain"), tr("other")});
    m_subjectAdmin = new QPushButton(tr("subject admin"));
    m_evaluation = editableChoice({tr("undetermined"), tr("useless"), tr("valuable"), tr("very valuable")});
    m_evaluateAdmin = new QPushButton(tr("evaluate admin"));
    m_remark = new QTextEdit;
    // Pasted formatting is dropped on entry, because the remark is sent as plain text.
    m_remark->setAcceptRichText(false);
    m_save = new QPushButton(tr("save"));
    m_save->setFlat(true);
    m_cancel = new QPushButton(tr("cancel"));
    m_cancel->setFlat(true);

    auto* nicknameRow = new QHBoxLayout;
    nicknameRow->addWidget(new QLabel(tr("nickname")));
    nicknameRow->addWidget(m_nicknameField);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(new QLabel(tr("subject")));
    choiceRow->addWidget(m_subject, 1);
    choiceRow->addWidget(m_subjectAdmin);
    choiceRow->addWidget(new QLabel(tr("evaluate")));
    choiceRow->addWidget(m_evaluation, 1);
    choiceRow->addWidget(m_evaluateAdmin);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    QVBoxLayout* layout = dialogLayout();
    layout->addLayout(nicknameRow);
    layout->addLayout(choiceRow);
    layout->addWidget(new QLabel(tr("remark")));
    layout->addWidget(m_remark);
    layout->addLayout(buttons);
}

void ChatEvaluateDialog::setupConnections()
{
    connect(m_save, &QPushButton::clicked, this, &ChatEvaluateDialog::slotSaveButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ChatEvaluateDialog::slotCancelButtonClicked);
    connect(m_subjectAdmin, &QPushButton::clicked, this, &ChatEvaluateDialog::slotSubjectAdminButtonClicked);
    connect(m_evaluateAdmin, &QPushButton::clicked, this, &ChatEvaluateDialog::slotEvaluateAdminButtonClicked);
    connect(m_addDialog, &ChatEvaluateSubjectAddDialog::signalAddSubject, this, &ChatEvaluateDialog::slotAddSubject);
    connect(m_addDialog, &ChatEvaluateSubjectAddDialog::signalAddEvaluate, this, &ChatEvaluateDialog::slotAddEvaluate);
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalChatSessionSubjectQueryResults, this,
                &ChatEvaluateDialog::slotChatSessionSubjectQueryResults);
}

// Entries with a stored id are removed from the last row to the first, since each removal shifts
// the rows after it. With the four built-in subjects in rows 0 to 3 and the server's in 4 and 5,
// row 5 goes first, then row 4. Entries without an id stay. The removal comes before the query: an
// id still listed would make slotChatSessionSubjectQueryResults drop its reply.
void ChatEvaluateDialog::setVisitor(const QString& fulljid, const QString& nickname)
{
    m_fulljid = fulljid;
    m_username = jidUserPart(fulljid);
    m_nickname = nickname;
    m_nicknameField->setText(nickname);
    // The server's subjects are asked for again: the ones listed go, and come back with the reply.
    for (int index = m_subject->count() - 1; index >= 0; --index)
        if (!m_subject->itemData(index, kSubjectIdRole).toString().isEmpty())
            m_subject->removeItem(index);
    // The "0" asks for the top level; the reply slot accepts only results that carry the same
    // value.
    appInstance()->sendWorkgroupChatSessionSubjectQuery(QStringLiteral("0"));
}

void ChatEvaluateDialog::slotSaveButtonClicked()
{
    // The nickname is read from the field, not from m_nickname, so the agent's correction is what
    // gets sent. Both boxes are editable, so currentText may be a text that is in neither list.
    appInstance()->sendWorkgroupEvaluateChat(m_username, m_nicknameField->text(), m_subject->currentText(),
                                             m_evaluation->currentText(), m_remark->toPlainText());
    close();
}

void ChatEvaluateDialog::slotCancelButtonClicked()
{
    close();
}

void ChatEvaluateDialog::slotSubjectAdminButtonClicked()
{
    m_addDialog->openForMode(ChatEvaluateSubjectAddDialog::AddSubject);
}

void ChatEvaluateDialog::slotEvaluateAdminButtonClicked()
{
    m_addDialog->openForMode(ChatEvaluateSubjectAddDialog::AddEvaluation);
}

void ChatEvaluateDialog::slotAddSubject(const QString& subject)
{
    // Added without an id, so the entry survives the next setVisitor. The add window has already
    // sent the subject to the server when this runs.
    m_subject->addItem(subject);
}

void ChatEvaluateDialog::slotAddEvaluate(const QString& evaluate)
{
    // The new value lives in this box only; the server first sees it when an evaluation that uses
    // it is saved.
    m_evaluation->addItem(evaluate);
}

// Only the top-level subjects that the dialog asks for, each once: a subject with the same id,
// or one the agent added with the same text, is listed already.
void ChatEvaluateDialog::slotChatSessionSubjectQueryResults(const QString& id, const QString& type,
                                                            const QString& content)
{
    // The signal also carries deeper subjects, which are passed over here. An empty id is refused
    // because such an entry would pass for one of the agent's own and never be removed by
    // setVisitor.
    if (id.isEmpty() || content.isEmpty() || type != QLatin1String("0"))
        return;
    // The id catches a repeated reply, the text an entry that has no id. If the agent added
    // "billing" and the server then reports it with id 17, the text matches and the agent's entry
    // stays, still without an id.
    if (m_subject->findData(id, kSubjectIdRole) >= 0 || m_subject->findText(content, Qt::MatchExactly) >= 0)
        return;
    // addItem stores its second argument under Qt::UserRole, which is the role kSubjectIdRole
    // names; the two must stay the same for findData to work.
    m_subject->addItem(content, id);
}
