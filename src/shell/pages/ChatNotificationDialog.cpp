/*
 * Leaves all construction to BaseDialogWidget and adds no contents.
 */
#include "ChatNotificationDialog.h"

ChatNotificationDialog::ChatNotificationDialog(QWidget* parent) : BaseDialogWidget(parent) { }
