#include "chat/ChatUnEvaluatedDialog.h"

#include "basics/ChatsessionSubjectModel.h"
#include "chat/ChatEvaluateDialog2.h"
#include "chat/PromptBox.h"
#include "hub/AgentSession.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/OutsideText.h"
#include "storage/TimeStrings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

const char kHorizontalBar[] =
    "QScrollBar{background:transparent; height:10px;}QScrollBar::handle{background:lightgray; border:2px solid "
    "transparent; border-radius:5px;}QScrollBar::handle:hover{background:gray;}QScrollBar::sub-line{background:"
    "transparent;}QScrollBar::add-line{background:transparent;}";
const char kVerticalBar[] =
    "QScrollBar{background:transparent; width: 10px;}QScrollBar::handle{background:lightgray; border:2px solid "
    "transparent; border-radius:5px;}QScrollBar::handle:hover{background:gray;}QScrollBar::sub-line{background:"
    "transparent;}QScrollBar::add-line{background:transparent;}";

// Sorting stays on for the agent, and off while a row is added to a table sorted by a column (a
// new row's cells would otherwise move while it is filled). A table in its arrival order has
// nothing to pause: turning sorting on again sorts the whole table, the view and its header lay
// out every row again, and this happens for every visitor message.
class SortingPause {
public:
    explicit SortingPause(QTableWidget* table)
        : m_table(table), m_sorting(table->isSortingEnabled() && table->horizontalHeader()->sortIndicatorSection() >= 0)
    {
        if (m_sorting)
            m_table->setSortingEnabled(false);
    }
    ~SortingPause()
    {
        if (m_sorting)
            m_table->setSortingEnabled(true);
    }

private:
    QTableWidget* m_table;
    bool m_sorting;
};

// A cell of outside text (the visitor's nickname, its words): shown as outside text is, kept whole.
void setOutsideCell(QTableWidgetItem* item, const QString& whole)
{
    item->setText(outsideText(whole));
    item->setData(Qt::UserRole, whole);
}

} // namespace

ChatUnEvaluatedDialog::ChatUnEvaluatedDialog(QWidget* parent) : ChatDialogWidget(parent)
{
    m_promotionText = tr("promotion");
    m_ignoreAllText = tr("are you sure to ignore all unevaluated chatsessions ?");
    m_ignoreOneText = tr("are you sure to ignore this unevaluated chatsession ?");
    m_evaluateText = tr("evaluate");
    m_ignoreText = tr("ignore");
    setupUi();
    m_subjects = new ChatsessionSubjectModel(this);
    ChatEvaluateDialog2::hearSubjects(*m_subjects, this);
    connect(m_ignoreAllButton, &QPushButton::clicked, this, &ChatUnEvaluatedDialog::slotIgnoreAllButtonClicked);
    connect(m_table, &QTableWidget::itemPressed, this, &ChatUnEvaluatedDialog::slotItemPressed);
    if (SingleApplication* app = appInstance()) {
        AgentSession* session = &app->agentSession();
        connect(session, &AgentSession::signalAgentChanged, this, &ChatUnEvaluatedDialog::slotAgentChanged);
        connect(session, &AgentSession::signalAgentChanged, m_subjects, &ChatsessionSubjectModel::clearSubjects);
    }
}

ChatEvaluateDialog2* ChatUnEvaluatedDialog::evaluateDialog()
{
    if (!m_evaluateDialog)
        m_evaluateDialog = new ChatEvaluateDialog2(this, m_subjects);
    return m_evaluateDialog;
}

ChatUnEvaluatedDialog::~ChatUnEvaluatedDialog() = default;

void ChatUnEvaluatedDialog::setupUi()
{
    setDialogTitle(tr("unevaluated chatsessions"));
    resize(700, 371);
    m_ignoreAllButton = new QPushButton(pictureIcon(QStringLiteral(":/login/delete")), tr("ignore all"));
    m_ignoreAllButton->setFlat(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_ignoreAllButton);
    buttonRow->addStretch();

    m_table = new QTableWidget(0, ColumnCount);
    m_table->setHorizontalHeaderLabels({tr("fulljid"), tr("nickname"), tr("message"), tr("msg count"), tr("time"),
                                        tr("client"), tr("chatsessionid"), tr("actions")});
    m_table->setColumnHidden(FullJidColumn, true);
    m_table->setColumnHidden(ChatSessionIdColumn, true);
    // Rows keep their arrival order until the agent sorts by a column.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // The rows fit their contents while the agent looks at them (see showEvent).
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kHorizontalBar));
    m_table->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kVerticalBar));

    dialogLayout()->addLayout(buttonRow);
    dialogLayout()->addWidget(m_table);
}

int ChatUnEvaluatedDialog::rowCount() const
{
    return m_table->rowCount();
}

QTableWidget* ChatUnEvaluatedDialog::table() const
{
    writeKeptMessages();
    return m_table;
}

void ChatUnEvaluatedDialog::writeMessage(QTableWidgetItem* first, const QString& msgbody, int more,
                                         const QString& time, const QString& sessionid) const
{
    // The row's cells are taken before any of them changes: in a table sorted by a column,
    // the row moves as its sorted cell changes, and its cells with it.
    const int row = first->row();
    QTableWidgetItem* message = m_table->item(row, MessageColumn);
    QTableWidgetItem* count = m_table->item(row, MessageCountColumn);
    QTableWidgetItem* timeItem = m_table->item(row, TimeColumn);
    QTableWidgetItem* session = m_table->item(row, ChatSessionIdColumn);
    const int messages = count->text().toInt() + more;
    setOutsideCell(message, msgbody);
    count->setText(QString::number(messages));
    timeItem->setText(time);
    session->setText(sessionid);
}

void ChatUnEvaluatedDialog::writeKeptMessages() const
{
    if (m_kept.isEmpty())
        return;
    const QHash<QString, KeptMessage> kept = std::exchange(m_kept, {});
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (QTableWidgetItem* first = m_visitors.value(it.key()))
            writeMessage(first, it->msgbody, it->count, timeString(it->time), it->sessionid);
    }
}

QString ChatUnEvaluatedDialog::text(int row, int column) const
{
    // A cell of outside text gives what it keeps, not what it shows.
    const QTableWidgetItem* item = m_table->item(row, column);
    if (!item)
        return QString();
    const QVariant whole = item->data(Qt::UserRole);
    return whole.isValid() ? whole.toString() : item->text();
}

// The hub's join, close, leave, rating and monitoring notices are no visitor's words.
bool ChatUnEvaluatedDialog::isSystemNotice(velmora::MessageKind kind)
{
    using velmora::MessageKind;
    switch (kind) {
    case MessageKind::Join:
    case MessageKind::WebJoin:
    case MessageKind::Close:
    case MessageKind::Leave:
    case MessageKind::Rated:
    case MessageKind::Whisper:
        return true;
    case MessageKind::Ordinary:
    case MessageKind::AutoClose:
    case MessageKind::AlreadyRated:
        break;
    }
    return false;
}

void ChatUnEvaluatedDialog::emitCount()
{
    emit signalUnevaluatedCount(QString::number(m_table->rowCount()));
}

void ChatUnEvaluatedDialog::slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid,
                                                      const QString& nickname, const QString& msgbody,
                                                      velmora::MessageKind kind)
{
    if (fulljid.isEmpty() || msgbody.isEmpty() || isSystemNotice(kind))
        return;
    if (QTableWidgetItem* first = m_visitors.value(fulljid)) {
        if (isVisible()) {
            writeMessage(first, msgbody, 1, currentTimeString(), sessionid);
            return;
        }
        // Hidden: kept until the table is shown.
        KeptMessage& kept = m_kept[fulljid];
        kept.msgbody = msgbody;
        ++kept.count;
        kept.time = currentSecond();
        kept.sessionid = sessionid;
        return;
    }
    SortingPause pause(m_table);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    const QStringList cells = {
        fulljid, QString(), QString(), QStringLiteral("1"), currentTimeString(), jidResourcePart(fulljid), sessionid};
    for (int column = 0; column < cells.size(); ++column)
        m_table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    setOutsideCell(m_table->item(row, NicknameColumn), nickname);
    setOutsideCell(m_table->item(row, MessageColumn), msgbody);

    if (isVisible())
        makeActions(row, fulljid);
    m_visitors.insert(fulljid, m_table->item(row, FullJidColumn));
    emitCount();
}

void ChatUnEvaluatedDialog::makeActions(int row, const QString& fulljid)
{
    auto* actions = new QWidget;
    auto* actionsLayout = new QHBoxLayout(actions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    auto* evaluate = new QPushButton(m_evaluateText);
    auto* ignore = new QPushButton(m_ignoreText);
    for (QPushButton* button : {evaluate, ignore}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        actionsLayout->addWidget(button);
        m_buttons.insert(button, fulljid);
    }
    connect(evaluate, &QPushButton::clicked, this, &ChatUnEvaluatedDialog::slotEvaluateButtonClicked);
    connect(ignore, &QPushButton::clicked, this, &ChatUnEvaluatedDialog::slotIgnoreButtonClicked);
    m_table->setCellWidget(row, ActionsColumn, actions);
}

void ChatUnEvaluatedDialog::showEvent(QShowEvent* event)
{
    ChatDialogWidget::showEvent(event);
    writeKeptMessages();
    // Rows fit their contents only while shown: a hidden table would measure every cell of every
    // row again at each visitor message.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (!m_table->cellWidget(row, ActionsColumn))
            makeActions(row, m_table->item(row, FullJidColumn)->text());
}

void ChatUnEvaluatedDialog::hideEvent(QHideEvent* event)
{
    ChatDialogWidget::hideEvent(event);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_buttons.clear();
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->removeCellWidget(row, ActionsColumn);
}

// The server confirmed an evaluation: the row goes when it is that visitor's and that session's
// (the visitor pane names the visitor by the user name alone).
void ChatUnEvaluatedDialog::slotChatSessionEvaluate(const QString& chasessionid, const QString& userjid)
{
    writeKeptMessages(); // the rows' sessions as they are now
    for (auto it = m_visitors.cbegin(); it != m_visitors.cend(); ++it) {
        const QString& fulljid = it.key();
        const bool sameVisitor = userjid == fulljid || userjid == jidBare(fulljid) || userjid == jidUserPart(fulljid);
        if (sameVisitor && text(it.value()->row(), ChatSessionIdColumn) == chasessionid) {
            removeVisitor(fulljid);
            emitCount();
            return;
        }
    }
}

bool ChatUnEvaluatedDialog::removeVisitor(const QString& fulljid)
{
    QTableWidgetItem* first = m_visitors.take(fulljid);
    m_kept.remove(fulljid);
    if (!first)
        return false;
    for (auto it = m_buttons.begin(); it != m_buttons.end();)
        it = it.value() == fulljid ? m_buttons.erase(it) : std::next(it);
    m_table->removeRow(first->row());
    return true;
}

void ChatUnEvaluatedDialog::clearRows()
{
    m_visitors.clear();
    m_kept.clear();
    m_buttons.clear();
    m_table->setRowCount(0);
}

void ChatUnEvaluatedDialog::slotItemPressed(QTableWidgetItem* item)
{
    if (item)
        m_table->selectRow(item->row());
}

void ChatUnEvaluatedDialog::slotIgnoreAllButtonClicked()
{
    confirmPrompt(this, m_promotionText, m_ignoreAllText, [this] {
        clearRows();
        emit signalUnevaluatedCount(QStringLiteral("0"));
    });
}

void ChatUnEvaluatedDialog::slotIgnoreButtonClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    const QString fulljid = m_buttons.value(button);
    if (fulljid.isEmpty())
        return;
    // The visitor is looked up again when the agent answers: the row may have gone meanwhile.
    confirmPrompt(this, m_promotionText, m_ignoreOneText, [this, fulljid] {
        if (removeVisitor(fulljid))
            emitCount();
    });
}

void ChatUnEvaluatedDialog::slotEvaluateButtonClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    QTableWidgetItem* first = m_visitors.value(m_buttons.value(button));
    if (!first)
        return;
    const int row = first->row();
    m_table->selectRow(row);
    evaluateDialog()->openForSession(text(row, ChatSessionIdColumn), first->text(), text(row, NicknameColumn));
}

void ChatUnEvaluatedDialog::slotAgentChanged()
{
    const bool hadRows = m_table->rowCount() > 0;
    clearRows();
    if (hadRows)
        emitCount();
}
