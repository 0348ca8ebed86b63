#pragma once

#include <QModelIndex>
#include <QTreeView>

// The tree of a knowledge view: not editable, scrolled per pixel, without header, painted by
// ChatKnowledgeBaseTreeItemDelegate. A mouse press and a double click report the current index
// after the tree has handled them (an index of the view's model, the search proxy where there
// is one): a press on the empty area below the rows reports the row that was current before.
class ChatKnowledgeBaseTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseTreeView(QWidget* parent = nullptr);

signals:
    void signalClicked(const QModelIndex& index);
    void signalDoubleClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
