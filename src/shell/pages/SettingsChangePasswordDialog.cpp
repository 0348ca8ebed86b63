/*
 * Leaves all construction to BaseDialogWidget and adds no input fields.
 */
#include "SettingsChangePasswordDialog.h"

SettingsChangePasswordDialog::SettingsChangePasswordDialog(QWidget* parent) : BaseDialogWidget(parent) { }
