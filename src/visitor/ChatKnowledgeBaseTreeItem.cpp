/*
 * Fills an entry's data roles, with display text for human entries only.
 */
#include "visitor/ChatKnowledgeBaseTreeItem.h"

ChatKnowledgeBaseTreeItem::ChatKnowledgeBaseTreeItem()
{
    setEditable(false);
}

void ChatKnowledgeBaseTreeItem::setHumanTexts(const QString& title, const QString& content, const QString& html)
{
    // No separator is added: "Refund" and "7 days" show as "Refund7 days".
    setText(title + content);
    setTitle(title);
    setContent(content);
    setHtml(html);
}

void ChatKnowledgeBaseTreeItem::setRobotTexts(const QString& title, const QString& content)
{
    setTitle(title);
    setContent(content);
}
