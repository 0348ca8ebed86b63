/*
 * Shows a leave-message with its replies beside a scoring panel, filled in two stages. Opening
 * puts in the local history and the values the caller passes, then queries the replies; each
 * matching result is appended when it arrives. The leave-message text waits in m_content until the
 * first reply, so that the two stand together after the history. The panel's confirmed and refused
 * signals then decide whether the window closes or comes back.
 */
#include "ChatQualityCheckerCheckLeavemsgWindow.h"

#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityScoringPanel.h"
#include "quality/QualityPaneGrid.h"
#include "quality/QualityWhitePainting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

ChatQualityCheckerCheckLeavemsgWindow::ChatQualityCheckerCheckLeavemsgWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_leaveTimeValue(newQualityValueLabel())
    , m_replyTimeValue(newQualityValueLabel())
    , m_transcript(new ChatMessageRecordsWidget)
    , m_panel(new ChatQualityScoringPanel(QStringLiteral("1")))
{
    setObjectName(QStringLiteral("checkLeaveMessageWindow"));
    setWindowTitle(tr("check leavemsg"));
    resize(1100, 720);
    auto* times = new QWidget;
    auto* timeRows = new QVBoxLayout(times);
    auto* leaveRow = new QHBoxLayout;
    leaveRow->addWidget(new QLabel(tr("留言时间:")));
    leaveRow->addWidget(m_leaveTimeValue, 1);
    auto* replyRow = new QHBoxLayout;
    replyRow->addWidget(new QLabel(tr("回复时间:")));
    replyRow->addWidget(m_replyTimeValue, 1);
    timeRows->addLayout(leaveRow);
    timeRows->addLayout(replyRow);
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(times);
    left->addWidget(m_transcript);
    // Extra height goes to the transcript, the second part of the splitter, and not to the two
    // time rows.
    left->setStretchFactor(1, 1);
    // The scoring is taller and, in Chinese, wider than a laptop's screen: it scrolls.
    QSplitter* splitter = newQualitySides(left, newQualityScrollArea(m_panel));
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(splitter);
    setCentralWidget(central);

    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalLeaveMessageReplyQueryResults, this,
                &ChatQualityCheckerCheckLeavemsgWindow::slotLeaveMessageReplyQueryResults);
    connect(m_panel, &ChatQualityScoringPanel::signalSubmitButtonClicked, this,
            &ChatQualityCheckerCheckLeavemsgWindow::slotSubmitButtonClicked);
    connect(m_panel, &ChatQualityScoringPanel::signalCheckConfirmed, this,
            &ChatQualityCheckerCheckLeavemsgWindow::slotCheckConfirmed);
    connect(m_panel, &ChatQualityScoringPanel::signalCheckRefused, this,
            &ChatQualityCheckerCheckLeavemsgWindow::slotCheckRefused);
}

QString ChatQualityCheckerCheckLeavemsgWindow::leaveTime() const
{
    return m_leaveTimeValue->text();
}

QString ChatQualityCheckerCheckLeavemsgWindow::replyTime() const
{
    return m_replyTimeValue->text();
}

void ChatQualityCheckerCheckLeavemsgWindow::openForLeaveMessage(const QString& visitorJid, const QString& sessionId,
                                                                const QString& content, const QString& createtimestamp)
{
    m_transcript->clearView();
    m_panel->clearEntries();
    m_leaveTimeValue->clear();
    m_visitorJid = visitorJid;
    m_sessionId = sessionId;
    m_content = content;
    // The window is reused: a flag left true by the previous opening would keep this leave-message
    // out of the transcript.
    m_leaveMessageShown = false;
    m_panel->setSession(visitorJid, sessionId);
    m_transcript->loadChatHistory(visitorJid);
    // The label also serves as storage: the reply slot reads this text back as the time of the
    // leave-message.
    m_leaveTimeValue->setText(createtimestamp);
    SingleApplication* app = appInstance();
    // Without a session id no replies are asked for, and the reply slot ignores results that carry
    // none.
    if (app && !sessionId.isEmpty())
        app->sendWorkgroupLeaveMessageReplyQuery(sessionId);
    m_panel->setViewOnly(false);
    m_panel->allowSubmit();
    showMaximized();
    activateWindow();
    // Has to come after clearEntries, which empties the checked agent and would remove the name
    // again.
    if (app)
        m_panel->addCheckedAgent(app->username());
}

void ChatQualityCheckerCheckLeavemsgWindow::updateTotalScore()
{
    m_panel->updateTotalScore();
}

void ChatQualityCheckerCheckLeavemsgWindow::slotLeaveMessageReplyQueryResults(const QString& sessionid,
                                                                              const QString& agentname,
                                                                              const QString& subject,
                                                                              const QString& content,
                                                                              const QString& timestamp)
{
    Q_UNUSED(agentname)
    Q_UNUSED(subject)
    if (sessionid.isEmpty() || sessionid != m_sessionId)
        return;
    // Each matching result overwrites the label, so it shows the reply that arrived last: after
    // replies stamped 10:00 and then 10:05 it reads 10:05, while the transcript holds both.
    m_replyTimeValue->setText(timestamp);
    // The leave-message is put in once, ahead of the first reply. Two replies therefore give three
    // entries: the message on the visitor's side, then both replies on the agent's.
    if (!m_leaveMessageShown) {
        m_transcript->appendMessage(m_content, m_leaveTimeValue->text(), false);
        m_leaveMessageShown = true;
    }
    m_transcript->appendMessage(content, timestamp, true);
}

void ChatQualityCheckerCheckLeavemsgWindow::slotSubmitButtonClicked()
{
    emit signalSubmitButtonClicked();
}

// The window is not set to be deleted on close, so pointers to it and to its panel stay valid for
// the next opening.
void ChatQualityCheckerCheckLeavemsgWindow::slotCheckConfirmed()
{
    close();
}

// The form kept its content while hidden, so showing it is enough; going through
// openForLeaveMessage would clear the entries the checker has to correct. A window still visible
// is left as it is and does not take the focus.
void ChatQualityCheckerCheckLeavemsgWindow::slotCheckRefused()
{
    if (isVisible())
        return;
    showMaximized();
    activateWindow();
}

void ChatQualityCheckerCheckLeavemsgWindow::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the white goes on top of its painting.
    QMainWindow::paintEvent(event);
    paintQualityWindowWhite(this);
}
