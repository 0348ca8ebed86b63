#pragma once

#include <QListView>

#include <functional>

class QAction;

// The list of chat groups: no editing, per-pixel scrolling, no frame, rows painted by
// `ChatInternalMucItemDelegate`, and the context action "delete chatgroup" on a right click
// (after the press has made the row under the cursor current), offered only for a row that
// may be deleted.
class ChatInternalMucListView : public QListView {
    Q_OBJECT
public:
    explicit ChatInternalMucListView(QWidget* parent = nullptr);

    QAction* deleteAction() const { return m_deleteAction; }
    // Whether the row at a (view) index may be deleted; every row when none is set.
    void setDeletable(std::function<bool(const QModelIndex&)> deletable) { m_deletable = std::move(deletable); }

signals:
    void signalDeleteChatGroup();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QAction* m_deleteAction;
    std::function<bool(const QModelIndex&)> m_deletable;
};
