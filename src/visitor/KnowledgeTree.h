#pragma once

#include "visitor/KnowledgeQueryLedger.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTimer>

class CUWSortFilterProxyModel;
class ChatKnowledgeBaseTreeItem;
class ChatKnowledgeBaseTreeView;
class QLineEdit;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;

// The knowledge tree of one view: its model, the search proxy over it (human trees), the tree
// view and the search box, and the index of its entries by id. It grows from the server's flat
// answers, one entry at a time:
// - an id it already holds is ignored;
// - an entry with the parent id "0" becomes the last top-level row, one whose parent it holds
//   the last child of that parent; one whose parent it does not hold yet waits, hidden, and is
//   placed (with everything that came below it meanwhile) when the parent arrives;
// - every new entry has its children asked for, once for all trees (KnowledgeQueryLedger);
// - new rows go into the model once per turn of the event loop, however many entries came, each
//   parent's new rows at once; a human tree shows every row expanded, a robot tree expands the
//   parent of each child it places.
// The search keeps the rows whose title followed by content holds the typed text (as typed,
// ignoring case) and their ancestors; a matching category shows only its matching children.
class KnowledgeTree : public QObject {
    Q_OBJECT

public:
    using Kind = KnowledgeQueryLedger::Kind;

    KnowledgeTree(Kind kind, QObject* parent);
    ~KnowledgeTree() override;

    ChatKnowledgeBaseTreeView* view() const { return m_view; }
    QLineEdit* searchBox() const { return m_searchBox; } // null in a robot tree
    QStandardItemModel* model() const { return m_model; }
    CUWSortFilterProxyModel* proxy() const { return m_proxy; } // null in a robot tree

    // One entry of a query answer (html is ignored in a robot tree). True when it was new.
    bool addQueryResult(const QString& parentid, const QString& id, const QString& title, const QString& content,
                        const QString& html = QString());
    // An entry that the agent added and the server confirmed: the last row under its parent ("0":
    // the top level), indexed at once, its parent expanded. Null when the parent is not shown.
    ChatKnowledgeBaseTreeItem* insertConfirmed(const QString& parentid, const QString& id, const QString& title,
                                               const QString& content, const QString& html = QString());
    ChatKnowledgeBaseTreeItem* item(const QString& id) const { return itemsById.value(id); }
    // The item of an index of the view's model (the proxy in a human tree); null for none.
    ChatKnowledgeBaseTreeItem* itemAt(const QModelIndex& viewIndex) const;
    bool isShown(const ChatKnowledgeBaseTreeItem* item) const;
    int entryCount() const { return itemsById.size(); }
    // New texts of a held entry (display text included in a human tree).
    void setTexts(const QString& id, const QString& title, const QString& content, const QString& html = QString());
    // Removes the entry with everything below it, from the tree and from the index.
    void remove(const QString& id);
    // Empties the tree and the index.
    void clear();
    // Empties the tree and asks for the top level again.
    void reload();
    void search(const QString& text);
    // Places and expands now what waits for the next turn of the event loop.
    void expandNow();

private:
    ChatKnowledgeBaseTreeItem* newEntry(const QString& parentid, const QString& id, const QString& title,
                                        const QString& content, const QString& html) const;
    void place(ChatKnowledgeBaseTreeItem* item);
    void adoptWaitingChildren(ChatKnowledgeBaseTreeItem* parent);
    void forget(ChatKnowledgeBaseTreeItem* item);
    void schedule();
    void flush();
    void insertRows(QStandardItem* parent, const QList<QStandardItem*>& rows);

    const Kind m_kind;
    QStandardItemModel* m_model;
    CUWSortFilterProxyModel* m_proxy = nullptr;
    ChatKnowledgeBaseTreeView* m_view;
    QLineEdit* m_searchBox = nullptr;
    QHash<QString, ChatKnowledgeBaseTreeItem*> itemsById;
    // Entries whose parent has not arrived, by parent id, in arrival order; owned here.
    QHash<QString, QList<ChatKnowledgeBaseTreeItem*>> m_waitingForParent;
    // New rows below rows already in the model (null: the top level), placed together once per
    // turn of the event loop: the view then takes each parent's new rows at once.
    QList<QPair<QStandardItem*, ChatKnowledgeBaseTreeItem*>> m_placePending;
    QSet<ChatKnowledgeBaseTreeItem*> m_pendingItems;
    QTimer m_placeTimer;
};
