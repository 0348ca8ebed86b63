/*
 * Shows one of two lists and relays clicks and messages between them and the surrounding widget. A
 * click on a switch button restores its plain caption, turns the page and then emits a signal so
 * that the conversation view can follow. An incoming message goes to the list that keeps its row,
 * whichever page is on show; the page only decides whether a button is marked. The caption itself
 * is the sole record of that mark.
 */
#include "collab/ChatInternalLeftWidget.h"

#include "basics/NamedLook.h"
#include "collab/ChatInternalMucWidget.h"
#include "collab/ChatInternalRosterWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The height is fixed but the width has only a minimum, so the two buttons can widen with the
// pane.
QPushButton* switchButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    setNamedLook(button, QStringLiteral("switchChatButton"));
    button->setFixedHeight(35);
    button->setMinimumWidth(50);
    button->setFlat(true);
    button->setCheckable(true);
    button->setChecked(true);
    return button;
}

} // namespace

ChatInternalLeftWidget::ChatInternalLeftWidget(QWidget* parent)
    : QWidget(parent)
    , m_oneChatButton(switchButton(tr("one chat"), this))
    , m_mucChatButton(switchButton(tr("muc chat"), this))
    , m_pages(new QStackedWidget(this))
    , m_rosterWidget(new ChatInternalRosterWidget)
    , m_mucWidget(new ChatInternalMucWidget)
{
    // The first page added becomes the current one, so the roster shows at the start, in step with
    // the colleague view that ChatInternalChatWidget selects first.
    m_pages->addWidget(m_rosterWidget);
    m_pages->addWidget(m_mucWidget);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_oneChatButton);
    buttons->addWidget(m_mucChatButton);
    layout->addLayout(buttons);
    layout->addWidget(m_pages);

    connect(m_rosterWidget, &ChatInternalRosterWidget::signalRosterTableViewRowClicked, this,
            &ChatInternalLeftWidget::signalRosterTableViewRowClicked);
    connect(m_mucWidget, &ChatInternalMucWidget::signalMUCTableViewRowClicked, this,
            &ChatInternalLeftWidget::signalMUCTableViewRowClicked);
    connect(m_oneChatButton, &QPushButton::clicked, this, &ChatInternalLeftWidget::slotOneChatButtonClicked);
    connect(m_mucChatButton, &QPushButton::clicked, this, &ChatInternalLeftWidget::slotMUCChatButtonClicked);
}

void ChatInternalLeftWidget::slotOneChatButtonClicked()
{
    // Writing the plain caption is what removes a "(new)" mark; without a mark it changes nothing.
    m_oneChatButton->setText(tr("one chat"));
    m_mucChatButton->setChecked(false);
    m_pages->setCurrentWidget(m_rosterWidget);
    // Emitted after the page has turned; ChatInternalChatWidget answers by showing the matching
    // conversation view.
    emit signalRosterButtonClicked();
}

void ChatInternalLeftWidget::slotMUCChatButtonClicked()
{
    m_mucChatButton->setText(tr("muc chat"));
    m_oneChatButton->setChecked(false);
    m_pages->setCurrentWidget(m_mucWidget);
    emit signalMUCButtonClicked();
}

void ChatInternalLeftWidget::slotInternalMessageReceived(const QString& fulljid, const QString& nickname,
                                                         const QString& msgbody, const QDateTime& received)
{
    // The caption is built from the plain text each time, so three messages in a row still leave a
    // single "(new)".
    if (m_pages->currentWidget() == m_mucWidget)
        m_oneChatButton->setText(tr("(new)") + tr("one chat"));
    m_rosterWidget->updateRosterRow(fulljid, nickname, msgbody, received);
}

void ChatInternalLeftWidget::slotMUCMessageReceived(const QString& roomname, const QString& from,
                                                    const QString& content, const QDateTime& received)
{
    // The same rule mirrored: the group button is marked only while the roster page covers the
    // group list.
    if (m_pages->currentWidget() == m_rosterWidget)
        m_mucChatButton->setText(tr("(new)") + tr("muc chat"));
    m_mucWidget->updateGroupRow(roomname, from, content, received);
}
