/*
 * Shows one leave-message at a time in a reusable window, either to be answered or with the reply
 * already given. Both ways in go through open, which empties the form and stores the visitor and
 * session that later steps rely on. Submitting sends the editor's text to the workgroup service
 * first and to the visitor second, then closes the window and signals a refresh. Check and
 * re-check results arrive separately through signals of the application object and are matched to
 * the window by session id.
 */
#include "ChatQualityAgentLeaveMessageReplyDialog.h"

#include "basics/QualityMessageBox.h"
#include "composer/BackOfficeLogging.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityAgentViewSessionDetailComplainDialog.h"
#include "quality/QualityCheckRecord.h"
#include "quality/QualityCheckRecordPane.h"
#include "quality/QualityPaneGrid.h"
#include "quality/QualityWhitePainting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

// The texts are translated once, here, and kept for the window's lifetime. Most widgets start
// without a parent and are adopted when the layouts and splitters below take them in.
ChatQualityAgentLeaveMessageReplyDialog::ChatQualityAgentLeaveMessageReplyDialog(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_unreplied(tr("unreply"))
    , m_replied(tr("replyed"))
    , m_promotion(tr("promotion"))
    , m_emptyReply(tr("reply content should not be null"))
    , m_replySent(tr("reply content already send"))
    , m_timeValue(newQualityValueLabel())
    , m_statusValue(newQualityValueLabel())
    , m_contentValue(newQualityValueLabel())
    , m_replyEditor(new QTextEdit)
    , m_submitButton(new QPushButton(tr("reply submit")))
    , m_reCheckPane(
          new QualityCheckRecordPane(QualityCheckRecordPane::ReCheck, QualityCheckRecordPane::ReplyWindowPlaces))
    , m_checkPane(new QualityCheckRecordPane(QualityCheckRecordPane::Check, QualityCheckRecordPane::ReplyWindowPlaces))
    , m_complainButton(new QPushButton(tr("complain")))
    , m_complainDialog(new ChatQualityAgentViewSessionDetailComplainDialog(this))
{
    setObjectName(QStringLiteral("leaveMessageReplyWindow"));
    setWindowTitle(tr("reply leavemsg"));
    m_submitButton->setObjectName(QStringLiteral("replySubmitButton"));
    m_submitButton->setFixedWidth(100);
    m_complainButton->setObjectName(QStringLiteral("complainButton"));
    // Stays off until a re-check record arrives for the message shown;
    // slotQualityReCheckQueryResults is the place that turns it on.
    m_complainButton->setEnabled(false);
    m_replyEditor->setObjectName(QStringLiteral("replyEditor"));
    m_reCheckPane->addButton(m_complainButton, 6);

    auto* results = new QWidget;
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addWidget(m_reCheckPane);
    resultsLayout->addWidget(m_checkPane);
    resultsLayout->addStretch();
    auto* left = new QSplitter(Qt::Vertical);
    // Needs the labels, the editor and the submit button from the initializer list, since
    // createReplyPane only arranges them.
    left->addWidget(createReplyPane());
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(results);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(splitter);
    setCentralWidget(central);
    resize(980, 560);

    connect(m_submitButton, &QPushButton::clicked, this,
            &ChatQualityAgentLeaveMessageReplyDialog::slotReplySubmitButtonClicked);
    connect(m_complainButton, &QPushButton::clicked, this,
            &ChatQualityAgentLeaveMessageReplyDialog::slotComplainButtonClicked);
    // Without an application object the window still opens and shows a message, but no check
    // results reach it. The signals are not limited to this window's queries, hence the session
    // test in both slots.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalQualityCheckQueryResults, this,
                &ChatQualityAgentLeaveMessageReplyDialog::slotQualityCheckQueryResults);
        connect(app, &SingleApplication::signalQualityReCheckQueryResults, this,
                &ChatQualityAgentLeaveMessageReplyDialog::slotQualityReCheckQueryResults);
    }
}

ChatQualityAgentLeaveMessageReplyDialog::~ChatQualityAgentLeaveMessageReplyDialog()
{
    // Runs before the base class destructor deletes the remaining children. A QObject leaves its
    // parent's list when it is deleted, so this does not lead to a second deletion.
    delete m_complainDialog;
}

// Returns a pane without a parent; the splitter in the constructor takes it over. The rows appear
// in the order of the addRow calls, with the submit button below them.
QWidget* ChatQualityAgentLeaveMessageReplyDialog::createReplyPane()
{
    m_contentValue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long message wraps within the pane instead of forcing the window wider.
    m_contentValue->setWordWrap(true);
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    // Each caption is aligned to the top so that it stays beside the first line of a tall value
    // such as the editor.
    const auto addRow = [layout](const QString& caption, QWidget* value) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(caption), 0, Qt::AlignTop);
        row->addWidget(value, 1);
        row->addStretch();
        layout->addLayout(row);
    };
    addRow(tr("leavemsg timetamp:"), m_timeValue);
    addRow(tr("reply status:"), m_statusValue);
    addRow(tr("leavemsg content:"), m_contentValue);
    addRow(tr("reply:"), m_replyEditor);
    layout->addWidget(m_submitButton, 0, Qt::AlignRight);
    return pane;
}

QString ChatQualityAgentLeaveMessageReplyDialog::timeText() const
{
    return m_timeValue->text();
}

QString ChatQualityAgentLeaveMessageReplyDialog::statusText() const
{
    return m_statusValue->text();
}

QString ChatQualityAgentLeaveMessageReplyDialog::contentText() const
{
    return m_contentValue->text();
}

// Empties what is displayed but keeps the stored visitor and session ids and the state of the
// complain button. Results for the stored session are therefore still accepted after a clear; open
// replaces the ids right afterwards.
void ChatQualityAgentLeaveMessageReplyDialog::clearForm()
{
    m_timeValue->clear();
    m_statusValue->clear();
    m_contentValue->clear();
    m_replyEditor->clear();
    m_reCheckPane->clearRecord();
    m_checkPane->clearRecord();
}

void ChatQualityAgentLeaveMessageReplyDialog::open(const QString& visitorJid, const QString& sessionid,
                                                   const QString& timestamp, const QString& content,
                                                   const QString& status)
{
    // Must precede the new values, because it clears the same labels. It also discards an unsent
    // draft and the records left from the previous message.
    clearForm();
    m_visitorJid = visitorJid;
    m_sessionId = sessionid;
    m_statusValue->setText(status);
    m_contentValue->setText(content);
    m_timeValue->setText(timestamp);
}

// Opens an unanswered message with an empty editor and asks for no check results. The mobile
// number, reply and agent name are accepted but not shown.
void ChatQualityAgentLeaveMessageReplyDialog::openForReply(const QString& visitorJid, const QString& sessionid,
                                                           const QString& timestamp, const QString& mobile,
                                                           const QString& content, const QString& reply,
                                                           const QString& agentname)
{
    Q_UNUSED(mobile)
    Q_UNUSED(reply)
    Q_UNUSED(agentname)
    open(visitorJid, sessionid, timestamp, content, m_unreplied);
    // Unlike show(), this also brings a minimized window back to its normal size.
    showNormal();
    activateWindow();
    // The window is reused, so the button may still be on from a message viewed earlier.
    m_complainButton->setEnabled(false);
}

// Opens an answered message with its reply text in the editor. The status label shows the window's
// own "replyed" text, whatever the reply argument holds.
void ChatQualityAgentLeaveMessageReplyDialog::openForView(const QString& visitorJid, const QString& sessionid,
                                                          const QString& timestamp, const QString& mobile,
                                                          const QString& content, const QString& reply,
                                                          const QString& replycontent, const QString& agentname)
{
    Q_UNUSED(mobile)
    Q_UNUSED(reply)
    Q_UNUSED(agentname)
    open(visitorJid, sessionid, timestamp, content, m_replied);
    m_replyEditor->setPlainText(replycontent);
    showNormal();
    activateWindow();
    // Switched off before the queries go out, so that a re-check result can only turn it on
    // afterwards and is not undone here.
    m_complainButton->setEnabled(false);
    SingleApplication* app = appInstance();
    // An empty session id could not be matched by the result slots, so nothing is asked for; the
    // window is shown all the same.
    if (app && !sessionid.isEmpty()) {
        app->sendWorkgroupQualityCheckQuery(sessionid);
        app->sendWorkgroupQualityReCheckQuery(sessionid);
    }
}

// Goes through its checks from the cheapest on and leaves the window open with the text intact at
// each early return. Only a reply that the workgroup send accepts reaches the visitor, closes the
// window and triggers the refresh.
void ChatQualityAgentLeaveMessageReplyDialog::slotReplySubmitButtonClicked()
{
    const QString text = m_replyEditor->toPlainText();
    // Trimming serves the test alone: a reply of blanks and line breaks is refused, while " yes "
    // is sent with its blanks.
    if (text.trimmed().isEmpty()) {
        showQualityInformation(this, m_promotion, m_emptyReply);
        return;
    }
    SingleApplication* app = appInstance();
    // Both ids are needed: the session id addresses the reply to the workgroup service, the
    // visitor's JID addresses the chat message.
    if (!app || m_sessionId.isEmpty() || m_visitorJid.isEmpty()) {
        qCDebug(backOffice) << "leave-message reply not sent: no leave-message";
        return;
    }
    // Not sent (no connection): the reply stays in the editor, to be sent once connected.
    if (!app->sendWorkgroupLeaveMessageReply(m_sessionId, text, text)) {
        showNotSentOffline(this);
        return;
    }
    // Follows the workgroup reply so that a failed send there does not leave the visitor with an
    // answer the service never got. Untranslated, a reply "OK" reaches the visitor as "留言答复: OK".
    // The result of this call is not looked at.
    app->sendTxtMessage(m_visitorJid, tr("留言答复: %1").arg(text));
    showQualityInformation(this, m_promotion, m_replySent);
    close();
    // Emitted last, once the window is closed; closing hides the object without deleting it, so it
    // can still emit.
    emit signalRefreshLeaveMessage();
}

// Does nothing before a message with a session id has been opened.
void ChatQualityAgentLeaveMessageReplyDialog::slotComplainButtonClicked()
{
    if (!m_sessionId.isEmpty())
        m_complainDialog->showForSession(m_visitorJid, m_sessionId);
}

// Fills the check pane if the result belongs to the message shown. The empty test matters before
// the first open: m_sessionId is then empty too, and a result without an id would count as a
// match. A late answer for an earlier message fails the comparison.
void ChatQualityAgentLeaveMessageReplyDialog::slotQualityCheckQueryResults(
    const QString& sessionid, const QString& fulljid, const QString& checkedAgentname, const QString& timestamp,
    const QString& checkStandard, const QString& subject, const QString& totalScore, const QString& serviceSpacScore,
    const QString& explainTechScore, const QString& busiSolutionScore, const QString& wordCorrectScore,
    const QString& serviceEfficiency, const QString& comment)
{
    Q_UNUSED(fulljid)
    Q_UNUSED(subject)
    if (sessionid.isEmpty() || sessionid != m_sessionId)
        return;
    m_checkPane->setRecord(checkedAgentname, timestamp, checkStandard, totalScore, serviceSpacScore, explainTechScore,
                           busiSolutionScore, wordCorrectScore, serviceEfficiency, comment);
}

// Applies the same session test as the check slot, then fills the re-check pane.
void ChatQualityAgentLeaveMessageReplyDialog::slotQualityReCheckQueryResults(
    const QString& sessionid, const QString& fulljid, const QString& checkedAgentname, const QString& timestamp,
    const QString& checkStandard, const QString& subject, const QString& totalScore, const QString& serviceSpacScore,
    const QString& explainTechScore, const QString& busiSolutionScore, const QString& wordCorrectScore,
    const QString& serviceEfficiency, const QString& comment)
{
    Q_UNUSED(fulljid)
    Q_UNUSED(subject)
    if (sessionid.isEmpty() || sessionid != m_sessionId)
        return;
    m_reCheckPane->setRecord(checkedAgentname, timestamp, checkStandard, totalScore, serviceSpacScore, explainTechScore,
                             busiSolutionScore, wordCorrectScore, serviceEfficiency, comment);
    // The complaint needs a real re-check record, judged by agent name, time and total score. An
    // answer that is none leaves the button as it was.
    if (isCheckRecord(checkedAgentname, timestamp, totalScore))
        m_complainButton->setEnabled(true);
}

void ChatQualityAgentLeaveMessageReplyDialog::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Painted after the base class so that the white background stays on top of its drawing.
    paintQualityWindowWhite(this);
}
