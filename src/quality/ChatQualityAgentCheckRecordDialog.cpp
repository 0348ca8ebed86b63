/*
 * Wraps one record widget in a top-level window and forwards loading, clearing and the two
 * identifiers to it. The window keeps no copy of the session, so its getters answer whatever the
 * widget holds.
 */
#include "ChatQualityAgentCheckRecordDialog.h"

#include "quality/ChatQualityAgentViewSessionDetailWidget.h"
#include "quality/QualityWhitePainting.h"

ChatQualityAgentCheckRecordDialog::ChatQualityAgentCheckRecordDialog(QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_recordWidget(new ChatQualityAgentViewSessionDetailWidget)
{
    setObjectName(QStringLiteral("checkRecordWindow"));
    setWindowTitle(tr("complain"));
    m_recordWidget->setComplainButtonText(tr("complain"));
    // The main window takes ownership of the widget here; it was made without a parent.
    setCentralWidget(m_recordWidget);
    resize(1000, 680);
}

void ChatQualityAgentCheckRecordDialog::openForSession(const QString& visitorJid, const QString& chatSessionId)
{
    m_recordWidget->loadSession(visitorJid, chatSessionId);
    show();
    activateWindow();
}

void ChatQualityAgentCheckRecordDialog::clearRecords()
{
    m_recordWidget->clearRecords();
}

QString ChatQualityAgentCheckRecordDialog::visitorJid() const
{
    return m_recordWidget->visitorJid();
}

QString ChatQualityAgentCheckRecordDialog::chatSessionId() const
{
    return m_recordWidget->chatSessionId();
}

void ChatQualityAgentCheckRecordDialog::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Comes after the base class's painting, so that the white is not painted over by it.
    paintQualityWindowWhite(this);
}
