#pragma once

#include <QWidget>

// Main-window page: quality check (page 3).
// The page's own subsystem builds its contents; until then it is an empty page
// offering the operations the main window uses. Pages keep their constructors
// light and build web views and other heavy parts when first shown.
class ChatQualityCheckWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatQualityCheckWidget(QWidget* parent = nullptr);

public:
    // Reloads the checker's and the agent's pages; called each time the page is shown.
    void refreshWebPages() { }
};
