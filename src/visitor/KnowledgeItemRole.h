#pragma once

#include <Qt>

// The item-data roles of a knowledge tree item; each holds a text.
enum KnowledgeItemRole {
    KnowledgeIdRole = Qt::UserRole + 2, // 34: the server's id of the entry
    KnowledgeParentIdRole = Qt::UserRole + 3, // 35: the parent's id, "0" at the top level
    KnowledgeTitleRole = Qt::UserRole + 4, // 36
    KnowledgeContentRole = Qt::UserRole + 5, // 37: the answer as plain text
    KnowledgeHtmlRole = Qt::UserRole + 6, // 38: the answer as rich text (human entries only)
};
