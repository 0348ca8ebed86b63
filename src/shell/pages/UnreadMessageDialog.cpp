/*
 * Passes the parent to BaseDialogWidget and creates no contents itself.
 */
#include "UnreadMessageDialog.h"

UnreadMessageDialog::UnreadMessageDialog(QWidget* parent) : BaseDialogWidget(parent) { }
