#include "chat/ChatCurrentListModel.h"

ChatCurrentListModel::ChatCurrentListModel(QObject* parent) : QAbstractListModel(parent) { }

int ChatCurrentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChatCurrentListModel::data(const QModelIndex& index, int role) const
{
    const ChatCurrentRow* shown = index.isValid() ? rowAt(index.row()) : nullptr;
    return shown ? shown->data(role) : QVariant();
}

const ChatCurrentRow* ChatCurrentListModel::row(const QString& barejid) const
{
    const auto found = m_stored.constFind(barejid);
    return found == m_stored.cend() ? nullptr : m_rows[found.value()].get();
}

const ChatCurrentRow* ChatCurrentListModel::rowAt(int position) const
{
    if (position < 0 || position >= int(m_rows.size()))
        return nullptr;
    return m_rows[positionOf(position)].get();
}

QModelIndex ChatCurrentListModel::indexOf(const QString& barejid) const
{
    const auto found = m_stored.constFind(barejid);
    return found == m_stored.cend() ? QModelIndex() : index(positionOf(found.value()));
}

void ChatCurrentListModel::insert(const QString& barejid, const ChatCurrentRow& row)
{
    if (m_stored.contains(barejid))
        return;
    beginInsertRows(QModelIndex(), 0, 0);
    m_stored.insert(barejid, int(m_rows.size()));
    m_rows.push_back(std::make_unique<ChatCurrentRow>(row));
    m_keys.append(barejid);
    endInsertRows();
}

bool ChatCurrentListModel::change(const QString& barejid, const std::function<void(ChatCurrentRow&)>& change)
{
    const auto found = m_stored.constFind(barejid);
    if (found == m_stored.cend())
        return false;
    const int stored = found.value();
    change(*m_rows[stored]);
    const QModelIndex changed = index(positionOf(stored));
    emit dataChanged(changed, changed);
    return true;
}

bool ChatCurrentListModel::remove(const QString& barejid)
{
    const auto found = m_stored.constFind(barejid);
    if (found == m_stored.cend())
        return false;
    const int stored = found.value();
    const int position = positionOf(stored);
    beginRemoveRows(QModelIndex(), position, position);
    m_rows.erase(m_rows.begin() + stored);
    m_keys.remove(stored);
    m_stored.clear();
    for (int i = 0; i < m_keys.size(); ++i)
        m_stored.insert(m_keys.at(i), i);
    endRemoveRows();
    return true;
}

void ChatCurrentListModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    m_stored.clear();
    endResetModel();
}
