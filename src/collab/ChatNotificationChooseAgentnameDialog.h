#pragma once

#include "collab/InternalRosterPickerDialog.h"

// Chooses the agents a notice goes to: the roster, offline colleagues included until the
// filter is turned on. "ok" hands over each chosen agent's user name, in ascending order of
// JID, and closes; the choice stays until "cancel".
class ChatNotificationChooseAgentnameDialog : public InternalRosterPickerDialog {
    Q_OBJECT
public:
    explicit ChatNotificationChooseAgentnameDialog(QWidget* parent = nullptr);

signals:
    void signalNoticeAgentnameSelected(const QString& agentname);

public slots:
    void slotOkButtonClicked() override;
};
