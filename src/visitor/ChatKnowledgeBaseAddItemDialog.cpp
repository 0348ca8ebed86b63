/*
 * Gives the shared add dialog its texts and options for an answer.
 */
#include "visitor/ChatKnowledgeBaseAddItemDialog.h"

ChatKnowledgeBaseAddItemDialog::ChatKnowledgeBaseAddItemDialog(QWidget* parent)
    : KnowledgeAddDialog(parent, {QSize(700, 600), true, false}, tr("knowledge base addcontent"), tr("content:"))
{
}
