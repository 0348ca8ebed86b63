/*
 * Passes the parent to QWidget and creates no child widgets.
 */
#include "ChatKnowledgeBaseWidget.h"

ChatKnowledgeBaseWidget::ChatKnowledgeBaseWidget(QWidget* parent) : QWidget(parent) { }
