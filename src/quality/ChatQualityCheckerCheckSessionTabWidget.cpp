/*
 * Hands each opening to the scoring form, keeps a copy of its ids and forwards the form's submit
 * signal.
 */
#include "ChatQualityCheckerCheckSessionTabWidget.h"

#include "quality/ChatQualityCheckerChatSessionCheckWidget.h"
#include "quality/ChatQualityCheckerChatSessionUserinfoWidget.h"

ChatQualityCheckerCheckSessionTabWidget::ChatQualityCheckerCheckSessionTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_checkWidget(new ChatQualityCheckerChatSessionCheckWidget)
    , m_userinfoWidget(new ChatQualityCheckerChatSessionUserinfoWidget)
{
    // Adding the tab gives the form a Qt parent, which deletes it. The card widget is never added,
    // so it stays without a parent.
    addTab(m_checkWidget, tr("chatsession detail"));
    connect(m_checkWidget, &ChatQualityCheckerChatSessionCheckWidget::signalSubmitButtonClicked, this,
            &ChatQualityCheckerCheckSessionTabWidget::signalSubmitButtonClicked);
}

ChatQualityCheckerCheckSessionTabWidget::~ChatQualityCheckerCheckSessionTabWidget()
{
    // Without a parent nothing else frees the card widget; it would leak if this line were
    // removed.
    delete m_userinfoWidget;
}

void ChatQualityCheckerCheckSessionTabWidget::loadSession(const QString& visitorJid, const QString& chatSessionId)
{
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    m_checkWidget->loadSession(visitorJid, chatSessionId);
}

void ChatQualityCheckerCheckSessionTabWidget::viewSession(const QString& visitorJid, const QString& chatSessionId)
{
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    m_checkWidget->viewSession(visitorJid, chatSessionId);
}
