#pragma once

#include "shell/BaseDialogWidget.h"

// The change-password dialog, in its first-login form when the platform asks an agent
// to replace the first password.
// The settings dialog's issue builds its contents; until then it offers the operation
// the main window uses and shows nothing.
class SettingsChangePasswordDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit SettingsChangePasswordDialog(QWidget* parent = nullptr);

    // Shows the dialog in its first-login form.
    void showForFirstLogin() { }
};
