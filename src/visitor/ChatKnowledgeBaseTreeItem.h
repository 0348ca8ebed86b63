#pragma once

#include "visitor/KnowledgeItemRole.h"

#include <QStandardItem>
#include <QString>

// One entry of a knowledge tree: a category, a child category or an answer (only its place in
// the tree tells them apart). Human entries show their title followed by their content, which
// the search matches; robot entries have no display text and no html.
class ChatKnowledgeBaseTreeItem : public QStandardItem {
public:
    ChatKnowledgeBaseTreeItem();

    void setId(const QString& id) { setData(id, KnowledgeIdRole); }
    QString id() const { return data(KnowledgeIdRole).toString(); }
    void setParentId(const QString& parentid) { setData(parentid, KnowledgeParentIdRole); }
    QString parentId() const { return data(KnowledgeParentIdRole).toString(); }
    void setTitle(const QString& title) { setData(title, KnowledgeTitleRole); }
    QString title() const { return data(KnowledgeTitleRole).toString(); }
    void setContent(const QString& content) { setData(content, KnowledgeContentRole); }
    QString content() const { return data(KnowledgeContentRole).toString(); }
    void setHtml(const QString& html) { setData(html, KnowledgeHtmlRole); }
    QString html() const { return data(KnowledgeHtmlRole).toString(); }

    // Title, content and html of a human entry, with the display text title + content.
    void setHumanTexts(const QString& title, const QString& content, const QString& html);
    // Title and content of a robot entry (no display text, no html).
    void setRobotTexts(const QString& title, const QString& content);
};
