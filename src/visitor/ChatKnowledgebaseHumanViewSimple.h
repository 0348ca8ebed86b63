#pragma once

#include <QModelIndex>
#include <QTimer>
#include <QWidget>

class KnowledgeTree;
class QPushButton;
class QTextEdit;

// The knowledge base panel of the visitor pane: the searchable tree of the human knowledge base
// with a preview of the entry clicked (its title and its rich-text answer). A double click hands
// the entry's title and plain-text answer to the chat. It only reads the knowledge base; its
// "refresh" reloads the tree and then rests for five minutes. Another agent's login empties it.
class ChatKnowledgebaseHumanViewSimple : public QWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgebaseHumanViewSimple(QWidget* parent = nullptr);

    KnowledgeTree& tree() const { return *m_tree; }
    static constexpr int refreshRestMs = 300000;

signals:
    void signalKnowledgeDoubleClicked(const QString& title, const QString& content);

public slots:
    void slotTreeViewClicked(const QModelIndex& index);
    void slotTreeViewDoubleClicked(const QModelIndex& index);
    void slotKnowledgeHumanQueryResults(const QString& parentid, const QString& id, const QString& title,
                                        const QString& content, const QString& html);
    void slotRefreshButtonClicked();
    void slotSearchLineEditTextChanged(const QString& search);
    void slotRefreshTimeout();
    void slotAgentChanged();

private:
    void setupWidgets();
    void setupConnections();

    KnowledgeTree* m_tree;
    QPushButton* m_refreshButton = nullptr;
    QTextEdit* m_titleBox = nullptr;
    QTextEdit* m_contentBox = nullptr;
    QTimer m_refreshTimer;
};
