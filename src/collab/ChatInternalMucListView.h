#pragma once

#include <QListView>

class QAction;

// The list of chat groups: no editing, per-pixel scrolling, no frame, rows painted by
// `ChatInternalMucItemDelegate`, and the context action "delete chatgroup" on a right click
// (after the press has made the row under the cursor current).
class ChatInternalMucListView : public QListView {
    Q_OBJECT
public:
    explicit ChatInternalMucListView(QWidget* parent = nullptr);

    QAction* deleteAction() const { return m_deleteAction; }

signals:
    void signalDeleteChatGroup();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QAction* m_deleteAction;
};
