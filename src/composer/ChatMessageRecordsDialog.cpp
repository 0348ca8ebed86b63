/*
 * Puts two record browsers, by session and by agent, under one tab bar and hands both the same
 * visitor's jid at each opening. The tabs do their own querying.
 */
#include "composer/ChatMessageRecordsDialog.h"

#include "composer/ChatMessageRecordAgentWidget.h"
#include "composer/ChatMessageRecordSessionWidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

ChatMessageRecordsDialog::ChatMessageRecordsDialog(QWidget* parent) : BaseDialogWidget(parent)
{
    setDialogTitle(tr(" message records"));
    m_tabWidget = new QTabWidget(this);
    m_sessionWidget = new ChatMessageRecordSessionWidget(m_tabWidget);
    m_agentWidget = new ChatMessageRecordAgentWidget(m_tabWidget);
    m_tabWidget->addTab(m_sessionWidget, tr("按会话分类"));
    m_tabWidget->addTab(m_agentWidget, tr("按客服分类"));
    dialogLayout()->addWidget(m_tabWidget);
}

void ChatMessageRecordsDialog::showForUser(const QString& userjid)
{
    showAndActivate();
    // Both tabs are asked whichever is in front, so switching tabs needs no further query.
    m_sessionWidget->querySessions(userjid);
    m_agentWidget->queryAgents(userjid);
}

void ChatMessageRecordsDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
