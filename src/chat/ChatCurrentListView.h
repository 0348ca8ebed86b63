#pragma once

#include "chat/ChatContextMenuListView.h"

// The view of the current chats, with the context action "close chat".
class ChatCurrentListView : public ChatContextMenuListView {
    Q_OBJECT

public:
    explicit ChatCurrentListView(QWidget* parent = nullptr);

signals:
    void signalCloseChat();
};
