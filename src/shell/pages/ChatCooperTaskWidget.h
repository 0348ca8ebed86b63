#pragma once

#include <QWidget>

// Main-window page: cooperation tasks (page 4).
// The page's own subsystem builds its contents; until then it is an empty page
// offering the operations the main window uses. Pages keep their constructors
// light and build web views and other heavy parts when first shown.
class ChatCooperTaskWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatCooperTaskWidget(QWidget* parent = nullptr);

public:
    // Loads both undone-task lists; called each time the page is shown.
    void refreshWebPages() { }
};
