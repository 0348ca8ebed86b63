/*
 * Gives the shared add dialog its texts and options for a top-level category.
 */
#include "visitor/ChatKnowledgeBaseAddCategoryDialog.h"

ChatKnowledgeBaseAddCategoryDialog::ChatKnowledgeBaseAddCategoryDialog(QWidget* parent)
    : KnowledgeAddDialog(parent, {QSize(300, 400), false, true}, tr("knowledge base addcategory"), tr("note:"))
{
}
