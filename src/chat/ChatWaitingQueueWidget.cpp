#include "chat/ChatWaitingQueueWidget.h"

#include "chat/ChatInformationBox.h"
#include "chat/ChatWaitingQueue.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const int ArrivalRole = Qt::UserRole + 1;

// The cells of a queued visitor's row: the nickname and the words as outside text is shown.
QStringList shownCells(const ChatWaitingQueue::Visitor& visitor, const QString& fulljid)
{
    return {visitor.sessionId, outsideText(visitor.nickname), outsideText(visitor.msgbody), currentTimeString(),
            jidResourcePart(fulljid)};
}

// The visitor's full JID; it sorts in the order the visitors arrived.
class ArrivalItem : public QTableWidgetItem {
public:
    ArrivalItem(const QString& fulljid, qint64 arrival) : QTableWidgetItem(fulljid) { setData(ArrivalRole, arrival); }
    bool operator<(const QTableWidgetItem& other) const override
    {
        return data(ArrivalRole).toLongLong() < other.data(ArrivalRole).toLongLong();
    }
};

const char kQueueHorizontalBar[] =
    "QScrollBar{background:transparent; height:10px;}QScrollBar::handle{background:lightgray; border:2px solid "
    "transparent; border-radius:5px;}QScrollBar::handle:hover{background:gray;}QScrollBar::sub-line{background:"
    "transparent;}QScrollBar::add-line{background:transparent;}";
const char kQueueVerticalBar[] =
    "QScrollBar{background:transparent; width: 10px;}QScrollBar::handle{background:lightgray; border:2px solid "
    "transparent; border-radius:5px;}QScrollBar::handle:hover{background:gray;}QScrollBar::sub-line{background:"
    "transparent;}QScrollBar::add-line{background:transparent;}";

} // namespace

ChatWaitingQueueWidget::ChatWaitingQueueWidget(QWidget* parent)
    : QWidget(parent)
    , m_acceptText(tr("accept"))
    , m_ignoreText(tr("ignore"))
    , m_noticeText(tr("%1 before you, please wait, we will serve you as soon as possible"))
{
    m_queue = new ChatWaitingQueue(this);
    m_queue->setNoticeText(m_noticeText);
    setupUi();
    connect(m_queue, &ChatWaitingQueue::signalVisitorAdded, this, &ChatWaitingQueueWidget::slotVisitorAdded);
    connect(m_queue, &ChatWaitingQueue::signalVisitorChanged, this, &ChatWaitingQueueWidget::slotVisitorChanged);
    connect(m_queue, &ChatWaitingQueue::signalVisitorRemoved, this, &ChatWaitingQueueWidget::removeVisitor);
    connect(m_queue, &ChatWaitingQueue::signalWaitingCountChanged, this,
            &ChatWaitingQueueWidget::signalWaitingCountChanged);
    connect(m_queue, &ChatWaitingQueue::signalAccept, this, &ChatWaitingQueueWidget::signalAccept);
}

ChatWaitingQueueWidget::~ChatWaitingQueueWidget() = default;

void ChatWaitingQueueWidget::setupUi()
{
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("waitingQueueTable"));
    m_table->setHorizontalHeaderLabels({tr("fulljid"), tr("sessionid"), tr("nickname"), tr("msgbody"), tr("join time"),
                                        tr("fromclient"), tr("actions")});
    m_table->setColumnHidden(FullJidColumn, true);
    m_table->setColumnHidden(SessionIdColumn, true);
    m_table->setColumnWidth(ActionsColumn, 200);
    m_table->horizontalHeader()->setHighlightSections(false);
    // One line per visitor: a long message is elided and takes
    // the width the fixed action buttons leave.
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(MsgBodyColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(ActionsColumn, QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setDefaultSectionSize(10);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalScrollBar()->setStyleSheet(QLatin1String(kQueueHorizontalBar));
    m_table->verticalScrollBar()->setStyleSheet(QLatin1String(kQueueVerticalBar));
    // Rows start in arrival order; the agent may sort by any column.
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(FullJidColumn, Qt::AscendingOrder);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

void ChatWaitingQueueWidget::setHasFreePlace(std::function<bool(const QString&)> hasFreePlace)
{
    m_queue->setHasFreePlace(std::move(hasFreePlace));
}

int ChatWaitingQueueWidget::findVisitorRow(const QString& fulljid) const
{
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (const QTableWidgetItem* item = m_table->item(row, FullJidColumn))
            if (item->text() == fulljid)
                return row;
    return -1;
}

QStringList ChatWaitingQueueWidget::arrivalOrder() const
{
    return m_queue->arrivalOrder();
}

QPushButton* ChatWaitingQueueWidget::acceptButton(const QString& fulljid) const
{
    const int row = findVisitorRow(fulljid);
    QWidget* cell = row < 0 ? nullptr : m_table->cellWidget(row, ActionsColumn);
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("acceptButton")) : nullptr;
}

QPushButton* ChatWaitingQueueWidget::ignoreButton(const QString& fulljid) const
{
    const int row = findVisitorRow(fulljid);
    QWidget* cell = row < 0 ? nullptr : m_table->cellWidget(row, ActionsColumn);
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("ignoreButton")) : nullptr;
}

void ChatWaitingQueueWidget::addVisitor(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                        const QString& msgbody)
{
    m_queue->add(fulljid, sessionid, nickname, msgbody);
}

void ChatWaitingQueueWidget::slotVisitorChanged(const QString& fulljid)
{
    const ChatWaitingQueue::Visitor* visitor = m_queue->visitor(fulljid);
    const int found = findVisitorRow(fulljid);
    if (!visitor || found < 0)
        return;
    const QStringList cells = shownCells(*visitor, fulljid);
    // Sorting would move the row under our feet while its cells change.
    m_table->setSortingEnabled(false);
    for (int column = SessionIdColumn; column <= FromClientColumn; ++column)
        m_table->item(found, column)->setText(cells.at(column - SessionIdColumn));
    m_table->setSortingEnabled(true);
}

void ChatWaitingQueueWidget::slotVisitorAdded(const QString& fulljid)
{
    const ChatWaitingQueue::Visitor* visitor = m_queue->visitor(fulljid);
    if (!visitor)
        return;
    const QStringList cells = shownCells(*visitor, fulljid);
    m_table->setSortingEnabled(false);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, FullJidColumn, new ArrivalItem(fulljid, visitor->arrival));
    for (int column = SessionIdColumn; column <= FromClientColumn; ++column)
        m_table->setItem(row, column, new QTableWidgetItem(cells.at(column - SessionIdColumn)));

    auto* actions = new QWidget;
    auto* acceptButton = new QPushButton(m_acceptText, actions);
    auto* ignoreButton = new QPushButton(m_ignoreText, actions);
    acceptButton->setObjectName(QStringLiteral("acceptButton"));
    ignoreButton->setObjectName(QStringLiteral("ignoreButton"));
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {acceptButton, ignoreButton}) {
        button->setFixedHeight(20);
        buttons->addWidget(button);
        m_buttons.insert(button, fulljid);
    }
    connect(acceptButton, &QPushButton::clicked, this, &ChatWaitingQueueWidget::slotAcceptBtnClicked);
    connect(ignoreButton, &QPushButton::clicked, this, &ChatWaitingQueueWidget::slotIgnoreBtnClicked);
    m_table->setCellWidget(row, ActionsColumn, actions);
    m_table->setSortingEnabled(true);
}

void ChatWaitingQueueWidget::removeVisitor(const QString& fulljid)
{
    const int row = findVisitorRow(fulljid);
    if (row < 0)
        return;
    for (auto it = m_buttons.begin(); it != m_buttons.end();)
        it = it.value() == fulljid ? m_buttons.erase(it) : std::next(it);
    m_table->removeRow(row);
}

void ChatWaitingQueueWidget::slotAcceptBtnClicked()
{
    switch (m_queue->acceptByAgent(m_buttons.value(sender()))) {
    case ChatWaitingQueue::Acceptance::Accepted:
        break;
    case ChatWaitingQueue::Acceptance::Full:
        showChatInformation(this, tr("promotion"), tr("the current chats are full: close a chat first"));
        break;
    case ChatWaitingQueue::Acceptance::NotSent:
        showNotDone(this);
        break;
    }
}

void ChatWaitingQueueWidget::slotIgnoreBtnClicked()
{
    m_queue->ignore(m_buttons.value(sender()));
}

void ChatWaitingQueueWidget::slotCloseSession(const QString& fulljid, const QString&, const QString&)
{
    m_queue->chatEnded(fulljid);
}

void ChatWaitingQueueWidget::slotAgentSessionEnded()
{
    m_queue->clear();
}
