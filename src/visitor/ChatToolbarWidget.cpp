/*
 * Draws the bar and keeps its checkable buttons in step with the page on view. The buttons are not
 * in an exclusive group, so each slot unchecks the others itself and then emits the signal by
 * which the pane changes its page. The show and check methods are the way in for the pane: they
 * change the buttons without emitting a page signal, so the caller sets the page itself.
 */
#include "visitor/ChatToolbarWidget.h"

#include "basics/NamedLook.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

ChatToolbarWidget::ChatToolbarWidget(QWidget* parent)
    : QWidget(parent)
    , m_cuw(new QPushButton(tr("cuw")))
    , m_knowledge(new QPushButton(tr("knowledge base")))
    , m_messages(new QPushButton(tr("messages")))
    , m_transfer(new QPushButton(tr("tranfer file")))
{
    setFixedHeight(30);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The 12 is room beside the text: a text 95 pixels wide gives a button of 107, one of 60 gives
    // 72 and is raised to 80.
    for (QPushButton* button : {m_cuw, m_knowledge, m_messages, m_transfer}) {
        button->setFlat(true);
        button->setCheckable(true);
        // 80 x 25, wider where a translation needs it ("knowledge base" does in English).
        button->setFixedSize(qMax(80, button->fontMetrics().horizontalAdvance(button->text()) + 12), 25);
        setNamedLook(button, QStringLiteral("switchButton"));
        layout->addWidget(button);
    }
    layout->addStretch();
    layout->addSpacing(0);
    // Matches the page the pane starts on, the canned responses.
    m_cuw->setChecked(true);
    m_messages->hide();
    m_transfer->hide();
    // Connected to clicked, which setChecked does not emit, so checking a button from code cannot
    // set off these slots.
    connect(m_cuw, &QPushButton::clicked, this, &ChatToolbarWidget::slotCommonUsedWordsButtonClicked);
    connect(m_knowledge, &QPushButton::clicked, this, &ChatToolbarWidget::slotKnowledgeBaseButtonClicked);
    connect(m_messages, &QPushButton::clicked, this, &ChatToolbarWidget::slotMessageRecordsButtonClicked);
    connect(m_transfer, &QPushButton::clicked, this, &ChatToolbarWidget::slotTransferFileButtonClicked);
}

// Goes through the hidden buttons too, so that a button is not still checked when it is shown
// later.
void ChatToolbarWidget::uncheckOthers(QPushButton* keep)
{
    for (QPushButton* button : {m_cuw, m_knowledge, m_messages, m_transfer})
        if (button != keep)
            button->setChecked(false);
}

void ChatToolbarWidget::slotCommonUsedWordsButtonClicked()
{
    uncheckOthers(m_cuw);
    emit signalCommonUsedWordsButtonClicked();
}

void ChatToolbarWidget::slotKnowledgeBaseButtonClicked()
{
    uncheckOthers(m_knowledge);
    // A click toggles a checkable button, so a second click would leave it unchecked with its page
    // still on view; this checks it again.
    m_knowledge->setChecked(true);
    emit signalKnowledgeBaseButtonClicked();
}

void ChatToolbarWidget::slotMessageRecordsButtonClicked()
{
    uncheckOthers(m_messages);
    emit signalMessageRecordsButtonClicked();
}

void ChatToolbarWidget::slotTransferFileButtonClicked()
{
    uncheckOthers(m_transfer);
    emit signalTransferFileButtonClicked();
}

void ChatToolbarWidget::showMessageRecordsButton()
{
    m_messages->show();
    // Checked here because the records are opened from outside the bar, without a click on this
    // button.
    m_messages->setChecked(true);
    uncheckOthers(m_messages);
}

void ChatToolbarWidget::hideMessageRecordsButton()
{
    m_messages->hide();
}

void ChatToolbarWidget::checkTransferFileButton()
{
    m_transfer->setChecked(true);
    uncheckOthers(m_transfer);
}

// Fills the whole bar before the child buttons are painted, so they appear on top of the blue.
void ChatToolbarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(22, 140, 204));
}
