#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QTreeView>

#include <functional>

class AwaitedRequests;
class ChatCUWAddCategory;
class ChatCUWAddCategoryItem;
class ChatCUWItem;
class CUWSortFilterProxyModel;
class QAction;
class QStandardItemModel;

// The canned responses: a tree of three groups, the agent's own texts (kept on the server,
// edited here), the workgroup's public texts (read-only) and the texts kept on this computer
// (the local table "cuw"); each group holds categories, each category texts. A double click on
// a text, or "add to edit box", hands it to the chat area.
//
// Server rows arrive as the hub's signals; the same id delivered again gives no second row,
// and a text of an unknown category is dropped. The local group shows the rows of the agent
// logged in and the rows of nobody in particular; when another account logs in, the previous
// account's server rows go and the local group is read again. The search keeps the ancestors
// of every match and takes the search text as plain text.
//
// Own rows change only while connected (otherwise the agent is told that nothing was sent); each
// change goes out as this tree's own request (its editors' too) and a refusal of that very
// request (AwaitedRequests) is reported here; refusals of other trees' changes are theirs. A local change that the store does not take is
// reported and the row keeps its text.
class ChatCUWWidgets : public QTreeView {
    Q_OBJECT

public:
    explicit ChatCUWWidgets(QWidget* parent = nullptr);

    // The pane's search box, on every change of its text.
    void setFilterText(const QString& text);
    // Fills the local group from the local store (rows of the agent logged in and of nobody).
    void loadLocalItems();

    QStandardItemModel* sourceModel() const { return m_model; }
    CUWSortFilterProxyModel* filterModel() const { return m_filter; }
    ChatCUWAddCategory* categoryEditor() const { return m_categoryEditor; }
    ChatCUWAddCategoryItem* itemEditor() const { return m_itemEditor; }

signals:
    void signalCUWItemDoubleClicked(const QString& content);

public slots:
    void slotCUWCategoryReceived(const QString& type, const QString& cateId, const QString& cateText);
    void slotCUWCategoryItemReceived(const QString& categoryId, const QString& itemId, const QString& itemText);
    void slotCUWCategoryAdded(const QString& content, const QString& categoryid);
    void slotCUWCategoryItemAdded(const QString& content, const QString& categoryid, const QString& categoryitemid);
    void slotAddToEditBoxActionTriggered();
    void slotAddMessageActionTriggered();
    void slotEditMessageActionTriggered();
    void slotDeleteMessageActionTriggered();
    void slotCategoryAdded(const QString& category);
    void slotCategoryUpdated(const QString& categoryId, const QString& content);
    void slotCategoryItemAdded(const QString& cateId, const QString& itemText);
    void slotCategoryItemUpdated(const QString& itemId, const QString& itemText);

private slots:
    void slotConnected();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setupView();
    void setupConnections();
    ChatCUWItem* currentRow() const;
    static ChatCUWItem* makeRow(const QString& text, const QString& tag);
    void scheduleExpand();
    void clearServerRows();
    void removeRow(ChatCUWItem* row);
    void deleteRow(ChatCUWItem* row);
    // Sends a change of the own rows as this tree's request; a refusal of it is reported.
    // Whether the change went out (not without a connection).
    bool sendChange(const QString& element, const std::function<bool()>& send);
    void inform(const QString& text);
    void ask(const QString& text, std::function<void()> onOk);

    QStandardItemModel* m_model = nullptr;
    CUWSortFilterProxyModel* m_filter = nullptr;
    ChatCUWItem* m_mineRoot = nullptr;
    ChatCUWItem* m_publicRoot = nullptr;
    ChatCUWItem* m_localRoot = nullptr;
    QAction* m_addToEditBoxAction = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_deleteAction = nullptr;
    ChatCUWAddCategory* m_categoryEditor = nullptr;
    ChatCUWAddCategoryItem* m_itemEditor = nullptr;
    AwaitedRequests* m_changes = nullptr;

    QHash<QString, ChatCUWItem*> m_localCategories; // category text -> local category row
    QHash<QString, ChatCUWItem*> m_serverCategories; // category id -> own or public category row
    QSet<QString> m_hiddenCategories; // ids of categories of another type: recorded, not shown
    QHash<QString, QHash<int, ChatCUWItem*>> m_serverItems; // category id -> text id -> text row
    QString m_serverRowsUser; // the account whose server rows the tree holds
    QString m_localRowsUser; // the account whose local rows the tree holds

    QPersistentModelIndex m_editedRow; // the row the editor was last opened for by "edit"
    QTimer m_expandTimer;

    const QString m_promotionText;
    const QString m_removeChildrenText;
    const QString m_sureDeleteText;
};
