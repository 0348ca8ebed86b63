#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>

class ChatKnowledgeBaseAddCategoryDialog;
class ChatKnowledgeBaseAddChildCategoryDialog;
class ChatKnowledgeBaseAddItemDialog;
class ChatKnowledgeBaseTreeItem;
class KnowledgeTree;
class QPushButton;
class QTextEdit;

// The editor of the robot knowledge base (entries of title and plain text that the workgroup's
// answering robot uses): the tree without search, the entry clicked in a title box and a
// content box, adding through the add dialogs in robot kind, saving and deleting. The tree
// loads when the view is first shown; a change shows in the tree when the server has confirmed
// it, and a box says so when it did not reach the server.
class ChatKnowledgeBaseRobotView : public QWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseRobotView(QWidget* parent = nullptr);

    KnowledgeTree& tree() const { return *m_tree; }
    ChatKnowledgeBaseTreeItem* currentItem() const;

public slots:
    void slotAddCategoryButtonClicked();
    void slotAddChildCategoryButtonClicked();
    void slotAddItemButtonClicked();
    void slotSaveUpdateButtonClicked();
    void slotEditButtonClicked();
    void slotDeleteButtonClicked();
    void slotAddRobotCategory(const QString& id, const QString& title, const QString& content);
    void slotAddRobotChildCategory(const QString& parentid, const QString& id, const QString& title,
                                   const QString& content);
    void slotAddRobotItem(const QString& parentid, const QString& id, const QString& title, const QString& content);
    void slotTreeViewClicked(const QModelIndex& index);
    void slotKnowledgeRobotAdded(const QString& id);
    void slotKnowledgeRobotUpdated(const QString& id);
    void slotKnowledgeRobotDeleted(const QString& id);
    void slotKnowledgeRobotQueryResults(const QString& parentid, const QString& id, const QString& title,
                                        const QString& content);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupWidgets();
    void setupConnections();
    void showSelectionNeeded();
    void updateButtons();

    KnowledgeTree* m_tree;
    QPushButton* m_addCategoryButton = nullptr;
    QPushButton* m_addChildCategoryButton = nullptr;
    QPushButton* m_addItemButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QTextEdit* m_titleBox = nullptr;
    QTextEdit* m_contentBox = nullptr;
    ChatKnowledgeBaseAddCategoryDialog* m_addCategoryDialog = nullptr;
    ChatKnowledgeBaseAddChildCategoryDialog* m_addChildCategoryDialog = nullptr;
    ChatKnowledgeBaseAddItemDialog* m_addItemDialog = nullptr;
    QString m_currentId;
    bool m_loaded = false;
};
