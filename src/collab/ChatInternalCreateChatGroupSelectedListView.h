#pragma once

#include <QListView>

// The chosen entries on the right of the chat-group and notice-recipient dialogs: no
// editing, per-pixel scrolling, rows painted by `ChatInternalMucItemDelegate`.
class ChatInternalCreateChatGroupSelectedListView : public QListView {
    Q_OBJECT
public:
    explicit ChatInternalCreateChatGroupSelectedListView(QWidget* parent = nullptr);
};
