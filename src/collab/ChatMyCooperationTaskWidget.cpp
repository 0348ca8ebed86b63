/*
 * Hands a newly made tab widget to the shared base class.
 */
#include "collab/ChatMyCooperationTaskWidget.h"

#include "collab/ChatMyCooperationTaskTabWidget.h"

ChatMyCooperationTaskWidget::ChatMyCooperationTaskWidget(QWidget* parent)
    : CooperTaskSideWidget(new ChatMyCooperationTaskTabWidget, parent)
{
}
