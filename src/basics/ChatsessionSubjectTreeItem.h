#pragma once

#include <QStandardItem>
#include <QString>

// One chat-session subject of a subject tree: its text, its id and its parent's id ("0" at the
// top level), both as text.
class ChatsessionSubjectTreeItem : public QStandardItem {
public:
    enum Role { SubjectIdRole = Qt::UserRole + 2, SubjectParentIdRole = Qt::UserRole + 3 };

    explicit ChatsessionSubjectTreeItem(const QString& text);
    ChatsessionSubjectTreeItem(const QString& id, const QString& parentid, const QString& text);

    QString subjectId() const { return data(SubjectIdRole).toString(); }
    QString parentId() const { return data(SubjectParentIdRole).toString(); }
};
