#pragma once

#include <QWidget>

// Main-window page: statistics (page 5).
// The page's own subsystem builds its contents; until then it is an empty page
// offering the operations the main window uses. Pages keep their constructors
// light and build web views and other heavy parts when first shown.
class ChatStatsWidgets : public QWidget {
    Q_OBJECT

public:
    explicit ChatStatsWidgets(QWidget* parent = nullptr);

public:
    // Shows the first tab of each statistics set and reloads it; called each time the page is shown.
    void refreshWebPages() { }
};
