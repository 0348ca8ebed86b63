/*
 * Builds the panes for one session, requests its data and routes the answers into the panes.
 * loadSession empties the old records, stores the new ids and sends five requests; the answers
 * arrive as signals of SingleApplication, one slot for each kind, and a slot drops an answer whose
 * session id isShownSession rejects. The slots therefore share m_chatSessionId, which has to be
 * set before the requests go out. Evaluation values are matched to their labels by position alone,
 * between createEvaluationPane and slotChatSessionQuery.
 */
#include "ChatQualityAgentViewSessionDetailWidget.h"

#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityAgentViewSessionDetailComplainDialog.h"
#include "quality/QualityCheckRecord.h"
#include "quality/QualityCheckRecordPane.h"
#include "quality/QualityPaneGrid.h"
#include "quality/QualitySender.h"
#include "quality/QualitySessionPane.h"
#include "storage/OutsideText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

ChatQualityAgentViewSessionDetailWidget::ChatQualityAgentViewSessionDetailWidget(QWidget* parent)
    : QWidget(parent)
    , m_sessionPane(new QualitySessionPane)
    , m_transcript(new ChatMessageRecordsWidget)
    , m_reCheckPane(new QualityCheckRecordPane(QualityCheckRecordPane::ReCheck, QualityCheckRecordPane::RecordPlaces))
    , m_checkPane(new QualityCheckRecordPane(QualityCheckRecordPane::Check, QualityCheckRecordPane::RecordPlaces))
    , m_complainButton(new QPushButton(tr("complain")))
    , m_complainDialog(new ChatQualityAgentViewSessionDetailComplainDialog(this))
{
    m_complainButton->setObjectName(QStringLiteral("complainButton"));
    // Stays disabled until slotQualityReCheckQueryResults receives a real re-check record for the
    // shown session.
    m_complainButton->setEnabled(false);
    m_reCheckPane->addButton(m_complainButton, 6);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(m_sessionPane);
    // The stretch factor gives the spare height of the left side to the transcript rather than to
    // the session pane.
    leftLayout->addWidget(m_transcript, 1);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(m_reCheckPane);
    rightLayout->addWidget(m_checkPane);
    rightLayout->addWidget(createEvaluationPane());
    rightLayout->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(newQualitySides(left, right));

    connect(m_complainButton, &QPushButton::clicked, this,
            &ChatQualityAgentViewSessionDetailWidget::slotComplainButtonClicked);
    // These signals reach every instance of this widget, whichever one sent the request, which is
    // why the slots compare session ids. Without an application object the widget is still built
    // but receives no results.
    if (SingleApplication* app = appInstance()) {
        using W = ChatQualityAgentViewSessionDetailWidget;
        connect(app, &SingleApplication::signalHistoryChatSessionDetail, this, &W::slotHistoryChatSessionDetail);
        connect(app, &SingleApplication::signalHistoryChatSessionMsg, this, &W::slotHistoryChatSessionMsg);
        connect(app, &SingleApplication::signalChatSessionQuery, this, &W::slotChatSessionQuery);
        connect(app, &SingleApplication::signalQualityCheckQueryResults, this, &W::slotQualityCheckQueryResults);
        connect(app, &SingleApplication::signalQualityReCheckQueryResults, this, &W::slotQualityReCheckQueryResults);
    }
}

ChatQualityAgentViewSessionDetailWidget::~ChatQualityAgentViewSessionDetailWidget()
{
    // Runs before QWidget deletes the remaining children. A QObject takes itself off its parent's
    // list when deleted, so the dialog is not deleted a second time.
    delete m_complainDialog;
}

QWidget* ChatQualityAgentViewSessionDetailWidget::createEvaluationPane()
{
    auto* pane = new QGroupBox(tr("evaluate"));
    pane->setObjectName(QStringLiteral("evaluationPane"));
    auto* grid = new QGridLayout(pane);
    // The order of these labels is a contract with slotChatSessionQuery, which fills them by
    // index: time, agent, subject, evaluation, remark.
    m_evaluationValues << addQualityCaptionedValue(grid, 0, 0, tr("evaluate time:"))
                       << addQualityCaptionedValue(grid, 0, 2, tr("evaluate agent:"))
                       << addQualityCaptionedValue(grid, 1, 0, tr("evaluate subject:"))
                       << addQualityCaptionedValue(grid, 2, 0, tr("evaluate evaluation:"))
                       << addQualityCaptionedValue(grid, 2, 2, tr("evaluate remark:"));
    finishQualityValueGrid(grid);
    return pane;
}

void ChatQualityAgentViewSessionDetailWidget::setComplainButtonText(const QString& text)
{
    m_complainButton->setText(text);
}

// Returns the texts in the order createEvaluationPane made the labels; after clearRecords they are
// all empty strings.
QStringList ChatQualityAgentViewSessionDetailWidget::evaluationValues() const
{
    QStringList texts;
    for (QLabel* value : m_evaluationValues)
        texts << value->text();
    return texts;
}

void ChatQualityAgentViewSessionDetailWidget::loadSession(const QString& visitorJid, const QString& chatSessionId)
{
    // Clearing comes first so that the previous session's records and its enabled complain button
    // do not remain beside the new session while the answers are on their way.
    clearRecords();
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    m_transcript->loadChatHistory(visitorJid);
    SingleApplication* app = appInstance();
    // With an empty session id the visitor's local history is still loaded, but nothing is
    // requested, and isShownSession then rejects every result.
    if (!app || chatSessionId.isEmpty())
        return;
    app->sendWorkgroupHistoryChatSessionDetail(chatSessionId);
    app->sendWorkgroupHistoryChatSessionMsg(chatSessionId);
    app->sendWorkgroupChatSessionQuery(chatSessionId);
    app->sendWorkgroupQualityCheckQuery(chatSessionId);
    app->sendWorkgroupQualityReCheckQuery(chatSessionId);
}

void ChatQualityAgentViewSessionDetailWidget::clearRecords()
{
    m_reCheckPane->clearRecord();
    m_checkPane->clearRecord();
    for (QLabel* value : m_evaluationValues)
        value->clear();
    // The button depends on the re-check record just emptied, so it is disabled along with it; the
    // next re-check record enables it again.
    m_complainButton->setEnabled(false);
}

bool ChatQualityAgentViewSessionDetailWidget::isShownSession(const QString& sessionid) const
{
    // The empty test matters before the first load, when m_chatSessionId is empty too and an
    // answer without an id would otherwise match. After a switch from session "A" to "B", a late
    // answer for "A" fails the comparison and is dropped.
    return !sessionid.isEmpty() && sessionid == m_chatSessionId;
}

void ChatQualityAgentViewSessionDetailWidget::slotComplainButtonClicked()
{
    if (m_chatSessionId.isEmpty())
        return;
    // The dialog keeps its own copies of both ids, so loading another session here while it is
    // open leaves the complaint tied to the session it was opened for.
    m_complainDialog->showForSession(m_visitorJid, m_chatSessionId);
}

void ChatQualityAgentViewSessionDetailWidget::slotHistoryChatSessionDetail(
    const QString& chatsessionid, const QString& starttime, const QString& endtime, const QString& fromclient,
    const QString& ip, const QString& agentname, const QString& transferagentname, const QString& subject,
    const QString& evaluation)
{
    if (isShownSession(chatsessionid))
        m_sessionPane->setDetail(starttime, endtime, fromclient, ip, agentname, transferagentname, subject, evaluation);
}

void ChatQualityAgentViewSessionDetailWidget::slotHistoryChatSessionMsg(const QString& chatsessionid,
                                                                        const QString& timestamp,
                                                                        const QString& sendername,
                                                                        const QString& msgbody)
{
    // The last argument is true when the sender is not the visitor of the loaded session, so
    // m_visitorJid must belong to the same session as m_chatSessionId.
    if (isShownSession(chatsessionid))
        m_transcript->appendMessage(msgbody, timestamp, !isVisitorSender(sendername, m_visitorJid));
}

void ChatQualityAgentViewSessionDetailWidget::slotChatSessionQuery(const QString& sessionid, const QString& timestamp,
                                                                   const QString& agentname, const QString& subject,
                                                                   const QString& evaluation, const QString& remark)
{
    if (!isShownSession(sessionid))
        return;
    // Must list the values in the order of the labels: index 2, for example, is the subject and
    // goes to the label captioned "evaluate subject:". A value added here needs a label at the
    // same position, since the loop indexes m_evaluationValues without checking its size. The
    // agent name and the subject pass through outsideText; the other three are set as received.
    const QStringList inOrder = {timestamp, outsideText(agentname), outsideText(subject), evaluation, remark};
    for (int i = 0; i < inOrder.size(); ++i)
        m_evaluationValues[i]->setText(inOrder[i]);
}

void ChatQualityAgentViewSessionDetailWidget::slotQualityCheckQueryResults(
    const QString& sessionid, const QString& fulljid, const QString& checkedAgentname, const QString& timestamp,
    const QString& checkStandard, const QString& subject, const QString& totalScore, const QString& serviceSpacScore,
    const QString& explainTechScore, const QString& busiSolutionScore, const QString& wordCorrectScore,
    const QString& serviceEfficiency, const QString& comment)
{
    // The check pane is given neither the full JID nor the subject. A check record, unlike a
    // re-check record, does not affect the complain button.
    Q_UNUSED(fulljid)
    Q_UNUSED(subject)
    if (isShownSession(sessionid))
        m_checkPane->setRecord(checkedAgentname, timestamp, checkStandard, totalScore, serviceSpacScore,
                               explainTechScore, busiSolutionScore, wordCorrectScore, serviceEfficiency, comment);
}

void ChatQualityAgentViewSessionDetailWidget::slotQualityReCheckQueryResults(
    const QString& sessionid, const QString& fulljid, const QString& checkedAgentname, const QString& timestamp,
    const QString& checkStandard, const QString& subject, const QString& totalScore, const QString& serviceSpacScore,
    const QString& explainTechScore, const QString& busiSolutionScore, const QString& wordCorrectScore,
    const QString& serviceEfficiency, const QString& comment)
{
    Q_UNUSED(fulljid)
    Q_UNUSED(subject)
    if (!isShownSession(sessionid))
        return;
    // The pane is set even from an answer that holds no record; only the button depends on the
    // test below.
    m_reCheckPane->setRecord(checkedAgentname, timestamp, checkStandard, totalScore, serviceSpacScore, explainTechScore,
                             busiSolutionScore, wordCorrectScore, serviceEfficiency, comment);
    // The service answers a session without a re-check with the session id alone.
    if (isCheckRecord(checkedAgentname, timestamp, totalScore))
        m_complainButton->setEnabled(true);
}
