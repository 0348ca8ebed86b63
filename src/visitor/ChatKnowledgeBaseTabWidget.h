#pragma once

#include <QTabWidget>

class ChatKnowledgeBaseHumanView;
class ChatKnowledgebaseFileView;

// The tabs of the knowledge base page: "human knowledge" (the knowledge tree and its editors)
// and "file knowledge" (the knowledge-base files), on a ChatKnowledgeBaseTabBar.
class ChatKnowledgeBaseTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseTabWidget(QWidget* parent = nullptr);

    ChatKnowledgeBaseHumanView* humanView() const { return m_humanView; }
    ChatKnowledgebaseFileView* fileView() const { return m_fileView; }

private:
    ChatKnowledgeBaseHumanView* m_humanView;
    ChatKnowledgebaseFileView* m_fileView;
};
