/*
 * Keeps a tree of items and a hash from subject id to item in step. Additions pass through append,
 * which fills both; removals clear the hash before the rows, because the model owns the items and
 * the hash holds plain pointers that would dangle. The hash also finds parents and rejects ids
 * that are already present.
 */
#include "basics/ChatsessionSubjectModel.h"

#include "basics/ChatsessionSubjectTreeItem.h"

ChatsessionSubjectModel::ChatsessionSubjectModel(QObject* parent) : QStandardItemModel(parent) { }

bool ChatsessionSubjectModel::addReported(const QString& id, const QString& parentid, const QString& content)
{
    if (id.isEmpty() || parentid.isEmpty() || content.isEmpty() || m_index.contains(id))
        return false;
    QStandardItem* parent = nullptr;
    // Any parent id beginning with 0 means the top level, so "0" and "012" are treated alike and
    // are not looked up.
    if (parentid.startsWith(QLatin1Char('0')))
        parent = invisibleRootItem();
    else
        parent = m_index.value(parentid);
    // A parent has to be reported before its children; a child that comes first is dropped, not
    // kept for later.
    if (!parent)
        return false;
    append(parent, id, parentid, content);
    return true;
}

void ChatsessionSubjectModel::addCreated(const QString& parentid, const QString& id, const QString& subject)
{
    if (m_index.contains(id))
        return;
    QStandardItem* parent = m_index.value(parentid);
    // The given parent id is stored even when the item lands at the top level for want of that
    // parent.
    append(parent ? parent : invisibleRootItem(), id, parentid, subject);
}

void ChatsessionSubjectModel::clearSubjects()
{
    m_index.clear();
    // Removes the rows only, where QStandardItemModel::clear would also drop the header items.
    removeRows(0, rowCount());
}

void ChatsessionSubjectModel::updateSubject(const QString& id, const QString& subject)
{
    if (ChatsessionSubjectTreeItem* item = m_index.value(id))
        item->setText(subject);
}

void ChatsessionSubjectModel::deleteSubject(const QString& id)
{
    ChatsessionSubjectTreeItem* item = m_index.value(id);
    if (!item)
        return;
    // Removed from where it stands, also a subject added under a parent that was unknown.
    QStandardItem* parent = item->parent() ? item->parent() : invisibleRootItem();
    // Must come before removeRow, which deletes the item and its descendants while forget still
    // has to read them.
    forget(item);
    parent->removeRow(item->row());
}

void ChatsessionSubjectModel::append(QStandardItem* parent, const QString& id, const QString& parentid,
                                     const QString& text)
{
    auto* item = new ChatsessionSubjectTreeItem(id, parentid, text);
    parent->appendRow(item);
    m_index.insert(id, item);
}

void ChatsessionSubjectModel::forget(QStandardItem* item)
{
    for (int row = 0; row < item->rowCount(); ++row)
        forget(item->child(row));
    const QString id = item->data(ChatsessionSubjectTreeItem::SubjectIdRole).toString();
    // Removes the entry only if it points to this very item, so an entry held by another item with
    // the same id survives.
    if (m_index.value(id) == item)
        m_index.remove(id);
}
