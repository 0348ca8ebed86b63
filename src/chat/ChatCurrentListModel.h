#pragma once

#include "chat/ChatCurrentRow.h"

#include <QAbstractListModel>
#include <QHash>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

// The rows of the current chats, one per visitor, keyed by the visitor's bare JID (letter case
// kept). A new row goes to the top and rows never move otherwise. Every change of a row is one
// change of the model (one dataChanged), whatever it changes: a visitor's message, which sets
// the row's preview, time, counts and state together, is painted and filtered once.
class ChatCurrentListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ChatCurrentListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The visitor's row, or none (valid until the row is removed).
    const ChatCurrentRow* row(const QString& barejid) const;
    // The row shown at `position` (0: the top), or none.
    const ChatCurrentRow* rowAt(int position) const;
    QModelIndex indexOf(const QString& barejid) const;

    // A new row at the top (the visitor has none).
    void insert(const QString& barejid, const ChatCurrentRow& row);
    // Changes the visitor's row as `change` says, as one change of the model; false when the
    // visitor has no row.
    bool change(const QString& barejid, const std::function<void(ChatCurrentRow&)>& change);
    bool remove(const QString& barejid);
    void clear();

private:
    int positionOf(int stored) const { return int(m_rows.size()) - 1 - stored; }

    // Oldest first, so that a new row (at the top) moves no other row's place in the store. A
    // row stays where it is in memory until it is removed.
    std::vector<std::unique_ptr<ChatCurrentRow>> m_rows;
    QVector<QString> m_keys; // the bare JID of each stored row
    QHash<QString, int> m_stored; // bare JID -> place in m_rows
};
