#include "shell/ChatWinWidget.h"

#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatIntake.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatWaitingQueue.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "composer/ChatVCardWidget.h"
#include "hub/SingleApplication.h"
#include "shell/VisitorCardDialogs.h"
#include "visitor/ChatRightWidget.h"

#include <QSplitter>
#include <QVBoxLayout>

ChatWinWidget::ChatWinWidget(QWidget* parent) : QWidget(parent)
{
    setupUi();
    setupConnections();
}

ChatWinWidget::~ChatWinWidget() = default;

void ChatWinWidget::setupUi()
{
    m_waitingQueue = new ChatWaitingQueueWidget;
    m_leftPane = new ChatLeftWidget;
    m_chatArea = new ChatMiddleWidget;
    m_visitorPane = new ChatRightWidget;
    m_leftPane->setMinimumWidth(50);
    m_chatArea->setMinimumWidth(400);
    m_visitorPane->setMinimumWidth(50);

    auto* panes = new QSplitter(Qt::Horizontal);
    panes->setObjectName(QStringLiteral("chatPanes"));
    panes->addWidget(m_leftPane);
    panes->addWidget(m_chatArea);
    panes->addWidget(m_visitorPane);
    panes->setStretchFactor(0, 5);
    panes->setStretchFactor(1, 5);
    panes->setStretchFactor(2, 4);
    panes->setSizes({500, 500, 400}); // shared out in these proportions when first laid out
    auto* outer = new QSplitter(Qt::Vertical);
    outer->setObjectName(QStringLiteral("chatQueueSplitter"));
    outer->addWidget(m_waitingQueue);
    outer->addWidget(panes);
    m_waitingQueue->hide();
    // The queue takes a visitor only while the intake's chat limit leaves a place (the chat
    // that ended, when still listed, is about to leave the list).
    ChatIntake* intake = m_leftPane->currentList()->intake();
    m_waitingQueue->setHasFreePlace([intake](const QString& endedJid) { return intake->hasFreePlace(endedJid); });
    // A visitor is in one place: one whose chat is listed (however it came) leaves the queue.
    connect(intake, &ChatIntake::signalChatListed, m_waitingQueue->queue(), &ChatWaitingQueue::listedElsewhere);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(outer);
}

void ChatWinWidget::setupConnections()
{
    ChatLeftWidget* left = m_leftPane;
    ChatMiddleWidget* middle = m_chatArea;
    // Selecting a chat opens it in the chat area first, then in the visitor pane.
    connect(left, &ChatLeftWidget::signalCurrentChatTableViewRowClicked, middle,
            &ChatMiddleWidget::slotCurrentChatTableViewRowClicked);
    connect(left, &ChatLeftWidget::signalCurrentChatTableViewRowClicked, m_visitorPane,
            &ChatRightWidget::slotCurrentChatTableViewRowClicked);
    connect(left, &ChatLeftWidget::signalClosedChatTableViewRowClicked, middle,
            &ChatMiddleWidget::slotClosedChatTableViewRowClicked);
    connect(left, &ChatLeftWidget::signalClosedChatTableViewRowClicked, m_visitorPane,
            &ChatRightWidget::slotCurrentChatTableViewRowClicked);
    connect(left, &ChatLeftWidget::signalShowSettingsDialogForTransfer, this,
            &ChatWinWidget::signalShowSettingsDialogForTransfer);
    connect(left, &ChatLeftWidget::signalCloseSession, middle, &ChatMiddleWidget::slotCloseSession);
    connect(left, &ChatLeftWidget::signalNoChatChosen, middle, &ChatMiddleWidget::slotNoChatChosen);
    // The visitor pane shows no visitor whenever the chat area shows no chat.
    connect(middle, &ChatMiddleWidget::signalNoChatShown, m_visitorPane, &ChatRightWidget::slotNoChatShown);
    connect(left, &ChatLeftWidget::signalShowWaitingQueueWidget, this, &ChatWinWidget::slotShowWaitingQueueWidget);
    connect(left, &ChatLeftWidget::signalHideWaitingQueueWidget, this, &ChatWinWidget::slotHideWaitingQueueWidget);
    connect(left, &ChatLeftWidget::signalWaitingQueueMessage, this, &ChatWinWidget::slotWaitingQueueMessage);
    // A chat that ends on either side lets the queue take its next visitor.
    connect(left, &ChatLeftWidget::signalCloseSession, m_waitingQueue, &ChatWaitingQueueWidget::slotCloseSession);
    connect(middle, &ChatMiddleWidget::signalShowSettingsDialogForWelcomeMessage, this,
            &ChatWinWidget::signalShowSettingsDialogForWelcomeMessage);
    // The chat area sends the agent's text itself (it is shown only once it went out): its
    // signalSendMessage tells the left pane.
    connect(middle, &ChatMiddleWidget::signalSendMessage, left, &ChatLeftWidget::slotSendMessage);
    connect(middle, &ChatMiddleWidget::signalCloseSession, left, &ChatLeftWidget::slotCloseSession);
    connect(middle, &ChatMiddleWidget::signalCloseSession, m_waitingQueue, &ChatWaitingQueueWidget::slotCloseSession);
    connect(middle, &ChatMiddleWidget::signalNotenicknameChanged, left, &ChatLeftWidget::slotNotenicknameChanged);
    connect(middle, &ChatMiddleWidget::signalShowMessageRecordsButtonClicked, m_visitorPane,
            &ChatRightWidget::slotShowMessageRecordsButtonClicked);
    connect(middle, &ChatMiddleWidget::signalSendFileRequest, m_visitorPane, &ChatRightWidget::slotSendFileRequest);
    connect(middle, &ChatMiddleWidget::signalHideMainWindow, this, &ChatWinWidget::signalHideMainWindow);
    connect(m_visitorPane, &ChatRightWidget::signalCUWItemDoubleClicked, middle,
            &ChatMiddleWidget::slotCUWItemDoubleClicked);
    connect(m_visitorPane, &ChatRightWidget::signalKnowledgeDoubleClicked, middle,
            &ChatMiddleWidget::slotKnowledgeDoubleClicked);
    connect(m_waitingQueue, &ChatWaitingQueueWidget::signalWaitingCountChanged, left,
            &ChatLeftWidget::slotWaitingCountChanged);
    connect(m_waitingQueue, &ChatWaitingQueueWidget::signalAccept, left, &ChatLeftWidget::slotAccept);
    // The visitor card's transfer and follow-up open the other panes' dialogs.
    VisitorCardDialogs::attach(*middle->vcard());
}

int ChatWinWidget::currentChatCount() const
{
    return m_leftPane->currentChatCount();
}

void ChatWinWidget::slotShowWaitingQueueWidget()
{
    m_waitingQueue->show();
}

void ChatWinWidget::slotHideWaitingQueueWidget()
{
    m_waitingQueue->hide();
}

void ChatWinWidget::slotWaitingQueueMessage(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                            const QString& msgbody)
{
    m_waitingQueue->addVisitor(fulljid, sessionid, nickname, msgbody);
}
