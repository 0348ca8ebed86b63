#pragma once

#include "chat/ChatContextMenuListView.h"

// The view of the recently closed chats, with the context action "start chat".
class ChatHistoryListView : public ChatContextMenuListView {
    Q_OBJECT

public:
    explicit ChatHistoryListView(QWidget* parent = nullptr);

signals:
    void signalStartChatFromHistory();
};
