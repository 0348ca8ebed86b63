/*
 * Collects a reason for a complaint and hands it with a session id to the application object for
 * sending. showForSession stores the ids before the window appears, and the OK slot later reads
 * the session id from there. A complaint that is refused or cannot be sent leaves the window open;
 * one that is handed over closes it.
 */
#include "ChatQualityAgentViewSessionDetailComplainDialog.h"

#include "basics/QualityMessageBox.h"
#include "composer/BackOfficeLogging.h"
#include "hub/SingleApplication.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ChatQualityAgentViewSessionDetailComplainDialog::ChatQualityAgentViewSessionDetailComplainDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_reasonBox(new QTextEdit)
    , m_okButton(new QPushButton(tr("ok")))
    , m_cancelButton(new QPushButton(tr("cancel")))
{
    setObjectName(QStringLiteral("complainDialog"));
    // Pasted formatted text goes in as plain text, so the box shows the same characters that
    // toPlainText later returns.
    m_reasonBox->setAcceptRichText(false);
    m_reasonBox->setObjectName(QStringLiteral("complainReason"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    QVBoxLayout* layout = dialogLayout();
    layout->addWidget(new QLabel(tr("complain reason:")));
    layout->addWidget(m_reasonBox);
    layout->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this,
            &ChatQualityAgentViewSessionDetailComplainDialog::slotOkButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &ChatQualityAgentViewSessionDetailComplainDialog::slotCancelButtonClicked);
}

void ChatQualityAgentViewSessionDetailComplainDialog::showForSession(const QString& visitorJid,
                                                                     const QString& sessionId)
{
    m_visitorJid = visitorJid;
    m_sessionId = sessionId;
    showAndActivate();
}

void ChatQualityAgentViewSessionDetailComplainDialog::slotOkButtonClicked()
{
    const QString reason = m_reasonBox->toPlainText();
    // Trimming serves the test alone: three spaces are refused, while " late reply " is sent with
    // its outer spaces.
    if (reason.trimmed().isEmpty()) {
        showQualityInformation(this, tr("提示"), tr("申诉理由不能为空"));
        return;
    }
    SingleApplication* app = appInstance();
    // Without an application object or a session id the slot stops before close(), so the typed
    // reason stays on screen.
    if (!app || m_sessionId.isEmpty()) {
        qCDebug(backOffice) << "complaint not sent: no session";
        return;
    }
    app->sendWorkgroupQualityCheckComplain(m_sessionId, reason);
    close();
}

void ChatQualityAgentViewSessionDetailComplainDialog::slotCancelButtonClicked()
{
    close();
}

void ChatQualityAgentViewSessionDetailComplainDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    paintTitleStrip();
}
