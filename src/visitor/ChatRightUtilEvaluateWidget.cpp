/*
 * Lets the agent view and edit the note card, remark and session evaluation of one visitor.
 * Opening a chat stores the visitor's address and sends two queries; the replies arrive later as
 * application signals and are checked against that address before they fill the fields. Edits
 * switch the save button on through the change signals, which also fire when code sets a field, so
 * the order of filling fields and switching the button off matters. The subject tree belongs to
 * the agent instead of the visitor, and stays when the visitor changes.
 */
#include "visitor/ChatRightUtilEvaluateWidget.h"

#include "basics/ChatsessionSubjectModel.h"
#include "basics/ChatsessionSubjectTreeItem.h"
#include "basics/ChatsessionSubjectTreeView.h"
#include "basics/NamedLook.h"
#include "hub/AgentSession.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ChatRightUtilEvaluateWidget::ChatRightUtilEvaluateWidget(QWidget* parent) : QWidget(parent)
{
    // The widgets must exist before they are connected. Filling the combo boxes here also moves
    // their current index while nothing listens yet, so the save button starts off.
    setupUi();
    setupConnections();
    if (SingleApplication* app = appInstance())
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this,
                &ChatRightUtilEvaluateWidget::slotAgentChanged);
}

void ChatRightUtilEvaluateWidget::setupUi()
{
    m_name = new QLineEdit;
    m_sex = new QComboBox;
    m_sex->setEditable(true);
    m_sex->addItems({tr("male"), tr("female"), tr("unknown")});
    m_mobile = new QLineEdit;
    m_locate = new QLineEdit;
    m_subjectModel = new ChatsessionSubjectModel(this);
    m_subjectTree = new ChatsessionSubjectTreeView;
    m_subject = new QComboBox;
    m_subject->setEditable(true);
    m_subject->setModel(m_subjectModel);
    // setView gives the view the combo box's current model, so it follows setModel; the combo box
    // then owns the view.
    m_subject->setView(m_subjectTree);
    m_subjectAdmin = new QPushButton;
    m_subjectAdmin->setIcon(pictureIcon(QStringLiteral(":/tools/settings")));
    m_subjectAdmin->setFixedWidth(40);
    m_evaluate = new QComboBox;
    m_evaluate->setEditable(true);
    m_evaluate->addItems({tr("undeside"), tr("useful"), tr("veryuseful"), tr("useless")});
    m_remark = new QTextEdit;
    // Pasted formatting is dropped, as only the plain text of the remark is sent.
    m_remark->setAcceptRichText(false);
    m_remark->setFixedHeight(100);
    m_save = new QPushButton(tr("save"));
    setNamedLook(m_save, QStringLiteral("loginGreenButton"));
    m_save->setFlat(true);
    m_save->setFixedSize(80, 25);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setEnabled(false);

    auto label = [](const QString& text) {
        auto* caption = new QLabel(text);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return caption;
    };
    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(m_subject, 1);
    subjectRow->addWidget(m_subjectAdmin);
    auto* grid = new QGridLayout;
    grid->addWidget(label(tr("name:")), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(label(tr("sex:")), 0, 2);
    grid->addWidget(m_sex, 0, 3);
    grid->addWidget(label(tr("mobile:")), 1, 0);
    grid->addWidget(m_mobile, 1, 1);
    grid->addWidget(label(tr("locate:")), 1, 2);
    grid->addWidget(m_locate, 1, 3);
    // The subject tree's names and the evaluation words get rows of their own: the pane is narrow.
    grid->addWidget(label(tr("subject:")), 2, 0);
    // Spans columns 1 to 3, so the row takes the width of both field columns and the caption
    // between them.
    grid->addLayout(subjectRow, 2, 1, 1, 3);
    grid->addWidget(label(tr("evaluate:")), 3, 0);
    grid->addWidget(m_evaluate, 3, 1, 1, 3);
    grid->addWidget(label(tr("remark:")), 4, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remark, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(m_save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(saveRow);
    layout->addStretch();
}

void ChatRightUtilEvaluateWidget::setupConnections()
{
    SingleApplication* app = appInstance();
    connect(m_subjectAdmin, &QPushButton::clicked, this, &ChatRightUtilEvaluateWidget::slotSubjectAdminButtonClicked);
    connect(m_save, &QPushButton::clicked, this, &ChatRightUtilEvaluateWidget::slotSaveButtonClicked);
    connect(app, &SingleApplication::signalVCardNoteQueryResults, this,
            &ChatRightUtilEvaluateWidget::slotVCardNoteQueryResults);
    connect(app, &SingleApplication::signalVCardNoteUpdateResults, this,
            &ChatRightUtilEvaluateWidget::slotVCardNoteUpdateResults);
    connect(app, &SingleApplication::signalChatSessionSubjectQueryResults, this,
            &ChatRightUtilEvaluateWidget::slotChatSessionSubjectQueryResults);
    connect(app, &SingleApplication::signalAddSubject, this, &ChatRightUtilEvaluateWidget::slotAddSubject);
    connect(app, &SingleApplication::signalUpdateSubject, this, &ChatRightUtilEvaluateWidget::slotUpdateSubject);
    connect(app, &SingleApplication::signalDeleteSubject, this, &ChatRightUtilEvaluateWidget::slotDeleteSubject);
    connect(app, &SingleApplication::signalRemarkReceived, this, &ChatRightUtilEvaluateWidget::slotRemarkReceived);
    // These signals fire for changes made by code as well as by the agent, so a slot that fills
    // fields and wants the button off must switch it off afterwards.
    for (QLineEdit* field : {m_name, m_mobile, m_locate})
        connect(field, &QLineEdit::textChanged, this, &ChatRightUtilEvaluateWidget::slotLineEditTextChanged);
    for (QComboBox* field : {m_sex, m_subject, m_evaluate})
        connect(field, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ChatRightUtilEvaluateWidget::slotComboBoxCurrentIndexChanged);
    connect(m_remark, &QTextEdit::textChanged, this, &ChatRightUtilEvaluateWidget::slotTextEditTextChanged);
    connect(m_subject, &QComboBox::textActivated, this, &ChatRightUtilEvaluateWidget::slotComboBoxActivited);
    connect(m_subjectTree, &QTreeView::clicked, this, &ChatRightUtilEvaluateWidget::slotSubjectTreeClicked);
}

void ChatRightUtilEvaluateWidget::clearVisitor()
{
    clearFields();
    m_sex->setCurrentIndex(0);
    m_evaluate->setCurrentIndex(0);
    // Comes last, because emptying the fields and moving the combo boxes can switch the button on
    // again.
    m_save->setEnabled(false);
}

// Leaves the sex and evaluation boxes alone; clearVisitor resets those two itself. The card fields
// that are not shown are emptied as well, so that one visitor's type, email, birthday or job is
// not sent with another's card.
void ChatRightUtilEvaluateWidget::clearFields()
{
    m_name->clear();
    m_mobile->clear();
    m_locate->clear();
    m_remark->clear();
    // A subject typed or picked for the previous visitor is not saved for the next.
    m_subject->setEditText(QString());
    m_fulljid.clear();
    m_nickname.clear();
    m_chatsessionid.clear();
    m_type.clear();
    m_email.clear();
    m_birthday.clear();
    m_job.clear();
}

void ChatRightUtilEvaluateWidget::queryNote(const QString& fulljid, const QString& nickname,
                                            const QString& chatsessionid)
{
    clearFields();
    // Stored before the queries are sent, since the reply slots compare against it. A reply for
    // the visitor shown before then no longer matches.
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    // The card is asked for by user part and the remark by full address, and the two reply slots
    // match in the same way: isCurrentUser compares user parts, slotRemarkReceived compares bare
    // addresses.
    appInstance()->sendWorkgroupVCardNoteQuery(jidUserPart(fulljid));
    appInstance()->sendWorkgroupRemarkQuery(fulljid);
}

// With no chat open the answer is false for any name, an empty one included.
bool ChatRightUtilEvaluateWidget::isCurrentUser(const QString& username) const
{
    return !m_fulljid.isEmpty() && username == jidUserPart(m_fulljid);
}

// The settings dialog's page of the session subjects.
void ChatRightUtilEvaluateWidget::slotSubjectAdminButtonClicked()
{
    appInstance()->showSessionSubjectSettings();
}

// Sends up to three separate messages: the card, the evaluation if there is a session, and the
// remark. Nothing here waits for an answer, and the fields keep their contents.
void ChatRightUtilEvaluateWidget::slotSaveButtonClicked()
{
    if (m_fulljid.isEmpty())
        return;
    // Switched off before sending, so a second click does not send the same contents again; the
    // next edit switches it back on.
    m_save->setEnabled(false);
    const QString username = jidUserPart(m_fulljid);
    const QString remark = m_remark->toPlainText();
    SingleApplication* app = appInstance();
    // The type, email, birthday and job come from the last card reply, not from a field. Leaving
    // them out would send the card without details this tab cannot show.
    app->sendWorkgroupVCardNoteUpdate(username, m_sex->currentText(), m_name->text(), m_type, m_mobile->text(), m_email,
                                      m_locate->text(), m_birthday, m_job);
    // An evaluation needs the chat session it evaluates.
    if (!m_chatsessionid.isEmpty())
        app->sendWorkgroupChatSessionEvaluate(m_chatsessionid, username, m_subject->currentText(),
                                              m_evaluate->currentText(), remark);
    // The remark is sent even without a chat session, and the name field goes with it, so the same
    // name is sent both here and in the card.
    app->sendWorkgroupRemarkSave(m_fulljid, remark, m_name->text());
}

void ChatRightUtilEvaluateWidget::slotVCardNoteQueryResults(const QString& username, const QString& sex,
                                                            const QString& nickname, const QString& type,
                                                            const QString& mobile, const QString& email,
                                                            const QString& address, const QString& birthday,
                                                            const QString& job)
{
    if (!isCurrentUser(username))
        return;
    // Kept for the next save, which has to send these four back with the edited fields.
    m_type = type;
    m_email = email;
    m_birthday = birthday;
    m_job = job;
    m_name->setText(nickname);
    // Sets the text without choosing an entry, so a word that is not in the list can be shown too.
    m_sex->setEditText(sex);
    m_mobile->setText(mobile);
    m_locate->setText(address);
    // The setText calls above have switched the button on through textChanged. What is shown now
    // is what the server sent, so there is nothing to save yet.
    m_save->setEnabled(false);
}

void ChatRightUtilEvaluateWidget::slotVCardNoteUpdateResults(const QString& username)
{
    if (isCurrentUser(username))
        m_save->setEnabled(false);
}

void ChatRightUtilEvaluateWidget::slotChatSessionSubjectQueryResults(const QString& id, const QString& type,
                                                                     const QString& content)
{
    // Called once per reported subject. The tree is expanded again only when the model's
    // addReported returns true.
    if (m_subjectModel->addReported(id, type, content))
        m_subjectTree->expandAll();
}

void ChatRightUtilEvaluateWidget::slotRemarkReceived(const QString& userjid, const QString& remark, const QString&)
{
    // Both addresses go through jidBare, so they need not be identical in full. The empty check
    // refuses remarks while no chat is open.
    if (m_fulljid.isEmpty() || jidBare(userjid) != jidBare(m_fulljid))
        return;
    m_remark->setPlainText(remark);
}

void ChatRightUtilEvaluateWidget::slotAddSubject(const QString& parentid, const QString& id, const QString& subject)
{
    // A subject announced by signalAddSubject carries its parent's id, unlike a reported one, and
    // the tree is expanded after it in every case.
    m_subjectModel->addCreated(parentid, id, subject);
    m_subjectTree->expandAll();
}

void ChatRightUtilEvaluateWidget::slotUpdateSubject(const QString& id, const QString& subject)
{
    m_subjectModel->updateSubject(id, subject);
}

void ChatRightUtilEvaluateWidget::slotDeleteSubject(const QString& id)
{
    m_subjectModel->deleteSubject(id);
}

// The subject tree is the workgroup's of the agent signed in: another agent's login empties it,
// and the new agent's subjects then fill it.
void ChatRightUtilEvaluateWidget::slotAgentChanged()
{
    m_subjectModel->clearSubjects();
    // The text box is separate from the model: without this, the previous agent's subject would
    // stay in it and go out with the next evaluation.
    m_subject->setEditText(QString());
}

void ChatRightUtilEvaluateWidget::slotLineEditTextChanged(const QString&)
{
    m_save->setEnabled(true);
}

void ChatRightUtilEvaluateWidget::slotComboBoxCurrentIndexChanged(int)
{
    m_save->setEnabled(true);
}

void ChatRightUtilEvaluateWidget::slotTextEditTextChanged()
{
    m_save->setEnabled(true);
}

void ChatRightUtilEvaluateWidget::slotComboBoxActivited(const QString& text)
{
    // Qt emits textActivated even when the entry chosen is already the current one. Picking the
    // same subject again therefore fills a box that clearFields has emptied, though the index does
    // not change.
    m_subject->setEditText(text);
}

void ChatRightUtilEvaluateWidget::slotSubjectTreeClicked(const QModelIndex& index)
{
    appInstance()->showTrayMessage(tr("subject"), index.data(ChatsessionSubjectTreeItem::SubjectIdRole).toString());
}
