/*
 * Hands the base tab widget two task-list names, undone first, then done.
 */
#include "collab/ChatCooperatorTaskTabWidget.h"

ChatCooperatorTaskTabWidget::ChatCooperatorTaskTabWidget(QWidget* parent)
    : CooperTaskTabWidget(QStringLiteral("cooperationtaskundone"), QStringLiteral("cooperationtaskdone"), parent)
{
}
