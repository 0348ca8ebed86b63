#pragma once

#include "collab/ChatInternalRosterListView.h"

// The roster tree on the left of the chat-group and agent-choosing dialogs; framed, as
// dialog contents are.
class ChatInternalCreateChatGroupRosterView : public ChatInternalRosterListView {
    Q_OBJECT
public:
    explicit ChatInternalCreateChatGroupRosterView(QWidget* parent = nullptr) : ChatInternalRosterListView(parent)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
};
