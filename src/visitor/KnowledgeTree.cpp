/*
 * Turns a flat stream of entries into a tree of rows. addQueryResult() makes an item and place()
 * sends it one of three ways: into m_waitingForParent while its parent is unknown, straight below
 * a parent that is itself hidden, or into m_placePending, which flush() empties into the model on
 * the next turn of the event loop. itemsById lists an item from its arrival, wherever it is, so
 * operations that need real model rows call flush() first. Pending and waiting items are not yet
 * owned by the model and must be deleted here.
 */
#include "visitor/KnowledgeTree.h"

#include "visitor/CUWSortFilterProxyModel.h"
#include "visitor/ChatKnowledgeBaseTreeItem.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace {
const QString kTopLevel = QStringLiteral("0");
}

KnowledgeTree::KnowledgeTree(Kind kind, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_model(new QStandardItemModel(0, 1, this))
    , m_view(new ChatKnowledgeBaseTreeView)
{
    // Only a human tree gets a proxy; elsewhere a null m_proxy means that the view's indexes are
    // already those of the model.
    if (kind == Kind::Human) {
        m_proxy = new CUWSortFilterProxyModel(this);
        m_proxy->setSourceModel(m_model);
        m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
        m_view->setModel(m_proxy);
        m_searchBox = new QLineEdit;
        m_searchBox->setPlaceholderText(tr("search knowledgebase"));
        m_searchBox->setMaximumWidth(400);
    } else {
        m_view->setModel(m_model);
    }
    // A single shot of 0 ms fires when control is back in the event loop, so entries that arrive
    // within one turn pile up and are placed together.
    m_placeTimer.setSingleShot(true);
    m_placeTimer.setInterval(0);
    connect(&m_placeTimer, &QTimer::timeout, this, &KnowledgeTree::flush);
}

KnowledgeTree::~KnowledgeTree()
{
    // A pending item is not attached to its parent yet, so deleting each by itself frees nothing
    // twice; children it has adopted go with it. Rows in the model are freed by the model.
    for (const auto& pending : qAsConst(m_placePending))
        delete pending.second;
    for (const QList<ChatKnowledgeBaseTreeItem*>& waiting : qAsConst(m_waitingForParent))
        qDeleteAll(waiting);
}

ChatKnowledgeBaseTreeItem* KnowledgeTree::newEntry(const QString& parentid, const QString& id, const QString& title,
                                                   const QString& content, const QString& html) const
{
    auto* entry = new ChatKnowledgeBaseTreeItem;
    entry->setId(id);
    entry->setParentId(parentid);
    if (m_kind == Kind::Human)
        entry->setHumanTexts(title, content, html);
    else
        entry->setRobotTexts(title, content);
    return entry;
}

bool KnowledgeTree::addQueryResult(const QString& parentid, const QString& id, const QString& title,
                                   const QString& content, const QString& html)
{
    if (itemsById.contains(id))
        return false;
    ChatKnowledgeBaseTreeItem* entry = newEntry(parentid, id, title, content, html);
    // The children go below the entry before it is placed, so that insertRows() brings them in
    // with it.
    adoptWaitingChildren(entry);
    place(entry);
    // Indexed before the query goes out, so that a child arriving afterwards finds its parent.
    itemsById.insert(id, entry);
    KnowledgeQueryLedger::of(m_kind).queryChildren(id);
    return true;
}

ChatKnowledgeBaseTreeItem* KnowledgeTree::insertConfirmed(const QString& parentid, const QString& id,
                                                          const QString& title, const QString& content,
                                                          const QString& html)
{
    // The parent may still be pending, and the new row has to come after siblings that arrived
    // earlier.
    flush();
    ChatKnowledgeBaseTreeItem* parent = itemsById.value(parentid);
    if (itemsById.contains(id) || (parentid != kTopLevel && !isShown(parent)))
        return nullptr;
    ChatKnowledgeBaseTreeItem* entry = newEntry(parentid, id, title, content, html);
    if (parentid == kTopLevel) {
        m_model->appendRow(entry);
    } else {
        parent->appendRow(entry);
        m_view->expand(m_proxy ? m_proxy->mapFromSource(parent->index()) : parent->index());
    }
    itemsById.insert(id, entry);
    return entry;
}

void KnowledgeTree::place(ChatKnowledgeBaseTreeItem* item)
{
    const QString parentid = item->parentId();
    ChatKnowledgeBaseTreeItem* parent = nullptr;
    if (parentid != kTopLevel) {
        parent = itemsById.value(parentid);
        if (!parent) {
            m_waitingForParent[parentid].append(item);
            return;
        }
        // A pending parent enters the model in the next flush(), ahead of this item in the list,
        // so its child may queue as well. Other parents outside the model are waiting themselves
        // or hang below such an item.
        if (!isShown(parent) && !m_pendingItems.contains(parent)) {
            // Below a hidden entry: it stays hidden with it.
            parent->appendRow(item);
            return;
        }
    }
    m_placePending.append(qMakePair(static_cast<QStandardItem*>(parent), item));
    m_pendingItems.insert(item);
    schedule();
}

void KnowledgeTree::adoptWaitingChildren(ChatKnowledgeBaseTreeItem* parent)
{
    // take() also drops the list, so ownership of the children passes to the parent item, in
    // arrival order.
    const QList<ChatKnowledgeBaseTreeItem*> waiting = m_waitingForParent.take(parent->id());
    for (ChatKnowledgeBaseTreeItem* child : waiting)
        parent->appendRow(child);
}

void KnowledgeTree::schedule()
{
    if (!m_placeTimer.isActive())
        m_placeTimer.start();
}

void KnowledgeTree::flush()
{
    m_placeTimer.stop();
    if (m_placePending.isEmpty())
        return;
    // The lists are emptied before the model changes, so whatever the insertions set off does not
    // meet these items again.
    const auto pending = std::move(m_placePending);
    m_placePending.clear();
    m_pendingItems.clear();
    QList<QStandardItem*> parents; // rows that got children: each is shown expanded
    // Joins neighbours with the same parent: the parents A, A, B, A give three insertions, of two,
    // one and one row. Joining only neighbours keeps the arrival order, and with it a pending
    // parent ahead of its children.
    for (int first = 0; first < pending.size();) {
        QStandardItem* parent = pending[first].first;
        QList<QStandardItem*> run;
        int next = first;
        for (; next < pending.size() && pending[next].first == parent; ++next)
            run << pending[next].second;
        insertRows(parent ? parent : m_model->invisibleRootItem(), run);
        if (parent)
            parents << parent;
        // A row may have gathered children while it was hidden; it then counts as a parent too.
        for (QStandardItem* item : run)
            if (item->hasChildren())
                parents << item;
        first = next;
    }
    if (m_kind == Kind::Robot) {
        for (QStandardItem* parent : qAsConst(parents))
            m_view->expand(parent->index());
        return;
    }
    // Every row of a human tree is shown expanded: each row that got children is expanded.
    for (QStandardItem* parent : qAsConst(parents))
        m_view->expand(m_proxy->mapFromSource(parent->index()));
}

void KnowledgeTree::insertRows(QStandardItem* parent, const QList<QStandardItem*>& rows)
{
    // Rows go into the model without children, which follow as rows of their own: the model
    // gives an index to every row inserted that way (not so to the children of a row inserted
    // with them).
    QList<QList<QStandardItem*>> children;
    for (QStandardItem* row : rows) {
        QList<QStandardItem*> taken;
        // takeRow() hands over the items without deleting them. The model has one column, so
        // value(0) is the whole row.
        while (row->rowCount() > 0)
            taken << row->takeRow(0).value(0);
        children << taken;
    }
    parent->appendRows(rows);
    // The rows are in the model by now, so their children can be appended below them, level by
    // level.
    for (int i = 0; i < rows.size(); ++i)
        if (!children[i].isEmpty())
            insertRows(rows[i], children[i]);
}

// Tells whether the item is in the model, not whether it is visible: a row that the search filters
// out still counts as shown.
bool KnowledgeTree::isShown(const ChatKnowledgeBaseTreeItem* item) const
{
    return item && item->model() == m_model;
}

ChatKnowledgeBaseTreeItem* KnowledgeTree::itemAt(const QModelIndex& viewIndex) const
{
    if (!viewIndex.isValid())
        return nullptr;
    const QModelIndex source = m_proxy ? m_proxy->mapToSource(viewIndex) : viewIndex;
    // The cast relies on this class putting only ChatKnowledgeBaseTreeItem objects into the model.
    return static_cast<ChatKnowledgeBaseTreeItem*>(m_model->itemFromIndex(source));
}

void KnowledgeTree::setTexts(const QString& id, const QString& title, const QString& content, const QString& html)
{
    ChatKnowledgeBaseTreeItem* entry = itemsById.value(id);
    if (!entry)
        return;
    if (m_kind == Kind::Human)
        entry->setHumanTexts(title, content, html);
    else
        entry->setRobotTexts(title, content);
}

// Takes the item and its descendants out of the index only; deleting them is left to the caller.
void KnowledgeTree::forget(ChatKnowledgeBaseTreeItem* item)
{
    for (int row = 0; row < item->rowCount(); ++row)
        forget(static_cast<ChatKnowledgeBaseTreeItem*>(item->child(row)));
    itemsById.remove(item->id());
    // What waited for this entry stays waiting (its parent is gone again).
}

void KnowledgeTree::remove(const QString& id)
{
    // Afterwards the entry cannot be in m_placePending, which would otherwise keep a pointer to a
    // deleted item.
    flush();
    ChatKnowledgeBaseTreeItem* entry = itemsById.value(id);
    if (!entry)
        return;
    // The ids are read from the items, so this has to come before the rows are deleted.
    forget(entry);
    // A null parent() means a top-level row or an item still waiting for its parent; the model
    // tells the two apart. removeRow() deletes the item with its subtree.
    if (QStandardItem* parent = entry->parent()) {
        parent->removeRow(entry->row());
    } else if (entry->model() == m_model) {
        m_model->removeRow(entry->row());
    } else {
        QList<ChatKnowledgeBaseTreeItem*>& waiting = m_waitingForParent[entry->parentId()];
        waiting.removeOne(entry);
        if (waiting.isEmpty())
            m_waitingForParent.remove(entry->parentId());
        delete entry;
    }
}

void KnowledgeTree::clear()
{
    m_placeTimer.stop();
    for (const auto& pending : qAsConst(m_placePending))
        delete pending.second;
    m_placePending.clear();
    m_pendingItems.clear();
    itemsById.clear();
    for (const QList<ChatKnowledgeBaseTreeItem*>& waiting : qAsConst(m_waitingForParent))
        qDeleteAll(waiting);
    m_waitingForParent.clear();
    m_model->removeRows(0, m_model->rowCount());
}

void KnowledgeTree::reload()
{
    // Emptied first, because an id that the tree still held would be ignored when the answers come
    // again.
    clear();
    KnowledgeQueryLedger::of(m_kind).reload();
}

void KnowledgeTree::search(const QString& text)
{
    if (!m_proxy)
        return;
    flush();
    m_proxy->setFilterText(text);
    // Rows that the filter took out lose their expanded state in the view, so the tree is expanded
    // after each change of the text.
    m_view->expandAll();
}

void KnowledgeTree::expandNow()
{
    flush();
}
