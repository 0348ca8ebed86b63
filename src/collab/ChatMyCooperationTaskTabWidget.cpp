/*
 * Supplies the two list names to the shared base, undone before done.
 */
#include "collab/ChatMyCooperationTaskTabWidget.h"

ChatMyCooperationTaskTabWidget::ChatMyCooperationTaskTabWidget(QWidget* parent)
    : CooperTaskTabWidget(QStringLiteral("mycooperationtaskundone"), QStringLiteral("mycooperationtaskdone"), parent)
{
}
