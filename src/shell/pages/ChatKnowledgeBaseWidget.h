#pragma once

#include <QWidget>

// Main-window page: the knowledge base (page 6).
// The page's own subsystem builds its contents; until then it is an empty page
// offering the operations the main window uses. Pages keep their constructors
// light and build web views and other heavy parts when first shown.
class ChatKnowledgeBaseWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseWidget(QWidget* parent = nullptr);
};
