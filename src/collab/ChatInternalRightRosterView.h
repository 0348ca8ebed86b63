#pragma once

#include "collab/ChatInternalRosterListView.h"

// The member pane's list beside a conversation: the same look as the roster tree.
class ChatInternalRightRosterView : public ChatInternalRosterListView {
    Q_OBJECT
public:
    using ChatInternalRosterListView::ChatInternalRosterListView;
};
