#include "ChatQualityCheckerChatSessionCheckWidget.h"

#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityScoringPanel.h"
#include "quality/QualityPaneGrid.h"
#include "quality/QualitySender.h"
#include "quality/QualitySessionPane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSplitter>

ChatQualityCheckerChatSessionCheckWidget::ChatQualityCheckerChatSessionCheckWidget(QWidget* parent)
    : QWidget(parent)
    , m_sessionPane(new QualitySessionPane)
    , m_transcript(new ChatMessageRecordsWidget)
    , m_panel(new ChatQualityScoringPanel(QStringLiteral("0")))
{
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(m_sessionPane);
    left->addWidget(m_transcript);
    left->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(newQualitySides(left, newQualityScrollArea(m_panel)));

    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalHistoryChatSessionDetail, this,
                &ChatQualityCheckerChatSessionCheckWidget::slotHistoryChatSessionDetail);
        connect(app, &SingleApplication::signalHistoryChatSessionMsg, this,
                &ChatQualityCheckerChatSessionCheckWidget::slotHistoryChatSessionMsg);
    }
    connect(m_panel, &ChatQualityScoringPanel::signalSubmitButtonClicked, this,
            &ChatQualityCheckerChatSessionCheckWidget::signalSubmitButtonClicked);
}

void ChatQualityCheckerChatSessionCheckWidget::loadSession(const QString& visitorJid, const QString& chatSessionId)
{
    openSession(visitorJid, chatSessionId, false);
}

void ChatQualityCheckerChatSessionCheckWidget::viewSession(const QString& visitorJid, const QString& chatSessionId)
{
    openSession(visitorJid, chatSessionId, true);
}

void ChatQualityCheckerChatSessionCheckWidget::openSession(const QString& visitorJid, const QString& chatSessionId,
                                                           bool viewOnly)
{
    clearSession();
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    m_panel->setSession(visitorJid, chatSessionId);
    m_transcript->loadChatHistory(visitorJid);
    SingleApplication* app = appInstance();
    if (app && !chatSessionId.isEmpty()) {
        app->sendWorkgroupHistoryChatSessionDetail(chatSessionId);
        app->sendWorkgroupHistoryChatSessionMsg(chatSessionId);
    }
    m_panel->setViewOnly(viewOnly);
    m_panel->allowSubmit();
}

void ChatQualityCheckerChatSessionCheckWidget::clearSession()
{
    m_transcript->clearView();
    m_panel->clearEntries();
    m_sessionPane->clearDetail();
}

void ChatQualityCheckerChatSessionCheckWidget::updateTotalScore()
{
    m_panel->updateTotalScore();
}

void ChatQualityCheckerChatSessionCheckWidget::slotHistoryChatSessionDetail(
    const QString& chatsessionid, const QString& starttime, const QString& endtime, const QString& fromclient,
    const QString& ip, const QString& agentname, const QString& transferagentname, const QString& subject,
    const QString& evaluation)
{
    if (chatsessionid.isEmpty() || chatsessionid != m_chatSessionId)
        return;
    m_sessionPane->setDetail(starttime, endtime, fromclient, ip, agentname, transferagentname, subject, evaluation);
    m_panel->addCheckedAgent(agentname);
}

void ChatQualityCheckerChatSessionCheckWidget::slotHistoryChatSessionMsg(const QString& chatsessionid,
                                                                         const QString& timestamp,
                                                                         const QString& sendername,
                                                                         const QString& msgbody)
{
    if (chatsessionid.isEmpty() || chatsessionid != m_chatSessionId)
        return;
    m_transcript->appendMessage(msgbody, timestamp, !isVisitorSender(sendername, m_visitorJid));
}
