#pragma once

#include <QTabBar>

// The tab bar of the knowledge base page: a tab bar of its own class, without a style rule.
class ChatKnowledgeBaseTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseTabBar(QWidget* parent = nullptr);
};
