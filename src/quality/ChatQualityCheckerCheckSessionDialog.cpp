/*
 * Puts the tab widget in a window of its own and ties the window's visibility to the service's
 * answer to a submitted check. Both openings store the ids, fill the form and then show the
 * window; the scoring panel inside the tabs reports the answer straight to this class.
 */
#include "ChatQualityCheckerCheckSessionDialog.h"

#include "quality/ChatQualityCheckerChatSessionCheckWidget.h"
#include "quality/ChatQualityCheckerCheckSessionTabWidget.h"
#include "quality/ChatQualityScoringPanel.h"

ChatQualityCheckerCheckSessionDialog::ChatQualityCheckerCheckSessionDialog(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_tabWidget(new ChatQualityCheckerCheckSessionTabWidget)
{
    setObjectName(QStringLiteral("checkSessionWindow"));
    setWindowTitle(tr("check chatsession"));
    resize(1100, 720);
    setCentralWidget(m_tabWidget);
    // The same panel serves every session, so connecting once here is enough; doing it in each
    // opening would run the slots several times per answer.
    ChatQualityScoringPanel* panel = m_tabWidget->checkWidget()->scoringPanel();
    connect(panel, &ChatQualityScoringPanel::signalCheckConfirmed, this,
            &ChatQualityCheckerCheckSessionDialog::slotCheckConfirmed);
    connect(panel, &ChatQualityScoringPanel::signalCheckRefused, this,
            &ChatQualityCheckerCheckSessionDialog::slotCheckRefused);
}

void ChatQualityCheckerCheckSessionDialog::openForSession(const QString& visitorJid, const QString& chatSessionId)
{
    m_visitorJid = visitorJid;
    m_chatSessionId = chatSessionId;
    // The form is filled before the window is shown, so that it does not come up with the previous
    // session.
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

void ChatQualityCheckerCheckSessionDialog::slotCheckConfirmed()
{
    close();
}

void ChatQualityCheckerCheckSessionDialog::slotCheckRefused()
{
    // Only shows the window: openForSession would clear the entries that were refused.
    if (!isVisible())
        showOpened();
}
