#include "ChatQualityCheckerCheckSessionDialog.h"

#include "quality/ChatQualityCheckerCheckSessionTabWidget.h"

ChatQualityCheckerCheckSessionDialog::ChatQualityCheckerCheckSessionDialog(QWidget* parent)
    : QMainWindow(parent)
    , m_tabWidget(new ChatQualityCheckerCheckSessionTabWidget)
{
    setObjectName(QStringLiteral("checkSessionWindow"));
    setWindowTitle(tr("check chatsession"));
    resize(1100, 720);
    setCentralWidget(m_tabWidget);
    connect(m_tabWidget, &ChatQualityCheckerCheckSessionTabWidget::signalSubmitButtonClicked, this,
            &ChatQualityCheckerCheckSessionDialog::slotSubmitButtonClicked);
}

void ChatQualityCheckerCheckSessionDialog::openForSession(const QString& visitorJid, const QString& chatSessionId)
{
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    m_tabWidget->loadSession(visitorJid, chatSessionId);
    showOpened();
}

void ChatQualityCheckerCheckSessionDialog::openForView(const QString& visitorJid, const QString& chatSessionId)
{
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    m_tabWidget->viewSession(visitorJid, chatSessionId);
    showOpened();
}

void ChatQualityCheckerCheckSessionDialog::showOpened()
{
    showMaximized();
    activateWindow();
}

void ChatQualityCheckerCheckSessionDialog::slotSubmitButtonClicked()
{
    close();
}
