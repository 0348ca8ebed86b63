/*
 * Holds the chosen entries both as model rows for a view and as a sorted map from key to row,
 * which detects duplicates; adding, removing and clearing change the two together.
 */
#include "collab/InternalSelection.h"

#include "collab/ChatInternalMucItem.h"

#include <QStandardItemModel>

InternalSelection::InternalSelection(QObject* modelParent) : m_model(new QStandardItemModel(modelParent)) { }

void InternalSelection::add(const QString& key, const QString& name)
{
    if (ChatInternalMucItem* row = m_rows.value(key)) {
        row->setItemData34(key);
        row->setItemData35(name);
        return;
    }
    auto* row = new ChatInternalMucItem;
    row->setItemData34(key);
    row->setItemData35(name);
    m_model->insertRow(0, row);
    m_rows.insert(key, row);
}

void InternalSelection::remove(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The key is read first, because removing the row deletes the item that holds it.
    const QString key = index.data(ChatInternalMucItem::MucJidRole).toString();
    m_rows.remove(key);
    m_model->removeRow(index.row());
}

void InternalSelection::clear()
{
    m_rows.clear();
    m_model->clear();
}
