/*
 * Gives the shared add dialog its texts and options for a child category.
 */
#include "visitor/ChatKnowledgeBaseAddChildCategoryDialog.h"

ChatKnowledgeBaseAddChildCategoryDialog::ChatKnowledgeBaseAddChildCategoryDialog(QWidget* parent)
    : KnowledgeAddDialog(parent, {QSize(300, 400), false, false}, tr("knowledge base addchildcategory"), tr("note:"))
{
}
