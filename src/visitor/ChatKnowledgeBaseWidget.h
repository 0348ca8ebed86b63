#pragma once

#include <QWidget>

class ChatKnowledgeBaseTabWidget;

// Main-window page: the knowledge base (page 6), built with the main window and living as long
// as it: the tabs "human knowledge" and "file knowledge".
class ChatKnowledgeBaseWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseWidget(QWidget* parent = nullptr);

    ChatKnowledgeBaseTabWidget* tabWidget() const { return m_tabWidget; }

private:
    ChatKnowledgeBaseTabWidget* m_tabWidget;
};
