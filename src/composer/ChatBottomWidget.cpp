/*
 * Offers the close and send buttons and keeps the choice of the send key. The constructor builds
 * the widgets, applies the stored setting through setMode and then connects the signals; a menu
 * choice is stored first and then takes the same way through setMode. So the flag, the check marks
 * and the send button's tooltip agree. Clicks on close and send are passed on as signals, and the
 * owner acts on them.
 */
#include "composer/ChatBottomWidget.h"

#include "basics/NamedLook.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace {

// The height of 25 fits inside the bar's fixed height of 30; the width is left to the caller, 80
// for a button with text and 20 for the menu button.
QPushButton* greenButton(const QString& text, const QString& toolTip, int width, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    setNamedLook(button, QStringLiteral("loginGreenButton"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    button->setFixedSize(width, 25);
    return button;
}

} // namespace

ChatBottomWidget::ChatBottomWidget(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // Return is the default. Just the exact text "0" selects Ctrl+Return, so an empty or unknown
    // value also means Return.
    QString value = QStringLiteral("1");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::EnterToSend), value);
    setMode(value != QLatin1String("0"));

    connect(m_closeButton, &QPushButton::clicked, this, &ChatBottomWidget::signalCloseSessionButtonClicked);
    connect(m_sendButton, &QPushButton::clicked, this, &ChatBottomWidget::signalSendMessageButtonClicked);
    // The slots listen to triggered, which setChecked does not emit. setMode can therefore set the
    // check marks without writing the setting again.
    connect(m_enterAction, &QAction::triggered, this, &ChatBottomWidget::slotEnterToSendActionTriggered);
    connect(m_ctrlEnterAction, &QAction::triggered, this, &ChatBottomWidget::slotCtrlEnterToSendActionTriggered);
}

void ChatBottomWidget::setupUi()
{
    setFixedHeight(30);
    m_closeButton = greenButton(tr("close"), tr("close chatsession"), 80, this);
    m_sendButton = greenButton(tr("send"), QString(), 80, this);
    m_menuButton = greenButton(QString(), tr("send message"), 20, this);

    // One of the two keys sends: the actions exclude each other.
    auto* group = new QActionGroup(this);
    // An action created with a QActionGroup as its parent joins that group by itself, so no
    // addAction on the group is needed.
    m_enterAction = new QAction(tr("enter to sendmessage"), group);
    m_ctrlEnterAction = new QAction(tr("ctrl+enter to sendmessage"), group);
    for (QAction* action : {m_enterAction, m_ctrlEnterAction})
        action->setCheckable(true);
    auto* menu = new QMenu(this);
    menu->addAction(m_enterAction);
    menu->addAction(m_ctrlEnterAction);
    m_menuButton->setMenu(menu);

    auto* sendRow = new QHBoxLayout;
    // Without spacing the send button and its narrow menu button look like one split button.
    sendRow->setSpacing(0);
    sendRow->setContentsMargins(0, 0, 0, 0);
    sendRow->addWidget(m_sendButton);
    sendRow->addWidget(m_menuButton);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(18);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_closeButton);
    layout->addLayout(sendRow);
}

void ChatBottomWidget::hideCloseButton()
{
    m_closeButton->hide();
}

// Changes the state of this bar alone and stores nothing; the two menu slots write the setting
// before they call it.
void ChatBottomWidget::setMode(bool enterToSend)
{
    m_enterToSend = enterToSend;
    m_enterAction->setChecked(enterToSend);
    m_ctrlEnterAction->setChecked(!enterToSend);
    m_sendButton->setToolTip(enterToSend ? m_enterAction->text() : m_ctrlEnterAction->text());
}

void ChatBottomWidget::slotEnterToSendActionTriggered()
{
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::EnterToSend), QStringLiteral("1"));
    setMode(true);
}

void ChatBottomWidget::slotCtrlEnterToSendActionTriggered()
{
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::EnterToSend), QStringLiteral("0"));
    setMode(false);
}
