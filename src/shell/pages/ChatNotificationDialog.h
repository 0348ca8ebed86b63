#pragma once

#include "shell/BaseDialogWidget.h"

// The pop-up for one received notice (an announcement from the workgroup), which the
// main window keeps and fills.
// The internal collaboration builds its contents; until then it offers the
// operations the main window uses and shows nothing.
class ChatNotificationDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatNotificationDialog(QWidget* parent = nullptr);

    // Fills the pop-up as an urgent or a common notice, shows and activates it, and asks
    // for the notice's attachments.
    void showUrgentNotice(const QString& id, const QString& title, const QString& content, const QString& withfile,
                          const QString& sender, const QString& invalidatetime)
    {
    }
    void showCommonNotice(const QString& id, const QString& title, const QString& content, const QString& withfile,
                          const QString& sender, const QString& invalidatetime)
    {
    }
};
