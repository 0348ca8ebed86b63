#pragma once

#include <QWidget>

// Main-window page: the CRM pages (page 2).
// The page's own subsystem builds its contents; until then it is an empty page
// offering the operations the main window uses. Pages keep their constructors
// light and build web views and other heavy parts when first shown.
class ChatCRMWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatCRMWidget(QWidget* parent);

public slots:
    // Loads the chat-evaluation CRM page; called each time the page is shown.
    void slotChatEvaluateButtonClicked() { }
};
