/*
 * Pairs the values of a service result with the request they answer before they reach the form.
 * Opening a session resets the form and sends two queries; the result slots only hold values that
 * name the current session, and the answer that follows applies or drops them. The detail is
 * applied by the continuation handed to m_requests, the messages by comparing the answer's key
 * with m_messagesKey. This works only while a result's values arrive ahead of their answer and old
 * requests are forgotten before new ones are sent.
 */
#include "ChatQualityCheckerChatSessionCheckWidget.h"

#include "composer/ChatMessageRecordsWidget.h"
#include "hub/AwaitedRequests.h"
#include "hub/SingleApplication.h"
#include "quality/ChatQualityScoringPanel.h"
#include "quality/QualityPaneGrid.h"
#include "quality/QualitySender.h"
#include "quality/QualitySessionPane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSplitter>

#include <utility>

ChatQualityCheckerChatSessionCheckWidget::ChatQualityCheckerChatSessionCheckWidget(QWidget* parent)
    : QWidget(parent)
    , m_sessionPane(new QualitySessionPane)
    , m_transcript(new ChatMessageRecordsWidget)
    , m_panel(new ChatQualityScoringPanel(QStringLiteral("0")))
    , m_requests(new AwaitedRequests(this))
{
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(m_sessionPane);
    left->addWidget(m_transcript);
    left->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(newQualitySides(left, newQualityScrollArea(m_panel)));

    // Without an application object the form is still built, but no results reach it.
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalHistoryChatSessionDetail, this,
                &ChatQualityCheckerChatSessionCheckWidget::slotHistoryChatSessionDetail);
        connect(app, &SingleApplication::signalHistoryChatSessionMsg, this,
                &ChatQualityCheckerChatSessionCheckWidget::slotHistoryChatSessionMsg);
        connect(app, &SingleApplication::signalWorkgroupRequestAnswered, this,
                &ChatQualityCheckerChatSessionCheckWidget::slotWorkgroupRequestAnswered);
        // With the key gone, messages still arriving for the old query fail the test in
        // slotWorkgroupRequestAnswered and are dropped; what the transcript already shows stays.
        connect(app, &SingleApplication::signalAgentSessionEnded, this, [this] { m_messagesKey.clear(); });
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
    // The local history goes in before the queries are sent, so that the session's messages,
    // appended as their answers come, follow it.
    m_transcript->loadChatHistory(visitorJid);
    // The answers to an earlier opening's queries are no longer this form's.
    m_requests->forget();
    // The session id alone cannot tell two openings apart. If "s1" is opened twice, a late message
    // of the first query passes the id test and is held, but its answer carries the first key,
    // which differs from the new m_messagesKey, so it is dropped.
    m_messagesKey.clear();
    m_heldDetail = HeldDetail();
    m_heldMessage = HeldMessage();
    SingleApplication* app = appInstance();
    // With an empty session id nothing is asked and m_messagesKey stays empty, which makes the
    // form ignore every message answer.
    if (app && !chatSessionId.isEmpty()) {
        m_requests->send(QStringLiteral("chatsession-detail"),
                         [app, chatSessionId] { return app->sendWorkgroupHistoryChatSessionDetail(chatSessionId); },
                         [this] { applyDetail(); }, {});
        // One result per message, each naming this query: slotWorkgroupRequestAnswered.
        m_messagesKey = m_requests->send(
            QStringLiteral("chatsession-msg"),
            [app, chatSessionId] { return app->sendWorkgroupHistoryChatSessionMsg(chatSessionId); }, {}, {});
    }
    // Set on each opening because the form is reused: after a view, the next check would otherwise
    // still be view-only.
    m_panel->setViewOnly(viewOnly);
    m_panel->allowSubmit();
}

// Leaves the stored ids, the pending requests and the held values alone; openSession replaces
// those itself.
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
    // Kept until the answer names the request it answers (applyDetail).
    if (chatsessionid.isEmpty() || chatsessionid != m_chatSessionId) {
        // A result for another session also empties the hold, so that the answer following it
        // cannot apply values left from an earlier result.
        m_heldDetail = HeldDetail();
        return;
    }
    m_heldDetail = {true, starttime, endtime, fromclient, ip, agentname, transferagentname, subject, evaluation};
}

void ChatQualityCheckerChatSessionCheckWidget::applyDetail()
{
    // Reading empties the hold, so one result is applied at most once. If the answer came without
    // matching values, the pane stays as clearSession left it.
    const HeldDetail detail = std::exchange(m_heldDetail, HeldDetail());
    if (!detail.held)
        return;
    m_sessionPane->setDetail(detail.starttime, detail.endtime, detail.fromclient, detail.ip, detail.agentname,
                             detail.transferagentname, detail.subject, detail.evaluation);
    m_panel->addCheckedAgent(detail.agentname);
}

void ChatQualityCheckerChatSessionCheckWidget::slotHistoryChatSessionMsg(const QString& chatsessionid,
                                                                         const QString& timestamp,
                                                                         const QString& sendername,
                                                                         const QString& msgbody)
{
    // Kept until the answer names the request it answers (slotWorkgroupRequestAnswered).
    if (chatsessionid.isEmpty() || chatsessionid != m_chatSessionId) {
        m_heldMessage = HeldMessage();
        return;
    }
    // There is room for one message only: its answer must take it out before the next message's
    // values are stored, or the later one overwrites it.
    m_heldMessage = {true, timestamp, sendername, msgbody};
}

void ChatQualityCheckerChatSessionCheckWidget::slotWorkgroupRequestAnswered(const QString& element,
                                                                            const QString& key)
{
    if (element == QLatin1String("chatsession-detail"))
        m_heldDetail = HeldDetail(); // another query's (the continuation of ours ran before)
    if (element != QLatin1String("chatsession-msg"))
        return;
    // The message is taken out before the key is tested, so one that belongs to another query is
    // discarded and not left for the next answer. The key itself is kept after a match, because
    // clearing it would let only the session's first message through.
    const HeldMessage message = std::exchange(m_heldMessage, HeldMessage());
    if (!message.held || m_messagesKey.isEmpty() || key != m_messagesKey)
        return;
    // The last argument is true for a sender who is not the visitor, which puts the message on the
    // agent's side.
    m_transcript->appendMessage(message.msgbody, message.timestamp,
                                !isVisitorSender(message.sendername, m_visitorJid));
}
