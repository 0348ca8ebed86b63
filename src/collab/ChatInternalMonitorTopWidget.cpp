/*
 * Turns the two buttons into join and stop requests for the chat on view and records the outcome
 * in m_monitored, which outlasts a change of the chat shown. Each click sends first; only when the
 * send succeeds do the buttons and the list change, and the signal goes out last. Listeners can
 * therefore rely on isMonitored being up to date when they are called.
 */
#include "collab/ChatInternalMonitorTopWidget.h"

#include "basics/NamedLook.h"
#include "basics/QualityMessageBox.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/OutsideText.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QToolButton>

ChatInternalMonitorTopWidget::ChatInternalMonitorTopWidget(QWidget* parent)
    : QWidget(parent)
    , m_nameButton(new QToolButton(this))
    , m_startButton(new QPushButton(tr("start monitor"), this))
    , m_stopButton(new QPushButton(tr("stop monitor"), this))
{
    setFixedHeight(50);
    setAutoFillBackground(true); // under the name button's transparent background
    setNamedLook(m_nameButton, QStringLiteral("transparentToolButton"));
    m_nameButton->setIcon(pictureIcon(QStringLiteral(":/status/avatar")));
    m_nameButton->setIconSize(QSize(35, 35));
    m_nameButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_nameButton->setAutoRaise(false);
    m_nameButton->setText(tr("nickname"));
    m_startButton->setFlat(true);
    m_stopButton->setFlat(true);
    m_stopButton->hide();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_nameButton);
    layout->addStretch();
    layout->addWidget(m_startButton);
    layout->addWidget(m_stopButton);
    connect(m_nameButton, &QToolButton::clicked, this, &ChatInternalMonitorTopWidget::slotAvatarButtonClicked);
    connect(m_startButton, &QPushButton::clicked, this, &ChatInternalMonitorTopWidget::slotStartMonitorButtonClicked);
    connect(m_stopButton, &QPushButton::clicked, this, &ChatInternalMonitorTopWidget::slotStopMonitorButtonClicked);
}

// The buttons exclude each other: whichever action fits the chat's state is the one offered.
void ChatInternalMonitorTopWidget::showButtonsFor(bool monitored)
{
    m_startButton->setVisible(!monitored);
    m_stopButton->setVisible(monitored);
}

void ChatInternalMonitorTopWidget::showSession(const QString& chatsessionid, const QString& displayName)
{
    m_shownSessionId = chatsessionid;
    m_nameButton->setText(outsideText(displayName));
    // An id that isn't in the list, including the empty one used when no chat is chosen, gives
    // "start monitor".
    showButtonsFor(isMonitored(chatsessionid));
}

// The chat leaves the list whether or not it is on view, but the buttons change only if it is;
// another chat's header must not be altered by this one's refusal.
void ChatInternalMonitorTopWidget::dropMonitored(const QString& chatsessionid)
{
    m_monitored.removeAll(chatsessionid);
    if (chatsessionid == m_shownSessionId)
        showButtonsFor(false);
}

void ChatInternalMonitorTopWidget::slotAvatarButtonClicked() { }

void ChatInternalMonitorTopWidget::slotStartMonitorButtonClicked()
{
    const QString session = m_shownSessionId;
    if (session.trimmed().isEmpty())
        return;
    // Each join has a key of its own: its answer is the answer to this join, not to another
    // join of the same chat.
    const QString key = QStringLiteral("monitor-join-%1").arg(++m_joinsSent);
    SingleApplication* app = appInstance();
    // The counter rises before the send, so the first key is monitor-join-1 and a failed send uses
    // up its number. Keys thus never repeat within this widget, even across agent sessions.
    if (!app || !app->sendKeyed(key, &SingleApplication::sendWorkgroupMonitorJoin, session)) {
        showNotDoneOffline(this);
        return; // not sent: the chat is not monitored
    }
    showButtonsFor(true);
    // Keeps each chat in the list once.
    if (!m_monitored.contains(session))
        m_monitored << session;
    emit signalStartMonitor(session, key);
}

void ChatInternalMonitorTopWidget::slotStopMonitorButtonClicked()
{
    const QString session = m_shownSessionId;
    if (session.trimmed().isEmpty())
        return;
    SingleApplication* app = appInstance();
    if (!app || !app->sendWorkgroupMonitorStop(session)) {
        showNotDoneOffline(this);
        return; // not sent: the chat is still monitored
    }
    showButtonsFor(false);
    m_monitored.removeAll(session);
    // Tells the listener to ignore answers to joins of this chat that are still on their way.
    emit signalStopMonitor(session);
}
