#pragma once

#include "chat/ChatDialogWidget.h"

class QPushButton;
class UnreadMessageTabWidget;

// The "message dialog": the chat sessions that visitors wrote in, newest first, searchable,
// each opening a small evaluation form for its visitor. The main window makes one and opens it
// from its "message" button. The "unread" and "allmsg" pages are empty.
class UnreadMessageDialog : public ChatDialogWidget {
    Q_OBJECT

public:
    explicit UnreadMessageDialog(QWidget* parent = nullptr);

    UnreadMessageTabWidget* tabWidget() const { return m_tabs; }

private slots:
    void slotUnevaluatedButtonClicked();
    void slotUnreadMessageButtonClicked();
    void slotAllMessageButtonClicked();

private:
    QPushButton* m_unevaluatedButton = nullptr;
    QPushButton* m_unreadButton = nullptr;
    QPushButton* m_allButton = nullptr;
    UnreadMessageTabWidget* m_tabs = nullptr;
};
