#pragma once

#include "chat/ChatContextMenuListView.h"

// The list of the message dialog's sessions, drawn like the current chats; a right click
// offers "evaludate".
class UnreadMessageUnevalListView : public ChatContextMenuListView {
    Q_OBJECT

public:
    explicit UnreadMessageUnevalListView(QWidget* parent = nullptr);

signals:
    void signalEvaludate();
};
