#pragma once

#include <QHash>
#include <QStandardItemModel>
#include <QString>

class ChatsessionSubjectTreeItem;

// A copy of the workgroup's tree of chat-session subjects, built from the server's subject
// replies and the settings' relayed changes, with the index from subject id to its item.
class ChatsessionSubjectModel : public QStandardItemModel {
    Q_OBJECT

public:
    explicit ChatsessionSubjectModel(QObject* parent = nullptr);

    // A subject the server reported: top level when the parent id begins with "0", otherwise
    // under its parent; dropped when a value is empty, the parent is unknown or the id is
    // already in the tree (every view receives every reply). True when added.
    bool addReported(const QString& id, const QString& parentid, const QString& content);
    // A subject the agent added: under its parent, or at the top level when the parent is unknown;
    // nothing when the id is already in the tree.
    void addCreated(const QString& parentid, const QString& id, const QString& subject);
    void updateSubject(const QString& id, const QString& subject);
    // Removes the subject and its descendants (from the index too).
    void deleteSubject(const QString& id);
    // Empties the tree (another agent logged in).
    void clearSubjects();

    ChatsessionSubjectTreeItem* subjectItem(const QString& id) const { return m_index.value(id); }

private:
    void append(QStandardItem* parent, const QString& id, const QString& parentid, const QString& text);
    void forget(QStandardItem* item);

    QHash<QString, ChatsessionSubjectTreeItem*> m_index;
};
