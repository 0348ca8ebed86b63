/*
 * Gives the shared side widget a newly made cooperator tab widget to hold.
 */
#include "collab/ChatCooperatorTaskWidget.h"

#include "collab/ChatCooperatorTaskTabWidget.h"

ChatCooperatorTaskWidget::ChatCooperatorTaskWidget(QWidget* parent)
    : CooperTaskSideWidget(new ChatCooperatorTaskTabWidget, parent)
{
}
