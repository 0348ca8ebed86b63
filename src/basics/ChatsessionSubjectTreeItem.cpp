/*
 * Keeps both ids as item data under their own roles, so code holding only a QStandardItem or an
 * index can read them.
 */
#include "basics/ChatsessionSubjectTreeItem.h"

ChatsessionSubjectTreeItem::ChatsessionSubjectTreeItem(const QString& text) : QStandardItem(text)
{
    setEditable(false);
}

ChatsessionSubjectTreeItem::ChatsessionSubjectTreeItem(const QString& id, const QString& parentid, const QString& text)
    : ChatsessionSubjectTreeItem(text)
{
    setData(id, SubjectIdRole);
    setData(parentid, SubjectParentIdRole);
}
