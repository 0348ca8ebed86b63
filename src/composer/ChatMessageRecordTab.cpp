/*
 * Drives one query-and-browse cycle for a visitor. startQuery() empties the table and sends the
 * query, addRow() takes the answers as they arrive, and a click makes one key current and requests
 * its first page and count. The page buttons then move m_pager and ask again from its new index.
 * Rows and counts are not paired with their requests: m_userjid and m_selectedKey decide whether a
 * late one is taken, so both are set before anything is sent.
 */
#include "composer/ChatMessageRecordTab.h"

#include "composer/ChatMsgRecordsWidget.h"
#include "storage/Jid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

ChatMessageRecordTab::ChatMessageRecordTab(QWidget* parent, const QStringList& headers, int keyColumn,
                                           const QString& pagerTemplate)
    : QWidget(parent)
    , m_model(std::make_unique<QStandardItemModel>())
    , m_keyColumn(keyColumn)
    , m_pagerTemplate(pagerTemplate)
{
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(1);
    splitter->setLineWidth(1);
    row->addWidget(splitter);

    m_model->setHorizontalHeaderLabels(headers);
    m_table = new QTableView(splitter);
    m_table->setModel(m_model.get());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setMinimumWidth(150);
    m_table->setColumnWidth(0, 200);
    fitColumns();
    splitter->addWidget(m_table);

    auto* right = new QWidget(splitter);
    auto* column = new QVBoxLayout(right);
    m_browser = new ChatMsgRecordsWidget(right);
    m_browser->setMinimumWidth(500);
    column->addWidget(m_browser);
    m_pagerLabel = new QLabel(right);
    m_pagerLabel->setTextFormat(Qt::PlainText);
    column->addWidget(m_pagerLabel);
    auto* buttons = new QHBoxLayout;
    m_firstPageButton = new QPushButton(tr("第一页"), right);
    m_previousPageButton = new QPushButton(tr("前一页"), right);
    m_nextPageButton = new QPushButton(tr("下一页"), right);
    for (QPushButton* button : {m_firstPageButton, m_previousPageButton, m_nextPageButton}) {
        button->setFlat(true);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    splitter->addWidget(right);
    updatePager();

    connect(m_table, &QTableView::clicked, this, &ChatMessageRecordTab::slotAgentTableViewClicked);
    connect(m_firstPageButton, &QPushButton::clicked, this, &ChatMessageRecordTab::slotFirstPageButtonClicked);
    connect(m_previousPageButton, &QPushButton::clicked, this, &ChatMessageRecordTab::slotPreviousPageButtonClicked);
    connect(m_nextPageButton, &QPushButton::clicked, this, &ChatMessageRecordTab::slotNexPageButtonClicked);
}

// Defined here, where QStandardItemModel is a complete type, as the unique_ptr member needs to
// delete it.
ChatMessageRecordTab::~ChatMessageRecordTab() = default;

void ChatMessageRecordTab::startQuery(const QString& userjid)
{
    // Removing the rows keeps the header labels, which clear() would drop.
    m_model->removeRows(0, m_model->rowCount());
    // The same visitor asked again keeps the chosen key, the pager and the shown records; only the
    // table is refilled.
    if (userjid != m_userjid) {
        // Another visitor's records leave the tab (its pager would page them under this one).
        m_userjid = userjid;
        m_selectedKey.clear();
        m_pager.stop();
        showRecordsOf(QString());
        updatePager();
    }
    sendQuery(userjid);
}

// Before the first query m_userjid is empty and no reply matches. After a query for "a@h/web", a
// reply naming "a@h" or "a@h/web" does.
bool ChatMessageRecordTab::isOwnVisitor(const QString& userjid) const
{
    // The server may answer with the bare JID of the visitor it was asked about.
    return !m_userjid.isEmpty() && (userjid == m_userjid || jidBare(userjid) == jidBare(m_userjid));
}

void ChatMessageRecordTab::addRow(const QString& userjid, const QStringList& cells)
{
    if (!isOwnVisitor(userjid) ||
        !m_model->findItems(cells.value(m_keyColumn), Qt::MatchExactly, m_keyColumn).isEmpty())
        return;
    QList<QStandardItem*> items;
    for (const QString& cell : cells)
        items << new QStandardItem(cell);
    // The model takes the items over. It does not sort them in: a new row stands last until the
    // table is sorted again.
    m_model->appendRow(items);
    fitColumns();
}

void ChatMessageRecordTab::fitColumns()
{
    QHeaderView* header = m_table->horizontalHeader();
    int width = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int fitted = header->sectionSizeHint(column);
        // Each row is measured, also those scrolled out of view; the extra pixel leaves room for
        // the grid line.
        for (int row = 0; row < m_model->rowCount(); ++row)
            fitted = qMax(fitted, m_table->sizeHintForIndex(m_model->index(row, column)).width() + 1);
        m_table->setColumnWidth(column, column == 0 ? qMax(200, fitted) : fitted);
        width += m_table->columnWidth(column);
    }
    // Room for the scroll bar is counted even while it is hidden. With columns of 200 and 180, a
    // row header of 20, a frame of 1 and a scroll bar of 16, the minimum is 380 + 20 + 2 + 16 =
    // 418.
    width += m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth() +
        m_table->verticalScrollBar()->sizeHint().width();
    m_table->setMinimumWidth(qMax(150, width));
}

void ChatMessageRecordTab::slotAgentTableViewClicked(QModelIndex index)
{
    // The row as the table shows it now (sorting reorders the model itself).
    const QStandardItem* key = index.isValid() ? m_model->item(index.row(), m_keyColumn) : nullptr;
    if (!key)
        return;
    m_selectedKey = key->text();
    // The pager starts before fromIndex() is read, and takeCount() ignores counts while it is not
    // started. Clicking the chosen row again goes back to its first page.
    m_pager.start();
    showRecordsOf(m_selectedKey);
    sendRecordsRequest(m_selectedKey, m_pager.fromIndex());
    sendCountRequest(m_selectedKey);
    updatePager();
}

void ChatMessageRecordTab::takeCount(const QString& userjid, const QString& key, const QString& count)
{
    // After a quick click on A and then B, the count for A arrives with key A while B is chosen,
    // and is dropped.
    if (!m_pager.isStarted() || key != m_selectedKey || !isOwnVisitor(userjid))
        return;
    m_pager.setCount(count);
    updatePager();
}

// The caller has already moved the pager. The count is not asked for again; the one from the click
// stays in use.
void ChatMessageRecordTab::askForPage()
{
    m_browser->resetPage();
    sendRecordsRequest(m_selectedKey, m_pager.fromIndex());
    updatePager();
}

void ChatMessageRecordTab::slotFirstPageButtonClicked()
{
    // The slot is public, so the check also covers calls that do not come from an enabled button.
    if (!m_pager.canGoFirst())
        return;
    m_pager.firstPage();
    askForPage();
}

void ChatMessageRecordTab::slotPreviousPageButtonClicked()
{
    if (!m_pager.canGoOlder())
        return;
    m_pager.olderPage();
    askForPage();
}

void ChatMessageRecordTab::slotNexPageButtonClicked()
{
    if (!m_pager.canGoNewer())
        return;
    m_pager.newerPage();
    askForPage();
}

void ChatMessageRecordTab::updatePager()
{
    m_pagerLabel->setText(m_pager.label(m_pagerTemplate));
    m_firstPageButton->setEnabled(m_pager.canGoFirst());
    m_previousPageButton->setEnabled(m_pager.canGoOlder());
    m_nextPageButton->setEnabled(m_pager.canGoNewer());
}
