/*
 * Shows one chat session with its transcript and sends the agent's subject, value and remark for
 * it. openForSession sets the session id, and the slots for messages and confirmations compare
 * each signal with that id, because the application's signals reach all listeners. The subject box
 * shows a tree model that is either the form's own, fed through hearSubjects, or one that its
 * owner keeps. A change of agent clears the session and the entered texts.
 */
#include "chat/ChatEvaluateDialog2.h"

#include "basics/ChatsessionSubjectModel.h"
#include "basics/ChatsessionSubjectTreeView.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/AgentSession.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Labels for the form's rows, set against the field to their right.
QLabel* rightAligned(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

ChatEvaluateDialog2::ChatEvaluateDialog2(QWidget* parent, ChatsessionSubjectModel* subjects)
    : ChatDialogWidget(parent)
    , m_subjectModel(subjects)
{
    // Noted before the pointer is filled in, because afterwards a model made here could not be
    // told from one passed in.
    const bool ownTree = !m_subjectModel;
    if (ownTree)
        m_subjectModel = new ChatsessionSubjectModel(this);
    // The model must be chosen by now, since setupUi hands it to the subject box; setupConnections
    // in turn needs the widgets.
    setupUi();
    setupConnections();
    AgentSession* session = appInstance() ? &appInstance()->agentSession() : nullptr;
    if (session)
        connect(session, &AgentSession::signalAgentChanged, this, &ChatEvaluateDialog2::slotAgentChanged);
    // Only a tree made here is fed and emptied here. Hearing the signals for an owner's tree as
    // well would apply each report to the same model twice.
    if (ownTree) {
        hearSubjects(*m_subjectModel, this);
        if (session)
            connect(session, &AgentSession::signalAgentChanged, m_subjectModel,
                    &ChatsessionSubjectModel::clearSubjects);
    }
    // The tree shows every subject open, also those added after it was made.
    m_subjectTree->expandAll();
    // expandAll opens only the rows present when it is called, so it runs again after each
    // insertion.
    connect(m_subjectModel, &QAbstractItemModel::rowsInserted, m_subjectTree, &QTreeView::expandAll);
}

// Each connection is bound to context and ends when context is destroyed. The lambdas hold a bare
// pointer to the model, so the model must not be destroyed while context still receives signals.
// The form passes itself as context for its own tree, which is its child.
void ChatEvaluateDialog2::hearSubjects(ChatsessionSubjectModel& subjects, QObject* context)
{
    SingleApplication* app = appInstance();
    if (!app)
        return;
    ChatsessionSubjectModel* model = &subjects;
    connect(app, &SingleApplication::signalChatSessionSubjectQueryResults, context,
            [model](const QString& id, const QString& parentid, const QString& content) {
                model->addReported(id, parentid, content);
            });
    // The parent's id comes first in this signal and second in the query results, hence the
    // different order of the lambda's parameters.
    connect(app, &SingleApplication::signalAddSubject, context,
            [model](const QString& parentid, const QString& id, const QString& subject) {
                model->addCreated(parentid, id, subject);
            });
    connect(app, &SingleApplication::signalUpdateSubject, context,
            [model](const QString& id, const QString& subject) { model->updateSubject(id, subject); });
    connect(app, &SingleApplication::signalDeleteSubject, context,
            [model](const QString& id) { model->deleteSubject(id); });
}

void ChatEvaluateDialog2::setupUi()
{
    setDialogTitle(tr("evaluate chatsession"));
    m_subjectTree = new ChatsessionSubjectTreeView;
    m_subject = new QComboBox;
    m_subject->setEditable(true);
    // The model is set before the view, so that setView shows the same model in the popup tree.
    // The box takes ownership of the tree.
    m_subject->setModel(m_subjectModel);
    m_subject->setView(m_subjectTree);
    // setModel makes the first enabled row current, which would preselect a subject when an
    // owner's tree already has some.
    m_subject->setEditText(QString());
    m_subjectAdmin = new QPushButton(tr("subject admin"));
    m_evaluation = new QComboBox;
    m_evaluation->setEditable(true);
    m_evaluation->addItems({tr("nomal chat"), tr("harass chat")});
    m_remark = new QTextEdit;
    m_remark->setAcceptRichText(false);
    m_remark->setFixedHeight(60);
    m_transcript = new ChatMessageRecordsWidget;
    m_evaluate = new QPushButton(tr("evaluate"));
    m_evaluate->setFixedWidth(100);
    m_cancel = new QPushButton(tr("cancel"));

    auto* pane = new QWidget;
    auto* paneLayout = new QVBoxLayout(pane);
    auto* choices = new QGridLayout;
    choices->addWidget(rightAligned(tr("subject")), 0, 0);
    choices->addWidget(m_subject, 0, 1);
    choices->addWidget(m_subjectAdmin, 0, 2);
    choices->addWidget(rightAligned(tr("evaluate")), 0, 3);
    choices->addWidget(m_evaluation, 0, 4);
    // The two boxes, in columns 1 and 4, share the spare width; labels and button keep their own.
    choices->setColumnStretch(1, 1);
    choices->setColumnStretch(4, 1);
    paneLayout->addLayout(choices);
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(rightAligned(tr("remark:")));
    remarkRow->addWidget(m_remark);
    paneLayout->addLayout(remarkRow);
    paneLayout->addWidget(m_transcript, 1);
    auto* evaluateRow = new QHBoxLayout;
    evaluateRow->addStretch();
    evaluateRow->addWidget(m_evaluate);
    evaluateRow->addStretch();
    paneLayout->addLayout(evaluateRow);
    auto* splitter = new QSplitter;
    splitter->addWidget(pane);

    auto* cancelRow = new QHBoxLayout;
    cancelRow->addStretch();
    cancelRow->addWidget(m_cancel);
    cancelRow->addStretch();
    dialogLayout()->addWidget(splitter, 1);
    dialogLayout()->addLayout(cancelRow);
}

void ChatEvaluateDialog2::setupConnections()
{
    connect(m_evaluate, &QPushButton::clicked, this, &ChatEvaluateDialog2::slotEvaluateButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ChatEvaluateDialog2::slotCancelButtonClicked);
    connect(m_subjectAdmin, &QPushButton::clicked, this, &ChatEvaluateDialog2::slotSubjectAdminButtonClicked);
    // textActivated comes from the user's choice only, so the slot's own setEditText does not call
    // it again.
    connect(m_subject, &QComboBox::textActivated, this, &ChatEvaluateDialog2::slotComboBoxActivited);
    connect(m_subjectTree, &QTreeView::clicked, this, &ChatEvaluateDialog2::slotSubjectTreeClicked);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalChatSessionEvaluate, this,
                &ChatEvaluateDialog2::slotChatSessionEvaluate);
        connect(app, &SingleApplication::signalHistoryChatSessionMsg, this,
                &ChatEvaluateDialog2::slotHistoryChatSessionMsg);
    }
}

// The new id is stored and the old transcript cleared before anything is requested, since
// slotHistoryChatSessionMsg drops messages whose session is not the stored one. The local history
// is loaded ahead of the request, which puts it above the server's copy. Subject, value and remark
// are left untouched.
void ChatEvaluateDialog2::openForSession(const QString& sessionid, const QString& fulljid, const QString& nickname)
{
    m_sessionid = sessionid;
    m_fulljid = fulljid;
    m_username = jidUserPart(fulljid);
    m_nickname = nickname;
    m_transcript->clearView();
    showAndActivate();
    m_transcript->loadChatHistory(fulljid);
    SingleApplication* app = appInstance();
    app->sendWorkgroupHistoryChatSessionMsg(sessionid);
    // The note card is asked for by the JID's user part, while the stored history is loaded with
    // the full JID.
    app->sendWorkgroupVCardNoteQuery(m_username);
}

void ChatEvaluateDialog2::slotEvaluateButtonClicked()
{
    // The subject goes out as its text, not as an id from the tree, so a typed subject that is not
    // in the tree is sent too.
    appInstance()->sendWorkgroupChatSessionEvaluate(m_sessionid, m_fulljid, m_subject->currentText(),
                                                    m_evaluation->currentText(), m_remark->toPlainText());
    // Closes without waiting for the reply. The session id is kept, so the confirmation still
    // matches in slotChatSessionEvaluate.
    close();
}

void ChatEvaluateDialog2::slotCancelButtonClicked()
{
    close();
}

void ChatEvaluateDialog2::slotSubjectAdminButtonClicked()
{
    appInstance()->showSessionSubjectSettings();
}

// Only the shown session's confirmation closes the dialog.
void ChatEvaluateDialog2::slotChatSessionEvaluate(const QString& chasessionid, const QString&)
{
    // After a change of agent the stored id is empty; without the first test a confirmation with
    // an empty id would match it.
    if (!m_sessionid.isEmpty() && chasessionid == m_sessionid)
        close();
}

// The shown session's messages only (other windows ask for other sessions' messages too):
// the visitor's on the left, the agents' on the right.
void ChatEvaluateDialog2::slotHistoryChatSessionMsg(const QString& chatsessionid, const QString& timestamp,
                                                    const QString& sendername, const QString& msgbody)
{
    if (m_sessionid.isEmpty() || chatsessionid != m_sessionid)
        return;
    // A sender counts as the visitor when the full JID begins with that name: for a JID starting
    // with visitor7, the sender visitor7 goes left and agent1 goes right. Every string starts with
    // the empty string, so the test for an empty sender is what puts a nameless message on the
    // agents' side.
    const bool visitor = !m_fulljid.isEmpty() && !sendername.isEmpty() && m_fulljid.startsWith(sendername);
    m_transcript->appendMessage(msgbody, timestamp, !visitor);
}

void ChatEvaluateDialog2::slotComboBoxActivited(const QString& text)
{
    m_subject->setEditText(text);
}

// A subcategory or subject deeper in the tree is picked by a click too.
void ChatEvaluateDialog2::slotSubjectTreeClicked(const QModelIndex& index)
{
    // The text is taken from the clicked index itself, because the box's current index counts only
    // the rows directly under its root, not nested ones.
    slotComboBoxActivited(index.data().toString());
    m_subject->hidePopup();
}

// What one agent chose or wrote is not shown to the next.
void ChatEvaluateDialog2::slotAgentChanged()
{
    // With the id empty, messages and confirmations still on their way for the former agent's
    // session are dropped by both slots.
    m_sessionid.clear();
    m_fulljid.clear();
    m_username.clear();
    m_nickname.clear();
    m_subject->setEditText(QString());
    m_evaluation->setCurrentIndex(0);
    // Puts the first entry's text back over anything typed into the editable box.
    m_evaluation->setEditText(m_evaluation->itemText(0));
    m_remark->clear();
    m_transcript->clearView();
}
