#pragma once

#include "collab/InternalRosterPickerDialog.h"

#include <memory>

class AwaitedRequests;
class ChatInternalCreateChatGroupNicknameDialog;

// Creates a chat group: the agent picks colleagues (online ones listed), "ok" asks for the
// group's display name, and then the group is named after the agent and the time, its room is
// joined, the workgroup service is asked once per chosen colleague, in ascending order of JID,
// to invite that colleague, and the group is handed to the chat-group list. The choice and the
// typed name stay for the next use. Each invitation is answered by its own reply
// (AwaitedRequests): a refused one is reported in a balloon naming the colleague, while the
// agent's session lasts.
class ChatInternalCreateChatGroupDialog : public InternalRosterPickerDialog {
    Q_OBJECT
public:
    explicit ChatInternalCreateChatGroupDialog(QWidget* parent = nullptr);
    ~ChatInternalCreateChatGroupDialog() override;

    ChatInternalCreateChatGroupNicknameDialog* nicknameDialog() const { return m_nicknameDialog.get(); }

signals:
    void signalCreateChatGroup(const QString& groupname, const QString& groupnickname);

public slots:
    void slotOkButtonClicked() override;
    void slotInputGroupNickname(const QString& groupnickname);

public:
    // Invitations sent and not yet answered.
    int waitingInvitations() const;

private:
    std::unique_ptr<ChatInternalCreateChatGroupNicknameDialog> m_nicknameDialog;
    AwaitedRequests* m_invitations;
};
