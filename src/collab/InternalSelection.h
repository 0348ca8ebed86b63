#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class ChatInternalMucItem;
class QModelIndex;
class QObject;
class QStandardItemModel;

// The chosen entries of the dialogs that pick colleagues or workgroups: one row per key (an
// agent's JID or a workgroup name) with its shown name, the latest addition first; handed on
// in ascending order of key.
class InternalSelection {
public:
    explicit InternalSelection(QObject* modelParent);

    QStandardItemModel* model() const { return m_model; }
    // Adds a row for the key (first row), or names the row already there again.
    void add(const QString& key, const QString& name);
    // Removes the row at the index of the selected list (nothing when the index is invalid).
    void remove(const QModelIndex& index);
    void clear();
    // The chosen keys in ascending order (plain, letter-case-sensitive comparison).
    QStringList keys() const { return m_rows.keys(); }

private:
    QStandardItemModel* m_model;
    QMap<QString, ChatInternalMucItem*> m_rows;
};
